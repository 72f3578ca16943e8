// ctlkit32: four custom controls, the progress dialog, and the utilities that dialogs share.
// Loading the library registers the control classes. Resource scripts may include this file.
#pragma once

// A colour swatch. A double click chooses its colour.
#define CHIP_CLASS "VQN Chip Ctrl"
#define CHIP_ENABLE_DISABLE 0x1 // a click switches the chip on and off

// Two arrows that step an integer, repeating while the button is held.
#define SPIN_CLASS "VQN Spin Ctrl"
#define SPIN_LONG_PAUSE 0x1  // the first repeat comes after 333 ms, not 100 ms
#define SPIN_ACCELERATE 0x2  // the interval halves after every fourth repeat
#define SPIN_WRAP_VALUES 0x4 // stepping past one bound gives the other

// A separator through the middle of its rectangle.
#define LINE_CLASS "VQN Line Ctrl"
#define LINE_VERTICAL 0x1
#define LINE_DOUBLE 0x2
#define LINE_SPACE 0x4 // double lines lie two pixels apart, not one

// A progress bar over a scale of 16 steps.
#define TIME_CLASS "VQN Time Ctrl"
#define TIME_DONE_BEEP 0x1 // known to the dialog editor only

// The "Get Color" button of the colour dialog.
#define IDC_GET_COLOR 901

// Strings with which a program names the page units.
#define IDS_UNIT_PIXELS 325
#define IDS_UNIT_INCHES 326
#define IDS_UNIT_MILLIMETERS 327

#ifndef RC_INVOKED

#include "common/win32.h"

#include <custcntl.h>

// What the controls send to their parent carries the control's id in wParam.
constexpr UINT SPIN_SETINFO = WM_USER + 10;      // to a spin; lParam: const SpinInfo*
constexpr UINT SPIN_CHANGED = WM_USER + 11;      // to its parent; lParam: the new value
constexpr UINT CHIP_SETINFO = WM_USER + 20;      // to a chip, which does not repaint; lParam: const ChipInfo*
constexpr UINT CHIP_COLORCHANGED = WM_USER + 21; // to its parent; lParam: the chosen colour
constexpr UINT CHIP_ENABLED = WM_USER + 22;      // to its parent; lParam: the new enabled flag
constexpr UINT CHIP_ACTIVATED = WM_USER + 23;    // to its parent, before the colour dialog opens
constexpr UINT TIME_SETINFO = WM_USER + 40;      // to a time control; lParam: const ProgressInfo*
constexpr UINT PROGRESS_UPDATE = WM_USER + 41;   // to the progress dialog; lParam: const ProgressInfo*
constexpr UINT PROGRESS_CLOSE = WM_USER + 42;    // to the progress dialog, which beeps and destroys itself
constexpr UINT PROGRESS_STOPPED = WM_USER + 44;  // posted to ProgressInfo::owner when the user presses Stop

struct ChipInfo {
    BOOL enabled;
    COLORREF color;
};

struct SpinInfo {
    int value;
    int minimum;
    int maximum;
    int step;
};

struct ProgressInfo {
    HWND owner;
    char title[30];
    char text[30];
    COLORREF faceColor;
    COLORREF barColor;
    int percent;
};

enum ChipChoice { CHIP_CHOICE_CANCELLED, CHIP_CHOICE_COLOR, CHIP_CHOICE_FROM_SCREEN };

enum FileCheck {
    FILECHECK_OK,           // writing: there is no such file yet; reading: it can be read
    FILECHECK_EXISTS,       // writing
    FILECHECK_READ_ONLY,    // writing
    FILECHECK_UNWRITABLE,   // writing: a directory, or a hidden, system or temporary file
    FILECHECK_MISSING,      // reading
    FILECHECK_UNREADABLE,   // reading: a directory, or a hidden, system or temporary file
    FILECHECK_BAD_DIRECTORY // the path's directory does not exist, or it has none
};

