#include "lvdesk/dialogs/file/file_hook.h"

#include "common/guards.h"
#include "common/path.h"
#include "common/text.h"
#include "common/window.h"
#include "ctlkit32/ctlkit32.h"
#include "lvdesk/base/app.h"
#include "lvdesk/base/messages.h"
#include "lvdesk/dialogs/file/disk_info.h"
#include "lvdesk/dialogs/file/file_dialogs.h"
#include "lvdesk/dialogs/file/file_dialogs_ids.h"
#include "lvdesk/dialogs/file/file_styles.h"
#include "lvdesk/dialogs/file/search_dialog.h"

#include <windowsx.h>

namespace {

constexpr size_t kLongestName = 8;
constexpr size_t kLongestExtension = 4; // with its dot

// Posted, so that it arrives after the system has put the new type's pattern into the name box.
constexpr UINT WM_TYPE_CHANGED = WM_APP;
constexpr UINT WM_FOLDER_TOUCHED = WM_APP + 1;

// One file dialog is open at a time.
struct OpenFileDialog {
    FileDialogOptions& options;
    int filter;
    char path[MAX_PATH]{};
    std::string nameBeforeTypeChange{};
    SearchRequest search{};
    HWND searchDialog = nullptr;
} * gOpen;

std::string_view Pattern()
{
    return gOpen->options.filters[gOpen->filter].pattern;
}

// With its dot.
std::string DefaultExtension()
{
    const std::string* const last = gOpen->options.lastExtension;
    return Pattern() == "*.*" && last ? "." + *last : std::string{ExtensionOf(Pattern())};
}

// ---- Checking the name

bool IsShortName(std::string_view name)
{
    const std::string stem = WithExtension(name, "");
    return !stem.empty() && stem.size() <= kLongestName && IsCharAlphaNumericA(stem.front()) &&
           ExtensionOf(name).size() <= kLongestExtension;
}

// Shows why a name is refused, and answers false.
bool Refuse(HWND owner, MessageId message, std::string_view subject)
{
    ShowMessageBox(owner, message, subject);
    return false;
}

// Tells the user why not.
bool AcceptsPath(HWND dialog, const std::string& path)
{
    const std::string shown = ToLower(path);
    const std::string_view name = FileNameOf(shown);

    if (!IsShortName(name))
        return Refuse(dialog, MSG_INVALID_FILE_NAME, name);
    if (gOpen->options.kind != FileDialogKind::Open)
        return MayWriteFile(dialog, path, shown);

    switch (CheckReadFileName(path.c_str())) {
    case FILECHECK_OK: return true;
    case FILECHECK_MISSING: return Refuse(dialog, MSG_FILE_NOT_FOUND, name);
    case FILECHECK_UNREADABLE: return Refuse(dialog, MSG_FILE_IS_SPECIAL, name);
    case FILECHECK_BAD_DIRECTORY: return Refuse(dialog, MSG_INVALID_DIRECTORY, FolderOf(shown));
    default: return false;
    }
}

// Wine's old-style dialog takes a name in a folder that has gone, or that a file has replaced, for a folder
// to move to, fails to move and says nothing. True when the user has been told instead.
bool RefusesMissingFolder(HWND dialog)
{
    if (gOpen->options.kind == FileDialogKind::SaveFolderWithStyle)
        return false;
    const std::string typed = ItemText(dialog, IDC_FILE_NAME);
    char full[MAX_PATH];
    const DWORD length = GetFullPathNameA(typed.c_str(), MAX_PATH, full, nullptr);
    if (FolderOf(typed).empty() || length == 0 || length >= MAX_PATH ||
        CheckFileName(full) != FILECHECK_BAD_DIRECTORY)
        return false;
    return !Refuse(dialog, MSG_INVALID_DIRECTORY, FolderOf(ToLower(full)));
}

// The extension is added here because Wine's old-style dialog adds none.
bool OnNameConfirmed(HWND dialog)
{
    std::string path{TextOf(gOpen->path)};
    if (ExtensionOf(path).empty())
        path += DefaultExtension();
    if (!CopyText(gOpen->path, path)) {
        ShowMessageBox(dialog, MSG_INVALID_FILE_NAME, FileNameOf(path));
        return false;
    }
    return AcceptsPath(dialog, path);
}

// ---- Type and style

FileStyleEntry* StylesOfType()
{
    return FindFileTypeRow(GetFileTypeCode(Pattern()));
}

void FillStyles(HWND dialog)
{
    const HWND list = GetDlgItem(dialog, IDC_FILE_STYLE);
    const FileStyleEntry* const row = StylesOfType();
    if (!list || !row)
        return;
    ComboBox_ResetContent(list);
    for (const FileStyle& style : row->styles)
        ComboBox_AddString(list, LoadText(style.nameId).c_str());
    ComboBox_SetCurSel(list, row->current);
}

void RemoveStyleRow(HWND dialog)
{
    const RECT window = WindowRectOf(dialog);
    const int rowHeight =
        ItemRect(dialog, IDC_FILE_STYLE_LABEL).top - ItemRect(dialog, IDC_FILE_TYPE_LABEL).top;
    ShowHideDlgItems(dialog, IDC_FILE_STYLE_LABEL, SW_HIDE);
    SetWindowPos(dialog, nullptr, 0, 0, window.right - window.left, window.bottom - window.top - rowHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int Selection(HWND dialog, int id)
{
    return std::max(ComboBox_GetCurSel(GetDlgItem(dialog, id)), 0);
}

// ---- Search

void UpdateSearch(HWND dialog)
{
    gOpen->search.pattern = Pattern();
    gOpen->search.directory = ToLower(CurrentDirectory());
    if (gOpen->searchDialog)
        SendMessageA(gOpen->searchDialog, SEARCH_UPDATED, 0, 0);
    EnableWindow(GetDlgItem(dialog, IDC_SEARCH), !gOpen->searchDialog);
}

void TakeFoundFile(HWND dialog)
{
    // Confirming a pattern is the one way to make the system's lists show another folder.
    const std::string found = gOpen->search.foundPath;
    SetDlgItemTextA(dialog, IDC_FILE_NAME, JoinPath(FolderOf(found), Pattern()).c_str());
    SendMessageA(dialog, WM_COMMAND, IDOK, 0);

    const HWND nameBox = GetDlgItem(dialog, IDC_FILE_NAME);
    SetWindowTextA(nameBox, found.c_str());
    SetFocus(nameBox);
    Edit_SetSel(nameBox, 0, -1);
}

// ---- The hook

void OnTypeChanged(HWND dialog)
{
    const std::string stem = WithExtension(FileNameOf(gOpen->nameBeforeTypeChange), "");
    const std::string extension{ExtensionOf(Pattern())};
    SetDlgItemTextA(dialog, IDC_FILE_NAME, ((stem.empty() ? "*" : stem) + extension).c_str());
    if (gOpen->options.lastExtension)
        *gOpen->options.lastExtension = DefaultExtension().substr(1);
    FillStyles(dialog);
    UpdateSearch(dialog);
}

// Browsing leaves a pattern in the hidden name box, and the system confirms no pattern.
void RestoreHiddenName(HWND dialog)
{
    const std::string& name = gOpen->options.name;
    SetDlgItemTextA(dialog, IDC_FILE_NAME,
                    WithExtension(name.empty() ? "dummy" : name, DefaultExtension()).c_str());
}

void OnCommand(HWND dialog, int id, UINT notification)
{
    if (id == IDC_FILE_TYPE && notification == CBN_SELCHANGE) {
        gOpen->filter = Selection(dialog, id);
        gOpen->nameBeforeTypeChange = ItemText(dialog, IDC_FILE_NAME);
        PostMessageA(dialog, WM_TYPE_CHANGED, 0, 0);
    } else if (id == IDC_FILE_STYLE && notification == CBN_SELCHANGE && StylesOfType()) {
        StylesOfType()->current = Selection(dialog, id);
    } else if (id == IDC_SEARCH && !gOpen->searchDialog) {
        UpdateSearch(dialog);
        gOpen->searchDialog = OpenSearchDialog(dialog, gOpen->search);
        UpdateSearch(dialog);
    } else if (id == IDOK && gOpen->options.kind == FileDialogKind::SaveFolderWithStyle) {
        RestoreHiddenName(dialog);
    }
}

const char* TemplateOf(FileDialogKind kind)
{
    if (kind == FileDialogKind::SaveFolderWithStyle)
        return "MULTIDIROPENORD";
    return MAKEINTRESOURCEA(kind == FileDialogKind::Open ? IDD_OPEN : IDD_SAVE_AS);
}

// Each text with its terminator; the string's own terminator ends the list.
std::string FilterList(std::span<const FileFilter> filters)
{
    std::string list;
    for (const FileFilter& filter : filters)
        list.append(filter.description).append(1, '\0').append(filter.pattern).append(1, '\0');
    return list;
}

} // namespace

bool RefusesUnwritableFile(HWND owner, const std::string& path, std::string_view shown)
{
    const std::string_view name = FileNameOf(shown);
    if (IsCDROMDrive(path))
        return !Refuse(owner, MSG_DISK_IS_CD_ROM, {});
    switch (CheckFileName(path.c_str())) {
    case FILECHECK_OK:
    case FILECHECK_EXISTS: return false;
    case FILECHECK_READ_ONLY: return !Refuse(owner, MSG_FILE_READ_ONLY, name);
    case FILECHECK_UNWRITABLE: return !Refuse(owner, MSG_NAME_IS_SPECIAL, name);
    case FILECHECK_BAD_DIRECTORY: return !Refuse(owner, MSG_INVALID_DIRECTORY, FolderOf(shown));
    default: return true;
    }
}

bool MayWriteFile(HWND owner, const std::string& path, std::string_view shown)
{
    if (RefusesUnwritableFile(owner, path, shown))
        return false;
    return CheckFileName(path.c_str()) != FILECHECK_EXISTS ||
           ShowMessageBox(owner, MSG_OVERWRITE_FILE, FileNameOf(shown));
}

extern "C" UINT_PTR CALLBACK CommonOpenDlgHookProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    static const UINT nameConfirmed = RegisterWindowMessageA(FILEOKSTRINGA);
    if (message == WM_INITDIALOG && gOpen->options.kind == FileDialogKind::Save)
        RemoveStyleRow(dialog);
    HandleDriveDialogBasics(dialog, message, wParam);

    switch (message) {
    case WM_INITDIALOG: FillStyles(dialog); return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK && RefusesMissingFolder(dialog))
            return TRUE;
        OnCommand(dialog, LOWORD(wParam), HIWORD(wParam));
        return FALSE;
    case WM_TYPE_CHANGED: OnTypeChanged(dialog); return TRUE;
    case SEARCH_UPDATED: TakeFoundFile(dialog); return TRUE;
    case SEARCH_CLOSED:
        gOpen->searchDialog = nullptr;
        UpdateSearch(dialog);
        return TRUE;
    default:
        if (IsSelectionNotice(message))
            UpdateSearch(dialog);
        return message == nameConfirmed && !OnNameConfirmed(dialog);
    }
}

