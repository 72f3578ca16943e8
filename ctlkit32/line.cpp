// The line control: a separator.
#include "ctlkit32/library.h"

#include "common/guards.h"
#include "common/owner.h"
#include "common/rect.h"

namespace {

void Paint(HWND window)
{
    const PaintDC dc = BeginPainting(window);
    const RECT client = ClientRectOf(window);
    const bool vertical = HasStyle(window, LINE_VERTICAL);
    const auto drawAt = [&](int at) {
        Fill(dc.Get(), vertical ? RECT{at, 0, at + 1, client.bottom} : RECT{0, at, client.right, at + 1},
             kBlack);
    };

    const int middle = ((vertical ? Width(client) : Height(client)) + 1) / 2;
    drawAt(HasStyle(window, LINE_SPACE) ? middle - 1 : middle);
    if (HasStyle(window, LINE_DOUBLE))
        drawAt(middle + 1);
}

} // namespace

LRESULT CALLBACK LineWndProc(HWND line, UINT message, WPARAM wParam, LPARAM lParam)
{
    if ((message != WM_CREATE && message != WM_PAINT) || !IsOwnControl(line, LineWndProc))
        return DefWindowProcA(line, message, wParam, lParam);
    if (message == WM_PAINT)
        Paint(line);
    // Both are answered 1, which a caller that sends them itself may read as done.
    return 1;
}
