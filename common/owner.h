// One owner template for every kind of Windows handle.
#pragma once

#include "common/win32.h"

#include <utility>

// How many handles the owners of this module hold. Leak checks read it, because the system's own
// count (GetGuiResources) is always 0 under Wine.
inline int gOwnedHandleCount = 0;

// Holds a handle, or null, and closes it with Close::operator().
template <class Handle, class Close>
class Owned {
public:
    Owned() = default;
    explicit Owned(Handle handle) { Reset(handle); }
    Owned(Owned&& other) noexcept : handle_{std::exchange(other.handle_, nullptr)} {}
    Owned& operator=(Owned&& other) noexcept
    {
        Reset(other.Release());
        return *this;
    }
    ~Owned() { Reset(); }

    Handle Get() const { return handle_; }
    operator Handle() const { return handle_; }

    void Reset(Handle handle = nullptr)
    {
        if (const Handle old = Release())
            Close{}(old);
        // Calls that open files report failure with this value instead of null.
        handle_ = static_cast<HANDLE>(handle) == INVALID_HANDLE_VALUE ? nullptr : handle;
        if (handle_)
            ++gOwnedHandleCount;
    }

    // Hands the handle to the caller, who closes it from now on.
    [[nodiscard]] Handle Release()
    {
        if (handle_)
            --gOwnedHandleCount;
        return std::exchange(handle_, nullptr);
    }

private:
    Handle handle_ = nullptr;
};

// A type for a closing call. The address of an imported function is no constant expression, so it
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
CLOSE_WITH(FindClose);
CLOSE_WITH(FreeLibrary);
CLOSE_WITH(GlobalFree);
CLOSE_WITH(UnhookWindowsHookEx);
CLOSE_WITH(DestroyWindow);
#undef CLOSE_WITH

using OwnedPen = Owned<HPEN, CloseWithDeleteObject>;
using OwnedBrush = Owned<HBRUSH, CloseWithDeleteObject>;
using OwnedFont = Owned<HFONT, CloseWithDeleteObject>;
using OwnedBitmap = Owned<HBITMAP, CloseWithDeleteObject>;
using OwnedRegion = Owned<HRGN, CloseWithDeleteObject>;
using OwnedPalette = Owned<HPALETTE, CloseWithDeleteObject>;
using OwnedDC = Owned<HDC, CloseWithDeleteDC>;
using OwnedHandle = Owned<HANDLE, CloseWithCloseHandle>;
using OwnedFile = OwnedHandle;
using OwnedFind = Owned<HANDLE, CloseWithFindClose>;
using OwnedLibrary = Owned<HMODULE, CloseWithFreeLibrary>;
using OwnedGlobal = Owned<HGLOBAL, CloseWithGlobalFree>;
using OwnedHook = Owned<HHOOK, CloseWithUnhookWindowsHookEx>;
using OwnedWindow = Owned<HWND, CloseWithDestroyWindow>;

// The library's export of that name as a pointer of the given type; null when it has none.
template <class FunctionPointer>
FunctionPointer FindExport(HMODULE library, const char* name)
{
    return reinterpret_cast<FunctionPointer>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}
