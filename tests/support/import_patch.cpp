#include "tests/support/import_patch.h"

#include <cstddef>
#include <cstring>

namespace {

// The import table entry through which the module calls the function; null when it does not.
void** FindImport(HMODULE module, const char* function)
{
    if (!module)
        return nullptr;
    auto* base = reinterpret_cast<BYTE*>(module);
    const auto* headers =
        reinterpret_cast<IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const DWORD imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;

    for (auto* library = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports); library->Name;
         ++library) {
        const auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + library->OriginalFirstThunk);
        for (size_t i = 0; names[i].u1.AddressOfData; ++i) {
            if (IMAGE_SNAP_BY_ORDINAL(names[i].u1.Ordinal))
                continue;
            const BYTE* name = base + names[i].u1.AddressOfData + offsetof(IMAGE_IMPORT_BY_NAME, Name);
            if (std::strcmp(reinterpret_cast<const char*>(name), function) == 0)
                return reinterpret_cast<void**>(base + library->FirstThunk) + i;
        }
    }
    return nullptr;
}

void* Exchange(void** address, void* value)
{
    DWORD protection;
    VirtualProtect(address, sizeof *address, PAGE_EXECUTE_READWRITE, &protection);
    void* previous = std::exchange(*address, value);
    VirtualProtect(address, sizeof *address, protection, &protection);
    return previous;
}

} // namespace

void ImportPatch::Patch(const char* function, void* replacement, const char* module)
{
    std::vector<const char*> modules{nullptr, "gdx32", "prof32", "ctlkit32"};
    if (module)
        modules = {module};
    for (const char* name : modules) {
        if (void** address = FindImport(GetModuleHandleA(name), function))
            slots_.push_back({address, Exchange(address, replacement)});
    }
}

ImportPatch::~ImportPatch()
{
    for (const Slot& slot : slots_)
        Exchange(slot.address, slot.previous);
}
