// The clicks of a mouse that has MoveTo(POINT) and Send(UINT message).
#pragma once

#include "common/guards.h"

template <class Mouse>
class MouseClicks : Pinned {
public:
    void PressAt(POINT point)
    {
        Self().MoveTo(point);
        Self().Send(WM_LBUTTONDOWN);
    }

    void Click(POINT point)
    {
        PressAt(point);
        Self().Send(WM_LBUTTONUP);
    }

    void DoubleClick(POINT point)
    {
        Click(point);
        Self().Send(WM_LBUTTONDBLCLK);
        Self().Send(WM_LBUTTONUP);
    }

private:
    Mouse& Self() { return static_cast<Mouse&>(*this); }
};
