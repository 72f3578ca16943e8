/*
 * Moves scene elements, text and bitmaps between a document and the Windows clipboard. Copying
 * writes the selection into a global memory block first, and only then opens the clipboard,
 * empties it and hands the block over. Pasting looks for elements, then text, then a bitmap, and
 * follows the path of the first format it finds. Nested helpers open the clipboard, fetch the data
 * and lock it around a callback, so whatever must outlive the open clipboard has to be built
 * inside that callback.
 */
#include "lvdesk/shell/clipboard.h"

#include "common/guards.h"
#include "common/owner.h"
#include "lvdesk/base/app.h"
#include "lvdesk/base/commands.h"
#include "lvdesk/base/debug_log.h"
#include "lvdesk/base/log_names.h"
#include "lvdesk/base/messages.h"
#include "lvdesk/base/status.h"
#include "lvdesk/dialogs/file/file_dialogs.h"
#include "lvdesk/files/clip_block.h"
#include "lvdesk/modeler/build/build_ge.h"
#include "lvdesk/modeler/build/text_tools.h"
#include "lvdesk/pictures/picture_writer.h"
#include "lvdesk/scene/registry.h"
#include "lvdesk/screen/wait_cursor.h"
#include "lvdesk/shell/pasted_text.h"
#include "lvdesk/shell/tool_routing.h"

#include <tuple>

namespace {

UINT MainClipFormat()
{
    // Registered once per run. Windows gives the same number to every program that registers this
    // name, so two running copies can exchange elements.
    static const UINT format = RegisterClipboardFormatA("MAINCLIP1");
    return format;
}

// Holds the clipboard open for the frame, or tells the user that it could not.
class [[nodiscard]] OpenedClipboard : Pinned {
public:
    // Opening fails while another window holds the clipboard. The object exists all the same, so a
    // caller must test it before touching the clipboard.
    explicit OpenedClipboard(const char* command) : open_{OpenClipboard(gApp.frame) != FALSE}
    {
        if (!open_)
            ShowDebugMessage("OpenClipboard() failed in %s", command);
    }
    ~OpenedClipboard()
    {
        if (open_)
            CloseClipboard();
    }
    explicit operator bool() const { return open_; }

private:
    bool open_;
};

// Null, after telling the user, on failure.
OwnedGlobal CopyToGlobal(ByteSpan bytes)
{
    // SetClipboardData() wants movable memory, which is why the block has to be locked to get an
    // address to write to.
    OwnedGlobal block{GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, bytes.size())};
    const LockedGlobal memory{block.Get()};
    // One test covers both failures: with no block the message names GlobalAlloc, with a block
    // that would not lock it names GlobalLock.
    if (!memory) {
        ShowDebugMessage("%s() of %zu bytes failed in EditCopy.", block ? "GlobalLock" : "GlobalAlloc",
                         bytes.size());
        return {};
    }
    std::ranges::copy(bytes, memory.Get());
    return block;
}

// Calls `use(HANDLE)` with the clipboard's data while the clipboard is open.
void WithClipboardData(UINT format, auto use)
{
    const OpenedClipboard clipboard{"EditPaste"};
    if (!clipboard)
        return;
    // The handle still belongs to the clipboard, so `use` must neither free it nor keep it after
    // returning.
    if (const HANDLE data = GetClipboardData(format))
        use(data);
    else
        ShowDebugMessage("GetClipboardData() failed in EditPaste");
}

// Calls `use(ByteSpan)` with the whole block. Nothing in it is trusted, not even that a text ends.
void WithClipboardBytes(UINT format, auto use)
{
    WithClipboardData(format, [&](HANDLE data) {
        if (const LockedGlobal memory{data})
            use(ByteSpan{memory.Get(), memory.Bytes()});
        else
            ShowDebugMessage("GlobalLock() failed in EditPaste");
    });
}

bool PasteElements(HDC dc)
{
    // Stays false when the clipboard cannot be opened or read, because the callback is then not
    // called and the scene is not marked as modified.
    bool pasted = false;
    WithClipboardBytes(MainClipFormat(), [&](ByteSpan block) { pasted = ClipboardToScene(dc, block); });
    if (pasted)
        SetSceneModified(dc);
    return pasted;
}

bool PasteText(HDC dc)
{
    OwnedGE text;
    WithClipboardBytes(
        CF_TEXT, [&](ByteSpan block) { text = CreatePastedText(dc, ByteReader{block}.Text(block.size())); });
    // Tested before the running tool is touched, so a paste that yields no text leaves that tool
    // as it was.
    if (!text)
        return false;
    // Placing the text is a tool of its own, and a builder left half-way would later be fed another element.
    // A text being typed is finished first, as a click would, so that none of it is lost.
    FinishTypedText(dc);
    CancelToolMode();
    BeginPasteTextGE(dc, std::move(text), kPastedTextOrigin);
    return true;
}

