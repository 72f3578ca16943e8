// What another program sees of the four libraries: the names that their .def files list and no others,
// without the @N that a 32-bit compiler gives the names of the standard calling convention; and on 32-bit
// Windows that convention itself, in which the called function takes its arguments off the stack.

#include "common/owner.h"
#include "common/path.h"
#include "ctlkit32/ctlkit32.h"
#include "tests/support/host.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <sstream>
#include <vector>

namespace {

constexpr const char* kLibraries[] = {"gdx32", "prof32", "kpair32", "ctlkit32"};
// The checked builds, which alone run the tests, export this too: the count of the blocks that gdx32 holds.
constexpr char kOnlyForTheTests[] = "CountLiveBlocks";

OwnedLibrary LoadFromProgramFolder(const std::string& library)
{
    return OwnedLibrary{LoadLibraryA((ProgramFolder() + library + ".dll").c_str())};
}

// The first word of each line after EXPORTS.
std::set<std::string> NamesInDefinition(const std::string& library)
{
    std::istringstream lines{FileText(SourceFile(library + "/" + library + ".def"))};
    std::set<std::string> names;
    bool listing = false;
    for (std::string line; std::getline(lines, line);) {
        std::string name;
        if (!(std::istringstream{line} >> name))
            continue;
        if (listing)
            names.insert(name);
        listing = listing || name == "EXPORTS";
    }
    return names;
}

// The names in the module's export directory.
std::set<std::string> ExportedNames(HMODULE module)
{
    const auto* const base = reinterpret_cast<const BYTE*>(module);
    const auto* const headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(
        base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& place = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    const auto* const directory =
        reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + place.VirtualAddress);
    const auto* const names = reinterpret_cast<const DWORD*>(base + directory->AddressOfNames);
    std::set<std::string> exported;
    for (DWORD i = 0; i < directory->NumberOfNames; ++i)
        exported.insert(reinterpret_cast<const char*>(base + names[i]));
    return exported;
}

TEST(LibraryExports, AreTheNamesOfTheirDefinitionFilesAsTheyStand)
{
    for (const char* library : kLibraries) {
        const OwnedLibrary module = LoadFromProgramFolder(library);
        ASSERT_TRUE(module) << library;
        const std::set<std::string> listed = NamesInDefinition(library);
        EXPECT_GT(listed.size(), 0U) << library;
        std::set<std::string> exported = ExportedNames(module.Get());
        exported.erase(kOnlyForTheTests);
        EXPECT_EQ(exported, listed) << library;
        for (const std::string& name : listed)
            EXPECT_TRUE(GetProcAddress(module.Get(), name.c_str())) << library << " " << name;
    }
}

#if defined(__i386__)

// Calls `function` as a 32-bit caller of the standard convention does: pushes the arguments from the last to
// the first, calls, and leaves the stack to the function. `bytesLeft` gets what it left of them: 0 when it
// takes that convention, 4 an argument when it expects its caller to clean up. The stack is aligned to 16
// bytes at the call, as the compiler's own callers and Wine keep it: the checked build's alignment check
// counts on that.
uint32_t CallStandard(void* function, const std::vector<uint32_t>& arguments, uint32_t& bytesLeft)
{
    uint32_t count = static_cast<uint32_t>(arguments.size());
    uint32_t gap = (16 - 4 * count % 16) % 16; // below the arguments
    const uint32_t* values = arguments.data();
    uint32_t answer;
    asm volatile("movl %%esp, %%esi\n\t" // the stack as it was
                 "andl $-16, %%esp\n\t"
                 "subl %%edx, %%esp\n\t"
                 "movl %%esp, %%eax\n\t" // where the function must leave it
                 "jecxz 2f\n"
                 "1:\n\t"
                 "pushl -4(%%edi,%%ecx,4)\n\t"
                 "loop 1b\n"
                 "2:\n\t"
                 "movl %%eax, %%edi\n\t"
                 "call *%%ebx\n\t"
                 "movl %%edi, %%ecx\n\t"
                 "subl %%esp, %%ecx\n\t"
                 "movl %%esi, %%esp"
                 : "=a"(answer), "+c"(count), "+D"(values), "+b"(function), "+d"(gap)
                 :
                 : "esi", "memory", "cc");
    bytesLeft = count;
    return answer;
}

int __cdecl CallerCleansUp(int a, int b)
{
    return a - b;
}

int WINAPI CalleeCleansUp(int a, int b)
{
    return a - b;
}

TEST(LibraryExports, TheStackCheckTellsTheTwoConventionsApart)
{
    uint32_t bytesLeft = 0;
    EXPECT_EQ(CallStandard(reinterpret_cast<void*>(CallerCleansUp), {7, 2}, bytesLeft), 5U);
    EXPECT_EQ(bytesLeft, 8U);
    EXPECT_EQ(CallStandard(reinterpret_cast<void*>(CalleeCleansUp), {7, 2}, bytesLeft), 5U);
    EXPECT_EQ(bytesLeft, 0U);
}

uint32_t Address(const void* pointer)
{
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pointer));
}

// Answers that depend on every argument arriving in its place, from calls of one to seventeen arguments.
TEST(LibraryExports, TakeTheirArgumentsOffTheStackAsA32BitCallerExpects)
{
    char text[kTimeTextSize] = "";
    char buffer[16] = "";
    char* part = nullptr;
    const struct {
        const char* library;
        const char* name;
        std::vector<uint32_t> arguments;
        uint32_t answer;
    } calls[] = {
        {"gdx32", "ZelWindowFromDC", {0}, 0},
        {"gdx32", "ZelRemoveHandle", {0, 0}, 500},
        {"gdx32", "ZelArc", std::vector<uint32_t>(9, 0), 0},
        {"gdx32", "ZelFillPolyBezier", std::vector<uint32_t>(17, 0), TRUE},
        {"prof32", "SetPublic", {FALSE}, FALSE},
        {"prof32", "GetProInt", {Address("Lumivane Test"), Address("missing")}, 65535},
        {"prof32", "ReadBinary", {Address("missing.bin"), 0, 0}, 0},
        {"kpair32", "ZelGetKerningPairs", {0, 0, 0}, 0},
        {"ctlkit32", "SecondsToTime", {75, Address(text)}, Address(text)},
        {"ctlkit32", "CheckFileName", {0}, FILECHECK_BAD_DIRECTORY},
        {"ctlkit32",
         "GetPrintDevNames",
         {Address(buffer), 0, Address(&part), Address(&part), Address(&part)},
         0},
        {"ctlkit32", "QzBitmapToScreen", std::vector<uint32_t>(14, 0), FALSE},
        {"ctlkit32", "LineWndProc", {0, WM_NULL, 0, 0}, 0},
    };
    for (const auto& [library, name, arguments, answer] : calls) {
        const OwnedLibrary module = LoadFromProgramFolder(library);
        void* const function = reinterpret_cast<void*>(GetProcAddress(module.Get(), name));
        ASSERT_TRUE(function) << name;
        uint32_t bytesLeft = 0;
        EXPECT_EQ(CallStandard(function, arguments, bytesLeft), answer) << name;
        EXPECT_EQ(bytesLeft, 0U) << name << " left its arguments on the stack";
    }
    EXPECT_STREQ(text, "1:15");
}

#endif

} // namespace
