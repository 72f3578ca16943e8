#include "lvdesk/scene/text_layout.h"

#include "lvdesk/scene/kerning.h"
#include "lvdesk/scene/update.h"
#include "tests/support/import_patch.h"
#include "tests/support/message_boxes.h"
#include "tests/support/test_scene.h"

#include <gtest/gtest.h>

namespace {

// Arial's published metrics, which the fonts that stand in for it share.
constexpr int kEm = 2048;
constexpr int kWidthOfA = 1366; // and of V
constexpr int kKerningOfAV = -152;
constexpr int kAscent = 1854;
constexpr int kDescent = 434;
constexpr int kLeading = 67;

std::vector<int> AdvancesOf(const GE* ge, int run)
{
    const auto advances = ge->data.text.runs[run].Advances();
    return {advances.begin(), advances.end()};
}

// A text at the origin whose em square is as many logical units as design units.
OwnedGE Unfinished(HDC dc, std::vector<std::string_view> lines)
{
    OwnedGE ge = CreateDefaultGE(dc, GE_TEXT);
    ge->attr.pen.lopnWidth = {};
    ge->data.text.fontWidth = ge->data.text.fontHeight = kEm * 72 / 96;
    SetTextLines(ge->data.text, lines, {0, 0});
    return ge;
}

} // namespace

TEST(TextLayout, AdvancesHoldKerningAndSpacingOnEveryLineWhateverTheFirstIs)
{
    TestScene scene;
    for (const std::string_view first : {"", "I", "II"}) {
        const OwnedGE ge = Unfinished(scene, {first, "AV"});
        ASSERT_TRUE(ComputeTextAdvances(scene, ge.get()));
        EXPECT_EQ(ge->data.text.emSquare, kEm);
        EXPECT_EQ(AdvancesOf(ge.get(), 1), (std::vector{kWidthOfA, kWidthOfA}));

        ge->data.text.kerning = TRUE;
        ge->data.text.charSpacing = 100;
        ASSERT_TRUE(ComputeTextAdvances(scene, ge.get()));
        EXPECT_NEAR(AdvancesOf(ge.get(), 1)[0], kWidthOfA + kKerningOfAV + 100, 1); // the system rounds pairs
        EXPECT_EQ(AdvancesOf(ge.get(), 1)[1], kWidthOfA);
    }
}

TEST(TextLayout, TheBoxFollowsTheAlignmentAndTheLineSpacing)
{
    TestScene scene;
    const int pixel = LengthsDPtoLP(scene, {1, 1}).cy; // heights are measured on the device
    const int secondBaseline = kAscent + kDescent + kLeading + 500;
    for (const auto& [align, left] : {std::pair{TEXT_ALIGN_LEFT, 0},
                                      {TEXT_ALIGN_RIGHT, -2 * kWidthOfA},
                                      {TEXT_ALIGN_CENTER, -kWidthOfA}}) {
        const OwnedGE ge = Unfinished(scene, {"A", "AV"});
        ge->data.text.align = align;
        ge->data.text.lineSpacing = 500;
        const RECT box = GetTextGEBox(scene, ge.get()).value();
        EXPECT_EQ(box.left, left);
        EXPECT_EQ(Width(box), 2 * kWidthOfA);
        EXPECT_EQ(ge->data.text.runs[1].y, secondBaseline);
        EXPECT_NEAR(box.top, -kAscent, pixel);
        EXPECT_NEAR(box.bottom, secondBaseline + kDescent, pixel);
    }
}

TEST(TextLayout, AFinishedTextIsBoundedWhereItWasTypedAlsoAfterLosingItsAdvances)
{
    TestScene scene;
    const OwnedGE ge = Unfinished(scene, {"Two", "lines"});
    ge->data.text.fontWidth = ge->data.text.fontHeight = 500;
    const RECT typed = CenterTextGE(scene, ge.get()).value();
    FreeTextAdvances(ge.get());
    UpdateGE(scene, ge.get());
    for (const auto edge : {&RECT::left, &RECT::top, &RECT::right, &RECT::bottom})
        EXPECT_NEAR(ge->bounds.*edge, typed.*edge, 2);
}

// Telling the user is for the caller, which may be in the middle of a paint.
TEST(TextLayout, ATextWithoutSizeIsRefusedWithoutAMessage)
{
    const MessageBoxes boxes;
    TestScene scene;
    const OwnedGE ge = Unfinished(scene, {"A"});
    ge->data.text.fontWidth = 0;
    EXPECT_FALSE(CenterTextGE(scene, ge.get()));
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST(KernedExtent, AddsPairsExtraAndOverhangsFromTheTablesGiven)
{
    const MemoryDC dc = OpenMemoryDC(nullptr);
    SetTextCharacterExtra(dc.Get(), 7);
    FontTables tables{std::vector<ABC>(256), {{{0xC4, 'f', -4}, {'f', 0xC4, -40}}}};
    tables.widths[0xC4] = {-3, 20, 1};
    tables.widths['f'] = {2, 10, -2};
    const char text[] = {'\xC4', 'f', 0};
    EXPECT_EQ(GetKernedTextExtent(dc.Get(), text, false, tables)->cx, 18 + 7 + 10 + 3 + 2);
    EXPECT_EQ(GetKernedTextExtent(dc.Get(), text, true, tables)->cx, 18 + 7 + 10 + 3 + 2 - 4);
    EXPECT_FALSE(GetKernedTextExtent(dc.Get(), "", true, tables));
}

TEST(KernedExtent, AFontWithoutCharacterWidthsMeasuresNoWidthAndNoPairs)
{
    const ImportPatch noWidths{"GetCharABCWidthsA",
                               +[](HDC, UINT, UINT, ABC*) WINAPI -> BOOL { return FALSE; }};
    const MemoryDC dc = OpenMemoryDC(nullptr);
    SetTextCharacterExtra(dc.Get(), 7);
    for (const bool kerning : {false, true}) {
        FontTables tables;
        const std::optional<SIZE> extent = GetKernedTextExtent(dc.Get(), "Wide", kerning, tables);
        ASSERT_TRUE(extent);
        EXPECT_EQ(extent->cx, 0);
        EXPECT_GT(extent->cy, 0);
        EXPECT_EQ(tables.widths.size(), 256u);
        EXPECT_FALSE(tables.pairs) << "the measure stops before the pairs";
    }

    // A kerned line of several characters in a font with pairs, laid out with the pairs never fetched.
    TestScene scene;
    const OwnedGE ge = Unfinished(scene, {"AVAVA"});
    ge->data.text.kerning = TRUE;
    ASSERT_TRUE(ComputeTextAdvances(scene, ge.get()));
    EXPECT_EQ(AdvancesOf(ge.get(), 0), std::vector(5, 0));
}
