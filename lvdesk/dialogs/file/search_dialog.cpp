/*
 * Runs a modeless dialog that lists the files matching a pattern, grouped by directory, and passes
 * the chosen path back to its owner. The owner's SearchRequest supplies the pattern and directory
 * and receives the result; messages to the owner say when to look at it. Commands change gChoices
 * or run the search, and ShowState then brings the controls into line with both. gSearch holds
 * what belongs to the open window, from WM_INITDIALOG until WM_NCDESTROY clears it.
 */
#include "lvdesk/dialogs/file/search_dialog.h"

#include "common/guards.h"
#include "common/owner.h"
#include "common/path.h"
#include "common/text.h"
#include "ctlkit32/ctlkit32.h"
#include "lvdesk/base/app.h"
#include "lvdesk/base/status.h"
#include "lvdesk/dialogs/file/file_search.h"
#include "lvdesk/dialogs/file/search_dialog_ids.h"
#include "lvdesk/dialogs/kit/form.h"

#include <windowsx.h>

namespace {

// In dialog units.
constexpr int kDateColumn = 78;
constexpr int kSizeColumn = 68;

// Outlives the window, so the next Search dialog opens with the choices of the last one.
struct {
    SearchOrder order = SearchOrder::Name;
    bool entireDrive = false;
    bool showDetail = false;
} gChoices;

// `linePaths` runs parallel to the lines of the list box: the index of a line is also the index of
// its path.
struct OpenSearch {
    HWND dialog;
    SearchRequest* request;
    std::vector<std::string> linePaths; // empty for a line that names a directory
    OwnedHook keyboard;
    bool filtering;
} gSearch;

// The owner's message loop gives Tab, Enter and Escape to no dialog but its own.
LRESULT CALLBACK PassKeysToSearch(int code, WPARAM wParam, LPARAM lParam)
{
    MSG& message = *reinterpret_cast<MSG*>(lParam);
    // MSGF_DIALOGBOX marks a message that a modal dialog's loop has fetched. Answering TRUE keeps
    // that loop from handling it a second time.
    if (code == MSGF_DIALOGBOX && !gSearch.filtering && IsChild(gSearch.dialog, message.hwnd)) {
        const Restore guard{gSearch.filtering, true}; // IsDialogMessage calls this hook again
        if (IsDialogMessageA(gSearch.dialog, &message))
            return TRUE;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

HWND Item(int id)
{
    return GetDlgItem(gSearch.dialog, id);
}

std::string ChosenPath()
{
    // Without a selection the list box answers -1. That and a directory line both give an empty
    // path, which the callers take as nothing to open.
    const int line = ListBox_GetCurSel(Item(IDC_FOUND_FILES));
    return line >= 0 && line < std::ssize(gSearch.linePaths) ? gSearch.linePaths[line] : "";
}

void ShowState()
{
    const HWND dialog = gSearch.dialog;
    SetDlgItemTextA(dialog, IDC_SEARCH_PATTERN, gSearch.request->pattern.c_str());
    SetDlgItemTextA(dialog, IDC_SEARCH_DRIVE, RootOf(gSearch.request->directory).c_str());
    ShowDirectory(dialog, IDC_SEARCH_DIRECTORY, JoinPath(gSearch.request->directory, ""));
    // The ids of the three buttons must follow one another in the order of SearchOrder: Date is 1
    // and so checks IDC_BY_SIZE + 1. OnCommand relies on the same order to turn an id back into a
    // choice.
    CheckRadioButton(dialog, IDC_BY_SIZE, IDC_BY_NAME, IDC_BY_SIZE + static_cast<int>(gChoices.order));
    CheckRadioButton(dialog, IDC_IN_DIRECTORY, IDC_IN_DRIVE, IDC_IN_DIRECTORY + gChoices.entireDrive);
    CheckDlgButton(dialog, IDC_SHOW_DETAIL, gChoices.showDetail);
    EnableWindow(Item(IDC_SEARCH_DIRECTORY), !gChoices.entireDrive);
    EnableWindow(Item(IDC_SHOW_DETAIL), gChoices.order != SearchOrder::Name);
    EnableWindow(Item(IDOK), !ChosenPath().empty());
}

void ShowCounts(int directories, int files)
{
    TestSetDlgItemText(gSearch.dialog, IDC_DIRECTORY_COUNT, FormatThousands(directories).c_str());
    TestSetDlgItemText(gSearch.dialog, IDC_FILE_COUNT, FormatThousands(files).c_str());
}

std::string DateText(const FILETIME& time)
{
    // File times are kept in UTC, so they are moved to local time first; 7 March 1998 then shows
    // as "03.07.98".
    FILETIME local{};
    SYSTEMTIME date{};
    FileTimeToLocalFileTime(&time, &local);
    FileTimeToSystemTime(&local, &date);
    return Format("%02d.%02d.%d", date.wMonth, date.wDay, date.wYear % 100);
}

std::string LineFor(const FoundFile& file)
{
    const std::string line = "  " + ToLower(file.name);
    if (!gChoices.showDetail || gChoices.order == SearchOrder::Name)
        return line;
    return line + '\t' +
           (gChoices.order == SearchOrder::Size ? FormatThousands(file.size) : DateText(file.written));
}

void AddLine(const std::string& text, std::string path)
{
    // A list box that cannot take the line answers with a negative number. The path is then
    // dropped too, or all later lines would point to the wrong files.
    if (ListBox_AddString(Item(IDC_FOUND_FILES), text.c_str()) >= 0)
        gSearch.linePaths.push_back(std::move(path));
}

// A search runs to its end without taking messages, and these would only queue up until then. Stop is
// never enabled.
void HoldControls(bool held)
{
    for (const int id : {IDC_BEGIN_SEARCH, IDOK, IDCANCEL, IDC_BY_SIZE, IDC_BY_DATE, IDC_BY_NAME,
                         IDC_IN_DIRECTORY, IDC_IN_DRIVE, IDC_SHOW_DETAIL})
        EnableWindow(Item(id), !held);
}

void RunSearch()
{
    const HWND dialog = gSearch.dialog;
    ShowCounts(0, 0);
    HoldControls(true);
    const int column = gChoices.order == SearchOrder::Date ? kDateColumn : kSizeColumn;
    ListBox_ResetContent(Item(IDC_FOUND_FILES));
    // The column is where the text behind the tab in LineFor begins.
    ListBox_SetTabStops(Item(IDC_FOUND_FILES), 1, &column);
    gSearch.linePaths.clear();
    SetDlgItemTextA(dialog, IDC_SEARCHING_LABEL, "Searching:");

    int directoryCount = 0;
    int fileCount = 0;
    Pacer pacer;
    const auto list = [&](const std::string& directory, const std::vector<FoundFile>& files) {
        ShowDirectory(dialog, IDC_SEARCHING, JoinPath(ToLower(directory), ""));
        // A directory without a match is counted but gets no line in the list.
        ++directoryCount;
        fileCount += static_cast<int>(files.size());
        ShowCounts(directoryCount, fileCount);
        if (!files.empty())
            AddLine(ToLower(directory), "");
        for (const FoundFile& file : files)
            AddLine(LineFor(file), JoinPath(directory, file.name));
        // The labels paint as they change, but the list and the held controls wait for a paint.
        if (pacer.Due())
            RedrawWindow(dialog, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    };
    const SearchRequest& request = *gSearch.request;
    SearchDirectory(gChoices.entireDrive ? RootOf(request.directory) : request.directory, request.pattern,
                    gChoices.order, list);

    // This enables the whole set, even IDOK with nothing selected; the ShowState at the end of
    // OnCommand then disables what does not apply.
    HoldControls(false);
    SetDlgItemTextA(dialog, IDC_SEARCHING_LABEL, "");
    SetDlgItemTextA(dialog, IDC_SEARCHING, "");
}

void Close(const std::string& foundPath)
{
    // The owner and the request must be used before DestroyWindow, during which WM_NCDESTROY
    // empties gSearch. For the same reason `foundPath` must not refer to an element of
    // `linePaths`; OnCommand passes a copy.
    const HWND owner = GetWindow(gSearch.dialog, GW_OWNER);
    gSearch.request->foundPath = foundPath;
    DestroyWindow(gSearch.dialog);
    SendMessageA(owner, SEARCH_CLOSED, 0, 0);
    if (!foundPath.empty())
        SendMessageA(owner, SEARCH_UPDATED, 0, 0);
}

void OnCommand(int id, UINT notification)
{
    const bool confirms = id == IDOK || (id == IDC_FOUND_FILES && notification == LBN_DBLCLK);
    if (id == IDCANCEL || (confirms && !ChosenPath().empty())) {
        Close(confirms ? ChosenPath() : "");
        // The window is gone and gSearch is empty, so ShowState must not run.
        return;
    }
    switch (id) {
    case IDC_BY_SIZE:
    case IDC_BY_DATE:
    case IDC_BY_NAME: gChoices.order = static_cast<SearchOrder>(id - IDC_BY_SIZE); break;
    case IDC_IN_DIRECTORY:
    case IDC_IN_DRIVE: gChoices.entireDrive = id == IDC_IN_DRIVE; break;
    case IDC_SHOW_DETAIL: gChoices.showDetail = !gChoices.showDetail; break;
    case IDC_BEGIN_SEARCH: RunSearch(); break;
    default: break;
    }
    ShowState();
}

} // namespace

extern "C" INT_PTR CALLBACK SearchFile(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        gSearch.dialog = dialog;
        gSearch.request = reinterpret_cast<SearchRequest*>(lParam);
        gSearch.keyboard.Reset(
            SetWindowsHookExA(WH_MSGFILTER, PassKeysToSearch, nullptr, GetCurrentThreadId()));
        CenterWindow(dialog, GetWindow(dialog, GW_OWNER), 0);
        ShowCounts(0, 0);
        ShowState();
        SetFocus(Item(IDC_BEGIN_SEARCH));
        // FALSE keeps the system from moving the focus away from the button that has just been
        // given it.
        return FALSE;
    case WM_COMMAND: OnCommand(LOWORD(wParam), HIWORD(wParam)); return TRUE;
    case SEARCH_UPDATED: ShowState(); return TRUE;
    // Replacing the state also lets go of the keyboard hook, which must not outlast the window it
    // serves.
    case WM_NCDESTROY: gSearch = {}; return FALSE;
    default: return FALSE;
    }
}

HWND OpenSearchDialog(HWND owner, SearchRequest& request)
{
    return CreateDialogParamA(gApp.instance, "SEARCHFILE", owner, SearchFile,
                              reinterpret_cast<LPARAM>(&request));
}
