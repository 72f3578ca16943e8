#include "lvdesk/pictures/file_type.h"

#include "common/path.h"
#include "common/text.h"

namespace {

struct KnownExtension {
    std::string_view text;
    FileType type;
};

// In order of precedence, for names that hold several.
constexpr KnownExtension kExtensions[] = {
    {".BMP", FT_BMP}, {".PCX", FT_PCX}, {".TGA", FT_TGA}, {".VDA", FT_TGA}, {".ICB", FT_TGA},
    {".VST", FT_TGA}, {".TIF", FT_TIF}, {".WSC", FT_WSC}, {".WOB", FT_WOB}, {".SCN", FT_SCN},
    {".OBS", FT_OBS}, {".CGM", FT_CGM}, {".DXF", FT_DXF},
};

FileType FindExtension(std::string_view text)
{
    for (const auto& [extension, type] : kExtensions) {
        if (text.find(extension) != text.npos)
            return type;
    }
    return FT_UNKNOWN;
}

} // namespace

FileType GetFileTypeCode(std::string_view path)
{
    const std::string name = ToUpper(FileNameOf(path));
    const FileType type = FindExtension(ExtensionOf(name));
    return type != FT_UNKNOWN ? type : FindExtension(name);
}
