// Text, which is typed straight into the view and finished with a click.
#include "lvdesk/base/messages.h"
#include "lvdesk/modeler/build/builder.h"
#include "lvdesk/modeler/build/text_lines.h"
#include "lvdesk/modeler/build/typed_text.h"
#include "lvdesk/scene/text_layout.h"
#include "lvdesk/screen/tool_cursor.h"

namespace {

constexpr char kEscape = '\x1B';

struct Typing {
    Typing(HDC dc, GE* ge, POINT at) : origin{at}, display{dc, ge, at} {}

    POINT origin;
    HiddenCursor hiddenCursor;
    TypedText display;
};

std::optional<Typing> gTyping;

BuildOutcome Finish(HDC dc, GE* ge)
{
    const POINT origin = gTyping->origin;
    TextLines lines = gTyping->display.Lines();
    // The box that tells of a bad font needs the cursor.
    gTyping.reset();
    FreeCursor();

    DropTrailingEmptyLines(lines);
    if (lines.empty() || !SetRuns(ge, lines, origin))
        return BuildOutcome::Cancelled;
    if (!CenterTextGE(dc, ge)) {
        ShowMessageBox(nullptr, MSG_BAD_FONT);
        return BuildOutcome::Cancelled;
    }
    return BuildOutcome::Finished;
}

// The first Enter only makes the first line, and an emptied line stays until the next Backspace.
BuildOutcome TypeKey(HDC dc, GE* ge, char key, int repeats)
{
    if (key == kEscape)
        return BuildOutcome::StartOver;
    TypedText& display = gTyping->display;
    const int count = std::max(repeats, 1);
    if (key == '\b') {
        if (!display.Erase(count))
            RejectInput();
    } else if (key == '\r' || key == '\n') {
        display.BreakLine(count);
    } else {
        display.Type(key, count);
    }

    if (!SetRuns(ge, display.Lines(), gTyping->origin))
        return BuildOutcome::Cancelled;
    // Better to learn of a font that cannot be measured now than after a page of typing.
    if (!ComputeTextAdvances(dc, ge, LinePlacement::BelowFirst))
        return Finish(dc, ge);
    return BuildOutcome::Building;
}

BuildOutcome Begin(HDC dc, GE* ge, POINT press)
{
    FreeGETypeData(GE_TEXT, ge->data);
    gTyping.emplace(dc, ge, press);
    return BuildOutcome::Building;
}

BuildOutcome Feed(HDC dc, GE* ge, const ToolEvent& event)
{
    switch (event.message) {
    case WM_CHAR: return TypeKey(dc, ge, static_cast<char>(event.wParam), LOWORD(event.lParam));
    case WM_LBUTTONDOWN: return Finish(dc, ge);
    case WM_RBUTTONDOWN: return BuildOutcome::StartOver;
    case WM_TIMER: gTyping->display.Blink(); break;
    case WM_LBUTTONDBLCLK: RejectInput(); break;
    }
    return BuildOutcome::Building;
}

void End(HDC)
{
    gTyping.reset();
}

} // namespace

const Builder kTextBuilder{Begin, Feed, End};
