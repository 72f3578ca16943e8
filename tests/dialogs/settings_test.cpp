// The dialogs of the Option and Layers menus, Select by Type and Preferences.

#include "common/rect.h"
#include "common/window.h"
#include "lvdesk/base/preferences.h"
#include "lvdesk/dialogs/settings/layers.h"
#include "lvdesk/dialogs/settings/layers_ids.h"
#include "lvdesk/dialogs/settings/layout_tools.h"
#include "lvdesk/dialogs/settings/layout_tools_ids.h"
#include "lvdesk/dialogs/settings/lights.h"
#include "lvdesk/dialogs/settings/lights_ids.h"
#include "lvdesk/dialogs/settings/page_format.h"
#include "lvdesk/dialogs/settings/page_format_ids.h"
#include "lvdesk/dialogs/settings/preferences.h"
#include "lvdesk/dialogs/settings/preferences_ids.h"
#include "lvdesk/dialogs/settings/select_type.h"
#include "lvdesk/dialogs/settings/select_type_ids.h"
#include "lvdesk/dialogs/settings/system_info.h"
#include "lvdesk/dialogs/settings/system_info_ids.h"
#include "lvdesk/dialogs/settings/type_modes.h"
#include "lvdesk/dialogs/settings/type_modes_ids.h"
#include "lvdesk/files/scene_file.h"
#include "lvdesk/scene/type_modes.h"
#include "lvdesk/scene/undo.h"
#include "lvdesk/screen/grid.h"
#include "tests/support/dialog_script.h"
#include "tests/support/error_tones.h"
#include "tests/support/import_patch.h"
#include "tests/support/message_boxes.h"
#include "tests/support/picture.h"
#include "tests/support/test_scene.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Opens a dialog, does the steps in it and presses the button.
template <class Open>
auto Work(Open open, const DialogScript::Script& steps, int button = IDOK)
{
    // The script must be in place before open() starts the dialog and stay until it returns. The
    // button comes last, so the steps always see an open dialog, and the caller gets whatever
    // open() answers.
    const DialogScript user{[&](HWND dialog) {
        steps(dialog);
        Press(dialog, button);
    }};
    return open();
}

// For dialogs that take a scene as an HDC and answer a bool, which lets a test pass its TestScene
// directly. Dialogs of another form go to the template above, if need be in a lambda.
bool Work(bool (*open)(HDC), HDC dc, const DialogScript::Script& steps, int button = IDOK)
{
    return Work([&] { return open(dc); }, steps, button);
}

// Carries a scene through a real file, so only what is written and read again can reach the second
// one. The file name is fixed, and each call writes over the last.
void Reopen(const TestScene& from, const TestScene& into)
{
    ASSERT_TRUE(WriteSceneFile(from, "a.wsc"));
    ASSERT_EQ(ReadSceneFile(into, "a.wsc", StopPolling::Off), Outcome::Done);
}

std::string PageSizeText(HWND dialog)
{
    return ItemText(dialog, IDC_PAGE_WIDTH) + " x " + ItemText(dialog, IDC_PAGE_HEIGHT) + " " +
           ItemText(dialog, IDC_PAGE_UNIT);
}

} // namespace

TEST(PageFormat, EveryNamedFormatReadsBackInAWindowOfAnotherSize)
{
    // In list order, beginning with row 1. Some sizes occur twice, such as 11.00 x 8.50 Inches, so
    // the size alone cannot tell which format was chosen and the row is compared as well.
    const char* const sizes[] = {
        "4,096 x 2,736 Pixels", "2,048 x 1,368 Pixels", "4,096 x 3,072 Pixels", "1,792 x 1,384 Pixels",
        "4,096 x 3,072 Pixels", "11.00 x 8.50 Inches",  "14.00 x 8.50 Inches",  "17.00 x 11.00 Inches",
        "11.00 x 8.50 Inches",  "17.00 x 11.00 Inches", "22.00 x 17.00 Inches", "34.00 x 22.00 Inches",
        "297 x 210 mm's",       "420 x 297 mm's",       "594 x 420 mm's",       "841 x 594 mm's",
        "640 x 480 Pixels",     "800 x 600 Pixels",     "1,024 x 768 Pixels"};
    int row = 0;
    for (const char* size : sizes) {
        ++row;
        // The second scene has a window of other proportions, which must not leak into the page
        // that is read.
        const TestScene scene, reopened{{333, 555}};
        ASSERT_TRUE(Work(EditPageFormat, scene, [&](HWND dialog) { Choose(dialog, IDC_PAGE_FORMAT, row); }));
        Reopen(scene, reopened);
        Work(EditPageFormat, reopened, [&](HWND dialog) {
            EXPECT_EQ(PageSizeText(dialog), size);
            EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_PAGE_FORMAT, CB_GETCURSEL, 0, 0), row);
        });
    }
}

