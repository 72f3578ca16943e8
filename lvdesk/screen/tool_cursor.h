// The mouse cursor and the signals that all tools of a scene window share.
#pragma once

#include "common/win32.h"

// The scene window's timer that makes a vertex or a guide blink.
constexpr UINT_PTR kBlinkTimer = 101;
constexpr UINT kBlinkMilliseconds = 400;

// Shows the cursor and remembers it for the document's window.
void SetWindowCursor(HDC key, HCURSOR cursor);
// Null before any was set; the arrow for a key that has no document.
HCURSOR GetWindowCursor(HDC key);

// Keeps the cursor inside the part of the viewport that the window shows.
void ConfineCursorToView(HDC dc);
void FreeCursor();

// Sets one of the program's cursor resources, or the system cross when it is missing, as the window's cursor.
void SetToolCursor(HDC dc, const char* name);
// The same for IDC_ARROW, IDC_CROSS and their like.
void SetSystemToolCursor(HDC dc, const char* id);

// How a tool ends: frees the cursor, brings the arrow back, stops the blink timer and sets TOOL_IDLE.
void EndTool(HDC dc);

void StartBlinkTimer(HDC dc, UINT milliseconds = kBlinkMilliseconds);
void StopBlinkTimer(HDC dc);

// Answers a key or a click that the tool has no use for.
void RejectInput();
