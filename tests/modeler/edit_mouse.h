// Feeds the edit tools as the scene window does.
#pragma once

#include "lvdesk/modeler/edit/edit_ge.h"
#include "lvdesk/scene/selection.h"
#include "tests/modeler/mouse_clicks.h"
#include "tests/support/test_scene.h"

// A cell of the five by five zones of a mark rectangle.
struct Zone {
    int column, row;

    bool operator==(const Zone&) const = default;
};

constexpr Zone kShearZone{0, 0}, kMoveZone{1, 0}, kDeleteZone{2, 0}, kRotateZone{4, 0};
constexpr Zone kCenterZone{4, 1}, kFlipHorizontalZone{0, 2}, kDeselectZone{2, 2}, kFlipVerticalZone{4, 2};
constexpr Zone kCopyZone{0, 4}, kEditZone{2, 4}, kStretchZone{4, 4};

class EditMouse : public MouseClicks<EditMouse> {
public:
    explicit EditMouse(HDC dc) : dc_{dc} {}
    ~EditMouse() { Cancel(); }

    WPARAM keys = 0;

    // Selects the element and rests on the middle of a zone, which it answers.
    POINT Hover(GE* ge, Zone zone)
    {
        Cancel();
        SelectGE(dc_, ge);
        const RECT& marks = ge->markRect;
        at_ = TopLeft(marks) +
              POINT{Width(marks) * (2 * zone.column + 1) / 10, Height(marks) * (2 * zone.row + 1) / 10};
        BeginEditGE(dc_, ge, {WM_MOUSEMOVE, at_, keys});
        return at_;
    }

    POINT Press(GE* ge, Zone zone)
    {
        Hover(ge, zone);
        Send(WM_LBUTTONDOWN);
        return at_;
    }

    void Drag(GE* ge, Zone zone, POINT by)
    {
        MoveTo(Press(ge, zone) + by);
        Send(WM_LBUTTONUP);
    }

    void MoveTo(POINT point)
    {
        at_ = point;
        Send(WM_MOUSEMOVE);
    }

    void Cancel() { Send(WM_CANCELMODE); }

    void Send(UINT message)
    {
        if (GetToolMode() == TOOL_EDITING)
            EditGE(dc_, {message, at_, keys});
    }

private:
    HDC dc_;
    POINT at_{};
};
