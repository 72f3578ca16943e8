// Object Preferences, Background and Crop Image.

#include "lvdesk/dialogs/object/background.h"
#include "lvdesk/dialogs/object/background_ids.h"
#include "lvdesk/dialogs/object/crop_image.h"
#include "lvdesk/dialogs/object/crop_image_ids.h"
#include "lvdesk/dialogs/object/object_props.h"
#include "lvdesk/dialogs/object/object_props_ids.h"
#include "lvdesk/scene/atoms.h"
#include "tests/support/dialog_script.h"
#include "tests/support/host.h"
#include "tests/support/message_boxes.h"
#include "tests/support/picture.h"
#include "tests/support/undo_check.h"

namespace {

// False when the script does not end in OK.
bool EditElement(HDC dc, GE* ge, const DialogScript::Script& script)
{
    // Plays the user in the dialog opened on the next line, so it has to be there first and last
    // until the dialog returns.
    const DialogScript user{script};
    const std::optional<GEProps> edited = ShowPropsDialog(dc, PropsOf(ge), ge);
    // The dialog hands back edited properties and leaves the element to this call. An edit that
    // cannot be applied is therefore false too, even after OK.
    return edited && ApplyGEProps(dc, PropsOf(ge), *edited, ge) == PropsFailure::None;
}

// The fields show two decimals, so reading them back would turn the scale into 1.23 and move the
// centre: 3001 units show as 2.29 inches, which is 2995. OK must write back only what was edited.
TEST(ObjectPreferences, OkAloneChangesNothingInAnyType)
{
    TestScene scene;
    for (const GEType type : {GE_ARC, GE_CIRCLE, GE_LINE, GE_RECT, GE_REGPOLY, GE_TEXT}) {
        GE* const ge = scene.AddAny(type, {3001, 2999});
        ge->scaleX = 1.2345f; // finer than the fields show
        const std::vector<std::string> before = SnapshotScene(scene);
        EXPECT_TRUE(EditElement(scene, ge, [](HWND dialog) { Press(dialog, IDOK); }));
        EXPECT_EQ(SnapshotScene(scene), before) << GetGETypeName(type);
    }
}

// Absolute scales include the element's base scale and relative ones do not: 3 over a base of 2
// becomes 1.50, and this is also what scaleX stores. For the centre, relative means an offset from
// the present place: 2616 units are 2 inches, and an offset of 1 makes 3.00, or 3924 units.
TEST(ObjectPreferences, PositionCountsAbsolutelyOrFromTheElement)
{
    TestScene scene;
    GE* const rect = scene.AddRect({2616, 2616});
    rect->baseScaleX = 2;
    EXPECT_TRUE(EditElement(scene, rect, [](HWND dialog) {
        Press(dialog, IDC_PROPS_POSITION_PAGE);
        Enter(dialog, IDC_PROPS_SCALE_X, "500");
        // The scale is held to 100 as soon as the field is left.
        EXPECT_EQ(ItemText(dialog, IDC_PROPS_SCALE_X), "100.00");
        Enter(dialog, IDC_PROPS_SCALE_X, "3");
        Press(dialog, IDC_PROPS_RELATIVE);
        EXPECT_EQ(ItemText(dialog, IDC_PROPS_SCALE_X), "1.50");
        Enter(dialog, IDC_PROPS_CENTER_X, "1");
        // An offset, like a centre, takes no sign.
        Enter(dialog, IDC_PROPS_CENTER_Y, "-1");
        EXPECT_EQ(ItemText(dialog, IDC_PROPS_CENTER_Y), "1.00");
        Press(dialog, IDC_PROPS_ABSOLUTE);
        EXPECT_EQ(ItemText(dialog, IDC_PROPS_CENTER_X), "3.00");
        Press(dialog, IDOK);
    }));
    EXPECT_EQ(rect->Position(), (POINT{3924, 3924}));
    EXPECT_FLOAT_EQ(rect->scaleX, 1.5f);
}

TEST(ObjectPreferences, AnElementBeyondTheCoordinateRangeEndsTheDialogAsCancelled)
{
    TestScene scene;
    // The two centres lie 2000 units apart across, so a scale of 90 would put them 180,000 apart,
    // far more than 16-bit coordinates can span.
    GE* const group = scene.Group({scene.AddRect({2000, 2000}), scene.AddRect({4000, 2000})});
    const std::vector<std::string> before = SnapshotScene(scene);
    const MessageBoxes boxes;
    // Called beforehand so that an overflow from earlier work cannot satisfy the check after the
    // dialog.
    ZelGEOverflowed16Bit(FALSE);
    EXPECT_FALSE(EditElement(scene, group, [](HWND dialog) {
        Press(dialog, IDC_PROPS_POSITION_PAGE);
        Enter(dialog, IDC_PROPS_SCALE_X, "90");
        Press(dialog, IDOK);
    }));
    EXPECT_TRUE(ZelGEOverflowed16Bit(FALSE));
    ASSERT_EQ(boxes.Shown().size(), 1U);
    EXPECT_TRUE(boxes.Shown()[0].text.starts_with("Object size exceeds"));
    // The refusal must come before anything is written, so that no member of the group is left
    // half scaled.
    EXPECT_EQ(SnapshotScene(scene), before);
}

// The list offers a single entry for both types, yet the arc comes with a solid brush that this
// entry does not describe. OK alone has to keep that brush, and only choosing the entry makes it
// hollow.
TEST(ObjectPreferences, StrokesAndOpenShapesAreOfferedNoFillButAFilledArcKeepsItsOwn)
{
    TestScene scene;
    GE* const arc = scene.AddAny(GE_ARC, {3000, 3000});
    arc->attr.brush.lbStyle = BS_SOLID;
    GE* const line = scene.AddAny(GE_LINE, {3000, 3000});
    const std::vector<std::string> before = SnapshotScene(scene);
    for (GE* const ge : {line, arc}) {
        EXPECT_TRUE(EditElement(scene, ge, [](HWND dialog) {
            EXPECT_EQ(ListEntries(dialog, IDC_PROPS_FILL), std::vector<std::string>{"Outline Only"});
            Press(dialog, IDOK);
        })) << GetGETypeName(ge->type);
    }
    EXPECT_EQ(SnapshotScene(scene), before);
    EXPECT_TRUE(EditElement(scene, arc, [](HWND dialog) {
        Press(dialog, IDC_PROPS_STYLE_PAGE);
        // Choosing the entry already shown counts as a decision, unlike leaving the list alone.
        Choose(dialog, IDC_PROPS_FILL, 0);
        Press(dialog, IDOK);
    }));
    EXPECT_EQ(arc->attr.brush.lbStyle, UINT{BS_HOLLOW});
}

TEST(ObjectPreferences, ThePictureThatCanNoLongerBeReadIsReplacedWithoutAWord)
{
    TestScene scene;
    GE* const rect = scene.AddRect({3000, 3000});
    // The element claims an image fill whose file does not exist.
    rect->attr.fillKind = FILL_IMAGE;
    SetAtomName(rect->attr.imageAtom, "gone.bmp");
    const MessageBoxes boxes;
    EXPECT_TRUE(EditElement(scene, rect, [](HWND dialog) {
        Press(dialog, IDC_PROPS_STYLE_PAGE);
        // Choosing Image opens a second dialog before Choose returns, so the script that cancels
        // it has to be waiting already. It lives inside the outer script because it is needed only
        // there.
        const DialogScript chooser{[](HWND open) { Press(open, IDCANCEL); }};
        Choose(dialog, IDC_PROPS_FILL, 4); // Image
        // With neither the old picture nor a new one to show, the fill falls back to a plain one.
        EXPECT_EQ(ItemText(dialog, IDC_PROPS_FILL), "Filled");
        Press(dialog, IDOK);
    }));
    // The missing file is passed over in silence, with no message to dismiss.
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST(ObjectPreferences, TheSampleKeepsClearOfItsFrameAndShowsWholeMillimetres)
{
    TestScene scene;
    scene.SetPage(280, 216, UNIT_MILLIMETRES);
    GE* const rect = scene.AddRect({3000, 3000});
    const double perMillimetre = GetSceneUnits(scene).Per(UNIT_MILLIMETRES);
    // 2.7 millimetres tell cutting from rounding: the field has to show 2, where rounding would
    // show 3.
    rect->attr.pen.lopnWidth.x = static_cast<LONG>(2.7 * perMillimetre);
    EXPECT_TRUE(EditElement(scene, rect, [](HWND dialog) {
        Press(dialog, IDC_PROPS_OUTLINE_PAGE);
        EXPECT_EQ(ItemText(dialog, IDC_PROPS_OUTLINE_SIZE), "2");
        // Lets the page that was just opened paint itself before its sample is captured.
        PumpMessages();
        const Picture sample = CaptureClientArea(GetDlgItem(dialog, IDC_PROPS_SAMPLE));
        // The second pixel in from each of two opposite corners must still be bare face colour,
        // and a little further in the outline begins. Both ends are tested because a sample drawn
        // too large or shifted would fail at only one of them.
        EXPECT_EQ(sample.At(1, 1), GetSysColor(COLOR_BTNFACE));
        EXPECT_EQ(sample.At(sample.width - 2, sample.height - 2), GetSysColor(COLOR_BTNFACE));
        EXPECT_EQ(sample.At(3, 3), RGB(0, 0, 0));
        EXPECT_EQ(sample.At(sample.width - 3, sample.height - 3), RGB(0, 0, 0));
        Press(dialog, IDOK);
    }));
}

TEST(ObjectPreferences, AnOpenShapeIsAllOutlineAndAHiddenLayerDeselectsIt)
{
    TestScene scene;
    GE* const poly = scene.AddPoly({3000, 3000}, {{0, 0}, {500, 0}, {0, 500}}, false);
    scene.Select({poly});
    // Layer 2 is hidden before the dialog opens, and the list marks it with a star.
    scene.Header().layers.showMask &= ~LayerBit(2);
    EXPECT_TRUE(EditElement(scene, poly, [](HWND dialog) {
        EXPECT_EQ(ListEntries(dialog, IDC_PROPS_FILL), std::vector<std::string>{"Outline Only"});
        // An open shape has no fill, so hiding its outline would leave nothing to see. The box is
        // shown but cannot be changed.
        EXPECT_FALSE(IsItemEnabled(dialog, IDC_PROPS_OUTLINE_VISIBLE));
        EXPECT_EQ(ListEntries(dialog, IDC_PROPS_LAYER)[1], "Layer 2 *");
        Choose(dialog, IDC_PROPS_LAYER, 1);
        Press(dialog, IDOK);
    }));
    EXPECT_EQ(poly->attr.pen.lopnStyle, UINT{PS_SOLID});
    EXPECT_EQ(poly->attr.brush.lbStyle, UINT{BS_HOLLOW});
    // The shape was selected and visible before. Moving it to a hidden layer has to end both, or
    // commands would go on working on something that cannot be seen.
    EXPECT_FALSE(poly->Has(GEF_SELECTED | GEF_LAYERVISIBLE));
}

TEST(ObjectPreferences, BringsOddBlendValuesIntoRange)
{
    TestScene scene;
    // Defaults belong to no element, so EditElement does not fit and the script is set up by hand
    // here.
    ImageData& image = scene.Header().defaultData[GE_IMAGE].image;
    image.blendChannel = BlendChannel{2};
    const DialogScript user{[](HWND dialog) {
        Press(dialog, IDC_PROPS_BLEND_PAGE);
        Enter(dialog, IDC_PROPS_GAMMA, "-5");
        Press(dialog, IDOK);
    }};
    EditDefaultProps(scene, GE_IMAGE);
    // The odd channel was never touched in the dialog, yet OK stores one of the named values in
    // its place.
    EXPECT_EQ(image.blendChannel, BLEND_INVERSE_LUMINANCE);
    // This field reads the minus and then clamps, unlike the centre fields, which would have
    // dropped it and kept 5.
    EXPECT_EQ(image.gamma, 0);
}

TEST(ObjectPreferences, ResetClearsTheDefaultPicture)
{
    TestScene scene;
    // A reference into the scene header, so the check at the end sees what the dialog stored
    // there.
    ATOM& picture = scene.Header().defaultAttr[GE_IMAGE].imageAtom;
    SetAtomName(picture, "gone.bmp");
    const DialogScript user{[](HWND dialog) {
        // Defaults have no name and no place on the page, so the name is hidden and the position
        // page is closed.
        EXPECT_FALSE(IsItemShown(dialog, IDC_PROPS_NAME));
        EXPECT_FALSE(IsItemEnabled(dialog, IDC_PROPS_POSITION_PAGE));
        Press(dialog, IDC_PROPS_RESET);
        Press(dialog, IDOK);
    }};
    EditDefaultProps(scene, GE_IMAGE);
    // Zero is the atom of no name at all, so new images start without a picture.
    EXPECT_EQ(picture, 0);
}

TEST(BackgroundDialog, ReportsExactlyTheChanges)
{
    TestScene scene;
    // Chooses the radial style every time, presses one more button unless buttonId is 0, and
    // closes the dialog. The scene is carried from call to call, so the order of the calls below
    // matters.
    const auto changes = [&](int buttonId, int closeId) {
        const DialogScript user{[=](HWND dialog) {
            Choose(dialog, IDC_BACKGROUND_STYLE, BACKGROUND_RADIAL);
            if (buttonId)
                Press(dialog, buttonId);
            Press(dialog, closeId);
        }};
        // Cleared first so that the flag speaks for this one dialog, which must agree with what
        // EditBackground answers.
        ClearSceneModified(scene);
        const bool changed = EditBackground(scene);
        EXPECT_EQ(scene.View().modified, changed);
        return changed;
    };
    const SceneBackground& background = scene.Header().background;
    EXPECT_FALSE(changes(0, IDCANCEL));
    EXPECT_EQ(background.kind, BACKGROUND_SOLID);
    EXPECT_TRUE(changes(0, IDOK));
    // A radial background needs two colours, so the second bit is set along with the style.
    EXPECT_EQ(background.colorMask, 0b11U);
    // The scene is radial by now, so the same choice followed by OK is no change.
    EXPECT_FALSE(changes(0, IDOK));
    EXPECT_TRUE(changes(IDC_BACKGROUND_RADIAL_BANDED, IDOK));
}

TEST(BackgroundDialog, TheRingSampleIsBandedWhateverTheBoxSays)
{
    TestScene scene;
    SceneBackground& background = scene.Header().background;
    background.colors[0] = RGB(255, 0, 0);
    background.colors[1] = RGB(0, 0, 255);
    background.colorMask = 0b11;
    background.banded = FALSE;
    // Returns two pictures, one after the style is chosen and one after the box is pressed.
    const auto samples = [](HWND dialog, int style, int bandedBox) {
        const HWND sample = GetDlgItem(dialog, IDC_BACKGROUND_SAMPLE);
        std::vector<Picture> shown;
        const auto showAfter = [&](const std::function<void()>& change) {
            // Counting starts before the change, so the wait ends at a repaint that followed it
            // and not at an older one.
            const PaintCount paints{sample};
            change();
            PumpMessagesUntil("the sample is drawn again", [&] { return paints.Count() > 0; });
            shown.push_back(CaptureClientArea(sample));
        };
        // The box is off at first, and a smooth ring of these colours differs from a banded one.
        showAfter([&] { Choose(dialog, IDC_BACKGROUND_STYLE, style); });
        showAfter([&] { Press(dialog, bandedBox); });
        return shown;
    };
    std::vector<Picture> rings;
    const DialogScript user{[&](HWND dialog) {
        rings = samples(dialog, BACKGROUND_RADIAL, IDC_BACKGROUND_RADIAL_BANDED);
        Press(dialog, IDCANCEL);
    }};
    EXPECT_FALSE(EditBackground(scene));
    // Stops here if a picture is missing, as the next line reads both by index.
    ASSERT_EQ(rings.size(), 2u);
    EXPECT_TRUE(PicturesMatch(rings[0], rings[1]));
}

TEST(CropImageDialog, BringsTypedEdgesIntoOrderAndInsideThePicture)
{
    ASSERT_EQ(RunHostCommand("convert -size 640x480 xc:red BMP3:red.bmp").status, 0);
    RECT crop{100, 100, 200, 200};
    const DialogScript user{[](HWND dialog) {
        // The right edge now lies left of the left edge at 100. The width counts both edges, so 51
        // to 100 makes 50.
        Enter(dialog, IDC_CROP_RIGHT, "51");
        EXPECT_EQ(ItemText(dialog, IDC_CROP_WIDTH), "50");
        // Left in the field without moving on, so OK has to clamp it to the last row of the
        // picture, 479.
        Type(dialog, IDC_CROP_BOTTOM, "9000");
        Press(dialog, IDOK);
    }};
    EXPECT_TRUE(CropImage(nullptr, "red.bmp", crop));
    // The sides have changed places, and the untouched top has stayed.
    EXPECT_EQ(crop, (RECT{51, 100, 100, 479}));
}

TEST(CropImageDialog, WorksWithoutAReadablePictureAndNeverStoresEdgesThatMeet)
{
    RECT freeArea, area;
    // Notes where the mouse may go before the dialog, to compare with the end.
    GetClipCursor(&freeArea);
    RECT crop{10, 10, 20, 20};
    const DialogScript user{[](HWND dialog) {
        Press(dialog, IDC_CROP_FULL);
        // Picking, moving and the right button all have to pass without a picture behind them, and
        // the mouse must be free again afterwards.
        Press(dialog, IDC_CROP_PICK);
        SendMessageA(dialog, WM_MOUSEMOVE, 0, MAKELPARAM(40, 40));
        SendMessageA(dialog, WM_RBUTTONDOWN, 0, MAKELPARAM(40, 40));
        Enter(dialog, IDC_CROP_LEFT, "30");
        // Both edges now stand at 30, and OK moves the left one back to 29.
        Enter(dialog, IDC_CROP_RIGHT, "30");
        Press(dialog, IDOK);
    }};
    EXPECT_TRUE(CropImage(nullptr, "missing.bmp", crop));
    // Edges that meet would stand for the whole picture.
    EXPECT_EQ(std::pair(crop.left, crop.right), std::pair(29L, 30L));
    GetClipCursor(&area);
    EXPECT_EQ(area, freeArea);
}

} // namespace
