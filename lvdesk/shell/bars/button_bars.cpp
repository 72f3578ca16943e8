/*
 * Runs two bars of icon buttons with one set of message handlers; a ButtonBar supplies each bar's
 * table, layout and background. WM_SIZE places the buttons, and WM_PAINT draws them from the state
 * that the mouse and enable messages leave behind. A press captures the mouse and holds the button
 * under it, moves show that button pressed while the cursor is over it, and a release over it
 * sends its command to the frame.
 */
#include "lvdesk/shell/bars/button_bars.h"

#include "common/rect.h"
#include "common/window.h"
#include "lvdesk/base/app.h"
#include "lvdesk/base/commands.h"
#include "lvdesk/base/preferences.h"
#include "lvdesk/shell/bars/buffered_paint.h"
#include "lvdesk/shell/window_classes.h"

#include <windowsx.h>

#include <span>

namespace {

constexpr int kIconSize = 32;
constexpr int kRibbonHeight = kIconSize + 1;
// A ribbon button takes up only the middle of its icon, so the icons overlap, and the lowest rows of the
// icon take no click.
constexpr int kRibbonButtonSize = 24;
// (32 - 24) / 2 = 4: the icon is drawn this far left of and above its button.
constexpr int kRibbonInset = (kIconSize - kRibbonButtonSize) / 2;
// With the top at 4, a button takes clicks in rows 4 to 23, while its icon covers rows 0 to 31.
constexpr int kRibbonButtonBottom = 24;
constexpr int kSmallGap = 6;
constexpr int kLargeGap = 12;
// The bars number their buttons from these, in the order of their tables.
constexpr UINT kToolbarFirstId = 900;
constexpr UINT kRibbonFirstId = 800;

struct ToolButton {
    const char* icon; // with "P" after it when pressed, and "D" when disabled
    UINT command;
    int gapAfter = 0;
    bool enabled = true;
    // The area that takes clicks, in client coordinates. It is empty until the first WM_SIZE.
    RECT rect{};
};

// A button's id is its bar's first id plus its place in the table.
struct ButtonBar {
    std::span<ToolButton> buttons;
    UINT firstId;
    UINT enableMessage;
    int iconInset;
    void (*layOut)(const RECT& client);
    void (*drawBackground)(HDC dc, const RECT& client);
    ToolButton* held = nullptr; // the mouse button went down on it
    bool showsPressed = false;  // and the cursor is over it
};

ToolButton gToolbarButtons[] = {
    {"ColorIcon", CMD_COLORS},          {"ArcIcon", CMD_BUILD_ARC},
    {"BezierIcon", CMD_BUILD_BEZIER},   {"CircleIcon", CMD_BUILD_CIRCLE},
    {"EllipseIcon", CMD_BUILD_ELLIPSE}, {"ImageIcon", CMD_BUILD_IMAGE},
    {"LineIcon", CMD_BUILD_LINE},       {"PolygonIcon", CMD_BUILD_POLYGON},
    {"RectIcon", CMD_BUILD_RECTANGLE},  {"RegpolyIcon", CMD_BUILD_REG_POLYGON},
    {"SquareIcon", CMD_BUILD_SQUARE},   {"TextIcon", CMD_BUILD_TEXT},
    {"ZoomInIcon", CMD_ZOOM_IN},        {"ZoomOutIcon", CMD_ZOOM_OUT},
};

ToolButton gRibbonButtons[] = {
    {"NewIcon", CMD_NEW},
    {"OpenIcon", CMD_OPEN_SCENE},
    {"SaveIcon", CMD_SAVE, kSmallGap},
    {"PrintIcon", CMD_PRINT_TO_DEVICE, kLargeGap},
    {"UndoIcon", CMD_UNDO},
    {"RedoIcon", CMD_REDO, kSmallGap},
    {"CutIcon", CMD_CUT},
    {"CopyIcon", CMD_COPY},
    {"PasteIcon", CMD_PASTE, kLargeGap},
    {"RenderIcon", CMD_RENDER, kLargeGap},
    {"GroupIcon", CMD_GROUP},
    {"UngroupIcon", CMD_UNGROUP, kSmallGap},
    {"SelectIcon", CMD_SELECT_ALL},
    {"DeselectIcon", CMD_DESELECT_ALL, kLargeGap},
    {"PullIcon", CMD_PULL_TO_FRONT},
    {"PushIcon", CMD_PUSH_TO_BACK},
};

void LayOutToolbar(const RECT& client)
{
    POINT at{};
    for (ToolButton& button : gToolbarButtons) {
        button.rect = Offset({0, 0, kIconSize, kIconSize}, at);
        // The sum is the bottom of the next button, which must stay short of the client's bottom.
        // In a height of 100 the tops are 0, 32 and 64; a fourth button would end at 128, so it
        // starts the next column.
        at =
            at.y + 2 * kIconSize < client.bottom ? POINT{at.x, at.y + kIconSize} : POINT{at.x + kIconSize, 0};
    }
}

void LayOutRibbon(const RECT&)
{
    int left = kRibbonInset;
    for (ToolButton& button : gRibbonButtons) {
        button.rect = {left, kRibbonInset, left + kRibbonButtonSize, kRibbonButtonBottom};
        // The first three buttons start at 4, 28 and 52; the small gap after the third puts the
        // fourth at 52 + 24 + 6 = 82.
        left += kRibbonButtonSize + button.gapAfter;
    }
}

// The dividing lines lie where the bars end, which their borders cover.
void DrawToolbarBackground(HDC dc, const RECT& client)
{
    FillWithStock(dc, client, GRAY_BRUSH);
    const LONG width = Width(WindowRectOf(gApp.toolbar));
    FillWithStock(dc, {width - 1, 0, width, client.bottom}, BLACK_BRUSH);
}

void DrawRibbonBackground(HDC dc, const RECT& client)
{
    FillWithStock(dc, client, LTGRAY_BRUSH);
    FillWithStock(dc, {0, kIconSize, client.right, kRibbonHeight}, BLACK_BRUSH);
}

ButtonBar gToolbar{gToolbarButtons, kToolbarFirstId,      WM_ENABLE_TOOLBAR_BUTTON, 0,
                   LayOutToolbar,   DrawToolbarBackground};
ButtonBar gRibbon{gRibbonButtons, kRibbonFirstId, WM_ENABLE_RIBBON_BUTTON,
                  kRibbonInset,   LayOutRibbon,   DrawRibbonBackground};

void DrawBar(HDC dc, const RECT& client, const ButtonBar& bar)
{
    bar.drawBackground(dc, client);
    for (const ToolButton& button : bar.buttons) {
        // Disabled wins over pressed, so a button that is disabled while held changes to its "D"
        // icon.
        const char* state = !button.enabled ? "D" : &button == bar.held && bar.showsPressed ? "P" : "";
        const HICON icon = LoadIconA(gApp.instance, (std::string{button.icon} + state).c_str());
        DrawIcon(dc, button.rect.left - bar.iconInset, button.rect.top - bar.iconInset, icon);
    }
}

ToolButton* EnabledButtonAt(const ButtonBar& bar, LPARAM position)
{
    for (ToolButton& button : bar.buttons) {
        // A disabled button counts as no button at all, so it cannot be held, clicked or described
        // in the help line.
        if (button.enabled && Contains(button.rect, {GET_X_LPARAM(position), GET_Y_LPARAM(position)}))
            return &button;
    }
    return nullptr;
}

void ShowPressed(HWND window, ButtonBar& bar, bool pressed)
{
    // Repaints only on a change, since mouse moves come often, and at once, so that the new look
    // is on the screen before the caller goes on.
    if (std::exchange(bar.showsPressed, pressed) != pressed)
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void ShowHelpLine(const ToolButton* button)
{
    // Reports the button as a menu would report its selected item; 0 stands for no button.
    SendMessageA(gApp.frame, WM_MENUSELECT, button ? button->command : 0, 0);
}

void OnMouseMove(HWND window, ButtonBar& bar, const ToolButton* under)
{
    ShowPressed(window, bar, under && under == bar.held);
    ShowHelpLine(under);
}

void OnPress(HWND window, ButtonBar& bar, ToolButton* under)
{
    // With the capture, moves and the release arrive even from outside the bar. It is taken for a
    // press on no button too; `held` is then null and the release sends nothing.
    SetCapture(window);
    // Must come before ShowPressed, which repaints at once and reads `held`.
    bar.held = under;
    ShowPressed(window, bar, under);
}

void LetGo(HWND window, ButtonBar& bar)
{
    ShowPressed(window, bar, false);
    bar.held = nullptr;
}

void OnRelease(HWND window, ButtonBar& bar, const ToolButton* under)
{
    // Has to be decided before LetGo clears `held`.
    const bool clicked = under && under == bar.held;
    LetGo(window, bar);
    // This sends WM_CAPTURECHANGED, which runs LetGo again and finds nothing left to do. The
    // capture is given up before the command is sent, so the command starts with the mouse free.
    ReleaseCapture();
    if (clicked)
        SendMessageA(gApp.frame, WM_COMMAND, under->command, 0);
    ShowHelpLine(nullptr);
}

void SetEnabled(HWND window, ToolButton& button, bool enabled)
{
    if (std::exchange(button.enabled, enabled) != enabled)
        InvalidateRect(window, nullptr, FALSE);
}

LRESULT HandleBarMessage(ButtonBar& bar, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Tested outside the switch because the number differs between the bars and is no constant
    // here.
    if (message == bar.enableMessage) {
        // The index is unsigned, so an id below the first wraps to a huge value and fails the same
        // test as one past the end. For the toolbar, 903 gives 3, the circle button.
        if (const WPARAM index = wParam - bar.firstId; index < bar.buttons.size())
            SetEnabled(window, bar.buttons[index], lParam);
        return 0;
    }
    switch (message) {
    case WM_SIZE: bar.layOut({0, 0, LOWORD(lParam), HIWORD(lParam)}); return 0;
    // Claims the erasing as done: the buffered painting covers the whole client area, and a
    // separate erase would flicker.
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT:
        PaintBuffered(window, [&](HDC dc, const RECT& client) { DrawBar(dc, client, bar); });
        return 0;
    case WM_MOUSEMOVE: OnMouseMove(window, bar, EnabledButtonAt(bar, lParam)); return 0;
    case WM_LBUTTONDOWN: OnPress(window, bar, EnabledButtonAt(bar, lParam)); return 0;
    case WM_LBUTTONUP: OnRelease(window, bar, EnabledButtonAt(bar, lParam)); return 0;
    // Losing the capture in any other way cancels the press without sending a command.
    case WM_CAPTURECHANGED: LetGo(window, bar); return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

} // namespace

int GetToolbarWidth(int height)
{
    if (!gUserDefaults.toolbarShown)
        return 0;
    // The 14 buttons need 448 pixels: a height of 449 gives one column, 448 gives two. The
    // comparison is strict to match LayOutToolbar, which breaks a column before a button would
    // touch the bottom.
    return std::ssize(gToolbarButtons) * kIconSize < height ? kIconSize : 2 * kIconSize;
}

int GetRibbonHeight()
{
    return gUserDefaults.ribbonShown ? kRibbonHeight : 0;
}

void EnableBarButtons(HWND window, const std::function<bool(UINT command)>& isEnabled)
{
    // Any window other than the toolbar is taken for the ribbon.
    const ButtonBar& bar = window == gApp.toolbar ? gToolbar : gRibbon;
    for (UINT i = 0; i < bar.buttons.size(); ++i)
        SendMessageA(window, bar.enableMessage, bar.firstId + i, isEnabled(bar.buttons[i].command));
}

LRESULT CALLBACK ToolbarWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return HandleBarMessage(gToolbar, window, message, wParam, lParam);
}

LRESULT CALLBACK RibbonbarWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return HandleBarMessage(gRibbon, window, message, wParam, lParam);
}