// Logs the exact cause, shows the user a general message and returns a null image, so that a
// caller can report and give up in one statement.
OwnedImageDIB FailToPasteBitmap(const std::string& logLine)
{
    AuxDebugPrint("%s\n", logLine.c_str());
    ShowMessageBox(nullptr, MSG_PASTE_FAILED);
    return nullptr;
}

// Runs while the clipboard is open. The bitmap is the clipboard's, so its pixels are copied into
// an image owned here, which can still be saved after the clipboard has closed.
OwnedImageDIB ImageOfBitmap(HDC dc, HBITMAP bitmap)
{
    BITMAP description{};
    if (!GetObjectA(bitmap, sizeof description, &description))
        return FailToPasteBitmap(Format("GetObject failed in %s", kLogBitmapPaste));
    const SIZE size{description.bmWidth, description.bmHeight};
    if (size.cx < 1 || size.cy < 1)
        return FailToPasteBitmap(Format("Empty bitmap causes failure in %s()", kLogBitmapPaste));

    OwnedImageDIB image = CreateImageDIB(size);
    if (!image)
        return FailToPasteBitmap(Format("calloc failed in %s", kLogBitmapPaste));
    if (!ZelGetDIBits(dc, bitmap, 0, size.cy, image->Pixels(), image->Info(), DIB_RGB_COLORS))
        return FailToPasteBitmap(Format("GetDIBits(32) failed in %s", kLogBitmapPaste));
    return image;
}

// On failure the pane is emptied, so that it does not go on claiming to save; the caller shows the
// error.
bool SavePastedImage(HDC dc, const ImageDIB& image, const PictureTarget& target)
{
    SetStatusText(PANE_MESSAGE, "Saving the Paste Image to a file.....");
    const WaitCursor wait{dc};
    const bool saved = WriteImage(target.path.c_str(), image, {target.bits, target.compressed});
    SetStatusText(PANE_MESSAGE, saved ? "Saving to a file completed." : "");
    return saved;
}

// Image elements show files, so the bitmap becomes one first.
bool PasteBitmap(HDC dc)
{
    // The name is asked for before the clipboard is opened, so other programs are not locked out
    // while the dialog waits, and Cancel costs no conversion.
    PictureTarget target;
    if (!SaveImageFileDialog(gApp.frame, "Save Paste Image", target))
        return false;
    OwnedImageDIB image;
    WithClipboardData(CF_BITMAP,
                      [&](HANDLE bitmap) { image = ImageOfBitmap(dc, static_cast<HBITMAP>(bitmap)); });
    if (!image)
        return false;
    if (!SavePastedImage(dc, *image, target)) {
        ShowMessageBox(gApp.frame, MSG_IMAGE_UNWRITABLE, target.path);
        return false;
    }
    // The path has to be set before the command is sent, so that the image builder finds it when
    // it starts.
    SetPasteImageFile(target.path);
    SendCommand(CMD_BUILD_IMAGE);
    return true;
}

} // namespace

bool CanPaste()
{
    // These queries need no open clipboard. They must name the same formats as EditPaste(), or
    // Paste would be offered and do nothing.
    return IsClipboardFormatAvailable(MainClipFormat()) || IsClipboardFormatAvailable(CF_TEXT) ||
           IsClipboardFormatAvailable(CF_BITMAP);
}

bool EditCopy(HDC dc)
{
    // The block is finished before the clipboard is opened, so running out of memory leaves the
    // old contents in place.
    OwnedGlobal block = CopyToGlobal(SceneToClipboard(dc).Written());
    if (!block)
        return false;
    const OpenedClipboard clipboard{"EditCopy"};
    if (!clipboard)
        return false;
    // Frees the old contents and makes the frame the owner of the clipboard.
    if (!EmptyClipboard()) {
        ShowDebugMessage("EmptyClipboard() failed in EditCopy");
        return false;
    }
    // Until this succeeds the block is still ours, and the early returns let OwnedGlobal free it.
    if (!SetClipboardData(MainClipFormat(), block.Get())) {
        ShowDebugMessage("SetClipboardData() returned %lu", GetLastError());
        return false;
    }
    std::ignore = block.Release(); // the clipboard owns it now
    return true;
}

bool EditCut(HDC dc)
{
    // Without a copy on the clipboard nothing is deleted.
    if (!EditCopy(dc))
        return false;
    SendCommand(CMD_DELETE);
    SetSceneModified(dc);
    return true;
}

bool EditPaste(HDC dc)
{
    // The order decides when several formats are present: with text and a bitmap, the text is
    // pasted. A path that fails does not fall back to the next.
    if (IsClipboardFormatAvailable(MainClipFormat()))
        return PasteElements(dc);
    if (IsClipboardFormatAvailable(CF_TEXT))
        return PasteText(dc);
    return IsClipboardFormatAvailable(CF_BITMAP) && PasteBitmap(dc);
}
