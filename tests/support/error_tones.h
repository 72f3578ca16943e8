// Counts the error tones that the program sounds, with the error tone set to the system's single beep.
#pragma once

#include "lvdesk/base/preferences.h"
#include "tests/support/import_patch.h"

#include <utility>

class ErrorTones : Pinned {
public:
    ErrorTones()
    {
        gUserDefaults.errorTone = 1; // a single beep
        Count() = 0;
    }
    // The tones since the last call.
    int Take() const { return std::exchange(Count(), 0); }

private:
    static int& Count()
    {
        static int count;
        return count;
    }
    static BOOL WINAPI CountBeep(UINT)
    {
        ++Count();
        return TRUE;
    }

    ImportPatch beeps_{"MessageBeep", CountBeep};
};
