// Object Preferences, Background and Crop Image in the running program.

#include "common/window.h"
#include "lvdesk/dialogs/object/background_ids.h"
#include "lvdesk/dialogs/object/crop_image_ids.h"
#include "lvdesk/dialogs/object/object_props_ids.h"
#include "tests/app/program.h"

#include <dlgs.h>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Red on the left, blue on the right.
void WriteHalves()
{
    // The squares are joined side by side into one picture of 200 by 100 pixels, with the colours
    // meeting at x = 100.
    ASSERT_EQ(RunHostCommand("convert -size 100x100 xc:red xc:blue +append BMP3:halves.bmp").status, 0);
}

TEST(ObjectPreferences, TheRightButtonEditsAnElementAndUndoLeavesNoTrace)
{
    Program app;
    app.Command(CMD_BUILD_RECTANGLE);
    app.Drag(Inches(1, 1), Inches(3, 2));
    app.RightClick();
    app.Click(Inches(2, 1.5));
    // The pointer rests at this same spot for the later capture too, so whatever is drawn for it
    // cannot make the two pictures differ.
    app.MoveTo(Inches(9, 7));
    const Picture before = app.CapturePage();

    app.MoveTo(Inches(2, 1.5));
    app.RightClick();
    const ProgramDialog dialog = app.Dialog("Object Preferences");
    dialog.Enter(IDC_PROPS_NAME, "Sign").Press(IDC_PROPS_SHADOW_PAGE).Press(IDC_PROPS_SHADOW_STYLES + 1);
    // The rectangle's centre goes from (2, 1.5) to (6, 5), so below the old centre must be bare
    // and the new one filled.
    dialog.Press(IDC_PROPS_POSITION_PAGE).Enter(IDC_PROPS_CENTER_X, "6").Type(IDC_PROPS_CENTER_Y, "5");
    dialog.Press(IDOK);
    app.MoveTo(Inches(9, 7));
    EXPECT_EQ(app.ColorAt(Inches(2, 1.5)), kWhite);
    EXPECT_EQ(app.ColorAt(Inches(6, 5)), kRed);

    const auto saved = app.SavedScene();
    EXPECT_STREQ(saved->Elements().at(0)->name, "Sign");
    EXPECT_EQ(saved->Elements().at(0)->attr.shadowStyle, SHADOW_ON_BACKGROUND);
    // One undo has to take back the shadow and the move together, as both came from a single OK.
    app.Command(CMD_UNDO);
    EXPECT_TRUE(PicturesMatch(app.CapturePage(), before));
}

TEST(ObjectPreferences, TheFontChooserStartsFromTheTextsFont)
{
    Program app;
    app.Command(CMD_DEFAULTS_TEXT);
    const ProgramDialog dialog = app.Dialog("Object Preferences");
    dialog.Press(IDC_PROPS_FONT_PAGE).Press(IDC_PROPS_CHOOSE_FONT);
    // chx2 is the system font dialog's Underline box. Nothing else is touched, so the face and
    // size read back below are those the chooser was started with.
    app.Dialog("Font").Press(chx2).Press(IDOK);
    EXPECT_EQ(dialog.Text(IDC_PROPS_FACE), "Arial");
    EXPECT_EQ(dialog.Text(IDC_PROPS_POINTS), "12");
    dialog.Press(IDOK);
    EXPECT_TRUE(app.SavedScene()->Header().defaultData[GE_TEXT].text.font.lfUnderline);
}

TEST(ObjectPreferences, ANewImageAsksOnceForItsPicture)
{
    WriteHalves();
    Program app;
    app.Command(CMD_BUILD_IMAGE);
    // Cancelling the chooser still leads to the preferences, but OK stays disabled until a picture
    // has been named.
    app.Dialog("Select Image File").Press(IDCANCEL);
    const ProgramDialog dialog = app.Dialog("Object Preferences");
    EXPECT_FALSE(dialog.IsEnabled(IDOK));
    dialog.Press(IDC_PROPS_BROWSE);
    app.ChooseFile("halves.bmp");
    dialog.Press(IDOK);
    app.Drag(Inches(1, 1), Inches(5, 3));
    // A second drag without another dialog shows that the tool keeps its picture. Both images span
    // x = 1 to 5, so red turns to blue at x = 3.
    app.Drag(Inches(1, 4), Inches(5, 6));
    app.RightClick();
    EXPECT_EQ(app.ColorAt(Inches(2, 2)), kRed);
    EXPECT_EQ(app.ColorAt(Inches(4, 5)), kBlue);
}

TEST(Background, APictureCroppedWithTheMouseCoversThePage)
{
    WriteHalves();
    Program app;
    app.Command(CMD_BACKGROUND);
    const ProgramDialog dialog = app.Dialog("Background");
    dialog.Choose(IDC_BACKGROUND_STYLE, "Image");
    app.Dialog("Select Image File").Press(IDCANCEL);
    // Giving up the chooser puts the style back to what it was.
    EXPECT_EQ(dialog.Text(IDC_BACKGROUND_STYLE), "Filled");
    dialog.Choose(IDC_BACKGROUND_STYLE, "Image");
    app.ChooseFile("halves.bmp");

    dialog.Press(IDC_BACKGROUND_CROP);
    const ProgramDialog crop = app.Dialog("Crop Image");
    const POINT middle = Center(ItemRect(crop, IDC_CROP_PICTURE));
    crop.Press(IDC_CROP_PICK);
    // At twice its size the picture's middle is (100, 50), so this click means (175, 75) and the
    // next (125, 25). The corners come in reverse order and must be sorted into left 125, top 25,
    // right 175 and bottom 75.
    app.ClickPixel(crop, middle + POINT{150, 50});
    app.ClickPixel(crop, middle + POINT{50, -50});
    app.SaveScreen("crop_image");
    crop.Press(IDOK);
    dialog.Press(IDOK);
    // The crop lies wholly right of x = 100, so blue shows even at the left of the page.
    EXPECT_EQ(app.ColorAt(Inches(1, 1)), kBlue);

    // The box shows the picture at about twice its size.
    const RECT saved = app.SavedScene()->Header().background.imageCrop;
    EXPECT_NEAR(saved.left, 125, 2);
    EXPECT_NEAR(saved.bottom, 75, 2);
}

} // namespace
