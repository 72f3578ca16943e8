// A visible parent for controls, which records what they tell it.
#pragma once

#include "common/owner.h"
#include "ctlkit32/ctlkit32.h"

#include <utility>
#include <vector>

using Notices = std::vector<std::pair<UINT, LPARAM>>;

// The notices lie in one static list, because a window procedure has no object to write to, so two
// TestWindows alive together share it.
class TestWindow {
public:
    explicit TestWindow(const char* className = "TestWindow")
    {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = Record;
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        windowClass.lpszClassName = className;
        // Registering a name for the second time fails and changes nothing; later windows use the
        // class that is already there.
        RegisterClassA(&windowClass);
        window_.Reset(CreateWindowA(className, "", WS_POPUP | WS_VISIBLE, 100, 100, 600, 400, nullptr,
                                    nullptr, nullptr, nullptr));
        // Drops what an earlier TestWindow gathered, so that a test starts with an empty list.
        notices_.clear();
    }

    operator HWND() const { return window_.Get(); }

    // CreateWindowA wants a size, so the edges {10, 0, 60, 20} become 50 x 20. For a child window
    // the menu parameter carries its id.
    HWND Add(const char* className, DWORD style, const RECT& place, INT_PTR id = 1) const
    {
        return CreateWindowA(className, "", WS_CHILD | WS_VISIBLE | style, place.left, place.top,
                             place.right - place.left, place.bottom - place.top, window_.Get(),
                             reinterpret_cast<HMENU>(id), nullptr, nullptr);
    }

    // Since the last call.
    Notices TakeNotices() const { return std::exchange(notices_, {}); }

private:
    static LRESULT CALLBACK Record(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message >= SPIN_CHANGED && message <= PROGRESS_STOPPED)
            notices_.emplace_back(message, lParam);
        return DefWindowProcA(window, message, wParam, lParam);
    }

    static inline Notices notices_;
    OwnedWindow window_;
};

template <class Info>
void SendInfo(HWND control, UINT message, const Info& info)
{
    // SendMessageA returns only when the control has handled the message, so info may be a
    // temporary.
    SendMessageA(control, message, 0, reinterpret_cast<LPARAM>(&info));
}
