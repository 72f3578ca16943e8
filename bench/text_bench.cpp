// Opening a text, which draws it, outlining it, rendering it and typing it take time in proportion to its
// length.
#include "bench/bench.h"
#include "lvdesk/files/scene_file.h"
#include "lvdesk/modeler/build/build_ge.h"
#include "lvdesk/print/picture_render.h"
#include "lvdesk/render/draw.h"
#include "lvdesk/scene/outline.h"
#include "lvdesk/scene/units.h"
#include "lvdesk/scene/update.h"
#include "tests/support/test_scene.h"

#include <optional>

namespace {

constexpr int kShortText = 4'000;
constexpr int kLongText = 16'000;
constexpr int kLineLength = 100;
constexpr double kLimit = 5;

struct Seconds {
    double opening, outlining, rendering;
};

// Lines of words in a small font, so that even the long text stays on the page.
std::string TextOf(int length)
{
    constexpr std::string_view kWords = "Lorem ipsum dolor sit amet, consectetur adipiscing elit. ";
    std::string text;
    while (std::ssize(text) < length)
        text +=
            std::ssize(text) % (kLineLength + 1) == kLineLength ? '\n' : kWords[text.size() % kWords.size()];
    return text;
}

Seconds Measure(int length)
{
    Seconds seconds{};
    TestScene source;
    GE* text = source.AddText(Center(GetPageRect(source)), TextOf(length), 4);
    Require(text != nullptr, "adding the text");
    // An outline takes the text through its glyphs' outlines, on the screen as well.
    text->attr.pen = {PS_SOLID, {GetSceneUnits(source).unitsPerPoint / 4, 0}, 0};
    Require(UpdateGE(source, text), "outlining the text");
    Require(WriteSceneFile(source, "long.wsc"), "saving the text");

    seconds.outlining = BestSeconds([&] { Require(GetGEPath(source, text).has_value(), "outlining"); });

    std::optional<TestScene> opened;
    seconds.opening = BestSeconds(
        [&] {
            Require(ReadSceneFile(*opened, "long.wsc", StopPolling::On) == Outcome::Done, "opening");
            Require(UpdateAllGE(*opened), "measuring");
            for (GE* ge : opened->Elements())
                Require(DrawGE(*opened, ge, DRAW_FAST), "drawing");
        },
        [&] { opened.emplace(); });

    PrintJob job{.imageName = "long.tga"};
    job.SetPictureSize({1600, 1200});
    seconds.rendering =
        BestSeconds([&] { Require(RenderPicture(source, job, {}, "bench") == Outcome::Done, "rendering"); });
    return seconds;
}

// One key held down for that many characters, typed at the left of the page, so that most of them run out of
// the window, and then thrown away.
double TypingSeconds(int repeats)
{
    TestScene scene;
    scene.Show();
    return BestSeconds([&] {
        BeginBuildGE(scene, GE_TEXT);
        BuildGE(scene, {WM_LBUTTONDOWN, {1000, 3000}, MK_LBUTTON});
        BuildGE(scene, {WM_CHAR, {}, 'x', repeats});
        Require(GetToolMode() == TOOL_BUILDING, "typing");
        BuildGE(scene, {WM_RBUTTONDOWN});
        BuildGE(scene, {WM_CANCELMODE});
    });
}

} // namespace

BENCHMARK(Typing)
{
    ReportRatio("Type a key held for 65,535 characters / for 4,096", TypingSeconds(65'535),
                TypingSeconds(4'096), kLimit * 4);
}

BENCHMARK(LongText)
{
    const Seconds few = Measure(kShortText);
    const Seconds many = Measure(kLongText);
    ReportRatio("Open a text: 16,000 characters / 4,000", many.opening, few.opening, kLimit);
    ReportRatio("Outline a text: 16,000 characters / 4,000", many.outlining, few.outlining, kLimit);
    ReportRatio("Render a text: 16,000 characters / 4,000", many.rendering, few.rendering, kLimit);
}
