/*
 * Carries out the commands for creating, opening, importing, saving, acquiring and printing
 * documents, and for leaving the program. The handlers are thin: they ask for a file name or show
 * a dialog and pass the answer on to the code that does the work. A file chosen in one of the Open
 * dialogs joins the recent list only once it has been opened.
 */
#include "lvdesk/dialogs/file/file_dialogs.h"
#include "lvdesk/dialogs/print/print_queue.h"
#include "lvdesk/dialogs/print/print_setup.h"
#include "lvdesk/dialogs/print/print_status.h"
#include "lvdesk/dialogs/print/print_to_device.h"
#include "lvdesk/dialogs/print/print_to_file.h"
#include "lvdesk/pictures/file_type.h"
#include "lvdesk/shell/commands/command.h"
#include "lvdesk/shell/opening.h"
#include "lvdesk/shell/recent_files.h"
#include "lvdesk/shell/saving.h"
#include "lvdesk/shell/scene_window.h"
#include "lvdesk/shell/string_ids.h"
#include "lvdesk/shell/twain/twain.h"

namespace {

constexpr Placement kNewSceneSize{.width = 577, .height = 471};

void NewScene(const Command&)
{
    CreateSceneWindow(LoadText(IDS_UNTITLED), kNewSceneSize);
}

void OpenImage(const Command&)
{
    // The order of the two tests matters: a cancelled dialog gives no path to open, and a file
    // that fails to open is not listed.
    if (const auto path = OpenImageFileDialog(gApp.frame, "Select Image File"); path && OpenImageFile(*path))
        AddRecentFile(*path);
}

void OpenScene(const Command&)
{
    if (const auto path = GetOpenSceneName(gApp.frame, "Open Scene File"); path && OpenSceneFile(*path))
        AddRecentFile(*path);
}

// An object is loaded into the active document rather than a window of its own, so this handler
// needs command.dc.
void OpenObject(const Command& command)
{
    const auto path = GetOpenSceneName(gApp.frame, "Open Object File");
    if (path && OpenObjectFile(command.dc, *path))
        AddRecentFile(*path);
}

void OpenRecent(const Command& command)
{
    // A copy, so that the path does not depend on the recent list while the file is being opened.
    const std::string path = GetRecentFile(command.id);
    // Whatever is neither a scene nor an object file is tried as an image.
    switch (GetFileTypeCode(path)) {
    case FT_WSC: OpenSceneFile(path); break;
    case FT_WOB: OpenObjectFile(command.dc, path); break;
    default: OpenImageFile(path);
    }
}

// Takes the same route as Close in the window's system menu, so both are handled alike.
void Close(const Command& command)
{
    SendMessageA(command.window, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void Import(const Command&)
{
    if (const auto path = GetImportFileName(gApp.frame))
        ImportSceneFile(*path);
}

// No format can be exported, which is why the menu never offers this.
void Export(const Command&)
{
    GetExportFileName(gApp.frame);
}

void SetUpPrinter(const Command&)
{
    PrintSetupDialog(gApp.frame, ProgramPrinterSettings());
}

void ShowQueue(const Command&)
{
    ShowPrintQueue(gApp.frame);
}

void ShowQueueStatus(const Command&)
{
    ShowPrintStatus(gApp.frame);
}

void Exit(const Command&)
{
    SendMessageA(gApp.frame, WM_SYSCOMMAND, SC_CLOSE, 0);
}

// The recent files share one handler, which tells them apart by command.id.
constexpr CommandRow kRows[] = {
    {CMD_NEW, NewScene},
    {CMD_OPEN_IMAGE, OpenImage},
    {CMD_OPEN_SCENE, OpenScene},
    {CMD_OPEN_OBJECT, OpenObject},
    {CMD_CLOSE, Close},
    {CMD_SAVE, OnDocument<SaveDocument>},
    {CMD_SAVE_AS, OnDocument<SaveDocumentAs>},
    {CMD_IMPORT, Import},
    {CMD_EXPORT, Export},
    {CMD_SELECT_SOURCE, Call<TwainSelectSource>},
    {CMD_ACQUIRE, Call<TwainAcquire>},
    {CMD_PRINT_TO_DEVICE, OnDocument<PrintDialog>},
    {CMD_PRINT_QUEUE, ShowQueue},
    {CMD_PRINT_SETUP, SetUpPrinter},
    {CMD_PRINT_TO_FILE, OnDocument<PrintToFile>},
    {CMD_PRINT_STATUS, ShowQueueStatus},
    {CMD_EXIT, Exit},
    {CMD_RECENT_FIRST, CMD_RECENT_LAST, OpenRecent},
};

} // namespace

const CommandTable kFileCommands{kRows};
