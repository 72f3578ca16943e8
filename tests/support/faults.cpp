/*
 * Stands between gdx32 and the heap, and between the program and its file writes, to make a chosen
 * call fail and to find leaks. WatchAllocator installs the lasting heap patches, which record each
 * live block in gAllocator. FailingAllocation only arms a countdown in that state, so it has no
 * effect before WatchAllocator has run. FailingWrite brings its own patches and counter, and
 * LeakCheck compares the counts at both ends of its scope.
 */
#include "tests/support/faults.h"

#include "tests/support/handle_count.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace {

struct Allocator {
    std::unordered_set<void*> live;
    size_t calls = 0;
    int untilFailure = 0; // 0 when no failure is due.
    bool struck = false;
    // Set between a failed allocation and the allocator's second attempt.
    bool retryDue = false;
};

// Never destroyed: caches of the code under test free their blocks while the process ends.
Allocator& gAllocator = *new Allocator;

int gWritesUntilFailure = 0;

bool AllocationFails()
{
    ++gAllocator.calls;
    // The retry belongs to the failure before it, so it fails without moving the countdown.
    if (std::exchange(gAllocator.retryDue, false))
        return true;
    // With 3, two calls pass and the third fails. The countdown then rests at 0, so later
    // allocations succeed.
    if (gAllocator.untilFailure == 0 || --gAllocator.untilFailure > 0)
        return false;
    return gAllocator.struck = true;
}

void* WINAPI WatchedAlloc(HANDLE heap, DWORD flags, SIZE_T size)
{
    void* block = AllocationFails() ? nullptr : HeapAlloc(heap, flags, size);
    if (block)
        gAllocator.live.insert(block);
    return block;
}

void* WINAPI WatchedReAlloc(HANDLE heap, DWORD flags, void* old, SIZE_T size)
{
    void* block = AllocationFails() ? nullptr : HeapReAlloc(heap, flags, old, size);
    // A failed reallocation leaves the old block alive, so the record changes only on success.
    // Erasing comes first because the block may keep its address.
    if (block) {
        gAllocator.live.erase(old);
        gAllocator.live.insert(block);
    }
    return block;
}

BOOL WINAPI WatchedFree(HANDLE heap, DWORD flags, void* block)
{
    if (block && !gAllocator.live.erase(block)) {
        ADD_FAILURE() << "Freed a block that is not allocated";
        return FALSE;
    }
    const BOOL freed = HeapFree(heap, flags, block);
    EXPECT_TRUE(freed) << "The heap refused to free a block: it was written out of bounds";
    return freed;
}

// Claims success, so that the allocator retries instead of showing its box; the retry fails too.
SIZE_T WINAPI CompactInVain(HANDLE, DWORD)
{
    gAllocator.retryDue = true;
    return 1;
}

bool WriteFails()
{
    // The counter goes on falling below 1, which makes each later step fail as well.
    if (--gWritesUntilFailure > 0)
        return false;
    SetLastError(ERROR_DISK_FULL);
    return true;
}

BOOL WINAPI WriteOrFail(HANDLE file, const void* data, DWORD size, DWORD* written, OVERLAPPED* at)
{
    return !WriteFails() && ORIGINAL("kernel32", WriteFile)(file, data, size, written, at);
}

BOOL WINAPI FlushOrFail(HANDLE file)
{
    return !WriteFails() && ORIGINAL("kernel32", FlushFileBuffers)(file);
}

BOOL WINAPI MoveOrFail(const char* from, const char* to, DWORD flags)
{
    return !WriteFails() && ORIGINAL("kernel32", MoveFileExA)(from, to, flags);
}

} // namespace

FailingAllocation::FailingAllocation(int n) : compact_{"HeapCompact", CompactInVain, "gdx32"}
{
    gAllocator.untilFailure = n;
    gAllocator.struck = false;
}

FailingAllocation::~FailingAllocation()
{
    // Otherwise a failure or retry still due would hit an allocation after this scope.
    gAllocator.untilFailure = 0;
    gAllocator.retryDue = false;
}

bool FailingAllocation::Struck() const
{
    return gAllocator.struck;
}

FailingWrite::FailingWrite(int n)
    : write_{"WriteFile", WriteOrFail}, flush_{"FlushFileBuffers", FlushOrFail}, move_{"MoveFileExA",
                                                                                       MoveOrFail}
{
    gWritesUntilFailure = n;
}

bool FailingWrite::Struck() const
{
    return gWritesUntilFailure <= 0;
}

LeakCheck::LeakCheck() : blocks_{LiveBlockCount()}, handles_{OpenHandleCount()}, windows_{ThreadWindowCount()}
{
}

LeakCheck::~LeakCheck()
{
    // Ending with fewer than at the start is no leak.
    EXPECT_LE(LiveBlockCount(), blocks_) << "Memory blocks leaked";
    EXPECT_LE(OpenHandleCount(), handles_) << "Handles leaked";
    EXPECT_LE(ThreadWindowCount(), windows_) << "Windows leaked";
}

size_t LiveBlockCount()
{
    return gAllocator.live.size();
}

size_t AllocationCalls()
{
    return gAllocator.calls;
}

void WatchAllocator()
{
    // Must run before gdx32 allocates: a block from earlier is not in the record, and freeing it
    // would fail the test.
    CountHandles();
    // For the life of the process, like the record of the blocks.
    new ImportPatch{"HeapAlloc", WatchedAlloc, "gdx32"};
    new ImportPatch{"HeapReAlloc", WatchedReAlloc, "gdx32"};
    new ImportPatch{"HeapFree", WatchedFree, "gdx32"};
}
