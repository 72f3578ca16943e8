// The Duplicate dialog.
#pragma once

#include "common/win32.h"
#include "lvdesk/scene/units.h"

// Whether an amount is the change from each copy to the next, or that of the last copy.
enum DuplicateEffect { DUP_PER_OBJECT, DUP_SPREAD };

struct DuplicateChange {
    int amount = 0;
    int acceleration = 0; // that of GetAcceleration; counts only with DUP_SPREAD
    bool on = true;
};

struct DuplicateParams {
    int count = 5;              // copies of each element
    DuplicateChange size{100};  // percent
    DuplicateChange xOffset{};  // logical units
    DuplicateChange yOffset{};  // logical units
    DuplicateChange rotation{}; // degrees
    DuplicateEffect effect = DUP_PER_OBJECT;

    // An offset or the rotation as it stands at the last of so many copies.
    int Total(const DuplicateChange& change, int copies) const
    {
        return change.on ? change.amount * (effect == DUP_PER_OBJECT ? copies : 1) : 0;
    }

    // How much of the total the copy `index`, from 0, gets: the last gets 1.
    double Share(const DuplicateChange& change, int index, int copies) const;
};

// Cancel answers false and leaves the record as it was.
bool EditDuplicateParams(HWND owner, DuplicateParams& params, const SceneUnits& units, PageUnit unit);
