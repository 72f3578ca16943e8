/*
 * Checks a table of paths against the type code each must give: the last extension decides,
 * whatever its case.
 */
#include "lvdesk/pictures/file_type.h"

#include <gtest/gtest.h>

TEST(FileType, FollowsTheFinalExtensionAndNeverAFolder)
{
    // A dot in a folder's name must not count: "C:/x.bmp/scene" has no extension of its own.
    const std::pair<const char*, FileType> cases[] = {
        {"old.scn", FT_SCN},
        {"C:\\ART\\SUN.Vda", FT_TGA},
        {"*.pcx", FT_PCX},
        {"picture.tiff", FT_TIF},
        {"photo.tga.bmp", FT_BMP},
        {"photo.bmp.wsc", FT_WSC},
        {"photo.bmp.old", FT_UNKNOWN},
        {"report.tif.docx", FT_UNKNOWN},
        {"photo.bmpx", FT_UNKNOWN},
        {"C:\\x.bmp\\scene.wsc", FT_WSC},
        {"C:/x.bmp/scene", FT_UNKNOWN},
        {"notes.txt", FT_UNKNOWN},
        {"", FT_UNKNOWN},
    };
    for (const auto& [path, type] : cases)
        EXPECT_EQ(GetFileTypeCode(path), type) << path;
}
