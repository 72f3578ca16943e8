// The program's six window classes and their procedures.
#pragma once

#include "common/win32.h"

constexpr char kFrameClass[] = "pframe";
constexpr char kStatusClass[] = "pstatus";
constexpr char kToolbarClass[] = "ptoolbar";
constexpr char kRibbonClass[] = "pribbonbar";
constexpr char kSceneClass[] = "pscene";
constexpr char kImageClass[] = "pimage";

// The program's icon sorts first, so that Explorer shows it.
constexpr char kProgramIcon[] = "AAAAAA";

extern "C" {
LRESULT CALLBACK FrameWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK StatusWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ToolbarWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK RibbonbarWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK SceneWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ImageWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
}

bool RegisterClasses();

// Answers WM_GETMINMAXINFO with a least width and height.
inline void SetLeastWindowSize(LPARAM minMaxInfo, int pixels)
{
    reinterpret_cast<MINMAXINFO*>(minMaxInfo)->ptMinTrackSize = {pixels, pixels};
}
