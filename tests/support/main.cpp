// The entry point of every test program, and what it holds every test to.

#include "common/path.h"
#include "common/text.h"
#include "lvdesk/base/app.h"
#include "lvdesk/base/preferences.h"
#include "lvdesk/base/tool_mode.h"
#include "lvdesk/screen/selection_marks.h"
#include "tests/support/faults.h"
#include "tests/support/host.h"
#include "tests/support/message_boxes.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// LUMIVANE_TEST_SECONDS overrides it for long runs.
constexpr DWORD kDefaultTestSeconds = 180;

[[noreturn]] void Abandon(const std::string& reason)
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::printf("[  FAILED  ] %s.%s %s\n", test ? test->test_suite_name() : "", test ? test->name() : "",
                reason.c_str());
    std::fflush(stdout);
    TerminateProcess(GetCurrentProcess(), EXIT_FAILURE);
    std::abort();
}

// Sees faults before window procedures can swallow them. An illegal instruction is an undefined-behaviour
// trap; addr2line turns the printed addresses into source lines.
LONG WINAPI ReportFault(EXCEPTION_POINTERS* fault)
{
    const DWORD code = fault->ExceptionRecord->ExceptionCode;
    if (code != EXCEPTION_ILLEGAL_INSTRUCTION && code != EXCEPTION_ACCESS_VIOLATION &&
        code != EXCEPTION_INT_DIVIDE_BY_ZERO)
        return EXCEPTION_CONTINUE_SEARCH;
    MEMORY_BASIC_INFORMATION region;
    VirtualQuery(fault->ExceptionRecord->ExceptionAddress, &region, sizeof region);
    char module[MAX_PATH] = "";
    GetModuleFileNameA(static_cast<HMODULE>(region.AllocationBase), module, MAX_PATH);
    // The system's libraries probe pointers and handle the faults themselves.
    if (!std::string_view{module}.starts_with(ProgramFolder()))
        return EXCEPTION_CONTINUE_SEARCH;

    void* frames[24];
    std::string trace;
    for (void* frame : std::span{frames, CaptureStackBackTrace(0, std::size(frames), frames, nullptr)})
        trace += Format(" %p", frame);
    Abandon(Format("raised exception %08lX at %p in %s\ncalled from%s", code,
                   fault->ExceptionRecord->ExceptionAddress, module, trace.c_str()));
}

// Gives each test a folder of its own, the built-in preferences and a time limit, and checks the heap after
// it.
class Supervisor : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override
    {
        gApp.startupDirectory = folder_.emplace().Path();
        ResetUserDefaults();
        SetToolMode(TOOL_IDLE);

        const DWORD limit = 1000 * Setting("LUMIVANE_TEST_SECONDS", kDefaultTestSeconds);
        CreateTimerQueueTimer(
            &watchdog_, nullptr, [](void*, BOOLEAN) WINAPI { Abandon("hangs"); }, nullptr, limit, 0,
            WT_EXECUTEONLYONCE);
    }

    void OnTestEnd(const testing::TestInfo&) override
    {
        DeleteTimerQueueTimer(nullptr, watchdog_, INVALID_HANDLE_VALUE);
        folder_.reset();
        std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr));
        GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data());
        for (const HANDLE heap : heaps) {
            if (!HeapValidate(heap, 0, nullptr))
                Abandon("damaged the heap");
        }
    }

    std::optional<ScratchFolder> folder_;
    HANDLE watchdog_ = nullptr;
};

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new Supervisor);
    AddVectoredExceptionHandler(TRUE, ReportFault);
    WatchAllocator();
    // As the program does, so that what a test selects is marked on its scene's window or bitmap.
    ShowSelectionOnScreen();
    const ImportPatch messageBoxes{"MessageBoxA", MessageBoxes::Intercept};
    return RUN_ALL_TESTS();
}
