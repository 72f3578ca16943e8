// Holds Escape down for a scope, and answers the stop question that this raises.
#pragma once

#include "tests/support/import_patch.h"

class StopAnswer : Pinned {
public:
    explicit StopAnswer(int answer)
    {
        answer_ = answer;
        asked_ = 0;
    }

    int TimesAsked() const { return asked_; }

private:
    static SHORT WINAPI KeyState(int key) { return key == VK_ESCAPE ? SHRT_MIN : 0; }

    static INT_PTR WINAPI Answer(HINSTANCE, const char*, HWND, DLGPROC, LPARAM)
    {
        ++asked_;
        return answer_;
    }

    static inline int answer_;
    static inline int asked_;
    ImportPatch key_{"GetAsyncKeyState", KeyState};
    ImportPatch dialog_{"DialogBoxParamA", Answer};
};
