// Redirects a system call that the program and its libraries make, so that tests can watch it or make it
// fail without any seam in the code under test.
#pragma once

#include "common/guards.h"

#include <vector>

class ImportPatch : Pinned {
public:
    // Patches the import of that name in one module, or in the test program and every library of ours
    // that is loaded. Code in the test program itself is redirected too, so a replacement reaches the real
    // function through ORIGINAL. The system calls the replacement as WINAPI, so nothing else is taken: on
    // 32-bit Windows a function of another convention would leave the caller's stack off when it returns.
    // A lambda says so too: +[](HWND) WINAPI -> BOOL { ... }.
    template <class Result, class... Arguments>
    ImportPatch(const char* function, Result(WINAPI* replacement)(Arguments...), const char* module = nullptr)
    {
        Patch(function, reinterpret_cast<void*>(replacement), module);
    }
    ~ImportPatch();

private:
    struct Slot {
        void** address;
        void* previous;
    };

    void Patch(const char* function, void* replacement, const char* module);

    std::vector<Slot> slots_;
};

// The unpatched function: ORIGINAL("kernel32", WriteFile)(...).
#define ORIGINAL(library, function)                                                                          \
    reinterpret_cast<decltype(&function)>(                                                                   \
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA(library), #function)))
