// The heap behind every record, and what happens when it runs dry.
#include "gdx32/gdx32.h"
#include "gdx32/state.h"

namespace {

// Serves blocks from the process heap and keeps a count of those still live. Allocation and
// resizing share one retry path, and the count changes only when a block is born or freed.
int gLiveBlocks = 0;

template <class Request>
void* WithOneRetry(Request request)
{
    const HANDLE heap = GetProcessHeap();
    if (void* const block = request(heap))
        return block;
    // HeapCompact answers the largest free block, so zero means a retry is pointless. A retry that
    // fails returns null without the box.
    if (HeapCompact(heap, 0) != 0)
        return request(heap);
    MessageBoxA(nullptr,
                "System Resources are running very low!\n"
                "Save your work immediately, exit the application, and restart.",
                "Low Memory", kUrgentLibraryBox | MB_ICONERROR);
    return nullptr;
}

void* Counted(void* newBlock)
{
    gLiveBlocks += newBlock != nullptr;
    return newBlock;
}

} // namespace

#ifdef LUMIVANE_CHECKED
// For the tests that look for leaks in the running program.
extern "C" __declspec(dllexport) int CountLiveBlocks()
{
    return gLiveBlocks;
}
#endif

void* WINAPI ZelMemAlloc(size_t size)
{
    return Counted(WithOneRetry([=](HANDLE heap) { return HeapAlloc(heap, HEAP_ZERO_MEMORY, size); }));
}

void* WINAPI ZelMemReAlloc(void* block, size_t size)
{
    if (size == 0) {
        ZelMemFree(block);
        return nullptr;
    }
    // Going through ZelMemAlloc gets the new block counted; resizing an existing one leaves the
    // count alone.
    if (!block)
        return ZelMemAlloc(size);
    return WithOneRetry([=](HANDLE heap) { return HeapReAlloc(heap, 0, block, size); });
}

void WINAPI ZelMemFree(void* block)
{
    if (block && HeapFree(GetProcessHeap(), 0, block))
        --gLiveBlocks;
}
