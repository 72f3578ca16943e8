/*
 * Checks the form kit from its text helpers up to whole running dialogs. RunDialog is handed a
 * description, here mostly TestForm, which ties controls to the fields of a Record, and a
 * DialogScript plays the user while the dialog runs. The description is run again as the user
 * works, so controls follow the record, and edits reach its fields before the dialog closes. Tests
 * therefore look at the record both from inside a script and after Run has returned.
 */
#include "lvdesk/dialogs/kit/form.h"

#include "lvdesk/base/preferences.h"
#include "lvdesk/dialogs/kit/drawing.h"
#include "tests/dialogs/form_test_ids.h"
#include "tests/support/dialog_script.h"
#include "tests/support/error_tones.h"
#include "tests/support/faults.h"
#include "tests/support/picture.h"

namespace {

// The range is 10 to 2000 with four digits, but only the flags put these limits in force: without
// NUMTEXT_CLAMP the 5 left of "-5" may stay below 10. Dropped characters sound one by one, so
// "123456" loses two digits and sounds twice. The result tells whether the number stood as typed:
// losing the comma of "1,500" still answers true, while "2k" written out as 2048 answers false
// without a tone. Twenty nines do not fit in 64 bits and must still end at 2000.
TEST(ValidateNumberText, FiltersClampsAndSoundsATonePerFault)
{
    const struct {
        const char* typed;
        unsigned flags;
        const char* expected;
        bool unchanged;
        int tones;
    } cases[] = {
        {"12a3", 0, "123", false, 1},
        {"-5", 0, "5", false, 1},
        {"-5-", NUMTEXT_SIGN, "-5", false, 1},
        {"1.2.3", NUMTEXT_POINT, "1.23", false, 1},
        {"123456", NUMTEXT_MAXDIGITS, "1234", false, 2},
        {"1,500", NUMTEXT_COMMAS, "1,500", true, 0},
        {"1,500", NUMTEXT_COMMAS | NUMTEXT_CLAMP, "1500", true, 0},
        {"2k", NUMTEXT_KSUFFIX, "2048", false, 0},
        {"2K", NUMTEXT_KSUFFIX | NUMTEXT_CLAMP, "2000", false, 0},
        {"", NUMTEXT_CLAMP, "10", false, 1},
        {"2000.5", NUMTEXT_POINT | NUMTEXT_CLAMP, "2000", false, 1},
        {"99999999999999999999", NUMTEXT_CLAMP, "2000", false, 1},
    };
    const ErrorTones tones;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        std::string text = c.typed;
        EXPECT_EQ(ValidateNumberText(text, 10, 2000, 4, c.flags), c.unchanged);
        EXPECT_EQ(text, c.expected);
        EXPECT_EQ(tones.Take(), c.tones);
    }
}

