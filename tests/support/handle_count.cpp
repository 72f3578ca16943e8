/*
 * Keeps a running balance of open handles by routing the system calls that open and close them
 * through Watch::Call. Each wrapper calls the real function and adds what its counting rule makes
 * of the result and arguments: 1 or 2 for opening, -1 for closing, 0 for a failed call.
 * CountHandles has to run first, since the balance covers only calls made after it. Windows need
 * no patches; ThreadWindowCount enumerates them afresh.
 */
#include "tests/support/handle_count.h"

#include "tests/support/import_patch.h"

#include <memory>

namespace {

// Can fall below 0 when a handle from before the counting is closed, so only the difference
// between two readings has a meaning.
int gOpenHandles = 0;

// How many handles a call opened (positive) or closed (negative), from its result and arguments.
constexpr auto kOpens = [](auto handle, auto...) { return handle ? 1 : 0; };
// These functions report failure with INVALID_HANDLE_VALUE, which is not null and would pass
// kOpens as a handle.
constexpr auto kOpensFile = [](HANDLE file, auto...) { return file != INVALID_HANDLE_VALUE ? 1 : 0; };
// A pipe has two ends, and a new process comes with a process and a thread handle.
constexpr auto kOpensTwo = [](BOOL done, auto...) { return done ? 2 : 0; };
// A failed close leaves the balance alone, as the handle may still be open.
constexpr auto kCloses = [](auto done, auto handle, auto...) { return done && handle ? -1 : 0; };
constexpr auto kReleasesDC = [](int done, HWND, HDC dc) { return done && dc ? -1 : 0; };
// Goes by the device context that BeginPaint stored, since the return value of EndPaint tells
// nothing.
constexpr auto kEndsPaint = [](BOOL, HWND, const PAINTSTRUCT* paint) { return paint->hdc ? -1 : 0; };
// GlobalFree answers null on success and the block itself on failure, so the test is the reverse
// of kCloses.
constexpr auto kFreesGlobal = [](HGLOBAL left, HGLOBAL block) { return block && !left ? -1 : 0; };
// The clipboard owns what it is given.
constexpr auto kHandsOver = [](HANDLE given, UINT, HANDLE data) { return given && data ? -1 : 0; };

// Left undefined, so that only the specialization for WINAPI functions can be used. It takes the
// signature apart to build a replacement with exactly the same parameters.
template <class Function>
struct Watch;

template <class Result, class... Arguments>
struct Watch<Result WINAPI(Arguments...)> {
    // Original answers the system's function, looked up by name, since the patched import no longer
    // leads there.
    template <auto Original, auto Count>
    static Result WINAPI Call(Arguments... arguments)
    {
        // Looked up at the first call and kept. Each watched function has its own instantiation
        // and thus its own pointer.
        static const auto original = Original();
        const Result result = original(arguments...);
        gOpenHandles += Count(result, arguments...);
        return result;
    }
};

BOOL CALLBACK CountOne(HWND, LPARAM windows)
{
    // The enumeration goes on only while the callback answers TRUE.
    ++*reinterpret_cast<int*>(windows);
    return TRUE;
}

// EnumChildWindows reaches the children of children too.
BOOL CALLBACK CountWithChildren(HWND window, LPARAM windows)
{
    CountOne(window, windows);
    EnumChildWindows(window, CountOne, windows);
    return TRUE;
}

// Derives the name, the signature and the lookup from one identifier, so that they cannot
// disagree. The captureless lambda serves as a template argument.
#define WATCH(library, function, count)                                                                      \
    std::make_unique<ImportPatch>(                                                                           \
        #function, &Watch<decltype(function)>::Call<[] { return ORIGINAL(library, function); }, count>)

} // namespace

void CountHandles()
{
    // Static, so a second call installs nothing; a second layer of patches could count each call
    // twice. A function that opens handles belongs here together with the one that closes them, or
    // the balance drifts.
    static const std::unique_ptr<ImportPatch> patches[] = {
        WATCH("gdi32", CreatePen, kOpens),
        WATCH("gdi32", CreatePenIndirect, kOpens),
        WATCH("gdi32", ExtCreatePen, kOpens),
        WATCH("gdi32", CreateSolidBrush, kOpens),
        WATCH("gdi32", CreateBrushIndirect, kOpens),
        WATCH("gdi32", CreateHatchBrush, kOpens),
        WATCH("gdi32", CreatePatternBrush, kOpens),
        WATCH("gdi32", CreateFontIndirectA, kOpens),
        WATCH("gdi32", CreateFontA, kOpens),
        WATCH("gdi32", CreateBitmap, kOpens),
        WATCH("gdi32", CreateCompatibleBitmap, kOpens),
        WATCH("gdi32", CreateDIBSection, kOpens),
        WATCH("gdi32", CreateDIBitmap, kOpens),
        WATCH("gdi32", CreateRectRgn, kOpens),
        WATCH("gdi32", CreateRectRgnIndirect, kOpens),
        WATCH("gdi32", CreateEllipticRgn, kOpens),
        WATCH("gdi32", CreatePolygonRgn, kOpens),
        WATCH("gdi32", CreatePolyPolygonRgn, kOpens),
        WATCH("gdi32", ExtCreateRegion, kOpens),
        WATCH("gdi32", PathToRegion, kOpens),
        WATCH("gdi32", CreatePalette, kOpens),
        WATCH("gdi32", CreateHalftonePalette, kOpens),
        WATCH("gdi32", DeleteObject, kCloses),
        WATCH("gdi32", CreateCompatibleDC, kOpens),
        WATCH("gdi32", CreateDCA, kOpens),
        WATCH("gdi32", CreateICA, kOpens),
        WATCH("gdi32", DeleteDC, kCloses),
        WATCH("user32", GetDC, kOpens),
        WATCH("user32", GetDCEx, kOpens),
        WATCH("user32", GetWindowDC, kOpens),
        WATCH("user32", ReleaseDC, kReleasesDC),
        WATCH("user32", BeginPaint, kOpens),
        WATCH("user32", EndPaint, kEndsPaint),
        WATCH("kernel32", CreateFileA, kOpensFile),
        WATCH("kernel32", CreateFileMappingA, kOpens),
        WATCH("kernel32", OpenFileMappingA, kOpens),
        WATCH("kernel32", CreateEventA, kOpens),
        WATCH("kernel32", OpenEventA, kOpens),
        WATCH("kernel32", CreatePipe, kOpensTwo),
        WATCH("kernel32", CreateProcessA, kOpensTwo),
        WATCH("kernel32", CloseHandle, kCloses),
        WATCH("kernel32", FindFirstFileA, kOpensFile),
        WATCH("kernel32", FindClose, kCloses),
        WATCH("kernel32", LoadLibraryA, kOpens),
        WATCH("kernel32", LoadLibraryExA, kOpens),
        WATCH("kernel32", FreeLibrary, kCloses),
        WATCH("kernel32", GlobalAlloc, kOpens),
        WATCH("kernel32", GlobalFree, kFreesGlobal),
        WATCH("user32", SetClipboardData, kHandsOver),
        WATCH("user32", SetWindowsHookExA, kOpens),
        WATCH("user32", UnhookWindowsHookEx, kCloses),
    };
}

int OpenHandleCount()
{
    return gOpenHandles;
}

int ThreadWindowCount()
{
    int windows = 0;
    // Hidden windows count too. A dialog with five controls adds 6.
    EnumThreadWindows(GetCurrentThreadId(), CountWithChildren, reinterpret_cast<LPARAM>(&windows));
    return windows;
}
