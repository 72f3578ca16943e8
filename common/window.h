// What a window or a control holds, as return values.
#pragma once

#include "common/win32.h"

#include <string>

// A window's caption, or a control's text.
inline std::string WindowText(HWND window)
{
    std::string text(GetWindowTextLengthA(window), '\0');
    text.resize(GetWindowTextA(window, text.data(), static_cast<int>(text.size()) + 1));
    return text;
}

inline std::string ItemText(HWND dialog, int id)
{
    return WindowText(GetDlgItem(dialog, id));
}

inline std::string ClassNameOf(HWND window)
{
    char name[64]{};
    GetClassNameA(window, name, sizeof name);
    return name;
}

inline bool HasStyle(HWND window, DWORD style)
{
    return (GetWindowLongA(window, GWL_STYLE) & style) != 0;
}

inline RECT ClientRectOf(HWND window)
{
    RECT rect{};
    GetClientRect(window, &rect);
    return rect;
}

inline RECT WindowRectOf(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

// A control's rectangle in its parent's client coordinates.
inline RECT ControlRect(HWND control)
{
    RECT rect = WindowRectOf(control);
    MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

inline RECT ItemRect(HWND dialog, int id)
{
    return ControlRect(GetDlgItem(dialog, id));
}
