// A library that the application tests hook into the running program, for what cannot be done from another
// process: menus and device contexts are private to it, and only its own message loop knows when it is idle.
// A test fills in the shared block and sends the frame the probe's message.
#pragma once

#include "common/text.h"
#include "common/win32.h"

enum class ProbeRequest {
    SignalWhenIdle, // sets the event once no input, posted message or repaint is waiting
    SendInput,      // the first `inputCount` of `inputs`, at once
    ReadMenuItem,   // `command` gives `menuState` (all ones for no such item) and `text`
    MapPoint,       // `point` goes from the logical units of `window` to its client pixels
    ReadPixels,     // the client area of `window` gives `size` and `pixels`, top row first
    ReadUsage,      // gives `usage`
    BreakSaving,    // `mishap` strikes at the `step`-th write, flush or move of a file from now on
    Fault,          // has the frame's procedure write through a null pointer
};

enum class Mishap { Kill, FullDisk };

// What the program holds on to.
struct Usage {
    int handles;      // opened and not closed by lvdesk.exe and its libraries since the probe came
    int blocks;       // from ZelMemAlloc
    size_t heapBytes; // in use on all heaps, the system's own blocks included
    bool heapsIntact;
};

struct ProbeBlock {
    ProbeRequest request;
    HWND window;
    INPUT inputs[8];
    UINT inputCount;
    UINT command;
    UINT menuState;
    char text[2 * MAX_PATH];
    POINT point;
    SIZE size;
    Usage usage;
    Mishap mishap;
    int step;
    RGBQUAD pixels[2560 * 1600];
};

inline UINT ProbeMessage()
{
    static const UINT message = RegisterWindowMessageA("Lumivane probe");
    return message;
}

// The names of the shared block and of the event for one process.
inline std::string ProbeObjectName(const char* object, DWORD process)
{
    return Format("Lumivane probe %s %lu", object, process);
}
