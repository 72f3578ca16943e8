// The life of the program: start-up, the message loop and shut-down.
#pragma once

#include "common/win32.h"

// Reads the settings and opens the frame with its first scene.
bool StartProgram(int showCommand);

// Returns when the user has closed the frame; at once when the program is running already or cannot start.
void RunProgram(int showCommand);

// Whether a message that another program has posted or sent finds this one at rest: the message loop is
// waiting, or is handing over this very message, so no handler of the program is in the middle of its work.
// A message sent from elsewhere arrives whenever the program looks at its queue, also inside a render's look
// for a Stop, where closing a document would pull it from under the render.
bool FindsProgramAtRest(UINT message);
