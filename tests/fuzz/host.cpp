// Linux stand-ins for the calls that decoders make: reading a file, the heap, and reporting.
#include "gdx32/gdx32.h"
#include "lvdesk/base/debug_log.h"
#include "lvdesk/base/messages.h"
#include "lvdesk/scene/atoms.h"
#include "lvdesk/scene/texture_cache.h"
#include "tests/fuzz/fuzz.h"

#include <cstdlib>

namespace {

// A view of the current input, not a copy: the bytes must outlive the reads made from them.
ByteSpan fileContents;

} // namespace

void SetFileContents(ByteSpan contents)
{
    fileContents = contents;
}

DWORD WINAPI GetFileAttributesA(const char*)
{
    // Neither the failure value nor the mark of a folder, so any name passes for an existing file.
    return FILE_ATTRIBUTE_NORMAL;
}

HANDLE WINAPI CreateFileA(const char*, DWORD, DWORD, SECURITY_ATTRIBUTES*, DWORD, DWORD, HANDLE)
{
    // The handle merely has to differ from INVALID_HANDLE_VALUE; the other calls ignore it and use
    // `fileContents`.
    return &fileContents;
}

BOOL WINAPI GetFileSizeEx(HANDLE, LARGE_INTEGER* size)
{
    size->QuadPart = std::ssize(fileContents);
    return TRUE;
}

BOOL WINAPI ReadFile(HANDLE, void* data, DWORD count, DWORD* read, OVERLAPPED* at)
{
    // The position comes from `at`, which must not be null. Widening comes before the shift, as
    // shifting 32 bits by 32 is undefined. Of 10 bytes, a read of 4 at offset 8 gives 2, and one
    // at offset 10 fails.
    const uint64_t offset = uint64_t{at->OffsetHigh} << 32 | at->Offset;
    if (offset >= fileContents.size())
        return FALSE;
    *read = static_cast<DWORD>(std::min<uint64_t>(count, fileContents.size() - offset));
    std::memcpy(data, &fileContents[offset], *read);
    return TRUE;
}

BOOL WINAPI CloseHandle(HANDLE)
{
    return TRUE;
}

void* WINAPI ZelMemAlloc(size_t size)
{
    return std::calloc(1, size);
}

void* WINAPI ZelMemReAlloc(void* block, size_t size)
{
    return std::realloc(block, size);
}

void WINAPI ZelMemFree(void* block)
{
    std::free(block);
}

// Decoded records hold neither atoms nor textures, so meeting one means that stored bytes were taken for it.
void ReleaseAtom(ATOM& field)
{
    Check(field == 0, "no atom comes from the input");
}

ATOM CopyAtom(ATOM atom)
{
    Check(atom == 0, "no atom comes from the input");
    return 0;
}

TextureCacheEntry* ReleaseTextureCache(TextureCacheEntry* entry)
{
    Check(!entry, "no texture comes from the input");
    return nullptr;
}

bool AuxDebugPrint(const char*, ...)
{
    return true;
}

bool ShowDebugMessage(const char*, ...)
{
    return true;
}
