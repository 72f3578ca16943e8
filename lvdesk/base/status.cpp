#include "lvdesk/base/status.h"

#include "lvdesk/base/app.h"

namespace {

constexpr size_t kMaxTextLength = 99;
constexpr ULONGLONG kPaceMilliseconds = 50;

std::string gPaneTexts[PANE_COUNT];

} // namespace

void SetStatusText(StatusPane pane, std::string_view text)
{
    text = text.substr(0, kMaxTextLength);
    if (gPaneTexts[pane] == text)
        return;
    gPaneTexts[pane] = text;
    if (gApp.statusBar)
        RedrawWindow(gApp.statusBar, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void ClearStatusText(StatusPane pane)
{
    SetStatusText(pane, " ");
}

const std::string& GetStatusText(StatusPane pane)
{
    return gPaneTexts[pane];
}

bool Pacer::Due()
{
    const ULONGLONG now = GetTickCount64();
    if (now < next_)
        return false;
    next_ = now + kPaceMilliseconds;
    return true;
}
