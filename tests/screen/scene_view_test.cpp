#include "tests/render/easel.h"

#include "common/text.h"
#include "lvdesk/base/app.h"
#include "lvdesk/base/status.h"
#include "lvdesk/base/tool_mode.h"
#include "lvdesk/modeler/edit/render_area_tool.h"
#include "lvdesk/render/scene_render.h"
#include "lvdesk/render/surface.h"
#include "lvdesk/scene/atoms.h"
#include "lvdesk/scene/type_modes.h"
#include "lvdesk/screen/scene_view.h"
#include "lvdesk/screen/tool_cursor.h"
#include "tests/support/faults.h"
#include "tests/support/import_patch.h"
#include "tests/support/stop_answer.h"

namespace {

int gBeeps;

BOOL WINAPI CountBeep(UINT)
{
    ++gBeeps;
    return TRUE;
}

// A window without rulers that shows a black disc on the white page.
class SceneView : public testing::Test {
protected:
    SceneView()
    {
        scene_.Header().viewFlags = 0;
        SetViewMapping(scene_);
        scene_.Show();
        disc_ = Filled(scene_.AddEllipse(kCenter, {4000, 4000}), kBlack);
    }

    Picture Shown() { return CaptureClientArea(scene_.Window()); }

    COLORREF ShownAt(POINT logical)
    {
        const POINT pixel = ToDevice(scene_, logical);
        return Shown().At(pixel.x, pixel.y);
    }

    bool Repaint()
    {
        PaintPageSurround(scene_);
        return RedrawSceneRect(scene_, GetVisibleRect(scene_));
    }

    static int SmoothedPixels(const Picture& picture)
    {
        return picture.width * picture.height - picture.Count(kBlack) - picture.Count(kWhite) -
               picture.Count(Grey(128));
    }

    // Drags the Render Window tool from the centre to `to`.
    void RenderWithTool(POINT to)
    {
        SetToolMode(TOOL_RENDER_AREA);
        PickRenderAreaTool(scene_, {WM_MOUSEMOVE, kCenter});
        PickRenderAreaTool(scene_, {WM_LBUTTONDOWN, kCenter});
        PickRenderAreaTool(scene_, {WM_LBUTTONUP, to});
    }

    static constexpr POINT kCenter{7000, 5500};
    const Restore<UserDefaults> preferences_{gUserDefaults};
    TestScene scene_;
    GE* disc_;
};

} // namespace

TEST_F(SceneView, ARepaintShowsThePageInItsViewportAndGreyAroundIt)
{
    Filled(scene_.AddRect(kCenter, {40000, 400}), kBlue);
    Repaint(); // The first one keeps its bitmap as the spare for the next, which is no leak.
    const LeakCheck leaks;
    EXPECT_TRUE(Repaint());
    const RECT viewport = *ComputeViewportRect(scene_);
    EXPECT_EQ(Shown().BoundsOfAllBut(Grey(128)),
              (RECT{viewport.left, viewport.top, viewport.right + 1, viewport.bottom + 1}));
    EXPECT_EQ(ShownAt(kCenter), kBlue);
    EXPECT_EQ(ShownAt(kCenter + POINT{0, 1000}), kBlack);
    EXPECT_EQ(ShownAt({100, 100}), kWhite);
}

TEST_F(SceneView, BackgroundShadowsLieUnderEveryElementAndHiddenOnesAreLeftOut)
{
    scene_.Header().lights[0] = {TRUE, 0, 100, 0, 0, 100};
    GE* caster = scene_.AddRect(kCenter + POINT{4000, 0});
    caster->attr.shadowDrop = 4000;
    caster->attr.shadowColor = kGreen;
    scene_.AddRect(kCenter)->flags &= ~GEF_LAYERVISIBLE;
    scene_.AddRect(kCenter)->flags |= GEF_DELETED;
    for (const auto& [style, color] :
         {std::pair{SHADOW_ON_OBJECTS, kGreen}, {SHADOW_ON_BACKGROUND, kBlack}}) {
        caster->attr.shadowStyle = style;
        UpdateGE(scene_, caster);
        Repaint();
        EXPECT_EQ(ShownAt(kCenter), color);
    }
}

TEST_F(SceneView, AMissingPictureDoesNotHideWhatLiesAboveIt)
{
    GE* image = scene_.AddImage(kCenter, {500, 500}, SaveQuarters());
    ReleaseTexture(image->attr);
    DeleteFileA("quarters.bmp");
    Filled(scene_.AddRect(kCenter), kRed);
    EXPECT_FALSE(Repaint());
    EXPECT_EQ(ShownAt(kCenter), kRed);
}

