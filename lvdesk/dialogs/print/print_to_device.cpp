/*
 * Prints the document of a window on one page. A picture goes straight to the printer; a scene is
 * first rendered into a temporary file, read back into memory and then printed. Each step of the
 * scene's path runs only if the one before succeeded, and the printer's device context and the
 * temporary file are released on every way out.
 */
#include "lvdesk/dialogs/print/print_to_device.h"

#include "common/file.h"
#include "common/path.h"
#include "lvdesk/base/app.h"
#include "lvdesk/base/debug_log.h"
#include "lvdesk/base/messages.h"
#include "lvdesk/base/status.h"
#include "lvdesk/dialogs/print/print_file.h"
#include "lvdesk/dialogs/print/print_setup.h"
#include "lvdesk/pictures/picture_reader.h"
#include "lvdesk/print/output_size.h"
#include "lvdesk/print/picture_render.h"
#include "lvdesk/print/printer.h"
#include "lvdesk/scene/view.h"
#include "lvdesk/screen/wait_cursor.h"

namespace {

// Half of a printer's resolution is all that its halftones can show.
constexpr double kShareOfResolution = 0.5;

bool Print(HDC printer, const ImageDIB& picture)
{
    SetStatusText(PANE_MESSAGE, "Printing ...");
    const OnExit clearStatus{[] { ClearStatusText(PANE_MESSAGE); }};
    return PrintPicture(printer, picture, "Local");
}

// A new file of its own in the system's temporary folder, so that no file of the user's is written over.
std::optional<std::string> CreateTemporaryPicture()
{
    char folder[MAX_PATH] = "";
    const DWORD length = GetTempPathA(MAX_PATH, folder);
    std::optional<NewFile> created;
    // GetTempPathA returns 0 on failure and the size it needs when the buffer is too small, so
    // only a length between them means that the folder was filled in. Otherwise it is emptied, as
    // the message below still uses it.
    if (length > 0 && length < MAX_PATH)
        created = CreateNewFile(folder, "ZEL", ".TGA");
    else
        folder[0] = '\0';
    if (!created) {
        ShowMessageBox(gApp.frame, MSG_IMAGE_UNWRITABLE, JoinPath(folder, "ZEL????.TGA"));
        return std::nullopt;
    }
    return std::move(created->path);
}

// Null when the render was stopped or has failed.
OwnedImageDIB RenderThroughFile(HDC scene, SIZE size)
{
    const std::optional<std::string> path = CreateTemporaryPicture();
    if (!path)
        return nullptr;
    // Deletes the file on every return below, so the picture has to be read into memory before
    // this function ends.
    const OnExit removeFile{[&] { DeleteFileA(path->c_str()); }};
    PrintJob job{.owner = scene, .imageName = *path, .bitsPerPixel = 32};
    job.SetPictureSize(size);
    AuxDebugPrint("Print scene to %ld x %ld temp image.\n", size.cx, size.cy);
    if (!ForegroundImagePrint(job, true))
        return nullptr;

    OwnedImageDIB picture = CreateImageDIB(size);
    if (!picture) {
        ShowMessageBox(gApp.frame, MSG_NO_MEMORY_TO_PRINT);
    } else if (!ReadImage(job.imageName.c_str(), *picture)) {
        AuxDebugPrint("ReadImage() failed in Print to Device\n");
        // A picture that could not be read becomes null, which keeps PrintScene from printing it.
        picture.reset();
    }
    return picture;
}

bool PrintScene(HDC printer, HDC scene)
{
    // Static, so that the confirmed choices are offered again at the next print.
    static IntermediateFileInfo intermediate{.target = DefaultFolderTarget()};
    if (!EditIntermediateFiles(gApp.frame, intermediate))
        return false;
    // The last argument is a percentage: a choice of 100 passes 100 * 0.5 = 50, and 60 passes 30.
    const SIZE size = FitInto(GetPrintableSize(printer), GetPageFormat(scene).fileSize,
                              intermediate.percent * kShareOfResolution);
    const WaitCursor waiting{scene};
    const OwnedImageDIB picture = RenderThroughFile(scene, size);
    return picture && Print(printer, *picture);
}

} // namespace

bool PrintDialog(HDC document)
{
    const OwnedDC printer = AskForPrinter(gApp.frame);
    if (!printer)
        return false;
    // A document without an image window record is taken to be a scene.
    const ImageWindowRecord* const image = GetWindowRecord(document);
    if (!image)
        return PrintScene(printer.Get(), document);
    const WaitCursor waiting{document};
    return Print(printer.Get(), *image->dib);
}
