// The entry point, which registers the control classes.
#include "ctlkit32/library.h"

namespace {

// On process attach the module handle is stored and four window classes are registered, while the
// two tests below let a window procedure check which window it was given. The handle must be set
// before the first registration, because RegisterControl copies it into the class. Three classes
// reserve extra bytes for one state pointer; the line class keeps none.
HINSTANCE gInstance;

bool RegisterControl(const char* name, WNDPROC procedure, int extraBytes)
{
    WNDCLASSA windowClass{};
    windowClass.style = CS_GLOBALCLASS | CS_OWNDC | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = procedure;
    windowClass.cbWndExtra = extraBytes;
    windowClass.hInstance = gInstance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.lpszClassName = name;
    return RegisterClassA(&windowClass) != 0;
}

} // namespace

HINSTANCE LibraryInstance()
{
    return gInstance;
}

bool IsOwnControl(HWND control, WNDPROC procedure)
{
    return reinterpret_cast<WNDPROC>(GetClassLongPtrA(control, GCLP_WNDPROC)) == procedure;
}

bool HasOwnState(HWND control, WNDPROC procedure)
{
    // A class built on ours with fewer extra bytes reads as 0 here.
    return IsOwnControl(control, procedure) && GetWindowLongPtrA(control, 0) != 0;
}

HWND FindMainWindow()
{
    return FindWindowA("pframe", nullptr);
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*)
{
    if (reason != DLL_PROCESS_ATTACH || gInstance)
        return TRUE;
    gInstance = instance;
    // The chain stops at the first class that fails to register, and the FALSE then makes loading
    // the library fail.
    return RegisterControl(CHIP_CLASS, ChipWndProc, sizeof(void*)) &&
           RegisterControl(SPIN_CLASS, SpinWndProc, sizeof(void*)) &&
           RegisterControl(LINE_CLASS, LineWndProc, 0) &&
           RegisterControl(TIME_CLASS, TimeWndProc, sizeof(void*));
}