TEST_F(SceneView, AnInactiveWindowMayPutOffItsElements)
{
    SetActiveDocument(nullptr, DOC_NONE);
    gUserDefaults.redrawInactiveWindows = false;
    Repaint();
    EXPECT_EQ(ShownAt(kCenter), kWhite);
    EXPECT_TRUE(scene_.View().repaintPending);
    gUserDefaults.redrawInactiveWindows = true;
    Repaint();
    EXPECT_EQ(ShownAt(kCenter), kBlack);
}

TEST_F(SceneView, AMinimizedWindowLeavesOutShadowsAndTransparentElements)
{
    scene_.Header().lights[0] = {TRUE, 0, 100, 0, 0, 100};
    GE* caster = Filled(scene_.AddRect(kCenter + POINT{4000, 0}), kBlue);
    caster->attr.shadowStyle = SHADOW_ON_OBJECTS;
    caster->attr.shadowDrop = 4000;
    caster->attr.shadowColor = kGreen;
    UpdateGE(scene_, caster);
    Filled(scene_.AddRect(kCenter), kRed)->attr.transparency = 50;

    const Layer pixel{{kCenter.x, kCenter.y, kCenter.x + 1, kCenter.y + 1}};
    for (const auto& [minimized, color] : {std::pair{false, RGB(127, 128, 0)}, {true, kBlack}}) {
        SceneRenderer renderer{
            scene_, {.quality = PaintQuality::Fast, .minimized = minimized}, [](int) { return true; }};
        EXPECT_EQ(renderer.Render(SurfaceOn(pixel)), Outcome::Done);
        EXPECT_TRUE(ColorNear(SwapRedAndBlue(pixel.All()[0]), color, 1));
    }
}

TEST_F(SceneView, RenderQualityChoosesWhatIsSmoothed)
{
    const struct {
        AntiAliasMode setting;
        BOOL own;
        int width;
        bool smooth;
    } cases[] = {{AA_OFF, TRUE, 300, false},       {AA_ON, FALSE, 300, true},
                 {AA_OPTIONAL, FALSE, 300, false}, {AA_OPTIONAL, TRUE, 300, true},
                 {AA_BELOW_2K, FALSE, 2047, true}, {AA_BELOW_2K, TRUE, 2048, false}};
    for (const auto& [setting, own, width, smooth] : cases) {
        SetAntiAliasMode(GE_ELLIPSE, setting);
        disc_->attr.antiAlias = own;
        const Canvas canvas{width, 40};
        const ScopedScene clone{canvas, scene_};
        MapPageToPixels(canvas, {width, 40});
        EXPECT_TRUE(RenderSceneArea(canvas, GetPageRect(canvas)));
        EXPECT_EQ(SmoothedPixels(canvas.Snapshot()) > 0, smooth) << setting << " at " << width;
    }
    EXPECT_EQ(GetStatusText(PANE_MESSAGE), "Updating...");
}

TEST_F(SceneView, ALargeElementIsRenderedInStripsThatLeaveNoMark)
{
    Graded(disc_, FILL_RADIAL, {kRed, kBlue})->data.box = {13000, 10500};
    UpdateGE(scene_, disc_);
    Repaint();
    RenderSceneArea(scene_, GetVisibleRect(scene_));
    const Picture atOnce = Shown();
    Repaint();
    EXPECT_TRUE(RenderAreaToWindow(scene_.Window(), scene_, GetVisibleRect(scene_)));
    EXPECT_TRUE(PicturesMatch(Shown(), atOnce));
}

TEST_F(SceneView, AStoppedRenderAsksForARepaint)
{
    ValidateRect(scene_.Window(), nullptr);
    const StopAnswer yes{IDYES};
    EXPECT_TRUE(RenderAreaToWindow(scene_.Window(), scene_, GetVisibleRect(scene_)));
    EXPECT_EQ(yes.TimesAsked(), 1);
    EXPECT_TRUE(GetUpdateRect(scene_.Window(), nullptr, FALSE));
}

TEST_F(SceneView, TheToolRendersTheDraggedAreaAndAnythingElseCancelsIt)
{
    Repaint();
    const Picture preview = Shown();
    const auto drag = [&](UINT end) {
        SetToolMode(TOOL_RENDER_AREA);
        PickRenderAreaTool(scene_, {WM_MOUSEMOVE, {10, 10}});
        EXPECT_EQ(GetStatusText(PANE_MESSAGE), "Pick area to render");
        PickRenderAreaTool(scene_, {WM_LBUTTONDOWN, kCenter});
        PickRenderAreaTool(scene_, {WM_MOUSEMOVE, {3000, 3000}});
        PickRenderAreaTool(scene_, {end, {1000, 1000}});
        EXPECT_EQ(GetToolMode(), TOOL_IDLE);
    };
    drag(WM_CHAR);
    EXPECT_TRUE(PicturesMatch(Shown(), preview));

    drag(WM_LBUTTONUP);
    const POINT middle = ToDevice(scene_, kCenter);
    EXPECT_GT(SmoothedPixels(CapturePicture(scene_, {0, 0, middle.x, middle.y})), 100);
    EXPECT_EQ(SmoothedPixels(CapturePicture(scene_, {middle.x + 2, 0, 800, 600})), 0);
    EXPECT_EQ(ZelGetModeState(), ZEL_MODE_INTERACTIVE);
}

