// Feeds the builders as the scene window does, by a clock of its own.
#pragma once

#include "lvdesk/modeler/build/build_ge.h"
#include "tests/modeler/mouse_clicks.h"
#include "tests/support/import_patch.h"

#include <string_view>

// Messages reach BuildGE within the call itself, and the destructor's cancel ends a builder that a
// test leaves unfinished.
class BuildMouse : public MouseClicks<BuildMouse> {
public:
    BuildMouse(HDC dc, GEType type) : dc_{dc} { BeginBuildGE(dc, type); }
    ~BuildMouse() { Send(WM_CANCELMODE); }

    // The move comes that many milliseconds after the last one.
    void MoveTo(POINT point, LONG milliseconds = 250)
    {
        // The clock moves before the message goes out, so a builder that asks for GetMessageTime
        // during this move already gets the new time.
        now_ += milliseconds;
        at_ = point;
        Send(WM_MOUSEMOVE);
    }

    void Drag(POINT from, POINT to)
    {
        PressAt(from);
        MoveTo(to);
        Send(WM_LBUTTONUP);
    }

    void Type(std::string_view keys, int repeats = 1)
    {
        for (const char key : keys)
            BuildGE(dc_, {WM_CHAR, {}, static_cast<BYTE>(key), repeats});
    }

    void Send(UINT message)
    {
        // Set before the call, so a release already carries no button and the moves after a press
        // carry MK_LBUTTON.
        if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP)
            buttons_ = message == WM_LBUTTONDOWN ? MK_LBUTTON : 0;
        // Once the builder has ended, further messages are dropped.
        if (GetToolMode() == TOOL_BUILDING)
            BuildGE(dc_, {message, at_, buttons_});
    }

private:
    static LONG WINAPI Now() { return now_; }

    static inline LONG now_ = 0;
    ImportPatch clock_{"GetMessageTime", Now};
    HDC dc_;
    POINT at_{};
    WPARAM buttons_ = 0;
};