TEST(PageFormat, ClampsTypedSidesAndRefusesASideOfZero)
{
    const TestScene scene;
    const ErrorTones tones;
    const auto steps = [&](HWND dialog) {
        // Any inches may be typed, and the page keeps to those that it can hold.
        Enter(dialog, IDC_PAGE_WIDTH, "0.2");
        // The field accepts 0.2 without a tone, and it is the page that then brings the width up
        // to 0.49. The 60 is beyond the field's own limit and does sound.
        EXPECT_EQ(tones.Take(), 0);
        Enter(dialog, IDC_PAGE_HEIGHT, "60");
        EXPECT_EQ(tones.Take(), 1);
        EXPECT_EQ(PageSizeText(dialog), "0.49 x 50.00 Inches");
        // The typed sides match no format in the list.
        EXPECT_EQ(ItemText(dialog, IDC_PAGE_FORMAT), "Custom Layout");
        Press(dialog, IDC_PAGE_MILLIMETRES);
        Enter(dialog, IDC_PAGE_WIDTH, "0");
        // A width of 0 is refused and the dialog stays open, which is why Work can still press
        // Cancel.
        Press(dialog, IDOK);
    };
    EXPECT_FALSE(Work(EditPageFormat, scene, steps, IDCANCEL));
    // Cancel has to undo even the sizes and the unit that were accepted on the way.
    EXPECT_EQ(GetPageFormat(scene).fileSize, (SIZE{111760, 86360}));
    EXPECT_FALSE(scene.View().modified);
}

TEST(PageFormat, AnotherUnitShowsTheSamePageUnderItsName)
{
    const TestScene scene;
    EXPECT_TRUE(Work(EditPageFormat, scene, [](HWND dialog) {
        Choose(dialog, IDC_PAGE_FORMAT, 1);
        EXPECT_EQ(PageSizeText(dialog), "4,096 x 2,736 Pixels");
        // Only the unit changes. The numbers are converted, but the page is still the one chosen,
        // so its name must not turn into Custom Layout.
        Press(dialog, IDC_PAGE_INCHES);
        EXPECT_EQ(PageSizeText(dialog), "50.00 x 34.47 Inches");
        EXPECT_EQ(ItemText(dialog, IDC_PAGE_FORMAT), "35MM Film");
    }));
    EXPECT_EQ(GetPageFormat(scene).name, "35MM Film");
}