constexpr int kCustomColorCount = 16;
constexpr int kUnitNameSize = 10;
constexpr int kTimeTextSize = 16;

extern "C" {

// ---- Controls

LRESULT CALLBACK ChipWndProc(HWND chip, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK SpinWndProc(HWND spin, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK LineWndProc(HWND line, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK TimeWndProc(HWND time, UINT message, WPARAM wParam, LPARAM lParam);

// ---- Progress

// Shows the modeless progress dialog; null on failure. Stop and Escape only hide it, so the handle
// stays valid until the caller sends PROGRESS_CLOSE.
HWND WINAPI CreateTimerDialog(HWND owner, const ProgressInfo* progress);
INT_PTR CALLBACK TimerRoutine(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// ---- Colours

// Runs the colour dialog on the library's current colour, which is that of the chip last set or opened.
ChipChoice WINAPI ChooseChipColor(HWND owner);
UINT_PTR CALLBACK ChipColorDlgHookProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The custom colours in the settings file. Loading leaves alone those that are missing or incomplete.
// Saving stops at the first value that cannot be written, and then answers FALSE.
void WINAPI LoadCustomColors(COLORREF colors[kCustomColorCount]);
BOOL WINAPI SaveCustomColors(const COLORREF colors[kCustomColorCount]);

// The screen colour picker "GETCOLOR". Its parameter is the initial colour; it ends with the selected
// colour, or with -1 when cancelled.
INT_PTR CALLBACK DoGetColorDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK MouseProc(int code, WPARAM message, LPARAM details);
void WINAPI PaintColorSwatch(HWND dialog, int id, COLORREF color);

// Set while the picker is open.
BOOL WINAPI GetColorActiveFlag();
BOOL WINAPI SetColorActiveFlag(BOOL active);

// ---- Placing windows and controls

// Centres a window over another, 20 pixels further right and down for each step, and keeps it on the screen.
BOOL WINAPI CenterWindow(HWND window, HWND reference, int step);
// The same, but only a fifth of the free width lies on the left.
BOOL WINAPI CenterWindowLeft(HWND window, HWND reference, int step);
// Moves a control sideways until it begins `gap` pixels after the anchor's right edge.
BOOL WINAPI AlignItemsHorz(HWND dialog, int anchorId, int movedId, int gap);
// Moves a control sideways until it ends where the anchor does.
BOOL WINAPI AlignItemsRight(HWND dialog, int anchorId, int movedId);
// Applies ShowWindow to firstId, firstId + 1, ... until an id has no control. Answers null.
HWND WINAPI ShowHideDlgItems(HWND dialog, int firstId, int showCommand);
// Gives a marker control's distance from the dialog's left edge and the dialog's width; hides the marker.
BOOL WINAPI GetMenuSizes(HWND dialog, int* left, int* width, int id);
// Lets the user drag an outline of the dialog, if the press lies above the control's bottom edge.
// True when the cursor moved; the dialog itself stays where it is.
BOOL WINAPI TestMoveDlg(HWND dialog, int id, LPARAM mousePosition, POINT* offset);
// Whether the cursor is over the control.
BOOL WINAPI InDlgItem(HWND dialog, int id);
void WINAPI ScreenToClientRect(HWND window, RECT* rect);
void WINAPI ClientToScreenRect(HWND window, RECT* rect);
// Draws a line two pixels and `yOffset` below a control; the other offsets move its ends to the right.
BOOL WINAPI UnderLineControl(HWND dialog, HWND control, int leftOffset, int rightOffset, int yOffset);

// ---- Texts

// These two leave a control alone, and answer false, when it already shows the text or the number.
BOOL WINAPI TestSetDlgItemText(HWND dialog, int id, const char* text);
BOOL WINAPI UpdateTextDlg(HWND dialog, int id, int value);
// Turns "Options >>" into "<< Options" and back.
BOOL WINAPI ReverseMenuText(HWND dialog, int id);
BOOL WINAPI SetGrayText(HDC dc);
// A new brush of the window colour, which the caller deletes, and the grey text colour. Either may be null.
void WINAPI GetControlItems(HBRUSH* background, COLORREF* grayText);
// Names a page unit (1 inches, 3 pixels, else millimetres) from the strings of the window's module.
// Answers the name's length.
int WINAPI GetUnitName(HWND window, int unit, char name[kUnitNameSize]);
// "59:59", "1:00:00". Answers the buffer.
char* WINAPI SecondsToTime(int seconds, char text[kTimeTextSize]);
// Replaces a file's path by its directory, with leading folders turned into "\..." until it fits the control.
BOOL WINAPI LimitPath(HWND dialog, HFONT font, int id, char path[MAX_PATH]);

// ---- Files, drives and the printer

FileCheck WINAPI CheckFileName(const char* path); // before writing
FileCheck WINAPI CheckReadFileName(const char* path);
// How many of the drives C: to Z: can be made current.
int WINAPI CountDiskDrives();
// Whether any drive is a network drive.
BOOL WINAPI IsNetworkCapable();
// Reads the default printer into the buffer and points the three names into it. True when none is empty;
// false, with nothing written, for a size below 1.
BOOL WINAPI GetPrintDevNames(char* buffer, int size, char** driver, char** device, char** port);

// ---- The acceleration curve

// How far along, from 0 to 1, step `index` of `count` in-between steps lies. An acceleration of 0 spaces the
// steps evenly; up to 100 bunches them at the start, down to -100 at the end.
double WINAPI GetAcceleration(double acceleration, int index, int count);
double WINAPI GetAccelerationDouble(double acceleration, double position, double length);

// ---- Brushes and bitmap buttons

// The brush that the library imposes on a kind of control. It imposes none, so this answers null.
HBRUSH WINAPI QzGetGlobalBrush(HWND control, HDC dc);
// The brush above, else the window's class brush, else white.
HBRUSH WINAPI QzCtlColorDefaultBrush(HWND control);

// Draws a button from a bitmap that stacks three images of the button's height: normal, pressed, disabled.
// `depth` is how far a pressed image shifts; above 1 the bevel is two pixels wide.
BOOL WINAPI QzBitmapToScreen(HINSTANCE module, HDC dc, const char* bitmap, BOOL pressed, BOOL focus,
                             BOOL blackFrame, BOOL enabled, int x, int y, int width, int height, DWORD rop,
                             BOOL stretch, int depth);
BOOL WINAPI QzDrawBitmap(HINSTANCE module, const DRAWITEMSTRUCT* item, const char* bitmap, BOOL pressed,
                         BOOL focus, BOOL blackFrame, BOOL enabled, BOOL stretch, int depth);

// ---- For the dialog editor

// Describes the four controls, unless `controls` is null, and answers their number.
UINT CALLBACK CustomControlInfoA(CCINFOA* controls);

BOOL CALLBACK ChipStyle(HWND parent, CCSTYLEA* style);
BOOL CALLBACK SpinStyle(HWND parent, CCSTYLEA* style);
BOOL CALLBACK LineStyle(HWND parent, CCSTYLEA* style);
BOOL CALLBACK TimeStyle(HWND parent, CCSTYLEA* style);

// Each answers -1: no control takes its size from a text.
INT CALLBACK ChipSizeToText(DWORD style, DWORD extendedStyle, HFONT font, char* text);
INT CALLBACK SpinSizeToText(DWORD style, DWORD extendedStyle, HFONT font, char* text);
INT CALLBACK LineSizeToText(DWORD style, DWORD extendedStyle, HFONT font, char* text);
INT CALLBACK TimeSizeToText(DWORD style, DWORD extendedStyle, HFONT font, char* text);

} // extern "C"

#endif // RC_INVOKED
