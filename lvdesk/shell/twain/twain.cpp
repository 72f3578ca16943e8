/*
 * Runs a TWAIN session: it loads the source manager, opens and enables a source, and makes an
 * image window of each picture that arrives readable. The state is in gTwain, whose entry pointer
 * doubles as the sign that the manager is open. TwainSelectSource opens and closes the manager
 * within one call, while TwainAcquire leaves it open on success. From then on the message loop
 * drives the session through TwainProcessMessage, until the source asks to close, a batch of
 * pictures is done or TwainClose is called. Closing undoes the steps in reverse: disable, close
 * the source, close the manager.
 */
#include "lvdesk/shell/twain/twain.h"

#include "common/guards.h"
#include "common/owner.h"
#include "common/path.h"
#include "lvdesk/base/app.h"
#include "lvdesk/base/debug_log.h"
#include "lvdesk/base/log_names.h"
#include "lvdesk/base/messages.h"
#include "lvdesk/scene/registry.h"
#include "lvdesk/shell/documents.h"
#include "lvdesk/shell/image_window.h"
#include "lvdesk/shell/string_ids.h"
#include "lvdesk/shell/twain/packed_dib.h"
#include "lvdesk/shell/twain/protocol.h"

namespace {

constexpr char kManagerFile[] = "TWAIN32.DLL";
constexpr uint16_t kAmericanEnglish = 13, kUnitedStates = 1; // the protocol's codes
constexpr int kBusyBeeps = 1;

constexpr TwainIdentity kApplication{.majorVersion = 1,
                                     .language = kAmericanEnglish,
                                     .country = kUnitedStates,
                                     .versionInfo = "Main",
                                     .protocolMajor = 1,
                                     .supportedGroups = GROUP_CONTROL | GROUP_IMAGE,
                                     .manufacturer = "Manufacturer",
                                     .productFamily = "Product Family",
                                     .productName = "Product Name"};

// Between commands the manager is open only while a source is enabled.
struct Session {
    OwnedLibrary library;
    TwainEntry entry = nullptr; // while the manager is open
    HWND parent = nullptr;
    TwainIdentity application{};
    TwainIdentity source{};
};

Session gTwain;

// The entry pointer is not checked here or in CallSource, so the manager must have been opened
// first.
uint16_t CallManager(TwainData type, TwainMessage message, void* data)
{
    return gTwain.entry(&gTwain.application, nullptr, GROUP_CONTROL, type, message, data);
}

uint16_t CallSource(TwainGroup group, TwainData type, TwainMessage message, void* data)
{
    return gTwain.entry(&gTwain.application, &gTwain.source, group, type, message, data);
}

// ---- The source manager ----

std::string WindowsDirectory()
{
    char path[MAX_PATH];
    const UINT length = GetWindowsDirectoryA(path, MAX_PATH);
    // A length of MAX_PATH or more is the size that the path would have needed, and the buffer
    // does not hold it. That case gives an empty string, as does a failure, which returns 0.
    return {path, length < MAX_PATH ? length : 0};
}

// Puts the session back to closed, so that a later command can try again. The answer is always
// false, which lets TwainOpenDSM return it directly.
bool FailToOpen(const char* logLine)
{
    AuxDebugPrint("%s", logLine);
    gTwain.entry = nullptr;
    gTwain.library.Reset();
    ShowMessageBox(gApp.frame, MSG_NO_TWAIN, WindowsDirectory() + " must contain " + kManagerFile + ".");
    return false;
}

// Tells the user of a failure.
bool TwainOpenDSM()
{
    // The source's dialog is not modal, and it must not lose its manager.
    if (gTwain.entry) {
        BeepTimes(kBusyBeeps);
        return false;
    }
    // By full path, as are the libraries it needs, which it may keep beside it: file dialogs move the current
    // directory.
    if (const std::string folder = WindowsDirectory(); !folder.empty())
        gTwain.library.Reset(
            LoadLibraryExA(JoinPath(folder, kManagerFile).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
    // An unknown Windows folder ends here too, since nothing was loaded.
    if (!gTwain.library)
        return FailToOpen("Could not load TWAIN32.DLL\n");
    gTwain.entry = FindExport<TwainEntry>(gTwain.library.Get(), "DSM_Entry");
    if (!gTwain.entry)
        return FailToOpen("GetProcAddress() for DSM_Entry() failed.\n");
    // Each session starts from a fresh copy, because the manager writes an id into the identity it
    // is given.
    gTwain.application = kApplication;
    gTwain.parent = gApp.frame;
    return CallManager(DATA_PARENT, TWAIN_OPEN_MANAGER, &gTwain.parent) == TWAIN_SUCCESS ||
           FailToOpen("Cannot open TWAIN SM.\n");
}

void TwainCloseDSM()
{
    // A manager that will not close may still have windows, so its code must stay.
    if (CallManager(DATA_PARENT, TWAIN_CLOSE_MANAGER, &gTwain.parent) != TWAIN_SUCCESS)
        static_cast<void>(gTwain.library.Release());
    gTwain.entry = nullptr;
    // Frees nothing when the library was released above. The session counts as closed either way.
    gTwain.library.Reset();
}

// ---- The source ----

std::string SourceName()
{
    return std::string{TextOf(gTwain.source.productName)};
}

// Any result but TWAIN_SUCCESS counts as a failure, also one such as TWAIN_CANCELLED.
bool Logged(const char* operation, uint16_t result)
{
    const bool succeeded = result == TWAIN_SUCCESS;
    AuxDebugPrint("TWAIN %s of %s %s.\n", operation, SourceName().c_str(),
                  succeeded ? "succeeded" : "failed");
    return succeeded;
}

// Goes to the manager, with the source's identity as the data. Opening fills in that identity, and
// CallSource then passes it to address the source.
bool OpenOrCloseSource(const char* operation, TwainMessage message)
{
    return Logged(operation, CallManager(DATA_IDENTITY, message, &gTwain.source));
}

// The dialog is not modal, so enabling returns while it is still up and the program's own message
// loop must feed it.
bool EnableOrDisableSource(const char* operation, TwainMessage message)
{
    TwainUserInterface dialog{.show = TRUE, .modal = FALSE, .parent = gTwain.parent};
    return Logged(operation, CallSource(GROUP_CONTROL, DATA_USER_INTERFACE, message, &dialog));
}

// ---- Transfers ----

void TwainNativeTransfer()
{
    HGLOBAL handle = nullptr;
    if (CallSource(GROUP_IMAGE, DATA_NATIVE_TRANSFER, TWAIN_GET, &handle) != TWAIN_TRANSFER_DONE)
        return;
    // The block is the program's to free once the transfer is done. The lock is declared after it
    // and so ends before the memory is freed.
    const OwnedGlobal block{handle};
    const LockedGlobal bytes{block.Get()};
    const std::string title = LoadText(IDS_UNTITLED);
    OwnedImageDIB image = ImageOfPackedDIB({bytes.Get(), bytes.Bytes()});
    if (!image)
        ShowMessageBox(gApp.frame, MSG_IMAGE_UNREADABLE, title);
    else if (const HWND window = CreateImageWindow(title, std::move(image)))
        GetWindowRecord(DocumentDC(window))->modified = TRUE; // No file holds it yet.
}

// Answers whether any transfer is still pending.
bool EndTransfers(TwainMessage oneOrAll)
{
    // A failed call answers false like an empty queue, so the loop over the transfers cannot go on
    // after an error.
    TwainPendingTransfers pending{};
    return CallSource(GROUP_CONTROL, DATA_PENDING_TRANSFERS, oneOrAll, &pending) == TWAIN_SUCCESS &&
           pending.count != 0;
}

void TwainTransferImages()
{
    TwainImageInfo info{};
    if (CallSource(GROUP_IMAGE, DATA_IMAGE_INFO, TWAIN_GET, &info) != TWAIN_SUCCESS) {
        // A source with transfers pending cannot be closed.
        EndTransfers(TWAIN_RESET);
        return;
    }
    // With three pictures waiting, the counts after each round are 2, 1 and 0, and the last one
    // ends the loop. A transfer that was cancelled or failed must be ended as well, so the loop
    // does not look at how it went.
    do
        TwainNativeTransfer();
    while (EndTransfers(TWAIN_END_TRANSFER));
}

} // namespace

void TwainSelectSource()
{
    if (!TwainOpenDSM())
        return;
    // A local copy, so that cancelling leaves gTwain.source as it was. It is filled with the
    // default first, for the selection dialog to start from.
    TwainIdentity choice{};
    CallManager(DATA_IDENTITY, TWAIN_GET_DEFAULT, &choice);
    const uint16_t result = CallManager(DATA_IDENTITY, TWAIN_USER_SELECT, &choice);
    if (result == TWAIN_SUCCESS)
        gTwain.source = choice;
    if (result == TWAIN_SUCCESS || result == TWAIN_CANCELLED)
        AuxDebugPrint("TWAIN source is %s\n", SourceName().c_str());
    else
        AuxDebugPrint("%s failed.\n", kLogTwainSelect);
    TwainCloseDSM();
}

void TwainAcquire()
{
    if (!TwainOpenDSM())
        return;
    // An empty identity means the default source, which is the one that the user chose last.
    gTwain.source = {};
    if (OpenOrCloseSource("open", TWAIN_OPEN_SOURCE)) {
        // Success leaves the manager and the source open for TwainProcessMessage. A failure closes
        // whatever was opened before it.
        if (EnableOrDisableSource("enable", TWAIN_ENABLE_SOURCE))
            return;
        OpenOrCloseSource("close", TWAIN_CLOSE_SOURCE);
    }
    TwainCloseDSM();
}

bool TwainProcessMessage(MSG& message)
{
    if (!gTwain.entry)
        return false;
    // The request starts as nothing, so a call that does not fill it in starts no transfer and
    // closes nothing.
    TwainEvent event{&message, TWAIN_NOTHING};
    const uint16_t result = CallSource(GROUP_CONTROL, DATA_EVENT, TWAIN_PROCESS_EVENT, &event);
    if (event.request == TWAIN_TRANSFER_READY)
        TwainTransferImages();
    // One batch of pictures ends the session. The result was taken before this, so the caller
    // still learns whether the source took the message.
    if (event.request == TWAIN_TRANSFER_READY || event.request == TWAIN_CLOSE_REQUEST)
        TwainClose();
    return result == TWAIN_SOURCE_EVENT;
}

// Does nothing without an open manager, so it needs no check by the caller. Each step is tried
// even if the one before it failed.
void TwainClose()
{
    if (!gTwain.entry)
        return;
    EnableOrDisableSource("disable", TWAIN_DISABLE_SOURCE);
    OpenOrCloseSource("close", TWAIN_CLOSE_SOURCE);
    TwainCloseDSM();
}
