// Text, which is typed straight into the view and finished with a click.
#include "lvdesk/base/messages.h"
#include "lvdesk/modeler/build/builder.h"
#include "lvdesk/modeler/build/text_lines.h"
#include "lvdesk/modeler/build/typed_text.h"
#include "lvdesk/render/tool_cursor.h"
#include "lvdesk/scene/text_layout.h"

namespace {

constexpr char kEscape = '\x1B';

struct Typing {
    Typing(HDC dc, GE* ge, POINT at) : origin{at}, display{dc, ge, at} {}

    POINT origin;
    TextLines lines;
    HiddenCursor hiddenCursor;
    TypedText display;
};

std::optional<Typing> gTyping;

// The first Enter only makes the first line, and an emptied line stays until the next Backspace.
void ApplyKey(TextLines& lines, char key)
{
    if (key == '\r' || key == '\n') {
        lines.emplace_back();
    } else if (key != '\b') {
        if (lines.empty())
            lines.emplace_back();
        lines.back() += key;
    } else if (!lines.empty()) {
        lines.back().empty() ? lines.pop_back() : lines.back().pop_back();
    }
}

BuildOutcome Finish(HDC dc, GE* ge)
{
    const POINT origin = gTyping->origin;
    TextLines lines = std::move(gTyping->lines);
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

BuildOutcome TypeKey(HDC dc, GE* ge, char key, int repeats)
{
    TextLines& lines = gTyping->lines;
    if (key == kEscape)
        return BuildOutcome::StartOver;
    if (key == '\b' && lines.empty())
        RejectInput();
    for (int i = 0; i < std::max(repeats, 1); ++i)
        ApplyKey(lines, key);

    gTyping->display.Hide();
    if (!SetRuns(ge, lines, gTyping->origin))
        return BuildOutcome::Cancelled;
    // Better to learn of a font that cannot be measured now than after a page of typing.
    if (!ComputeTextAdvances(dc, ge, LinePlacement::BelowFirst))
        return Finish(dc, ge);
    gTyping->display.Show();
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
