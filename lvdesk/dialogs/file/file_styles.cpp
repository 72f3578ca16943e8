/*
 * Keeps a table of the picture types, the styles in which each can be written and the index of its
 * current style. A row is found by file type and a style by depth and compression;
 * GetFileStyleName chains the two lookups to describe a file. Callers get a pointer into the
 * shared table, so a change they make to a row lasts until the program ends.
 */
#include "lvdesk/dialogs/file/file_styles.h"

#include "lvdesk/base/app.h"
#include "lvdesk/dialogs/file/file_dialogs.h"
#include "lvdesk/dialogs/file/file_dialogs_ids.h"

#include <algorithm>

namespace {

constexpr FileStyle kBmpStyles[] = {{IDS_STYLE_8, 8, false}, {IDS_STYLE_24, 24, false}};
constexpr FileStyle kPcxStyles[] = {{IDS_STYLE_8_COMPRESSED, 8, true}, {IDS_STYLE_24_COMPRESSED, 24, true}};
constexpr FileStyle kTargaStyles[] = {
    {IDS_STYLE_16, 16, false}, {IDS_STYLE_16_COMPRESSED, 16, true},
    {IDS_STYLE_24, 24, false}, {IDS_STYLE_24_COMPRESSED, 24, true},
    {IDS_STYLE_32, 32, false}, {IDS_STYLE_32_COMPRESSED, 32, true},
};
constexpr FileStyle kTiffStyles[] = {{IDS_STYLE_24, 24, false}};

// The last number is an index into the row's styles: 3 for Targa means 24 bits, compressed. It
// must be kept in step when styles are added or reordered.
FileStyleEntry gRows[] = {
    {FT_BMP, "bmp", kBmpStyles, 1},
    {FT_PCX, "pcx", kPcxStyles, 1},
    {FT_TGA, "tga", kTargaStyles, 3},
    {FT_TIF, "tif", kTiffStyles, 0},
};

} // namespace

FileStyleEntry* FindFileTypeRow(FileType type)
{
    FileStyleEntry* const row = std::ranges::find(gRows, type, &FileStyleEntry::type);
    return row == std::end(gRows) ? nullptr : row;
}

int FindFileStyle(const FileStyleEntry& row, int bits, bool compressed)
{
    for (int i = 0; i < std::ssize(row.styles); ++i) {
        if (row.styles[i].bits == bits && row.styles[i].compressed == compressed)
            return i;
    }
    return -1;
}

std::string GetFileStyleName(const std::string& path, int bits, bool compressed)
{
    const FileStyleEntry* const row = FindFileTypeRow(GetFileTypeCode(path));
    // A path of another type and a style that the row lacks both end as -1, which gives an empty
    // text.
    const int style = row ? FindFileStyle(*row, bits, compressed) : -1;
    return style < 0 ? "" : LoadText(row->styles[style].nameId) + " - " + row->extension;
}