TEST(SceneSettings, LightsAndLayoutReachTheFileOnlyThroughOk)
{
    const TestScene scene, reopened;
    // Runs once with Cancel and once with OK. The second run finds the angle disabled again, which
    // shows that the cancelled one did not leave the light on.
    const auto light = [](HWND dialog) {
        Choose(dialog, IDC_LIGHTS_CURRENT, 2);
        EXPECT_FALSE(IsItemEnabled(dialog, IDC_LIGHT_ANGLE));
        Press(dialog, IDC_LIGHT_ACTIVE);
        Enter(dialog, IDC_LIGHT_ANGLE, "180");
        Enter(dialog, IDC_LIGHT_DROP, "500");
        EXPECT_EQ(ItemText(dialog, IDC_LIGHTS_COUNT), "2");
    };
    const auto layout = [](HWND dialog) {
        Enter(dialog, IDC_GRID_SPACING_X, "0.05");
        EXPECT_EQ(ItemText(dialog, IDC_GRID_SPACING_X), "0.10");
        Enter(dialog, IDC_GRID_ORIGIN_Y, "1");
        Press(dialog, IDC_GRID_SNAP);
    };
    EXPECT_FALSE(Work(EditLights, scene, light, IDCANCEL));
    EXPECT_FALSE(Work(EditLayoutTools, scene, layout, IDCANCEL));
    // OK with nothing changed answers false too, and leaves the scene unmodified.
    EXPECT_FALSE(Work(EditLights, scene, [](HWND) {}));
    EXPECT_FALSE(scene.View().modified);

    EXPECT_TRUE(Work(EditLights, scene, light));
    EXPECT_TRUE(Work(EditLayoutTools, scene, layout));
    Reopen(scene, reopened);
    const SceneHeader& header = reopened.Header();
    EXPECT_TRUE(header.lights[2].active);
    // Entered as 180 degrees and stored in radians, hence the comparison with a tolerance.
    EXPECT_NEAR(header.lights[2].angle, 3.14159, 1e-4);
    // The dialog was given 500 and clamps it.
    EXPECT_EQ(header.lights[2].drop, 200);
    // The smallest spacing, 0.10 inch, is 130.8 units cut to 130, and an origin of 1 inch is 1308.
    EXPECT_EQ(std::pair(header.gridSpacingX, header.gridOriginY), std::pair(130, 1308));
    // The steps turn on snapping alone, and the rulers stay as they were.
    EXPECT_EQ(header.viewFlags, VIEW_SNAP_TO_GRID | VIEW_RULERS);
}

TEST(SceneSettings, TheLightsSampleIsOutlinedInWhite)
{
    const TestScene scene;
    Work(
        EditLights, scene,
        [](HWND dialog) {
            PumpMessages();
            const Picture sample = CaptureClientArea(GetDlgItem(dialog, IDC_LIGHTS_SAMPLE));
            int edgePixels = 0, white = 0;
            for (int y = 0; y < sample.height; ++y) {
                for (int x = 0; x < sample.width; ++x) {
                    // True for the outermost row or column on each side. A corner is still counted
                    // once, as the loop visits it once.
                    if (x == 0 || y == 0 || x == sample.width - 1 || y == sample.height - 1) {
                        ++edgePixels;
                        white += sample.At(x, y) == RGB(255, 255, 255);
                    }
                }
            }
            // Without this an empty picture would pass, with 0 white pixels out of 0.
            EXPECT_GT(edgePixels, 0);
            EXPECT_EQ(white, edgePixels);
        },
        IDCANCEL);
}

TEST(SceneSettings, LayoutAsksForARepaintAfterANumberIsTypedOrSpunEvenIfItIsPutBack)
{
    const TestScene scene;
    // The opposite case first: a dialog in which nothing is touched asks for no repaint.
    EXPECT_FALSE(Work(EditLayoutTools, scene, [](HWND) {}));
    EXPECT_TRUE(Work(EditLayoutTools, scene, [](HWND dialog) {
        // Taken from the field so that exactly the same text goes back in. It reads 0.25, which is
        // 327 units without a remainder.
        const std::string spacing = ItemText(dialog, IDC_GRID_SPACING_X);
        Enter(dialog, IDC_GRID_SPACING_X, "1.50");
        Enter(dialog, IDC_GRID_SPACING_X, spacing);
    }));
    for (const int field : {IDC_GRID_SPACING_Y, IDC_GRID_ORIGIN_X}) {
        EXPECT_TRUE(Work(EditLayoutTools, scene, [field](HWND dialog) {
            // One step up and one down add and take away the same amount, so the number ends where
            // it began.
            Step(dialog, field, 1);
            Step(dialog, field, -1);
        })) << field;
    }
    EXPECT_EQ(scene.Header().gridSpacingX, 327);
    // Asking for a repaint and having changed the scene are separate answers: the first is true
    // above although nothing differs now.
    EXPECT_FALSE(scene.View().modified);
}

