#include "lvdesk/dialogs/file/disk_info.h"

#include "common/guards.h"
#include "common/path.h"
#include "common/text.h"
#include "gdx32/gdx32.h"
#include "lvdesk/base/app.h"
#include "lvdesk/dialogs/file/file_dialogs.h"
#include "lvdesk/dialogs/file/file_dialogs_ids.h"
#include "lvdesk/dialogs/file/file_hook.h"

#include <windowsx.h>

namespace {

int* gChosenDrive;

UINT NameOfDriveType(UINT type)
{
    switch (type) {
    case DRIVE_REMOVABLE: return IDS_DRIVE_REMOVABLE;
    case DRIVE_FIXED: return IDS_DRIVE_FIXED;
    case DRIVE_REMOTE: return IDS_DRIVE_REMOTE;
    case DRIVE_CDROM: return IDS_DRIVE_CD;
    case DRIVE_RAMDISK: return IDS_DRIVE_RAM;
    default: return IDS_DRIVE_UNKNOWN;
    }
}

void ShowDiskData(HWND dialog)
{
    const std::string root = RootOf(CurrentDirectory());
    const auto show = [&](int id, const std::string& text) { SetDlgItemTextA(dialog, id, text.c_str()); };

    ULARGE_INTEGER available{};
    ULARGE_INTEGER total{};
    const bool measured = GetDiskFreeSpaceExA(root.c_str(), &available, &total, nullptr);
    show(IDC_DISK_TOTAL, measured ? FormatThousands(total.QuadPart) : "");
    show(IDC_DISK_AVAILABLE, measured ? FormatThousands(available.QuadPart) : "");
    show(IDC_DISK_TYPE, LoadText(NameOfDriveType(ZelGetDriveType(root.c_str()))));

    char volume[MAX_PATH]{};
    char fileSystem[MAX_PATH]{};
    GetVolumeInformationA(root.c_str(), volume, MAX_PATH, nullptr, nullptr, nullptr, fileSystem, MAX_PATH);
    show(IDC_DISK_VOLUME, *volume ? ToLower(volume) : "(no label)");
    show(IDC_DISK_FILE_SYSTEM, ToLower(fileSystem));
}

void OfferChoice(HWND dialog)
{
    ShowWindow(GetDlgItem(dialog, IDC_DISK_DONE), SW_HIDE);
    ShowWindow(GetDlgItem(dialog, IDC_DISK_OK), SW_SHOW);
    ShowWindow(GetDlgItem(dialog, IDC_DISK_CANCEL), SW_SHOW);
    SendMessageA(dialog, DM_SETDEFID, IDC_DISK_OK, 0);
}

// True when the command is used up.
bool OnCommand(HWND dialog, int id)
{
    if (id != IDC_DISK_DONE && id != IDC_DISK_OK && id != IDC_DISK_CANCEL)
        return false;
    if (id == IDC_DISK_OK && gChosenDrive)
        *gChosenDrive = ComboBox_GetCurSel(GetDlgItem(dialog, IDC_DRIVE));
    PostMessageA(dialog, WM_COMMAND, IDABORT, FALSE);
    return true;
}

} // namespace

extern "C" UINT_PTR CALLBACK CommonDlgDiskProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    HandleDriveDialogBasics(dialog, message, wParam);
    if (message == WM_INITDIALOG || IsSelectionNotice(message))
        ShowDiskData(dialog);
    if (message == WM_INITDIALOG && gChosenDrive)
        OfferChoice(dialog);
    return message == WM_INITDIALOG || (message == WM_COMMAND && OnCommand(dialog, LOWORD(wParam)));
}

// An Open dialog of which only the drive list shows.
void ShowDiskInfo(HWND owner, int* drive)
{
    const Restore output{gChosenDrive, drive};
    if (drive)
        *drive = -1;
    char path[MAX_PATH]{};
    OPENFILENAMEA request = OldStyleRequest(owner, "DISKOPEN", CommonDlgDiskProc, path);
    request.lpstrTitle = "Disk";
    request.lpstrFilter = "Dummy\0*.xxx\0";
    request.lpstrInitialDir = GetFileFolder(FileFolder::Scene).c_str();
    GetOpenFileNameA(&request);
}

bool IsCDROMDrive(const std::string& path)
{
    return ZelGetDriveType(RootOf(path).c_str()) == DRIVE_CDROM;
}
