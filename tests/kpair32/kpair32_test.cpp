#include "kpair32/kpair32.h"

#include "gdx32/gdx32.h"
#include "tests/support/import_patch.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class KerningPairs : public testing::Test {
protected:
    const OwnedLibrary library_{LoadLibraryA("kpair32.dll")};
    const ZelGetKerningPairsProc getPairs_ =
        FindExport<ZelGetKerningPairsProc>(library_.Get(), "ZelGetKerningPairs");

    void SetUp() override
    {
        ASSERT_TRUE(getPairs_);
        ASSERT_EQ(FindExport<ZelGetKerningPairsProc>(library_.Get(), MAKEINTRESOURCEA(1)), getPairs_);
    }
};

TEST_F(KerningPairs, AreDeliveredOnlyToACallerWhoKnowsTheirNumber)
{
    const LOGFONTA description{.lfHeight = -2048, .lfFaceName = "Liberation Sans"};
    const OwnedFont font{CreateFontIndirectA(&description)};
    const MemoryDC dc = OpenMemoryDC(nullptr);
    const Selected selected{dc.Get(), font.Get()};
    const DWORD count = GetKerningPairsA(dc.Get(), 0, nullptr);
    ASSERT_GT(count, 1u);

    std::vector<KERNINGPAIR> pairs(count);
    EXPECT_EQ(getPairs_(dc.Get(), count, nullptr), 0u) << "another program's null array";
    EXPECT_EQ(getPairs_(dc.Get(), count - 1, pairs.data()), 0u);
    EXPECT_EQ(pairs.front().wFirst, 0);

    EXPECT_EQ(getPairs_(dc.Get(), count, pairs.data()), count);
    EXPECT_TRUE(std::ranges::any_of(pairs, [](KERNINGPAIR pair) {
        return pair.wFirst == 'A' && pair.wSecond == 'V' && pair.iKernAmount < 0;
    }));
}

constexpr DWORD kManyPairs = 5000;

DWORD WINAPI RichFont(HDC, DWORD count, KERNINGPAIR* pairs)
{
    for (DWORD i = 0; i < count; ++i)
        pairs[i].iKernAmount = i;
    return kManyPairs;
}

TEST_F(KerningPairs, ThousandsOfThemAreDeliveredWhole)
{
    const ImportPatch font{"GetKerningPairsA", RichFont, "kpair32"};
    std::vector<KERNINGPAIR> pairs(kManyPairs);
    EXPECT_EQ(getPairs_(nullptr, kManyPairs, pairs.data()), kManyPairs);
    EXPECT_EQ(pairs.back().iKernAmount, 4999);
}

} // namespace
