// The debug log: one line for each internal failure. It is off unless a target is set.
#pragma once

#include "common/text.h"
#include "common/win32.h"

// Turns the log on with a target, a file path or "console", or off. Answers whether it was on.
bool AuxDebugSetTarget(bool on, const char* target);

// Opens the target and writes the header line. A target that cannot be opened leaves the log silent.
void AuxDebugOpen();

// Opens the target that the environment variable LUMIVANE_LOG names, if it is set.
void AuxDebugOpenFromEnvironment();

// Callers end their lines themselves. False only when the log is open and the write failed.
PRINTF_LIKE(1) bool AuxDebugPrint(const char* format, ...);

// "12/31/1999 at 11:59:58.07pm"
std::string FormatLogTime(const SYSTEMTIME& time);