TEST(SceneSettings, ALayoutSpinStepsFromTheSpacingAsItIs)
{
    // 327 units are 0.25 inch at 1308 to the inch, stepped by 130; on the 35MM Film page they are 83.7
    // pixels at 3.906 to the pixel, stepped by 4.
    const struct {
        bool pixels;
        std::vector<const char*> shown; // at opening and after each press up
        int stored;
    } cases[] = {{false, {"0.25", "0.35", "0.45"}, 327 + 2 * 130},
                 {true, {"83", "84", "85", "86"}, 327 + 3 * 4}};
    // In inches 327 becomes 457 and 587, which are rounded to 0.35 and 0.45. In pixels 331, 335
    // and 339 are 84.7, 85.8 and 86.8, and are cut to 84, 85 and 86.
    for (const auto& [pixels, shown, stored] : cases) {
        const TestScene scene;
        if (pixels) {
            ASSERT_TRUE(Work(EditPageFormat, scene, [](HWND dialog) { Choose(dialog, IDC_PAGE_FORMAT, 1); }));
        }
        // Choosing another page leaves the spacing in units alone, so both cases start from the
        // same number.
        ASSERT_EQ(scene.Header().gridSpacingX, 327);
        EXPECT_TRUE(Work(EditLayoutTools, scene, [&](HWND dialog) {
            for (size_t press = 0; press < shown.size(); ++press) {
                // The first round only reads the field, so there is one press fewer than there are
                // texts.
                if (press > 0)
                    Step(dialog, IDC_GRID_SPACING_X, 1);
                EXPECT_EQ(ItemText(dialog, IDC_GRID_SPACING_X), shown[press]) << press;
            }
        }));
        EXPECT_EQ(scene.Header().gridSpacingX, stored);
    }
}

TEST(SceneSettings, LayoutKeepsAnOriginBeforeThePageAndCapsOneBeyondIt)
{
    // As a file may hold them; the page is 14388 x 11118.
    const TestScene before, beyond;
    // Set directly in the header, as the dialog itself is not used to enter such values. -500
    // units are -0.38 inches, and OK alone must neither pull them to 0 nor call the scene
    // modified.
    SetGridOrigin(before.Header(), {-500, 0});
    EXPECT_FALSE(Work(EditLayoutTools, before,
                      [](HWND dialog) { EXPECT_EQ(ItemText(dialog, IDC_GRID_ORIGIN_X), "-0.38"); }));
    EXPECT_EQ(GetGridOrigin(before.Header()), (POINT{-500, 0}));
    EXPECT_FALSE(before.View().modified);

    SetGridOrigin(beyond.Header(), {0, 20000});
    // Here OK alone does change the scene: 20000 is beyond the page height and is brought back to
    // 11118, or 8.50 inches.
    EXPECT_TRUE(Work(EditLayoutTools, beyond,
                     [](HWND dialog) { EXPECT_EQ(ItemText(dialog, IDC_GRID_ORIGIN_Y), "8.50"); }));
    EXPECT_EQ(GetGridOrigin(beyond.Header()), (POINT{0, 11118}));
}

TEST(Layers, HidingALayerDeselectsItAndNeverTouchesAnotherScene)
{
    TestScene other, scene;
    GE* elsewhere = other.AddRect({0, 0});
    GE* rect = scene.AddRect({0, 0});
    scene.Select({rect});

    const MessageBoxes boxes;
    EXPECT_TRUE(Work(ShowLayerManager, scene, [](HWND dialog) {
        // Layer 1 is still the active one, so this press is refused with the first of the two
        // messages. Once layer 2 is active, the same press hides layer 1.
        Press(dialog, IDC_LAYER_SHOW(1));
        Press(dialog, IDC_LAYER_ACTIVE(2));
        Press(dialog, IDC_LAYER_SHOW(1));
        // The third state marks a layer that cannot be edited because it is hidden, and pressing
        // the box brings the second message.
        EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_LAYER_EDIT(1)), UINT{BST_INDETERMINATE});
        Press(dialog, IDC_LAYER_EDIT(1));
    }));
    EXPECT_EQ(boxes.Texts(),
              (std::vector<std::string>{"The Active Layer Show and Edit\nCheckBoxes are always on.",
                                        "A Layer that is not Shown\ncan not be Edited."}));
    // Hiding the layer clears the flags of the elements on it, which were both set before.
    EXPECT_FALSE(rect->Has(GEF_LAYERVISIBLE | GEF_SELECTED));
    EXPECT_TRUE(scene.View().modified);

    // The other scene has an element on the same layer number. Layer 1, at index 0, must still be
    // visible there, so its element can be selected.
    Work([&] { ShowSelectLayerDialog(other); },
         [](HWND dialog) { Choose(dialog, IDC_SELECT_LAYER_LIST, 0); });
    EXPECT_TRUE(elsewhere->Has(GEF_LAYERVISIBLE) && elsewhere->Has(GEF_SELECTED));
}

