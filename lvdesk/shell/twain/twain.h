// Acquiring pictures from scanners and other TWAIN sources.
#pragma once

#include "common/win32.h"

// Lets the user choose the default source.
void TwainSelectSource();

// Shows the default source's own dialog. Each picture then arrives through TwainProcessMessage, and gets a
// window.
void TwainAcquire();

// The message loop offers every message here first. True when the source has taken it.
bool TwainProcessMessage(MSG& message);

// Ends an acquisition, if one is under way.
void TwainClose();
