// The kerning pairs of a font. The program loads this library by name when it needs them.
#pragma once

#include "common/win32.h"

// Delivers the pairs of the font selected in `dc` and answers their number. Answers 0 and leaves `pairs`
// untouched when the font has none, or not exactly `count`.
extern "C" DWORD WINAPI ZelGetKerningPairs(HDC dc, DWORD count, KERNINGPAIR* pairs);

using ZelGetKerningPairsProc = decltype(&ZelGetKerningPairs);
