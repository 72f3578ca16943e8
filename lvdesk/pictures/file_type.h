// The kind of a file, judged by its name.
#pragma once

#include <string_view>

enum FileType : int {
    FT_UNKNOWN = -1,
    FT_TGA = 21,
    FT_BMP = 22,
    FT_PCX = 23,
    FT_TIF = 24,
    FT_CGM = 67,
    FT_DXF = 68,
    FT_SCN = 101,
    FT_OBS = 102,
    FT_WSC = 103,
    FT_WOB = 104,
};

// Case and folder names do not matter, and a bare extension or a pattern ("*.bmp") will do. Only the
// final extension counts: "report.tif.doc" is no picture, whatever a reader or writer would make of it.
FileType GetFileTypeCode(std::string_view path);

// Whether the program reads and writes pictures of this type.
constexpr bool IsPictureType(FileType type)
{
    return type == FT_TGA || type == FT_BMP || type == FT_PCX || type == FT_TIF;
}