TEST_F(SceneView, TheToolStartsOverWhenTheModeIsSetWhileItDrags)
{
    Repaint();
    const Picture preview = Shown();
    SetToolMode(TOOL_RENDER_AREA);
    PickRenderAreaTool(scene_, {WM_MOUSEMOVE, kCenter});
    PickRenderAreaTool(scene_, {WM_LBUTTONDOWN, kCenter});
    PickRenderAreaTool(scene_, {WM_MOUSEMOVE, {3000, 3000}});
    // The event that finds the tool fresh only sets it up, whatever it is.
    for (const UINT first : {WM_LBUTTONUP, WM_RBUTTONDOWN, WM_LBUTTONDOWN}) {
        SetToolMode(TOOL_IDLE);
        SetToolMode(TOOL_RENDER_AREA);
        PickRenderAreaTool(scene_, {first, {1000, 1000}});
        EXPECT_EQ(GetToolMode(), TOOL_RENDER_AREA) << first;
        EXPECT_EQ(GetStatusText(PANE_MESSAGE), "Pick area to render") << first;
    }
    EXPECT_TRUE(PicturesMatch(Shown(), preview)) << "no band is left from the run cut short, nor started";
    PickRenderAreaTool(scene_, {WM_RBUTTONDOWN, kCenter});
    EXPECT_EQ(GetToolMode(), TOOL_IDLE);
}

TEST_F(SceneView, AFailedRenderLeavesItsLastTextInThePane)
{
    // Every text is due at once. Nothing is smoothed, which shows no texts of its own, so the clock runs
    // ahead by no more than a few dozen steps.
    static ULONGLONG ahead = 0;
    const ImportPatch clock{"GetTickCount64",
                            +[]() WINAPI { return ORIGINAL("kernel32", GetTickCount64)() + (ahead += 51); }};
    for (const GEType type : {GE_ELLIPSE, GE_IMAGE})
        SetAntiAliasMode(type, AA_OFF);
    GE* image = scene_.AddImage(kCenter, {500, 500}, SaveQuarters());
    ReleaseTexture(image->attr);
    DeleteFileA("quarters.bmp");
    EXPECT_FALSE(RenderAreaToWindow(scene_.Window(), scene_, GetVisibleRect(scene_)));
    EXPECT_EQ(GetStatusText(PANE_MESSAGE), Format("Rendering %s%d", image->name, image->serial));
}

TEST_F(SceneView, EveryRepaintShowsTheWaitCursorAndPutsBackTheOneBefore)
{
    static std::vector<HCURSOR> shown;
    shown.clear();
    const ImportPatch cursor{"SetCursor", +[](HCURSOR set) WINAPI {
                                 shown.push_back(set);
                                 return HCURSOR{};
                             }};
    const HCURSOR before = GetWindowCursor(scene_);
    EXPECT_TRUE(Repaint());
    EXPECT_NE(std::ranges::find(shown, LoadCursor(nullptr, IDC_WAIT)), shown.end());
    EXPECT_EQ(GetWindowCursor(scene_), before);
}

TEST_F(SceneView, TheToolBeepsAfterAnyRenderAndTheCommandsOnlyAfterOneThatWorked)
{
    const ImportPatch beeps{"MessageBeep", CountBeep};
    GE* image = scene_.AddImage(kCenter, {500, 500}, SaveQuarters());
    const struct {
        bool missing;
        bool tool;
        int beeps;
        bool repaint;
    } cases[] = {
        {false, false, 2, false}, {false, true, 2, false}, {true, false, 0, true}, {true, true, 2, false}};
    for (const auto& [missing, tool, expectedBeeps, repaint] : cases) {
        if (missing) {
            ReleaseTexture(image->attr);
            DeleteFileA("quarters.bmp");
        }
        Repaint();
        ValidateRect(scene_.Window(), nullptr);
        gBeeps = 0;
        if (tool)
            RenderWithTool({1000, 1000});
        else
            RenderOnScreen(scene_, GetVisibleRect(scene_));
        EXPECT_EQ(gBeeps, expectedBeeps) << missing << tool;
        EXPECT_EQ(GetUpdateRect(scene_.Window(), nullptr, FALSE), repaint) << missing << tool;
    }
}
