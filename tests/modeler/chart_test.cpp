/*
 * Checks charts from their geometry up to the dialog. GetChartItems turns values into faces
 * without a scene, so the first tests compare plain points and colours. The later ones build whole
 * charts as groups in a scene and drive the values dialog with a script.
 */
#include "lvdesk/modeler/charts/chart.h"

#include "lvdesk/modeler/charts/chart_dialog.h"
#include "lvdesk/modeler/charts/chart_dialog_ids.h"
#include "lvdesk/modeler/charts/chart_geometry.h"
#include "tests/modeler/modify_fixture.h"
#include "tests/support/dialog_script.h"

namespace {

constexpr RECT kPage{0, 0, 1099, 849};

// A face keeps its points relative to its own position.
std::vector<POINT> OnPage(const ChartFace& face)
{
    std::vector<POINT> points;
    for (const POINT point : face.points)
        points.push_back(point + face.position);
    return points;
}

TEST(Chart, BarsStandOnOneLineAndShadeTheirSideAndTop)
{
    // The area is 550 by 425 from (275, 212): slots of 31, gaps of 13, fronts of 21, a full height of 289.
    const auto bars = GetChartItems(CHART_BAR, DefaultChartValues(CHART_BAR), kPage);
    ASSERT_EQ(bars.size(), 12U);
    // The second bar starts at 275 + 13 + 31 + 13 = 332 and is 21 wide; side and top are shifted
    // 10 right and 10 up, which fills the slot of 31.
    EXPECT_EQ(OnPage(bars[1][0]),
              (std::vector<POINT>{{332, 568}, {353, 568}, {353, 540}, {332, 540}, {332, 568}}));
    EXPECT_EQ(OnPage(bars[1][1]),
              (std::vector<POINT>{{353, 568}, {363, 558}, {363, 530}, {353, 540}, {353, 568}}));
    EXPECT_EQ(OnPage(bars[1][2]),
              (std::vector<POINT>{{353, 540}, {363, 530}, {342, 530}, {332, 540}, {353, 540}}));

    const ChartItem red = GetChartItems(CHART_BAR2, DefaultChartValues(CHART_BAR2), kPage)[0];
    // The side has 70 percent of full red and the top 50, cut short: 178 and 127.
    EXPECT_EQ(red[1].color, RGB(178, 0, 0));
    EXPECT_EQ(red[2].color, RGB(127, 0, 0));
}

TEST(Chart, OnlyTheFrontHalfOfAPieHasARim)
{
    // The values 1, 2, 1 give slices of 90, 180 and 90 degrees.
    const auto slices = GetChartItems(CHART_PIE3D, {3, {1, 2, 1}, {}, 20}, kPage);
    ASSERT_EQ(slices.size(), 3U);
    // The centre, 181 points a degree apart and the return to the centre.
    EXPECT_EQ(slices[1][0].points.size(), 183U); // 90 to 270 degrees
    EXPECT_EQ(slices[1][1].points.size(), 183U); // 90 to 180 degrees, there and back
    // The way back begins here, at 180 degrees and 55 lower than the way there.
    EXPECT_EQ(slices[1][1].points[91], (POINT{-275, 55}));
    EXPECT_EQ(slices[2].size(), 1U);
    EXPECT_EQ(slices[2][0].points[91], (POINT{275, 0}));

    // Two rows are in use and both are zero; the 50 lies past the count and is ignored.
    EXPECT_TRUE(GetChartItems(CHART_PIE, {2, {0, 0, 50}}, kPage).empty());
    // Angles are in hundredths of a degree and results are scaled by 1024: the cosine of 45.5
    // degrees gives 717.7, rounded to 718.
    EXPECT_EQ(CosHundredths(4550), 718);
    EXPECT_EQ(SinHundredths(-3000), -512);
}

TEST(Chart, EachIsOneGroupMadeInOneStep)
{
    for (const auto& [kind, members] :
         {std::pair{CHART_BAR, 37}, {CHART_BAR2, 25}, {CHART_PIE, 8}, {CHART_PIE3D, 8}}) {
        TestScene scene;
        GE* chart = nullptr;
        ExpectOneUndoStep(scene, "Create",
                          [&] { chart = BuildChartGE(scene, kind, DefaultChartValues(kind)); });
        // The parts must not show up at top level beside their group.
        EXPECT_EQ(BottomUp(scene, kLiveGE.TopLevel()).ToVector(), std::vector{chart});
        EXPECT_EQ(chart->data.group.memberCount, members);
        SavePicture(RenderPage(scene), ArtifactFile("modify/chart" + std::to_string(kind) + ".png"));
    }
}

TEST(ChartDialog, EnablesTheRowsInUseRefusesBadNumbersAndKeepsChangesAfterCancel)
{
    for (const ChartKind kind : {CHART_BAR, CHART_BAR2, CHART_PIE, CHART_PIE3D}) {
        ChartValues values = DefaultChartValues(kind);
        const int second = values.values[1];
        // The script captures by reference and runs while EditChartValues below shows the dialog.
        const DialogScript user{[&](HWND dialog) {
            Enter(dialog, IDC_CHART_COUNT, "3");
            EXPECT_TRUE(IsItemEnabled(dialog, IDC_CHART_VALUE(3)));
            EXPECT_FALSE(IsItemEnabled(dialog, IDC_CHART_VALUE(4)));
            Enter(dialog, IDC_CHART_VALUE(1), "77");
            // A number above the range and one with a stray letter both put the old value back.
            for (const char* bad : {"101", "7x"}) {
                Enter(dialog, IDC_CHART_VALUE(2), bad);
                EXPECT_EQ(ItemText(dialog, IDC_CHART_VALUE(2)), std::to_string(second)) << bad;
            }
            ChooseColorOfChip(dialog, kind == CHART_BAR ? IDC_CHART_TOP : IDC_CHART_COLOR(2), RGB(1, 2, 3));
            SaveDialogPicture(dialog, "chart" + std::to_string(kind));
        }};
        // The result is false, yet `values` holds what was entered.
        EXPECT_FALSE(EditChartValues(nullptr, kind, values));
        EXPECT_EQ(values.count, 3);
        EXPECT_EQ(values.values[0], 77);
        EXPECT_EQ(values.colors[1], RGB(1, 2, 3));
    }
}

} // namespace
