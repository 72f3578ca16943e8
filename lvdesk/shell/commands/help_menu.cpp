#include "common/file.h"
#include "common/path.h"
#include "lvdesk/base/messages.h"
#include "lvdesk/dialogs/file/disk_info.h"
#include "lvdesk/dialogs/settings/system_info.h"
#include "lvdesk/shell/commands/command.h"
#include "lvdesk/shell/string_ids.h"

namespace {

void ReportHelpFailure()
{
    ShowMessageBox(GetFocus(), MSG_HELP_FAILED, LoadText(IDS_PROGRAM_TITLE));
}

// The help engine reports success as soon as it has started, whether or not the file is there. A help file
// can run programs, so it is the one installed with the program, never one in the folder it was started in.
void ShowProgramHelp(UINT request, const char* key = nullptr)
{
    const std::string file = JoinPath(ProgramFolder(), "main.hlp");
    if (!FileExists(file) || !WinHelpA(gApp.frame, file.c_str(), request, reinterpret_cast<ULONG_PTR>(key)))
        ReportHelpFailure();
}

void Contents(const Command&)
{
    ShowProgramHelp(HELP_CONTENTS);
}

void Search(const Command&)
{
    ShowProgramHelp(HELP_PARTIALKEY, "");
}

void HelpOnHelp(const Command&)
{
    if (!WinHelpA(gApp.frame, nullptr, HELP_HELPONHELP, 0))
        ReportHelpFailure();
}

void Disk(const Command&)
{
    ShowDiskInfo(gApp.frame);
}

constexpr CommandRow kRows[] = {
    {CMD_HELP_CONTENTS, Contents},  {CMD_HELP_SEARCH, Search},
    {CMD_HELP_ON_HELP, HelpOnHelp}, {CMD_SYSTEM_MEMORY, Call<ShowMemoryInfo>},
    {CMD_SYSTEM_DISK, Disk},        {CMD_SYSTEM_OBJECTS, OnDocument<ShowObjectCounts>},
};

} // namespace

const CommandTable kHelpCommands{kRows};
