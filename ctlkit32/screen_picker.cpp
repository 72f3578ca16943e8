// The dialog that takes a colour from the screen.
#include "ctlkit32/library.h"

#include "common/guards.h"
#include "common/owner.h"
#include "common/rect.h"
#include "ctlkit32/dialog_ids.h"

namespace {

// A mouse hook follows the cursor across the screen while the dialog is active, showing the colour
// under it and storing one at a left press. DoGetColorDlg sets the state up through Open, installs
// or removes the hook at each activation change, and cleans up through Close at WM_DESTROY.
// MouseProc receives no pointer of ours, so it shares this one global record with the dialog,
// which allows for a single picker at a time.
struct {
    HWND dialog;
    COLORREF active; // under the cursor
    COLORREF selected;
    OwnedHook hook; // only while the dialog is the active window
    BOOL open;
} gPicker;

void ReadPixel(POINT at, COLORREF& color, int swatchId)
{
    const COLORREF pixel = GetPixel(BorrowDC(nullptr).Get(), at.x, at.y);
    // A point that cannot be read leaves the previous colour and swatch in place.
    if (pixel == CLR_INVALID)
        return;
    color = pixel;
    PaintColorSwatch(gPicker.dialog, swatchId, color);
}

// True when the message is used up.
bool OnMouse(WPARAM message, const MOUSEHOOKSTRUCT& mouse)
{
    UpdateTextDlg(gPicker.dialog, IDC_PICKER_X, mouse.pt.x);
    UpdateTextDlg(gPicker.dialog, IDC_PICKER_Y, mouse.pt.y);
    // Mouse messages over the two buttons pass untouched, so that they can be clicked and do not
    // change the colours.
    if (mouse.hwnd == GetDlgItem(gPicker.dialog, IDOK) || mouse.hwnd == GetDlgItem(gPicker.dialog, IDCANCEL))
        return false;

    if (message != WM_LBUTTONDOWN && message != WM_NCLBUTTONDOWN) {
        ReadPixel(mouse.pt, gPicker.active, IDC_PICKER_ACTIVE);
        return false;
    }
    if (FindMainWindow())
        ReadPixel(mouse.pt, gPicker.selected, IDC_PICKER_SELECTED);
    // The press is swallowed even when no colour was taken, which keeps it from reaching the
    // window under the cursor.
    return true;
}

void Open(HWND dialog, COLORREF initial)
{
    gPicker.dialog = dialog;
    gPicker.active = kBlack;
    gPicker.selected = initial;
    gPicker.open = TRUE;
    // The cursor cannot leave the main window, so the buttons must lie within it.
    if (const HWND main = FindMainWindow()) {
        CenterWindow(dialog, main, 0);
        const RECT bounds = Union(WindowRectOf(main), WindowRectOf(dialog));
        ClipCursor(&bounds);
    }
}

void Close()
{
    // The clip applies to the whole desktop and would outlast the dialog.
    ClipCursor(nullptr);
    gPicker.hook.Reset();
    gPicker.dialog = nullptr;
    gPicker.open = FALSE;
}

INT_PTR PaintIfSwatch(HWND dialog, int id)
{
    if (id != IDC_PICKER_ACTIVE && id != IDC_PICKER_SELECTED)
        return FALSE;
    PaintColorSwatch(dialog, id, id == IDC_PICKER_ACTIVE ? gPicker.active : gPicker.selected);
    // The null brush keeps the static control from erasing the swatch just painted.
    return reinterpret_cast<INT_PTR>(GetStockObject(NULL_BRUSH));
}

} // namespace

LRESULT CALLBACK MouseProc(int code, WPARAM message, LPARAM details)
{
    // The hook also runs in other processes, whose copy of the library has no dialog.
    if (code == HC_ACTION && gPicker.dialog && details &&
        OnMouse(message, *reinterpret_cast<MOUSEHOOKSTRUCT*>(details)))
        return TRUE;
    return CallNextHookEx(nullptr, code, message, details);
}

INT_PTR CALLBACK DoGetColorDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: Open(dialog, static_cast<COLORREF>(lParam)); return TRUE;
    case WM_DESTROY: Close(); return FALSE;
    case WM_ACTIVATE:
        // The old hook goes first, so two activations in a row never leave two hooks installed.
        gPicker.hook.Reset();
        if (LOWORD(wParam) != WA_INACTIVE)
            gPicker.hook.Reset(SetWindowsHookExA(WH_MOUSE, MouseProc, LibraryInstance(), 0));
        return FALSE;
    case WM_CTLCOLORSTATIC: return PaintIfSwatch(dialog, GetDlgCtrlID(reinterpret_cast<HWND>(lParam)));
    case WM_COMMAND:
        // A COLORREF from the screen is at most 0xFFFFFF, so the -1 of a cancelled dialog cannot
        // be mistaken for a colour.
        if (LOWORD(wParam) == IDOK)
            EndDialog(dialog, gPicker.selected);
        else if (LOWORD(wParam) == IDCANCEL)
            EndDialog(dialog, -1);
        return TRUE;
    default: return FALSE;
    }
}

void WINAPI PaintColorSwatch(HWND dialog, int id, COLORREF color)
{
    const WindowDC dc = BorrowDC(dialog);
    // An item of 20 by 20 leaves 18 by 18 after the inset, and 14 by 14 of colour inside the edge.
    Fill(dc.Get(), DrawSunkenEdge(dc.Get(), Inflated(ItemRect(dialog, id), -1, -1), 2), color);
}

BOOL WINAPI GetColorActiveFlag()
{
    return gPicker.open;
}

BOOL WINAPI SetColorActiveFlag(BOOL active)
{
    // This only sets the flag, without opening or closing a dialog, and answers the new value.
    return gPicker.open = active;
}
