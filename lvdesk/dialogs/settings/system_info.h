// The Memory and Objects dialogs, which only show figures.
#pragma once

#include "common/win32.h"

void ShowMemoryInfo();
void ShowObjectCounts(HDC dc);