TEST(Layers, AGroupIsMovedAndDeletedWhole)
{
    TestScene scene;
    GE* loose = scene.AddRect({0, 0});
    GE* member = scene.AddRect({0, 0});
    GE* group = scene.Group({member, scene.AddEllipse({0, 0})});
    scene.Select({group});

    Work(ShowMoveLayerDialog, scene, [](HWND dialog) {
        Press(dialog, IDC_MOVE_LAYER_SELECTED);
        // The list counts from 0, so index 4 is layer 5.
        Choose(dialog, IDC_MOVE_LAYER_LIST, 4);
    });
    // Only the group was selected, yet its members go along, while the loose rectangle stays on
    // layer 1.
    EXPECT_EQ(std::tuple(loose->layer, member->layer, group->layer), std::tuple(1, 5, 5));

    Work(ShowDeleteLayerDialog, scene, [](HWND dialog) { Choose(dialog, IDC_DELETE_LAYER_LIST, 4); });
    EXPECT_EQ(scene.Elements(), std::vector<GE*>{loose});
    UndoStep(scene);
    // Undo has to bring back the same objects, not copies, as the old pointers are compared here.
    EXPECT_EQ(member->parent, group);
    // The loose rectangle, the two members and the group itself, since members are listed beside
    // their group.
    EXPECT_EQ(scene.Elements().size(), 4u);
}

TEST(SelectByType, OffersOnlyTypesThatMakeADifference)
{
    TestScene scene;
    GE* rect = scene.AddRect({0, 0});
    GE* ellipse = scene.AddEllipse({0, 0});
    scene.Select({rect});
    Work([&] { ShowSelectTypeDialog(scene); },
         [](HWND dialog) {
             // The only rectangle is selected already, so adding its type would do nothing, and
             // with no type checked OK has nothing to do either.
             EXPECT_FALSE(IsItemEnabled(dialog, IDC_TYPES_BOXES + GE_RECT));
             EXPECT_FALSE(IsItemEnabled(dialog, IDOK));
             // Clears the old selection before the new one is made, so the ellipse ends up
             // selected alone.
             Press(dialog, IDC_TYPES_DESELECT_FIRST);
             Press(dialog, IDC_TYPES_BOXES + GE_ELLIPSE);
         });
    EXPECT_TRUE(ellipse->Has(GEF_SELECTED) && !rect->Has(GEF_SELECTED));
}

