/*
 * Runs the Preferences dialog directly on gUserDefaults, so a change holds as soon as it is made
 * and Cancel must load the file again to undo it. PreferencesForm describes both pages in each
 * pass and shows the controls of the one in gPage. The flash rate label blinks on two timers of
 * the dialog window: one toggles the color, the other ends the demonstration. After the dialog the
 * undo depth is set and the settings are saved, whichever way it closed.
 */
#include "lvdesk/dialogs/settings/preferences.h"

#include "common/text.h"
#include "lvdesk/base/app.h"
#include "lvdesk/base/preferences.h"
#include "lvdesk/dialogs/kit/form.h"
#include "lvdesk/dialogs/settings/preferences_ids.h"
#include "lvdesk/scene/undo.h"

// The marker buttons store their own control ids as values, so these ids must equal the first
// values of the stored rows.
static_assert(IDC_PREFS_VERTEX_SIZES == kFirstVertexSizeId && IDC_PREFS_SELECT_SIZES == kFirstSelectSizeId &&
              IDC_PREFS_PROXIMITIES == kFirstProximityId);

namespace {

constexpr UserDefaults kBuiltIn;
constexpr int kPageButtonDepth = 2;
constexpr int kMarkerButtonDepth = 1;

constexpr UINT_PTR kDemonstrationTimer = 1;
constexpr UINT_PTR kBlinkTimer = 2;
constexpr UINT kDemonstrationMilliseconds = 4000;
constexpr int kFlashRatePage = 2;
constexpr COLORREF kBlinkColor = RGB(255, 255, 255);

enum class Page { User, Bezier };

// Kept from one opening to the next.
Page gPage = Page::User;

// ---- Tones

void ToneRow(Form& form, int id, int32_t& tone)
{
    std::vector<std::string> names;
    for (int index = 0; index < kToneCount; ++index)
        names.push_back(GetToneName(index));
    if (form.List(id, tone, names))
        PlayTone(tone);
}

// Sounds the built-in tone only when it replaces another one.
void ResetTone(int32_t& tone, int32_t builtIn)
{
    if (std::exchange(tone, builtIn) != builtIn)
        PlayTone(tone);
}

// ---- The flash rate, which its label demonstrates for a while

void SetFlashRate(HWND dialog, int rate)
{
    rate = std::clamp(rate, kMinFlashRate, kMaxFlashRate);
    // Setting a running timer again restarts it, so a scroll request that leaves the rate as it
    // is, as at the end of the range, still puts off the end of the demonstration.
    SetTimer(dialog, kDemonstrationTimer, kDemonstrationMilliseconds, nullptr);
    if (std::exchange(gUserDefaults.flashRate, rate) == rate)
        return;
    // A scroll bar control does not move its own thumb, so the new position must be set here.
    SetScrollPos(GetDlgItem(dialog, IDC_PREFS_FLASH_RATE), SB_CTL, rate, TRUE);
    SetTimer(dialog, kBlinkTimer, GetBezierEditSettings().flashMilliseconds, nullptr);
}

// Works from the current rate and leaves the clamping to SetFlashRate: from 5, a page to the right
// asks for 7. Requests without a case, such as the end of a scroll, keep the rate.
int ScrolledRate(int rate, WPARAM request)
{
    switch (LOWORD(request)) {
    case SB_LINELEFT: return rate - 1;
    case SB_LINERIGHT: return rate + 1;
    case SB_PAGELEFT: return rate - kFlashRatePage;
    case SB_PAGERIGHT: return rate + kFlashRatePage;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: return HIWORD(request);
    default: return rate;
    }
}

void FlashRateRow(Form& form, bool& lit)
{
    if (form.Opening()) {
        const HWND bar = GetDlgItem(form.Window(), IDC_PREFS_FLASH_RATE);
        SetScrollRange(bar, SB_CTL, kMinFlashRate, kMaxFlashRate, FALSE);
        SetScrollPos(bar, SB_CTL, gUserDefaults.flashRate, FALSE);
    }
    if (const MSG* const scroll = form.Message(WM_HSCROLL))
        SetFlashRate(form.Window(), ScrolledRate(gUserDefaults.flashRate, scroll->wParam));
    if (form.Timer(kBlinkTimer))
        lit = !lit;
    // Any picture button that is drawn, as one is when it is pressed, ends the demonstration at once.
    if (form.Timer(kDemonstrationTimer) || form.Message(WM_DRAWITEM)) {
        KillTimer(form.Window(), kDemonstrationTimer);
        KillTimer(form.Window(), kBlinkTimer);
        // The timers may stop while the label is lit, so its normal color is restored here.
        lit = false;
    }
    form.TextColor(IDC_PREFS_FLASH_LABEL, lit ? kBlinkColor : GetSysColor(COLOR_BTNTEXT));
}

// ---- The pages

void MarkerRow(Form& form, int firstId, int32_t& size, const char* bitmapStem)
{
    for (int k = 0; k < kMarkerSizeCount; ++k) {
        // The id is also the value that the button stores: the third vertex size has id 607,
        // stores 607 and shows Vertice3BM.
        const int id = firstId + k;
        form.PictureButton(id, size, id, Format("%s%dBM", bitmapStem, k + 1).c_str(), kMarkerButtonDepth);
        if (k > 0 && form.Opening())
            AlignItemsHorz(form.Window(), id - 1, id, -1);
    }
}

void UserPage(Form& form)
{
    ToneRow(form, IDC_PREFS_ERROR_TONE, gUserDefaults.errorTone);
    form.Check(IDC_PREFS_REDRAW, gUserDefaults.redrawInactiveWindows);
    form.Check(IDC_PREFS_IMAGE_UNDO, gUserDefaults.imageUndoEnabled);
    form.Number(IDC_PREFS_UNDO_LEVELS, gUserDefaults.undoLevels, Whole(1, kMaxUndoLevels));
    // Shows or hides by id range, so a control of this page must have an id from 501 to 510.
    form.ShowRange(IDC_PREFS_USER_FRAME, IDC_PREFS_UNDO_LEVELS, gPage == Page::User);
}

void BezierPage(Form& form, bool& labelLit)
{
    MarkerRow(form, IDC_PREFS_VERTEX_SIZES, gUserDefaults.vertexSize, "Vertice");
    MarkerRow(form, IDC_PREFS_SELECT_SIZES, gUserDefaults.selectSize, "Select");
    MarkerRow(form, IDC_PREFS_PROXIMITIES, gUserDefaults.proximity, "Prox");
    ToneRow(form, IDC_PREFS_ACTION_TONE, gUserDefaults.actionTone);
    FlashRateRow(form, labelLit);
    form.ShowRange(IDC_PREFS_BEZIER_FRAME, IDC_PREFS_SLOWER, gPage == Page::Bezier);
}

void ResetBezierPage(HWND dialog)
{
    gUserDefaults.vertexSize = kBuiltIn.vertexSize;
    gUserDefaults.selectSize = kBuiltIn.selectSize;
    gUserDefaults.proximity = kBuiltIn.proximity;
    ResetTone(gUserDefaults.actionTone, kBuiltIn.actionTone);
    SetFlashRate(dialog, kBuiltIn.flashRate);
}

void PreferencesForm(Form& form, bool& flashLabelLit)
{
    form.PictureButton(IDC_PREFS_USER_PAGE, gPage, Page::User, "User", kPageButtonDepth);
    form.PictureButton(IDC_PREFS_BEZIER_PAGE, gPage, Page::Bezier, "Bezier", kPageButtonDepth);
    UserPage(form);
    BezierPage(form, flashLabelLit);
    if (!form.Button(IDC_PREFS_RESET))
        return;
    if (gPage == Page::User)
        ResetTone(gUserDefaults.errorTone, kBuiltIn.errorTone);
    else
        ResetBezierPage(form.Window());
}

} // namespace

void EditPreferences()
{
    // The values are edited in place, so that the dialog's own field sounds the error tone just chosen.
    bool flashLabelLit = false;
    const bool confirmed = RunDialog("PREFERENCES", gApp.frame, PreferencesForm, flashLabelLit) == IDOK;
    // Cancel goes back to the file, also for what the menus have changed since it was written.
    if (!confirmed)
        LoadUserDefaults();
    // Comes after the reload, so that Cancel puts the file's undo depth in force too.
    SetUndoLevels(gUserDefaults.undoLevels);
    if (confirmed)
        SaveUserDefaultsOrTell(gApp.frame);
    else
        SaveUserDefaults();
}
