#include "lvdesk/shell/startup.h"

#include "common/owner.h"
#include "common/path.h"
#include "gdx32/gdx32.h"
#include "lvdesk/base/app.h"
#include "lvdesk/base/commands.h"
#include "lvdesk/base/debug_log.h"
#include "lvdesk/base/preferences.h"
#include "lvdesk/dialogs/file/file_dialogs.h"
#include "lvdesk/scene/undo.h"
#include "lvdesk/screen/selection_marks.h"
#include "lvdesk/shell/default_settings.h"
#include "lvdesk/shell/fatal_error.h"
#include "lvdesk/shell/menus.h"
#include "lvdesk/shell/plugins.h"
#include "lvdesk/shell/string_ids.h"
#include "lvdesk/shell/twain/twain.h"
#include "lvdesk/shell/window_classes.h"

#include <commctrl.h>

namespace {

// A change of show state is what brings another process's window forward, so there are always two.
bool ShowRunningInstance()
{
    const HWND frame = FindWindowA(kFrameClass, nullptr);
    if (!frame)
        return false;
    const bool maximized = IsZoomed(frame);
    ShowWindow(frame, maximized ? SW_SHOWNORMAL : SW_SHOWMAXIMIZED);
    ShowWindow(frame, maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    SetForegroundWindow(frame);
    return true;
}

// The current directory is wherever the program was started or a file dialog has been since, so it must
// never serve a library: not to us, nor to a library that asks for another by name. Older systems lack the
// default directories, and Windows keeps the current directory in the altered search path that plug-ins load
// with, whatever they are; an empty DLL directory takes it out of that search too. Nor may it serve a program
// that is started by its bare name, as the help engine starts its viewer: the variable takes the current
// directory out of that search, for us and for the programs that we start.
void KeepCodeOutOfTheCurrentDirectory()
{
    using SetDirectories = BOOL(WINAPI*)(DWORD);
    if (const auto searchOnly =
            FindExport<SetDirectories>(GetModuleHandleA("kernel32"), "SetDefaultDllDirectories"))
        searchOnly(LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    SetDllDirectoryA("");
    SetEnvironmentVariableA("NoDefaultCurrentDirectoryInExePath", "1");
}

void InitStartupDefaults()
{
    AuxDebugOpenFromEnvironment();

    char directory[MAX_PATH] = "";
    ZelGetCurrentDirectory(MAX_PATH, directory);
    gApp.startupDirectory = JoinPath(directory, "");
    InitFileDialogs(gApp.startupDirectory);

    LoadDefaults();
    LoadUserDefaults();
    SetUndoLevels(gUserDefaults.undoLevels);
    ResetGESerials();
}

void FillImageMenu()
{
    const HMENU menu = MenuContaining(CMD_PLUGIN_FIRST);
    DeleteMenu(menu, 0, MF_BYPOSITION);
    UINT id = CMD_PLUGIN_FIRST;
    for (const std::string& label : FindImagePlugins())
        AppendMenuA(menu, MF_STRING, id++, label.c_str());
}

bool CreateMainWindows(int showCommand)
{
    const HWND frame =
        CreateWindowExA(0, kFrameClass, LoadText(IDS_PROGRAM_TITLE).c_str(),
                        WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                        GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, gApp.instance, nullptr);
    if (!frame)
        return false;
    FillImageMenu();
    ShowWindow(frame, showCommand);
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    UpdateWindow(frame);
    return true;
}

void RunMessageLoop(HACCEL accelerators)
{
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (!TwainProcessMessage(message) && !TranslateMDISysAccel(gApp.client, &message) &&
            !TranslateAcceleratorA(gApp.frame, accelerators, &message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        // However many changes one message made, the buttons follow them once.
        UpdateNotedBarButtons();
    }
}

} // namespace

bool StartProgram(int showCommand)
{
    if (!RegisterClasses())
        return false;
    InstallFatalErrorHandler();
    InitCommonControls();
    ZelInitHandles();
    InitStartupDefaults();
    ShowSelectionOnScreen();
    return CreateMainWindows(showCommand);
}

void RunProgram(int showCommand)
{
    KeepCodeOutOfTheCurrentDirectory();
    const HACCEL accelerators = LoadAcceleratorsA(gApp.instance, "MAIN");
    if (ShowRunningInstance() || !accelerators || !StartProgram(showCommand))
        return;
    RunMessageLoop(accelerators);
    SaveUserDefaultsOrTell(nullptr);
    TwainClose();
}