TEST(Preferences, AreKeptInTheFileByOkAndForgottenByCancel)
{
    const auto steps = [](HWND dialog) {
        Press(dialog, IDC_PREFS_USER_PAGE);
        Enter(dialog, IDC_PREFS_UNDO_LEVELS, "150");
        Press(dialog, IDC_PREFS_BEZIER_PAGE);
        Press(dialog, IDC_PREFS_VERTEX_SIZES + 4);
    };
    // Writes the plain defaults to the file, so what a cancelled dialog brings back is known.
    ResetUserDefaults();
    ASSERT_TRUE(SaveUserDefaults());
    // The menus change these in force without writing them.
    gUserDefaults.toolbarShown = false;
    gUserDefaults.previewLevel = kBestPreviewLevel;
    // Cancel must drop the steps taken in the dialog and also the two values changed in force just
    // before, going back to the saved state.
    Work(EditPreferences, steps, IDCANCEL);
    EXPECT_TRUE(gUserDefaults == UserDefaults{});

    Work(EditDrawModes, [](HWND dialog) { Press(dialog, IDC_DRAW_SQUARE); });
    Work(EditRenderQuality, [](HWND dialog) { Press(dialog, IDC_QUALITY_TEXT + 1); });
    Work(EditPreferences, steps);
    // Wipes the values in memory, so that whatever differs from the defaults after loading can
    // only have come from the file.
    ResetUserDefaults();
    LoadUserDefaults();
    // Defaults apart from the four values set through OK. The 150 undo levels were clamped to 99,
    // and the toolbar and the preview level are as saved.
    EXPECT_TRUE(
        gUserDefaults ==
        (UserDefaults{
            .vertexSize = 609, .undoLevels = 99, .antiAliasText = AA_OFF, .squareMode = BUILD_CENTER}));
}

TEST(Preferences, DrawingAPictureButtonEndsTheFlashDemonstrationAtOnce)
{
    ResetUserDefaults();
    Work(
        EditPreferences,
        [](HWND dialog) {
            Press(dialog, IDC_PREFS_BEZIER_PAGE);
            const HWND bar = GetDlgItem(dialog, IDC_PREFS_FLASH_RATE);
            // The message a scroll bar sends to its parent when its thumb is let go, here at
            // position 10.
            SendMessageA(dialog, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 10), reinterpret_cast<LPARAM>(bar));
            Press(dialog, IDC_PREFS_VERTEX_SIZES + 1);
            // Has the picture buttons drawn, which is what must end the demonstration.
            PumpMessages();
            // The timers of the demonstration and of the blinking are gone.
            EXPECT_FALSE(KillTimer(dialog, 1));
            EXPECT_FALSE(KillTimer(dialog, 2));
        },
        IDCANCEL);
}

TEST(TypeModes, SettersRefuseWhatTheyDoNotKeepAndAnswerThePreviousMode)
{
    ResetUserDefaults();
    // A refused mode answers BUILD_NO_MODE in place of the previous one, and the two reads that
    // follow show that nothing was stored.
    for (const auto& [type, mode] : {std::pair{GE_LINE, 4}, {GE_IMAGE, 1}, {GE_RECT, 7}, {GE_RECT, 0}})
        EXPECT_EQ(SetDrawMode(type, mode), BUILD_NO_MODE) << type << ", " << mode;
    EXPECT_EQ(GetDrawMode(GE_RECT), BUILD_CORNERS);
    EXPECT_EQ(GetDrawMode(GE_IMAGE), BUILD_NO_MODE);
    EXPECT_EQ(SetDrawMode(GE_RECT, BUILD_CURVE), BUILD_CORNERS);
    // Answering BUILD_CURVE proves that the call before had really stored it.
    EXPECT_EQ(SetDrawMode(GE_RECT, BUILD_CENTER), BUILD_CURVE);

    EXPECT_EQ(SetAntiAliasMode(GE_RECT, 4), AA_OFF);
    EXPECT_EQ(SetAntiAliasMode(GE_RECT, -1), AA_OFF);
    // The answer AA_OPTIONAL also shows that the refused 4 and -1 left the mode alone.
    EXPECT_EQ(SetAntiAliasMode(GE_RECT, AA_ON), AA_OPTIONAL);
    for (const GEType type :
         {GE_ARC, GE_CIRCLE, GE_ELLIPSE, GE_LINE, GE_POLY, GE_REGPOLY, GE_SQUARE, GE_GROUP})
        EXPECT_EQ(GetAntiAliasMode(type), AA_ON) << type;
    for (const GEType type : {GE_BEZIER, GE_IMAGE, GE_TEXT})
        EXPECT_EQ(GetAntiAliasMode(type), AA_OPTIONAL) << type;
}

