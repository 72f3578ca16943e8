// The hourglass over a document's window, for one scope.
#pragma once

#include "common/guards.h"
#include "lvdesk/screen/tool_cursor.h"

class [[nodiscard]] WaitCursor : Pinned {
public:
    explicit WaitCursor(HDC key) : key_{key}, remembered_{GetWindowCursor(key)}, shown_{GetCursor()}
    {
        SetWindowCursor(key, LoadCursor(nullptr, IDC_WAIT));
    }

    ~WaitCursor()
    {
        SetWindowCursor(key_, remembered_);
        // SetWindowCursor has just shown the remembered cursor, which may be null or differ from
        // the one on the screen at construction, so that one is set last.
        SetCursor(shown_);
    }

private:
    HDC key_;
    HCURSOR remembered_;
    HCURSOR shown_;
};
