// Makes allocations and writes fail on demand, and finds leaks.
//
//     for (int n = 1;; ++n) {
//         const FailingAllocation fault{n};
//         const bool done = Operation();
//         if (!fault.Struck())
//             break;
//         EXPECT_FALSE(done);
//     }
#pragma once

#include "tests/support/import_patch.h"

// The n-th ZelMemAlloc or ZelMemReAlloc from now on answers null, without the low-memory box.
class FailingAllocation : Pinned {
public:
    explicit FailingAllocation(int n);
    ~FailingAllocation();
    bool Struck() const;

private:
    ImportPatch compact_;
};

// The n-th step of writing files from now on (a write, a flush or the replacing move) fails, and so does
// every later one, as on a full disk.
class FailingWrite : Pinned {
public:
    explicit FailingWrite(int n);
    bool Struck() const;

private:
    ImportPatch write_, flush_, move_;
};

// Fails the test if more ZelMemAlloc blocks, handles or windows are alive at the end of its scope than at
// the start.
class LeakCheck : Pinned {
public:
    LeakCheck();
    ~LeakCheck();

private:
    size_t blocks_;
    int handles_, windows_;
};

// How many ZelMemAlloc blocks are alive.
size_t LiveBlockCount();

// How many calls of ZelMemAlloc and ZelMemReAlloc there have been.
size_t AllocationCalls();

// Starts watching the allocator and counting handles; from then on, freeing what is not allocated fails
// the test.
void WatchAllocator();
