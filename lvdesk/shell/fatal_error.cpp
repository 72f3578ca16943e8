#include "lvdesk/shell/fatal_error.h"

#include "lvdesk/base/app.h"
#include "lvdesk/base/debug_log.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kBeeps = 25;
// Room for the message box when the fault is a stack overflow.
constexpr ULONG kStackReserve = 256 << 10;
// Null is the program itself.
constexpr const char* kOwnModules[] = {nullptr, "gdx32", "ctlkit32", "prof32", "kpair32"};

// The box dispatches paints and timers, which must not run into the damaged records again.
BOOL CALLBACK DetachWindow(HWND window, LPARAM)
{
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DefWindowProcA));
    return TRUE;
}

BOOL CALLBACK DetachWindowTree(HWND window, LPARAM)
{
    EnumChildWindows(window, DetachWindow, 0);
    return DetachWindow(window, 0);
}

LONG WINAPI OnFatalError(EXCEPTION_POINTERS* fault)
{
    static bool reported = false;
    if (!std::exchange(reported, true)) {
        EnumThreadWindows(GetCurrentThreadId(), DetachWindowTree, 0);
        ClipCursor(nullptr);
        while (ShowCursor(TRUE) < 0) {
        }
        AuxDebugPrint("Fatal error %08lX at %p\n", fault->ExceptionRecord->ExceptionCode,
                      fault->ExceptionRecord->ExceptionAddress);
        for (int i = 0; i < kBeeps; ++i)
            MessageBeep(MB_ICONSTOP);
        // Not through the message table: loading its texts takes the heap and the program's resources,
        // either of which may be what has broken.
        MessageBoxA(nullptr,
                    "Fatal Error detected!\nApplication will be terminated immediately. Please restart.",
                    "Application Error", MB_OK | MB_ICONSTOP | MB_SYSTEMMODAL);
    }
    TerminateProcess(GetCurrentProcess(), 0);
    return EXCEPTION_EXECUTE_HANDLER;
}

bool IsOwnCode(const void* address)
{
    MEMORY_BASIC_INFORMATION region{};
    VirtualQuery(address, &region, sizeof region);
    return region.AllocationBase && std::ranges::any_of(kOwnModules, [&](const char* name) {
               return region.AllocationBase == GetModuleHandleA(name);
           });
}

// A system may swallow the faults of a window procedure that it has called, and carry on. Our code recovers
// from none, so its faults are taken at first sight; those of other code only once nobody has handled them.
LONG WINAPI OnAnyException(EXCEPTION_POINTERS* fault)
{
    const EXCEPTION_RECORD& record = *fault->ExceptionRecord;
    const bool isError = (record.ExceptionCode & ERROR_SEVERITY_ERROR) == ERROR_SEVERITY_ERROR;
    return isError && IsOwnCode(record.ExceptionAddress) ? OnFatalError(fault) : EXCEPTION_CONTINUE_SEARCH;
}

} // namespace

void InstallFatalErrorHandler()
{
    ULONG reserve = kStackReserve;
    SetThreadStackGuarantee(&reserve);
    AddVectoredExceptionHandler(TRUE, OnAnyException);
    SetUnhandledExceptionFilter(OnFatalError);
}
