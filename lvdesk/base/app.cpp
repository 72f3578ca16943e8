#include "lvdesk/base/app.h"

#include "common/guards.h"
#include "common/path.h"

#include <utility>

App gApp;

namespace {

struct {
    HDC dc = nullptr;
    DocumentKind kind = DOC_NONE;
} gActiveDocument;

bool gSendingCommand = false;
bool gCommandsChanged = false;

} // namespace

std::string StartupFile(const char* name)
{
    return JoinPath(gApp.startupDirectory, name);
}

void SetActiveDocument(HDC dc, DocumentKind kind)
{
    gActiveDocument = {dc, kind};
}

HDC GetActiveDocDC()
{
    return gActiveDocument.dc;
}

DocumentKind GetActiveDocKind()
{
    return gActiveDocument.kind;
}

void NoteCommandsChanged()
{
    gCommandsChanged = true;
}

bool TakeCommandsChanged()
{
    return std::exchange(gCommandsChanged, false);
}

void SendCommand(UINT command)
{
    const Restore sending{gSendingCommand, true};
    SendMessageA(gApp.frame, WM_COMMAND, command, 0);
}

bool TakeOwnCommand()
{
    return std::exchange(gSendingCommand, false);
}

std::string LoadText(UINT id)
{
    char text[256];
    return {text, static_cast<size_t>(LoadStringA(gApp.instance, id, text, sizeof text))};
}

HWND QuestionOwner(HWND owner)
{
    // A chain of boxes is short; the bound only guards against a chain that the system would never make.
    constexpr int kLongestChain = 16;
    HWND front = owner;
    for (int step = 0; front && !IsWindowEnabled(front) && step < kLongestChain; ++step) {
        const HWND next = GetLastActivePopup(front);
        if (!next || next == front)
            break;
        front = next;
    }
    return front && IsWindowEnabled(front) ? front : owner;
}

void BeepTimes(int count, UINT sound)
{
    while (count-- > 0)
        MessageBeep(sound);
}