// Whole units are cut toward zero, not rounded, so 19.61 shows 19 and -19.61 shows -19. A plain
// cut would fail at 154: 3 millimetres are 154.49 units, kept as 154, which is 2.99 millimetres
// and still has to show 3.
TEST(NumberText, ShowsWholeUnitsAsTheWholeQuotient)
{
    const SceneUnits units = UnitsOfPage(kDefaultPageFileSize); // 1308 units to the inch
    const struct {
        PageUnit unit;
        int value;
        const char* shown;
    } cases[] = {
        {UNIT_MILLIMETRES, 1010, "19"}, // 19.61 millimetres
        {UNIT_MILLIMETRES, 154, "3"},   // 3 millimetres, stored rounded down
        {UNIT_PIXELS, 25, "1"},         // 1.52 pixels
        {UNIT_PIXELS, 99000, "6,007"},  // 6007.8 pixels
        {UNIT_INCHES, 1000, "0.76"},    {UNIT_MILLIMETRES, -1010, "-19"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberText(c.value, Length(units, c.unit, -100000, 100000)), c.shown) << c.value;
}

enum class Side { Left, Right };

// Every test gets a fresh record with values that are easily spoiled: a width that its own text
// cannot give back, a scale beyond its limits and a mask with one bit where a gradient keeps two.
struct Record {
    bool active = true;
    int angle = 45;
    int width = 1000; // 0.76 inches, but not exactly
    PageUnit unit = UNIT_INCHES;
    float scale = 500; // out of range
    std::string name = "Sun";
    int entry = 1;
    Side side = Side::Left;
    COLORREF colors[3] = {RGB(255, 0, 0), RGB(0, 160, 0), RGB(0, 0, 255)};
    BYTE mask = 0b100;
    int previews = 0;
};

// Has to bear being run many times in one dialog, as it reads the current fields on each run: a
// typed name becomes the third list entry that way. The radios and both picture buttons are tied
// to the same side.
void TestForm(Form& form, Record& record)
{
    const SceneUnits units = UnitsOfPage(kDefaultPageFileSize); // 8.5 inches high, 1308 units to the inch
    form.Check(IDC_TEST_ACTIVE, record.active);
    form.Number(IDC_TEST_ANGLE, record.angle, Whole(0, 360));
    // The page height limits the width both ways: 11118 units, or 8.50 inches.
    form.Number(IDC_TEST_WIDTH, record.width, Length(units, record.unit, -units.page.cy, units.page.cy));
    // The limits count hundredths, so the field takes 0.01 to 100.00.
    form.Number(IDC_TEST_SCALE, record.scale, Hundredths(1, 10000));
    form.Text(IDC_TEST_NAME, record.name, 5);
    form.List(IDC_TEST_LIST, record.entry, {"First", "Second", record.name});
    form.Radios(IDC_TEST_FIRST_RADIO, record.side, {Side::Left, Side::Right});
    form.PictureButton(IDC_TEST_FIRST_PICTURE, record.side, Side::Left, "Select1BM", 1);
    form.PictureButton(IDC_TEST_FIRST_PICTURE + 1, record.side, Side::Right, "Select5BM", 1);
    form.GradientChips(IDC_TEST_FIRST_CHIP, record.colors, record.mask);
    form.Enable({IDC_TEST_ANGLE}, record.active);
    form.Preview(IDC_TEST_SAMPLE, [&](HDC dc, const RECT& box) {
        ++record.previews;
        FillHatched(dc, box);
        FillPolygon(dc, std::vector<POINT>{{0, 0}, {100, 0}, {0, 100}}, record.colors[0]);
    });
}

class FormTest : public testing::Test {
protected:
    int Run(const DialogScript::Script& script)
    {
        // Must exist before RunDialog, which returns only once the dialog has ended.
        const DialogScript user{script};
        return RunDialog("FORMTEST", nullptr, TestForm, record, {.previewDelay = 200});
    }

    // Declared first and so destroyed last, after the tones and the record have let go of what
    // they hold.
    LeakCheck leaks;
    ErrorTones tones;
    Record record;
};

// Reading "0.76" back would store 994 units, and clamping the scale would store 100. Passing the
// focus through the fields and pressing OK must do neither, because nothing was typed.
TEST_F(FormTest, ValuesThatAreOnlyLookedAtStayExact)
{
    Run([](HWND dialog) {
        EXPECT_EQ(ItemText(dialog, IDC_TEST_WIDTH), "0.76");
        for (int control = 0; control < 10; ++control)
            SendMessageA(dialog, WM_NEXTDLGCTL, 0, FALSE);
        Press(dialog, IDOK);
    });
    EXPECT_EQ(record.width, 1000);
    EXPECT_EQ(record.scale, 500);
}

TEST_F(FormTest, TypingIsFilteredAtOnceAndClampedOnLeaving)
{
    Run([&](HWND dialog) {
        // The x and the point are dropped while typing, one tone each. The 999 may stand above 360
        // until the field is left.
        Type(dialog, IDC_TEST_ANGLE, "9x9.9");
        EXPECT_EQ(ItemText(dialog, IDC_TEST_ANGLE), "999");
        EXPECT_EQ(tones.Take(), 2);

        for (const auto& [id, typed, shown, toneCount] :
             {std::tuple{IDC_TEST_ANGLE, "99999999999999", "360", 1},
              {IDC_TEST_WIDTH, "-20", "-8.50", 1},
              {IDC_TEST_WIDTH, "8.5", "8.50", 0},
              {IDC_TEST_SCALE, "0", "0.01", 1},
              {IDC_TEST_SCALE, ".29", "0.29", 0}}) {
            Enter(dialog, id, typed);
            EXPECT_EQ(ItemText(dialog, id), shown);
            EXPECT_EQ(tones.Take(), toneCount) << typed;
        }
    });
    // The last width entered, 8.5 inches at 1308 units each.
    EXPECT_EQ(record.width, 11118);
    EXPECT_FLOAT_EQ(record.scale, 0.29F);
}

TEST_F(FormTest, EnterTakesTheNumberBeingTyped)
{
    record.unit = UNIT_PIXELS;
    const int result = Run([](HWND dialog) {
        Enter(dialog, IDC_TEST_WIDTH, "0k");
        EXPECT_EQ(ItemText(dialog, IDC_TEST_WIDTH), "0");
        // Type does not leave the field as Enter does, so OK itself has to take over the 120.
        Type(dialog, IDC_TEST_ANGLE, "120");
        Press(dialog, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(record.angle, 120);
}

TEST_F(FormTest, ASpinAddsItsStepToTheValueAsItIs)
{
    // 1000 units are 0.76 inches or 60.7 pixels. A spin steps by a tenth of the 1308 units to the inch, or by
    // the 16 (16.48) to the pixel.
    for (const auto& [unit, shown, stored] :
         {std::tuple{UNIT_INCHES, "0.86", 1130}, {UNIT_PIXELS, "61", 1016}}) {
        record.width = 1000;
        record.unit = unit;
        Run([&](HWND dialog) {
            // The step is added to the stored 1000, giving 1130. Starting from the text "0.76"
            // would give 994 + 130 = 1124.
            Step(dialog, IDC_TEST_WIDTH, 1);
            EXPECT_EQ(ItemText(dialog, IDC_TEST_WIDTH), shown);
        });
        EXPECT_EQ(record.width, stored) << shown;
    }

    record.unit = UNIT_INCHES;
    Run([](HWND dialog) {
        Type(dialog, IDC_TEST_ANGLE, "359");
        // Going up past 360 starts again at 0 instead of stopping at the limit.
        Step(dialog, IDC_TEST_ANGLE, 2);
        EXPECT_EQ(ItemText(dialog, IDC_TEST_ANGLE), "0");
        Enter(dialog, IDC_TEST_WIDTH, "0");
        // Each step is 130 whole units, not 130.8, so 80 steps make 10400 units. Exact tenths of
        // an inch would have shown 8.00.
        Step(dialog, IDC_TEST_WIDTH, 80);
        EXPECT_EQ(ItemText(dialog, IDC_TEST_WIDTH), "7.95"); // 10400 units
    });
    EXPECT_EQ(record.width, 80 * 130);
}

TEST_F(FormTest, ControlsFollowTheRecord)
{
    const int result = Run([](HWND dialog) {
        Press(dialog, IDC_TEST_ACTIVE);
        // The label has no id of its own here and is found as the window just before the field.
        const HWND label = GetWindow(GetDlgItem(dialog, IDC_TEST_ANGLE), GW_HWNDPREV);
        EXPECT_FALSE(IsItemEnabled(dialog, IDC_TEST_ANGLE) || IsItemEnabled(dialog, IDC_TEST_ANGLE + 1) ||
                     IsWindowEnabled(label));
        Type(dialog, IDC_TEST_NAME, "Moonlight");
        EXPECT_EQ(ListEntries(dialog, IDC_TEST_LIST).back(), "Moonl");
        Choose(dialog, IDC_TEST_LIST, 2);
        Press(dialog, IDC_TEST_FIRST_RADIO + 1);
        SaveDialogPicture(dialog, "running_form");
    });
    // The script ends without closing the dialog, which counts as a cancel. The record keeps the
    // edits all the same, so a caller that wants them undone must work on a copy.
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_FALSE(record.active);
    EXPECT_EQ(record.entry, 2);
    EXPECT_EQ(record.side, Side::Right);
}

TEST_F(FormTest, OnlyTheCurrentPictureButtonLooksPressed)
{
    Run([](HWND dialog) {
        const auto looksPressed = [&](int id) {
            PumpMessages();
            const Picture button = CaptureClientArea(GetDlgItem(dialog, id));
            EXPECT_EQ(button.height, 24);
            // Column 1 at half the height of 24 lies on the left edge, which has the highlight
            // colour only while the button is raised.
            return button.At(1, 12) != GetSysColor(COLOR_BTNHIGHLIGHT);
        };
        EXPECT_TRUE(looksPressed(IDC_TEST_FIRST_PICTURE));
        Press(dialog, IDC_TEST_FIRST_PICTURE + 1);
        // With the focus on OK, it cannot be the focus that makes a picture button look different.
        SetFocus(GetDlgItem(dialog, IDOK));
        EXPECT_FALSE(looksPressed(IDC_TEST_FIRST_PICTURE));
        EXPECT_TRUE(looksPressed(IDC_TEST_FIRST_PICTURE + 1));
    });
    EXPECT_EQ(record.side, Side::Right);
}

TEST_F(FormTest, AGradientKeepsTwoColours)
{
    Run([&](HWND dialog) {
        EXPECT_EQ(record.mask, 0b101);
        // Opening the dialog has already made 0b100 into 0b101. Clicking chip 0 would leave one
        // colour and is refused twice; after chip 1 makes three, chip 0 can go.
        for (const auto& [chip, mask] : {std::pair{0, 0b101}, {0, 0b101}, {1, 0b111}, {0, 0b110}}) {
            ClickChip(dialog, IDC_TEST_FIRST_CHIP + chip);
            EXPECT_EQ(record.mask, mask);
        }
    });
}

TEST_F(FormTest, ThePreviewIsDrawnOnceAfterARunOfChanges)
{
    Run([&](HWND dialog) {
        PumpMessagesUntil("the sample is drawn", [&] { return record.previews > 0; });
        // The first drawing has to be over before counting starts, or it would be taken for an
        // answer to the changes.
        record.previews = 0;
        Step(dialog, IDC_TEST_ANGLE, 3);
        ChooseColorOfChip(dialog, IDC_TEST_FIRST_CHIP, RGB(1, 2, 3));
        EXPECT_EQ(record.previews, 0);
        PumpMessagesUntil("the sample is drawn again", [&] { return record.previews > 0; });
        // Gives a second drawing, if one were waiting, the chance to show up in the count.
        PumpMessages();
        EXPECT_EQ(record.previews, 1);
        // The point lies inside the triangle, as 20 + 20 is less than 100, and so has the new
        // first colour.
        EXPECT_EQ(CaptureClientArea(GetDlgItem(dialog, IDC_TEST_SAMPLE)).At(20, 20), RGB(1, 2, 3));
    });
}

TEST_F(FormTest, ADialogMayRefuseOk)
{
    const DialogScript user{[](HWND dialog) {
        Press(dialog, IDOK);
        EXPECT_TRUE(IsWindowVisible(dialog));
        Press(dialog, IDOK);
    }};
    int presses = 0;
    const auto describe = [&](Form& form) {
        // Once the description asks for the button, pressing OK does not close the dialog by
        // itself. The first press is only counted, and the second ends it with a code of the
        // test's choosing.
        if (form.Button(IDOK) && ++presses == 2)
            form.End(IDRETRY);
    };
    EXPECT_EQ(RunDialog("FORMTEST", nullptr, describe), IDRETRY);
    // A dialog that cannot be opened looks to its caller like one that was cancelled.
    EXPECT_EQ(RunDialog("NOSUCHTEMPLATE", nullptr, describe), IDCANCEL);
}

} // namespace
