#include "common/bytes.h"
#include "common/numeric.h"
#include "common/path.h"
#include "common/text.h"
#include "tests/support/host.h"

#include <gtest/gtest.h>

TEST(ByteReader, ReadsLittleEndianAndStaysFailedAfterTheEnd)
{
    const uint8_t bytes[] = {0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 'a', 'b', 7};
    ByteReader reader{bytes};
    EXPECT_EQ(reader.U16(), 0x1234);
    EXPECT_EQ(reader.I32(), -2);
    EXPECT_EQ(reader.Text(2), "ab");
    EXPECT_FALSE(reader.Holds(-1, 1));
    EXPECT_TRUE(reader.Ok());

    EXPECT_EQ(reader.U16(), 0);
    reader.Seek(0);
    EXPECT_EQ(reader.U8(), 0);
    EXPECT_FALSE(reader.Ok());
}

TEST(Text, IsCutToItsBufferAndPaddedWithZeros)
{
    char buffer[4];
    EXPECT_FALSE(CopyText(buffer, "abcd"));
    EXPECT_STREQ(buffer, "abc");
    EXPECT_TRUE(CopyText(buffer, "x"));
    EXPECT_EQ(std::string(buffer, 4), std::string("x\0\0\0", 4));
}

TEST(Text, ThousandsDoNotCountTheSign)
{
    for (auto [value, text] :
         {std::pair{0, "0"}, {-999, "-999"}, {-1000, "-1,000"}, {INT32_MAX, "2,147,483,647"}})
        EXPECT_EQ(FormatThousands(value), text);
}

TEST(Path, ADotInAFolderIsNoExtension)
{
    EXPECT_EQ(WithExtension("C:\\X.BMP\\SUN", ".WSC"), "C:\\X.BMP\\SUN.WSC");
    EXPECT_EQ(WithExtension("C:SUN.A.B", ""), "C:SUN.A");
    EXPECT_EQ(JoinPath("C:\\ART", "SUN"), "C:\\ART\\SUN");
    EXPECT_EQ(JoinPath("C:\\", "SUN"), "C:\\SUN");
}

TEST(Path, IsSpelledAsTheDiskKeepsItAsFarAsItIsFound)
{
    CreateDirectoryA("Deep", nullptr);
    PutTextFile("Deep\\Scene.wsc", "");
    const std::string here = CurrentDirectory();
    const std::string lower = ToLower(here);
    const std::pair<std::string, std::string> kCases[] = {
        {lower + "\\deep\\scene.WSC", here + "\\Deep\\Scene.wsc"},
        {lower + "\\DEEP\\absent\\scene.wsc", here + "\\Deep\\absent\\scene.wsc"},
        {lower + "\\deep\\..\\deep\\", here + "\\Deep\\..\\deep\\"},
        {"deep\\scene.wsc", "deep\\scene.wsc"},
        {lower + "\\deep\\*.wsc", lower + "\\deep\\*.wsc"},
    };
    for (const auto& [path, stored] : kCases)
        EXPECT_EQ(PathAsStored(path), stored) << path;
}

TEST(Rounding, TheThreeRulesDifferBelowZeroAndAllSaturate)
{
    EXPECT_EQ(AddHalfAndTruncate(-2.7), -2);
    EXPECT_EQ(RoundHalfUp(-2.5), -2);
    EXPECT_EQ(RoundToNearest(-2.5), -3);
    EXPECT_EQ(RoundHalfUp(1e30), INT32_MAX);
    EXPECT_EQ(RoundToNearest(-INFINITY), INT32_MIN);
    EXPECT_EQ(Truncate(NAN), 0);
}
