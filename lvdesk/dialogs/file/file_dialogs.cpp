#include "lvdesk/dialogs/file/file_dialogs.h"

#include "common/path.h"
#include "common/window.h"
#include "lvdesk/base/app.h"
#include "lvdesk/dialogs/file/file_dialogs_ids.h"
#include "lvdesk/dialogs/file/file_hook.h"
#include "lvdesk/dialogs/file/file_styles.h"
#include "lvdesk/dialogs/kit/form.h"

#include <map>

namespace {

constexpr FileFilter kSceneFilter{"Scene Files (*.WSC)", "*.wsc"};
constexpr FileFilter kObjectFilter{"Object Files (*.WOB)", "*.wob"};
constexpr FileFilter kScenesFirst[] = {kSceneFilter, kObjectFilter};
constexpr FileFilter kObjectsFirst[] = {kObjectFilter, kSceneFilter};
constexpr int kObjectIndex = 1; // in kScenesFirst

constexpr FileFilter kImportFilters[] = {{"DOS ZEL (*.SCN)", "*.scn"}};
constexpr FileFilter kExportFilters[] = {
    {"CGM Files (*.CGM)", "*.cgm"}, {"DXF Files (*.DXF)", "*.dxf"}, {"PostScript Files (*.EPS)", "*.eps"}};

constexpr FileFilter kPictureFilters[] = {
    {"BMP", "*.bmp"}, {"PCX", "*.pcx"}, {"TGA", "*.tga"}, {"TIFF", "*.tif"}, {"All Files", "*.*"}};
constexpr std::span kWritablePictureFilters = std::span{kPictureFilters}.first<4>();
constexpr int kTargaIndex = 2;

constexpr UINT IDS_UNTITLED = 9;

struct Remembered {
    std::string startFolder;
    std::map<FileFolder, std::string> folders{};
    int sceneFilter = 0; // also of the import and export dialogs
    int pictureFilter = kTargaIndex;
    std::string pictureExtension = "tga";
} gRemembered;

// A confirmed dialog leaves its folder and its filter for the next time.
std::optional<std::string> Ask(HWND owner, FileDialogOptions options, FileFolder folder, int& filter)
{
    if (options.folder.empty())
        options.folder = GetFileFolder(folder);
    std::optional<std::string> path = RunFileDialog(owner, options);
    if (path) {
        gRemembered.folders[folder] = FolderOf(*path);
        filter = options.filter;
    }
    return path;
}

// The filter that lists this file, or `otherwise`.
int FilterFor(const std::string& path, std::span<const FileFilter> filters, int otherwise)
{
    for (int i = 0; i < std::ssize(filters); ++i) {
        if (GetFileTypeCode(filters[i].pattern) == GetFileTypeCode(path))
            return i;
    }
    return otherwise;
}

void ProposePath(FileDialogOptions& options, const std::string& path)
{
    options.name = FileNameOf(path);
    if (!FolderOf(path).empty())
        options.folder = FolderOf(path);
}

void SaveOnExitForm(Form& form, const std::string& path)
{
    form.Label(IDC_UNSAVED_NAME, std::string{FileNameOf(path)} + "?");
    for (const int answer : {IDYES, IDNO}) {
        if (form.Button(answer))
            form.End(answer);
    }
}

} // namespace

void InitFileDialogs(const std::string& folder)
{
    gRemembered = {JoinPath(folder, "")};
}

const std::string& GetFileFolder(FileFolder folder)
{
    return gRemembered.folders.try_emplace(folder, gRemembered.startFolder).first->second;
}

const std::string& GetPictureExtension()
{
    return gRemembered.pictureExtension;
}

std::optional<std::string> GetOpenSceneName(HWND owner, const char* title)
{
    const bool objects = std::string_view{title}.find("Object") != std::string_view::npos;
    gRemembered.sceneFilter = 0;
    return Ask(owner, {FileDialogKind::Open, title, objects ? kObjectsFirst : kScenesFirst, 0},
               FileFolder::Scene, gRemembered.sceneFilter);
}

std::optional<std::string> GetSaveSceneName(HWND sceneWindow, bool allowObject)
{
    int& filter = gRemembered.sceneFilter;
    const std::span filters = std::span{kScenesFirst}.first(allowObject ? 2 : 1);
    FileDialogOptions options{FileDialogKind::Save, "Save File As", filters, filter};
    if (const std::string title = WindowText(sceneWindow);
        title != LoadText(IDS_UNTITLED) && filter != kObjectIndex)
        ProposePath(options, title);

    // An MDI child cannot own a dialog: disabling it would leave the frame alive.
    const auto path = Ask(GetAncestor(sceneWindow, GA_ROOT), options, FileFolder::Scene, filter);
    if (path)
        filter = FilterFor(*path, kScenesFirst, filter);
    return path;
}

std::optional<std::string> GetImportFileName(HWND owner)
{
    int& filter = gRemembered.sceneFilter;
    return Ask(owner, {FileDialogKind::Open, "Import File", kImportFilters, filter}, FileFolder::Import,
               filter);
}

std::optional<std::string> GetExportFileName(HWND owner)
{
    int& filter = gRemembered.sceneFilter;
    return Ask(owner, {FileDialogKind::Save, "Export File", kExportFilters, filter}, FileFolder::Export,
               filter);
}

int ShowSaveOnExitDialog(const std::string& path)
{
    return RunDialog("SAVEONEXIT", gApp.frame, SaveOnExitForm, path);
}

std::optional<std::string> OpenImageFileDialog(HWND owner, const char* title)
{
    FileDialogOptions options{FileDialogKind::Open, title, kPictureFilters, gRemembered.pictureFilter};
    options.lastExtension = &gRemembered.pictureExtension;
    return Ask(owner, options, FileFolder::PictureOpen, gRemembered.pictureFilter);
}

bool SaveImageFileDialog(HWND owner, const char* title, PictureTarget& target, SaveLayout layout)
{
    int& filter = gRemembered.pictureFilter;
    const int usualFilter = filter < std::ssize(kWritablePictureFilters) ? filter : kTargaIndex;
    FileDialogOptions options{
        .kind = layout == SaveLayout::WithName ? FileDialogKind::SaveWithStyle
                                               : FileDialogKind::SaveFolderWithStyle,
        .title = title,
        .filters = kWritablePictureFilters,
        .filter = FilterFor(target.path, kWritablePictureFilters, usualFilter),
        .folder = GetFileFolder(FileFolder::PictureOpen),
        .lastExtension = &gRemembered.pictureExtension,
    };
    ProposePath(options, target.path);
    if (FileStyleEntry* const row = FindFileTypeRow(GetFileTypeCode(target.path)))
        row->current = std::max(FindFileStyle(*row, target.bits, target.compressed), 0);

    const auto path = Ask(owner, options, FileFolder::PictureSave, filter);
    if (!path)
        return false;

    // The name decides how the file is written, and its type may lack the styles of the type in the list.
    const char* const pattern =
        kWritablePictureFilters[FilterFor(*path, kWritablePictureFilters, filter)].pattern;
    const FileStyleEntry& row = *FindFileTypeRow(GetFileTypeCode(pattern));
    const FileStyle& style = row.styles[row.current];
    target = {*path, style.bits, style.compressed, GetFileStyleName(pattern, style.bits, style.compressed)};
    return true;
}