OPENFILENAMEA OldStyleRequest(HWND owner, const char* templateName, LPOFNHOOKPROC hook, std::span<char> path)
{
    OPENFILENAMEA request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = QuestionOwner(owner);
    request.hInstance = gApp.instance;
    request.lpstrFile = path.data();
    request.nMaxFile = static_cast<DWORD>(path.size());
    request.Flags = OFN_HIDEREADONLY | OFN_LONGNAMES | OFN_ENABLETEMPLATE | OFN_ENABLEHOOK;
    request.lpfnHook = hook;
    request.lpTemplateName = templateName;
    return request;
}

void HandleDriveDialogBasics(HWND dialog, UINT message, WPARAM wParam)
{
    if (message == WM_INITDIALOG)
        CenterWindow(dialog, GetWindow(dialog, GW_OWNER), 0);
    if (message == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE)
        EnableWindow(GetDlgItem(dialog, IDC_NETWORK), IsNetworkCapable());
    // Wine sends no notice of a new drive or folder. A posted one arrives once the system has moved there.
    const int id = LOWORD(wParam);
    if (message == WM_COMMAND && (id == IDC_DRIVE || id == IDC_FOLDER_LIST || id == IDOK))
        PostMessageA(dialog, WM_FOLDER_TOUCHED, 0, 0);
}

bool IsSelectionNotice(UINT message)
{
    static const UINT notice = RegisterWindowMessageA(LBSELCHSTRINGA);
    return message == notice || message == WM_FOLDER_TOUCHED;
}

std::optional<std::string> RunFileDialog(HWND owner, FileDialogOptions& options)
{
    if (options.filter >= std::ssize(options.filters))
        options.filter = 0;
    OpenFileDialog open{options, options.filter};
    const Restore current{gOpen, &open};
    CopyText(open.path, options.name);

    const std::string filters = FilterList(options.filters);
    OPENFILENAMEA request =
        OldStyleRequest(owner, TemplateOf(options.kind), CommonOpenDlgHookProc, open.path);
    request.lpstrTitle = options.title;
    request.lpstrFilter = filters.c_str();
    request.nFilterIndex = options.filter + 1;
    request.lpstrInitialDir = options.folder.c_str();
    if (!(options.kind == FileDialogKind::Open ? GetOpenFileNameA(&request) : GetSaveFileNameA(&request)))
        return std::nullopt;
    options.filter = open.filter;
    return std::string{TextOf(open.path)};
}
