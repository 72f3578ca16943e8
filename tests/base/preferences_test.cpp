#include "lvdesk/base/preferences.h"

#include "tests/support/host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <tuple>

namespace {

using Words = std::vector<int32_t>;

const Words kBuiltIn = {12345, 17, 605, 610, 615, 15, 3, 0, 0, 1, 1, 2, 4,
                        1,     1,  1,   2,   2,   2,  2, 3, 1, 1, 1, 1};

std::vector<uint8_t> Stored(const Words& words, size_t bytes = 100)
{
    std::vector<uint8_t> stored(bytes);
    std::memcpy(stored.data(), words.data(), std::min<size_t>(bytes, 100));
    return stored;
}

} // namespace

TEST(UserDefaults, EveryWordIsReadAndWrittenInItsPlace)
{
    const Words chosen = {12345, 1, 609, 611, 617, 19, 10, 0, 0, 0, 1, 99, 2,
                          0,     1, 0,   0,   1,   2,  3,  4, 4, 1, 4, 1};
    PutFile("EDITREG.INI", Stored(chosen));
    LoadUserDefaults();
    EXPECT_EQ(gUserDefaults.undoLevels, 99);
    EXPECT_EQ(gUserDefaults.antiAliasGeometrics, AA_ON);
    EXPECT_EQ(gUserDefaults.regPolyMode, BUILD_CENTER);
    const BezierEditSettings markers = GetBezierEditSettings();
    EXPECT_EQ(
        std::tuple(markers.vertexSize, markers.selectSize, markers.proximity, markers.flashMilliseconds),
        std::tuple(10, 10, 8, 1000u));

    PutFile("EDITREG.INI", {});
    SaveUserDefaults();
    EXPECT_EQ(FileBytes("EDITREG.INI"), Stored(chosen));
}

TEST(UserDefaults, AValueOutOfRangeFallsBackAlone)
{
    Words wild(25, 1000);
    wild[0] = 12345;
    wild[11] = 7;
    PutFile("EDITREG.INI", Stored(wild));
    LoadUserDefaults();
    EXPECT_TRUE(gUserDefaults == UserDefaults{.undoLevels = 7});
}

TEST(UserDefaults, ModesAreTakenInTheRangesOfTheirSetters)
{
    Words modes = kBuiltIn;
    // Anti-aliasing of curves, geometrics, images, text; draw modes of circles to squares.
    std::ranges::copy(Words{3, 0, 4, -1, 2, 6, 0, 7, 3}, modes.begin() + 16);
    PutFile("EDITREG.INI", Stored(modes));
    LoadUserDefaults();
    const UserDefaults& read = gUserDefaults;
    EXPECT_EQ(
        std::tuple(read.antiAliasCurves, read.antiAliasGeometrics, read.antiAliasImages, read.antiAliasText),
        std::tuple(AA_BELOW_2K, AA_OFF, AA_OPTIONAL, AA_OPTIONAL));
    EXPECT_EQ(std::tuple(read.circleMode, read.ellipseMode, read.rectMode, read.regPolyMode, read.squareMode),
              std::tuple(BuildDrawMode{2}, BUILD_CURVE, BUILD_CORNERS, BUILD_CORNERS, BUILD_DIAMETER));
}

TEST(UserDefaults, AForeignFileIsReplacedByTheBuiltInValues)
{
    Words other = kBuiltIn;
    other[11] = 7;
    for (const auto& file : {Stored(other, 99), Stored(other, 101), Stored(Words(25, 1))}) {
        PutFile("EDITREG.INI", file);
        LoadUserDefaults();
        EXPECT_EQ(FileBytes("EDITREG.INI"), Stored(kBuiltIn));
    }
}
