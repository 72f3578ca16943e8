#include "lvdesk/shell/arrangement.h"

#include "lvdesk/scene/view.h"
#include "lvdesk/shell/documents.h"

#include <algorithm>

namespace {

// Arranging that would leave a scene without room for its view is undone, with this many beeps.
constexpr int kViewlessBeeps = 2;

struct SavedPlacement {
    HWND window;
    WINDOWPLACEMENT placement{sizeof(WINDOWPLACEMENT)};

    explicit SavedPlacement(HWND saved) : window{saved} { GetWindowPlacement(window, &placement); }
    void PutBack() const { SetWindowPlacement(window, &placement); }
};

// While set, sizes are judged when the change is over and not one by one.
bool gArranging = false;

bool LacksView(HWND window)
{
    const HDC dc = DocumentDC(window);
    return GetWindowKind(dc) == WINDOW_SCENE && !IsIconic(window) && !ComputeViewportRect(dc);
}

void Arrange(UINT request)
{
    const Restore arranging{gArranging, true};
    const std::vector<HWND> windows = DocumentWindows();
    const std::vector<SavedPlacement> before(windows.begin(), windows.end());
    SendMessageA(gApp.client, request, MDITILE_VERTICAL, 0);
    if (std::ranges::none_of(windows, LacksView))
        return;

    BeepTimes(kViewlessBeeps);
    // From the bottom up, because putting a window back also activates it.
    std::for_each(before.rbegin(), before.rend(), [](const SavedPlacement& saved) { saved.PutBack(); });
}

} // namespace

void TileDocuments()
{
    Arrange(WM_MDITILE);
}

void CascadeDocuments()
{
    Arrange(WM_MDICASCADE);
}

void LetUserResize(HWND window, WPARAM systemCommand, LPARAM position)
{
    const Restore arranging{gArranging, true};
    const SavedPlacement before{window};
    DefMDIChildProcA(window, WM_SYSCOMMAND, systemCommand, position);
    if (LacksView(window))
        before.PutBack();
}

void KeepViewMappable(HWND window)
{
    if (gArranging || !IsWindowVisible(window) || !LacksView(window))
        return;
    // Once only: the other state may be no better.
    const Restore arranging{gArranging, true};
    ShowWindow(window, IsZoomed(window) ? SW_RESTORE : SW_MAXIMIZE);
}
