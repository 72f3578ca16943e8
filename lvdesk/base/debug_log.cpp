#include "lvdesk/base/debug_log.h"

#include "common/owner.h"
#include "common/path.h"

namespace {

constexpr size_t kMaxReportLength = 1023;

struct {
    bool on = false;
    std::string target;
    OwnedFile output;
} gLog;

OwnedFile OpenLogFile()
{
    return OwnedFile{CreateFileA(gLog.target.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr)};
}

// Starts the console process and answers the pipe into its standard input.
OwnedFile OpenConsole()
{
    HANDLE readEnd, writeEnd;
    if (!CreatePipe(&readEnd, &writeEnd, nullptr, 0))
        return {};
    const OwnedHandle input{readEnd};
    OwnedFile output{writeEnd};
    // Only the read end is inherited, so that the console sees the end of the log when the program ends.
    SetHandleInformation(input.Get(), HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    const HANDLE ownInput = GetStdHandle(STD_INPUT_HANDLE);
    SetStdHandle(STD_INPUT_HANDLE, input.Get());

    STARTUPINFOA startup{.cb = sizeof startup};
    PROCESS_INFORMATION started{};
    const std::string program = JoinPath(ProgramFolder(), "output.exe");
    if (!CreateProcessA(program.c_str(), nullptr, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &started))
        output.Reset();
    const OwnedHandle process{started.hProcess}, thread{started.hThread};
    SetStdHandle(STD_INPUT_HANDLE, ownInput);
    return output;
}

} // namespace

bool AuxDebugSetTarget(bool on, const char* target)
{
    const bool wasOn = std::exchange(gLog.on, on && target && *target);
    if (gLog.on)
        gLog.target = target;
    else
        gLog.output.Reset();
    return wasOn;
}

void AuxDebugOpen()
{
    if (!gLog.on)
        return;
    const bool console = EqualsIgnoringCase(gLog.target, "console");
    gLog.output.Reset();
    gLog.output = console ? OpenConsole() : OpenLogFile();

    SYSTEMTIME now;
    GetLocalTime(&now);
    AuxDebugPrint(console ? "AuxDebug Output Console loaded %s\n\n" : "AuxDebug Logfile opened %s \n",
                  FormatLogTime(now).c_str());
}

void AuxDebugOpenFromEnvironment()
{
    char target[MAX_PATH];
    const DWORD length = GetEnvironmentVariableA("LUMIVANE_LOG", target, MAX_PATH);
    AuxDebugSetTarget(length > 0 && length < MAX_PATH, target);
    AuxDebugOpen();
}

bool AuxDebugPrint(const char* format, ...)
{
    if (!gLog.output)
        return true;
    va_list arguments;
    va_start(arguments, format);
    const std::string report = FormatList(format, arguments).substr(0, kMaxReportLength);
    va_end(arguments);

    DWORD written;
    return WriteFile(gLog.output.Get(), report.data(), static_cast<DWORD>(report.size()), &written, nullptr);
}

std::string FormatLogTime(const SYSTEMTIME& time)
{
    const int hour = (time.wHour + 11) % 12 + 1;
    return Format("%2d/%2.2d/%4.4d at %2d:%2.2d:%2.2d.%2.2d%s", time.wMonth, time.wDay, time.wYear, hour,
                  time.wMinute, time.wSecond, time.wMilliseconds / 10, time.wHour < 12 ? "am" : "pm");
}
