/*
 * Writes a document to its file and then brings the modified flag, the window title and the recent
 * files into line with it. The title doubles as the record of where a scene is stored:
 * SaveDocument reads the path back from it, and may do so only while hasFile is set. The flag is
 * cleared only after a successful write, so a failed or cancelled save leaves the document
 * modified.
 */
#include "lvdesk/shell/saving.h"

#include "common/path.h"
#include "common/text.h"
#include "gdx32/gdx32.h"
#include "lvdesk/base/app.h"
#include "lvdesk/base/messages.h"
#include "lvdesk/dialogs/file/file_dialogs.h"
#include "lvdesk/files/scene_file.h"
#include "lvdesk/pictures/file_type.h"
#include "lvdesk/pictures/picture_writer.h"
#include "lvdesk/scene/registry.h"
#include "lvdesk/screen/wait_cursor.h"
#include "lvdesk/shell/recent_files.h"

namespace {

std::string TitleOf(HDC dc)
{
    return WindowText(ZelWindowFromDC(dc));
}

void NameAfterFile(HDC dc, const std::string& path)
{
    SetWindowTextA(ZelWindowFromDC(dc), PathAsStored(path).c_str());
    AddRecentFile(path);
}

bool WriteScene(HDC dc, const std::string& path)
{
    const WaitCursor waiting{dc};
    if (!WriteSceneFile(dc, path.c_str())) {
        ShowMessageBox(gApp.frame, MSG_SCENE_UNWRITABLE, path);
        return false;
    }
    // Any other kind of file has received only the selection.
    if (GetFileTypeCode(path) != FT_WSC)
        return false;
    ClearSceneModified(dc);
    ViewOf(dc).hasFile = true;
    NameAfterFile(dc, path);
    return true;
}

bool SaveSceneAs(HDC dc, bool offerObjectFile)
{
    const std::optional<std::string> path = GetSaveSceneName(ZelWindowFromDC(dc), offerObjectFile);
    return path && WriteScene(dc, *path);
}

bool SaveImageAs(HDC dc, ImageWindowRecord& image)
{
    if (!image.fullSize && !ShowMessageBox(gApp.frame, MSG_SAVE_REDUCED_IMAGE))
        return false;
    PictureTarget target;
    target.path = TitleOf(dc);
    if (!SaveImageFileDialog(gApp.frame, "Save Image", target))
        return false;

    const WaitCursor waiting{dc};
    if (!WriteImage(target.path.c_str(), *image.dib, {target.bits, target.compressed})) {
        ShowMessageBox(gApp.frame, MSG_IMAGE_UNWRITABLE, target.path);
        return false;
    }
    image.modified = FALSE;
    CopyText(image.path, target.path);
    NameAfterFile(dc, target.path);
    return true;
}

} // namespace

bool SaveDocument(HDC dc)
{
    if (GetWindowKind(dc) == WINDOW_SCENE && ViewOf(dc).hasFile)
        return WriteScene(dc, TitleOf(dc));
    return SaveDocumentAs(dc);
}

bool SaveDocumentAs(HDC dc)
{
    if (ImageWindowRecord* image = GetWindowRecord(dc))
        return SaveImageAs(dc, *image);
    // An object file takes only the selection, so it is offered only when something is selected.
    return SaveSceneAs(dc, GetGEList(dc).selectedCount > 0);
}

bool QuerySaveDocument(HDC dc)
{
    ImageWindowRecord* image = GetWindowRecord(dc);
    const bool modified = image ? image->modified : ViewOf(dc).modified;
    // Without a buffer the call answers the size that the value needs, so NOSAVECHECK counts as
    // soon as it exists, even when it is empty.
    if (!modified || GetEnvironmentVariableA("NOSAVECHECK", nullptr, 0))
        return true;
    const int answer = ShowSaveOnExitDialog(TitleOf(dc));
    // No lets the window close unsaved; any other answer but Yes keeps it open.
    if (answer != IDYES)
        return answer == IDNO;
    // No object file is offered here: it would hold only the selection, and WriteScene would
    // answer false and keep the window open.
    return image ? SaveImageAs(dc, *image) : SaveSceneAs(dc, false);
}
