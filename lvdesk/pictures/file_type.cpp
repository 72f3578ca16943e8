/*
 * Judges a file by its name alone: the extension is put in upper case and looked up in a small
 * table, and the file itself is not opened.
 */
#include "lvdesk/pictures/file_type.h"

#include "common/path.h"
#include "common/text.h"

namespace {

struct KnownExtension {
    std::string_view text;
    FileType type;
};

// Entries must be in upper case, as the extension is before it is compared.
constexpr KnownExtension kExtensions[] = {
    {".BMP", FT_BMP}, {".PCX", FT_PCX}, {".TGA", FT_TGA},  {".VDA", FT_TGA}, {".ICB", FT_TGA},
    {".VST", FT_TGA}, {".TIF", FT_TIF}, {".TIFF", FT_TIF}, {".WSC", FT_WSC}, {".WOB", FT_WOB},
    {".SCN", FT_SCN}, {".OBS", FT_OBS}, {".CGM", FT_CGM},  {".DXF", FT_DXF},
};

} // namespace

FileType GetFileTypeCode(std::string_view path)
{
    const std::string extension = ToUpper(ExtensionOf(path));
    for (const auto& [text, type] : kExtensions) {
        if (extension == text)
            return type;
    }
    return FT_UNKNOWN;
}
