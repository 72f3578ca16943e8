/*
 * Opens scenes, object files, DOS scenes and pictures, and answers false when nothing was opened.
 * A scene needs its window first, because the reader works through that window's DC; when reading
 * fails, the window is discarded again. A picture goes the other way round: its size is read,
 * weighed against free memory and perhaps reduced, then its pixels are read, and only after that
 * does it get a window. An object file is read into a scene that is already open.
 */
#include "lvdesk/shell/opening.h"

#include "common/path.h"
#include "lvdesk/base/debug_log.h"
#include "lvdesk/base/messages.h"
#include "lvdesk/base/preferences.h"
#include "lvdesk/base/status.h"
#include "lvdesk/dialogs/file/file_dialogs.h"
#include "lvdesk/dialogs/file/font_substitution.h"
#include "lvdesk/files/dos_import.h"
#include "lvdesk/files/scene_file.h"
#include "lvdesk/modeler/edit/zoom.h"
#include "lvdesk/pictures/file_type.h"
#include "lvdesk/pictures/picture_reader.h"
#include "lvdesk/scene/registry.h"
#include "lvdesk/screen/wait_cursor.h"
#include "lvdesk/shell/documents.h"
#include "lvdesk/shell/image_window.h"
#include "lvdesk/shell/scene_window.h"

namespace {

bool Fail(MessageId message, std::string_view name)
{
    ShowMessageBox(gApp.frame, message, name);
    return false;
}

Outcome ReadWithStatus(HDC dc, const std::string& path, const char* activity)
{
    const WaitCursor waiting{dc};
    SetStatusText(PANE_MESSAGE, activity + path);
    const Outcome result = ReadSceneFile(dc, path.c_str(), StopPolling::On);
    ClearStatusText(PANE_MESSAGE);
    return result;
}

bool ImportWithStatus(HDC dc, const std::string& path)
{
    const WaitCursor waiting{dc};
    SetStatusText(PANE_MESSAGE, "Importing " + path);
    // The import call is itself the return value, so only a guard can clear the pane after it.
    const OnExit clear{[] { ClearStatusText(PANE_MESSAGE); }};
    return ImportDOSZELScene(dc, path, GetFileFolder(FileFolder::PictureOpen), AskFontSubstitute);
}

// A 32-bit process runs out of addresses long before the machine runs out of memory.
ULONGLONG AvailableMemory()
{
    // The first member is the structure's own size, without which GlobalMemoryStatusEx fails.
    MEMORYSTATUSEX memory{sizeof memory};
    GlobalMemoryStatusEx(&memory);
    AuxDebugPrint("%llu of %llu bytes physical memory available.\n", memory.ullAvailPhys,
                  memory.ullTotalPhys);
    AuxDebugPrint("%llu of %llu bytes swap memory available.\n", memory.ullAvailPageFile,
                  memory.ullTotalPageFile);
    return std::min(memory.ullAvailPhys + memory.ullAvailPageFile, memory.ullAvailVirtual);
}

bool ReadPixels(const std::string& path, ImageDIB& image, bool fullSize)
{
    const WaitCursor waiting{GetActiveDocDC()};
    AuxDebugPrint("%s at %ld x %ld\n", fullSize ? "ReadImage" : "ScaleImageToDIB", image.Size().cx,
                  image.Size().cy);
    return fullSize ? ReadImage(path.c_str(), image) : ScaleImageToDIB(path.c_str(), image);
}

} // namespace

bool OpenSceneFile(const std::string& chosen)
{
    // Search hands back its folders lower-cased, and the title should not depend on the way in.
    const std::string path = PathAsStored(chosen);
    if (GetFileTypeCode(path) != FT_WSC)
        return Fail(MSG_SCENE_UNREADABLE, path);
    const HWND window = CreateSceneWindow(path);
    if (!window)
        return false;

    const HDC dc = DocumentDC(window);
    // Drops the new window's pending paint, so that none is due for the still empty scene when
    // reading starts.
    ValidateRect(window, nullptr);
    const Outcome result = ReadWithStatus(dc, path, "Reading ");
    if (result != Outcome::Done) {
        DiscardDocument(window);
        // Only ReadFailed brings a message here; any other outcome goes without one. The answer is
        // false either way, as Fail never answers true.
        return result == Outcome::ReadFailed && Fail(MSG_SCENE_UNREADABLE, path);
    }
    // From here on SaveDocument writes to the path in the title without asking.
    ViewOf(dc).hasFile = true;
    ShowChangedView(dc);
    return true;
}

bool OpenObjectFile(HDC dc, const std::string& path)
{
    const Outcome result =
        GetFileTypeCode(path) == FT_WOB ? ReadWithStatus(dc, path, "Reading object ") : Outcome::ReadFailed;
    if (result != Outcome::Done)
        return result == Outcome::ReadFailed && Fail(MSG_OBJECT_UNREADABLE, path);
    SetSceneModified(dc);
    ShowChangedView(dc);
    return true;
}

bool ImportSceneFile(const std::string& path)
{
    // hasFile is not set on this way in, so the first save asks for a name although the title
    // already shows one.
    const HWND window = CreateSceneWindow(WithExtension(path, ".wsc"));
    if (!window)
        return false;
    const HDC dc = DocumentDC(window);
    if (!ImportWithStatus(dc, path)) {
        DiscardDocument(window);
        return Fail(MSG_IMPORT_FAILED, path);
    }
    ShowChangedView(dc);
    return true;
}

// A picture of 4000 x 3000 takes 48,000,000 bytes. With 100,000,000 free and no undo copy that is
// below half, and it stays; with the copy it is above a quarter and becomes 2000 x 1500, or
// 12,000,000 bytes. Once halving starts the goal is a quarter in both cases, and it ends at 1 x 1
// however little is free.
SIZE SizeToHold(SIZE picture, ULONGLONG availableBytes, bool withUndoCopy)
{
    const auto bytes = [&] { return sizeof(RGBQUAD) * ULONGLONG(picture.cx) * picture.cy; };
    if (bytes() < availableBytes / (withUndoCopy ? 4 : 2))
        return picture;
    while (bytes() > availableBytes / 4 && picture != SIZE{1, 1})
        picture = {std::max<LONG>(picture.cx / 2, 1), std::max<LONG>(picture.cy / 2, 1)};
    return picture;
}

bool OpenImageFile(const std::string& chosen)
{
    const std::string path = PathAsStored(chosen);
    PictureFault fault = PictureFault::None;
    const std::optional<SIZE> stored = GetImageSize(path.c_str(), &fault);
    // Any fault but Unreadable is reported as a lack of memory.
    if (!stored)
        return Fail(MSG_IMAGE_UNREADABLE, fault == PictureFault::Unreadable ? path : kInsufficientMemory);
    const SIZE held = SizeToHold(*stored, AvailableMemory(), gUserDefaults.imageUndoEnabled);
    const bool fullSize = held == *stored;
    if (!fullSize && !ShowMessageBox(gApp.frame, MSG_USE_REDUCED_IMAGE))
        return false;

    OwnedImageDIB image = CreateImageDIB(held);
    if (!image)
        return Fail(MSG_IMAGE_UNREADABLE, kInsufficientMemory);
    if (!ReadPixels(path, *image, fullSize))
        return Fail(MSG_IMAGE_UNREADABLE, "Error - ");
    return CreateImageWindow(path, std::move(image), fullSize);
}
