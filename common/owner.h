// One owner template for every kind of Windows handle.
#pragma once

#include "common/win32.h"

#include <utility>

// Holds a handle, or none, and closes it with Kind::operator(). A kind that stands for "none" with
// another value than null says so in a static None(); a kind may also carry what its closing call needs
// besides the handle, such as the window whose device context it is.
template <class Handle, class Kind>
class Owned {
public:
    Owned() = default;
    explicit Owned(Handle handle, Kind kind = {}) : handle_{handle}, kind_{std::move(kind)} {}
    Owned(Owned&& other) noexcept : handle_{other.Release()}, kind_{std::move(other.kind_)} {}
    Owned& operator=(Owned&& other) noexcept
    {
        if (this != &other) {
            Reset();
            kind_ = std::move(other.kind_);
            handle_ = other.Release();
        }
        return *this;
    }
    ~Owned() { Reset(); }

    static Handle None()
    {
        if constexpr (requires { Kind::None(); })
            return Kind::None();
        else
            return nullptr;
    }

    Handle Get() const { return handle_; }
    explicit operator bool() const { return handle_ != None(); }
    const Kind& GetKind() const { return kind_; }

    void Reset(Handle handle = None())
    {
        if (const Handle old = std::exchange(handle_, handle); old != None())
            kind_(old);
    }

    // Hands the handle to the caller, who closes it from now on.
    [[nodiscard]] Handle Release() { return std::exchange(handle_, None()); }

private:
    Handle handle_ = None();
    [[no_unique_address]] Kind kind_{};
};

// A kind for a closing call. The address of an imported function is no constant expression, so it
// cannot be a template argument itself.
#define CLOSE_WITH(function)                                                                                 \
    struct CloseWith##function {                                                                             \
        template <class Handle>                                                                              \
        void operator()(Handle handle) const                                                                 \
        {                                                                                                    \
            function(handle);                                                                                \
        }                                                                                                    \
    }
CLOSE_WITH(DeleteObject);
CLOSE_WITH(DeleteDC);
CLOSE_WITH(CloseHandle);
CLOSE_WITH(FreeLibrary);
CLOSE_WITH(GlobalFree);
CLOSE_WITH(UnhookWindowsHookEx);
CLOSE_WITH(DestroyWindow);
#undef CLOSE_WITH

// The calls that open files and searches report failure with INVALID_HANDLE_VALUE, not null.
struct CloseFile : CloseWithCloseHandle {
    static HANDLE None() { return INVALID_HANDLE_VALUE; }
};
struct CloseFind {
    static HANDLE None() { return INVALID_HANDLE_VALUE; }
    void operator()(HANDLE search) const { FindClose(search); }
};

// A device context borrowed from a window, given back to the same window.
struct ReleaseFromWindow {
    HWND window = nullptr;
    void operator()(HDC dc) const { ReleaseDC(window, dc); }
};

// The device context of one WM_PAINT, with what EndPaint needs back.
struct EndPaintOf {
    HWND window = nullptr;
    PAINTSTRUCT paint{};
    void operator()(HDC) const { EndPaint(window, &paint); }
};

using OwnedPen = Owned<HPEN, CloseWithDeleteObject>;
using OwnedBrush = Owned<HBRUSH, CloseWithDeleteObject>;
using OwnedFont = Owned<HFONT, CloseWithDeleteObject>;
using OwnedBitmap = Owned<HBITMAP, CloseWithDeleteObject>;
using OwnedRegion = Owned<HRGN, CloseWithDeleteObject>;
using OwnedPalette = Owned<HPALETTE, CloseWithDeleteObject>;
using OwnedDC = Owned<HDC, CloseWithDeleteDC>;
using OwnedHandle = Owned<HANDLE, CloseWithCloseHandle>;
using OwnedFile = Owned<HANDLE, CloseFile>;
using OwnedFind = Owned<HANDLE, CloseFind>;
using OwnedLibrary = Owned<HMODULE, CloseWithFreeLibrary>;
using OwnedGlobal = Owned<HGLOBAL, CloseWithGlobalFree>;
using OwnedHook = Owned<HHOOK, CloseWithUnhookWindowsHookEx>;
using OwnedWindow = Owned<HWND, CloseWithDestroyWindow>;
using WindowDC = Owned<HDC, ReleaseFromWindow>;
using PaintDC = Owned<HDC, EndPaintOf>;

// The device context of a window's client area, or of the screen for null.
inline WindowDC BorrowDC(HWND window)
{
    return WindowDC{GetDC(window), ReleaseFromWindow{window}};
}

// Brackets the handling of WM_PAINT.
inline PaintDC BeginPainting(HWND window)
{
    EndPaintOf end{window};
    const HDC dc = BeginPaint(window, &end.paint);
    return PaintDC{dc, end};
}

inline const RECT& UpdateRect(const PaintDC& paint)
{
    return paint.GetKind().paint.rcPaint;
}

// The library's export of that name as a pointer of the given type; null when it has none.
template <class FunctionPointer>
FunctionPointer FindExport(HMODULE library, const char* name)
{
    return reinterpret_cast<FunctionPointer>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}
