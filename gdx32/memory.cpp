// The heap behind every record, and what happens when it runs dry.
#include "gdx32/gdx32.h"

namespace {

template <class Request>
void* WithOneRetry(Request request)
{
    const HANDLE heap = GetProcessHeap();
    if (void* const block = request(heap))
        return block;
    if (HeapCompact(heap, 0) != 0)
        return request(heap);
    MessageBoxA(nullptr,
                "System Resources are running very low!\n"
                "Save your work immediately, exit the application, and restart.",
                "Low Memory", MB_OK | MB_ICONERROR | MB_SYSTEMMODAL);
    return nullptr;
}

} // namespace

void* WINAPI ZelMemAlloc(size_t size)
{
    return WithOneRetry([=](HANDLE heap) { return HeapAlloc(heap, HEAP_ZERO_MEMORY, size); });
}

void* WINAPI ZelMemReAlloc(void* block, size_t size)
{
    if (size == 0) {
        ZelMemFree(block);
        return nullptr;
    }
    return WithOneRetry(
        [=](HANDLE heap) { return block ? HeapReAlloc(heap, 0, block, size) : HeapAlloc(heap, 0, size); });
}

void WINAPI ZelMemFree(void* block)
{
    if (block)
        HeapFree(GetProcessHeap(), 0, block);
}