TEST(TypeModes, DrawModesShowAModeSetElsewhereAsTheNearestChoiceAndStoreThat)
{
    ResetUserDefaults();
    const auto checked = [](HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; };
    // Modes that the setter accepts but the dialog has no button for. OK without a press must
    // store the mode of the button that was shown as checked.
    for (const int odd : {2, 5, 6}) {
        SetDrawMode(GE_CIRCLE, odd);
        SetDrawMode(GE_SQUARE, odd);
        Work(EditDrawModes, [&](HWND dialog) {
            EXPECT_TRUE(checked(dialog, IDC_DRAW_CIRCLE + 2)) << odd;
            EXPECT_TRUE(checked(dialog, IDC_DRAW_SQUARE + 1)) << odd;
        });
        EXPECT_EQ(std::pair(GetDrawMode(GE_CIRCLE), GetDrawMode(GE_SQUARE)),
                  std::pair(BUILD_DIAMETER, BUILD_CORNERS));
    }
    // The ellipse gets a mode of its own, to show that the circle's buttons do not write it as
    // well.
    SetDrawMode(GE_ELLIPSE, BUILD_CENTER);
    Work(
        EditDrawModes, [](HWND dialog) { Press(dialog, IDC_DRAW_CIRCLE + 1); }, IDCANCEL);
    // The press was cancelled, so the circle still has the mode from the last round of the loop.
    EXPECT_EQ(GetDrawMode(GE_CIRCLE), BUILD_DIAMETER);
    Work(EditDrawModes, [](HWND dialog) { Press(dialog, IDC_DRAW_CIRCLE + 1); });
    EXPECT_EQ(std::pair(GetDrawMode(GE_CIRCLE), GetDrawMode(GE_ELLIPSE)),
              std::pair(BUILD_CORNERS, BUILD_CENTER));
}

TEST(SystemInfo, ShowsMemoryBeyondThirtyTwoBits)
{
    const ImportPatch memory{"GlobalMemoryStatusEx", +[](MEMORYSTATUSEX* status) WINAPI {
                                 // 2 to the power of 34. Cut to 32 bits it would be 0.
                                 status->ullTotalPhys = 17'179'869'184;
                                 return TRUE;
                             }};
    Work(ShowMemoryInfo,
         [](HWND dialog) { EXPECT_EQ(ItemText(dialog, IDC_PHYSICAL_TOTAL), "17,179,869,184"); });
}

// Wine draws a comma of the dialog font wider than it measures one, which pushed the last digit of a
// right-aligned figure past the edge of its label.
TEST(SystemInfo, ShowsTheLastDigitOfAFigureWithCommas)
{
    const ImportPatch memory{"GlobalMemoryStatusEx", +[](MEMORYSTATUSEX* status) WINAPI {
                                 // A large figure with three commas, where the extra width of each
                                 // one adds up.
                                 status->ullTotalPhys = 25'270'329'344;
                                 return TRUE;
                             }};
    Work(ShowMemoryInfo, [](HWND dialog) {
        const HWND label = GetDlgItem(dialog, IDC_PHYSICAL_TOTAL);
        RECT box;
        GetClientRect(label, &box);
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        const Canvas canvas{box.right, box.bottom, face};
        // Has the label paint itself into the canvas, so nothing on the screen can cover it or add
        // to it.
        SendMessageA(label, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(static_cast<HDC>(canvas)), PRF_CLIENT);
        // The canvas starts in the face colour, so whatever differs from it is the drawn text.
        const RECT ink = canvas.Snapshot().BoundsOfAllBut(face);

        // The text has to be measured in the label's own font, not in the one the canvas starts
        // with.
        const Selected font{canvas, reinterpret_cast<HGDIOBJ>(SendMessageA(label, WM_GETFONT, 0, 0))};
        const std::string text = ItemText(dialog, IDC_PHYSICAL_TOTAL);
        SIZE extent;
        GetTextExtentPoint32A(canvas, text.c_str(), static_cast<int>(text.size()), &extent);
        EXPECT_EQ(text, "25,270,329,344");
        // The text is aligned to the right and must not start further left than its measured width
        // allows.
        EXPECT_GE(ink.left, box.right - extent.cx);
        EXPECT_LT(ink.right, box.right) << "the last digit reaches the label's edge";
    });
}
