// All that an image-processing plug-in for Lumivane needs, in C or C++.
//
// A plug-in is a library named VQNIMP??.DLL in the program's folder, beside lvdesk.exe, built for the same
// architecture as the program; libraries that it needs may lie beside it. It exports the three functions
// below under exactly these names (use a .def file). The first 20 appear in the Image menu. The library is
// loaded anew for every use, so settings that are to last belong in a file.
#pragma once

#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

// The pixels follow directly, one RGBQUAD each, bottom row first.
typedef struct LumivanePicture {
    BITMAPINFOHEADER header; // 32 bits per pixel, BI_BITFIELDS, positive height
    DWORD masks[3];
} LumivanePicture;

// 340 bytes in the 32-bit program. All but `crop` and `dib` is the program's own business.
typedef struct LumivaneImageWindow {
    BOOL modified;
    BOOL fullSize;
    char path[MAX_PATH];
    RECT crop; // the pixels to process: inside the picture, from its top-left corner, all four edges included
    // To replace the picture, take the new block from ZelMemAlloc and give the old one to ZelMemFree, both of
    // gdx32.dll.
    LumivanePicture* dib;
    LumivanePicture* undoDib;
    char undoLabel[40];
    BOOL loaded;
    HCURSOR cursor;
} LumivaneImageWindow;

// The answers of ImageProcessDialog.
enum {
    LUMIVANE_PLUGIN_CROP = -1, // let the user choose the crop, then call again
    LUMIVANE_PLUGIN_CANCEL = 0,
    LUMIVANE_PLUGIN_PROCESS = 1
};

// Writes the text of the menu item, with its terminator, into `size` bytes. Without its trailing dots it also
// names the operation for Undo. The result is not used.
int WINAPI GetMenuLabel(char* buffer, int size);

// Asks for the settings, in a modal dialog owned by `frame`.
int WINAPI ImageProcessDialog(HWND frame);

// Processes the picture. Anything but 0 has the window repainted.
int WINAPI DoImageProcess(LumivaneImageWindow* window);

#ifdef __cplusplus
}
#endif
