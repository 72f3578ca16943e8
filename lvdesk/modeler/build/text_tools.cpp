/*
 * Places a pasted text with a click and replaces the lines of an existing text through a dialog. A
 * paste lives in gPaste from BeginPasteTextGE until a click or a cancel reaches PasteTextGE, and
 * both of these go through EndPaste. An edit joins the runs into one string, splits the answer
 * into lines again and builds them in a draft, so that the element changes only once nothing can
 * fail any more.
 */
#include "lvdesk/modeler/build/text_tools.h"

#include "common/guards.h"
#include "lvdesk/base/app.h"
#include "lvdesk/base/messages.h"
#include "lvdesk/base/status.h"
#include "lvdesk/dialogs/kit/undo_question.h"
#include "lvdesk/dialogs/object/text_edit.h"
#include "lvdesk/modeler/build/build_strings.h"
#include "lvdesk/modeler/build/builder.h"
#include "lvdesk/modeler/build/text_lines.h"
#include "lvdesk/render/xor_feedback.h"
#include "lvdesk/scene/transform.h"
#include "lvdesk/scene/undo.h"
#include "lvdesk/scene/update.h"
#include "lvdesk/scene/view.h"
#include "lvdesk/screen/grid.h"
#include "lvdesk/screen/scene_view.h"
#include "lvdesk/screen/tool_cursor.h"

namespace {

constexpr std::string_view kLineBreak = "\r\n";

struct Paste {
    OwnedGE text;
    POINT grip{};
};

// Holds the text only while the mode lasts. The grip outlives EndPaste, and PlacePastedText relies
// on that.
Paste gPaste;

OwnedGE EndPaste(HDC dc)
{
    LeaveView(dc);
    return std::move(gPaste.text);
}

void PlacePastedText(HDC dc, POINT at)
{
    OwnedGE text = EndPaste(dc);
    // With the grip at (40, 10) and a click at (100, 50), the text moves by (60, 40).
    MoveGE(text.get(), at - gPaste.grip);
    if (AddBuiltGE(dc, std::move(text)))
        SetUndoOp(dc, UNDO_PASTE_TEXT);
}

std::string JoinRuns(const TextData& text)
{
    std::string joined;
    for (const TextRun& run : text.Runs())
        joined.append(run.Text()).append(kLineBreak);
    return joined;
}

TextLines SplitLines(std::string_view text)
{
    TextLines lines;
    // Each pass cuts one line off the front. "a", a break, "b" and a break give "a", "b" and an
    // empty rest, which is dropped below; empty lines in between stay.
    for (size_t end; (end = text.find(kLineBreak)) != text.npos; text.remove_prefix(end + kLineBreak.size()))
        lines.emplace_back(text.substr(0, end));
    lines.emplace_back(text);
    DropTrailingEmptyLines(lines);
    return lines;
}

// The first line starts where it did, however the element is turned or stretched.
bool ReplaceLines(HDC dc, GE* ge, const TextLines& lines)
{
    GE draft = *ge;
    // The copy still points to the element's runs. Without this, filling or freeing the draft
    // would reach them.
    draft.data.text.runs = nullptr;
    draft.data.text.runCount = 0;
    const OnExit release{[&] { FreeGETypeData(GE_TEXT, draft.data); }};
    const POINT start = ge->Position() + GetTextRunOrigin(ge, 0, EmSize(dc, ge->data.text));
    if (!SetRuns(&draft, lines, start))
        return false;
    if (!CenterTextGE(dc, &draft)) {
        ShowMessageBox(nullptr, MSG_BAD_FONT);
        return false;
    }

    BeginUndoStep(dc);
    // The old lines must be recorded before the swap. After the swap the draft holds them, and the
    // guard above frees them.
    if (!RunWithUndoQuestion(dc, [&] { return RecordUndo(dc, ge, UNDO_TEXT_EDIT); }))
        return false;
    std::swap(ge->data, draft.data);
    ComposeWorldTransform(ge);
    // Subtracting the transformed origin leaves only the turning and stretching of the offset. If
    // the centre shifts by (10, 0) in an element stretched to double width, the element moves by
    // (20, 0).
    MoveGE(ge, TransformPoint(ge->worldXform, draft.Position() - ge->Position()) -
                   TransformPoint(ge->worldXform, {}));
    return true;
}

} // namespace

void BeginPasteTextGE(HDC dc, OwnedGE text, POINT grip)
{
    gPaste = {std::move(text), grip};
    EnterView(dc, "MakeText", TOOL_PASTE_TEXT);
}

void PasteTextGE(HDC dc, const ToolEvent& event)
{
    const POINT at = SnapToGrid(SceneOf(dc), event.at);
    switch (event.message) {
    case WM_MOUSEMOVE:
        return SetStatusText(PANE_MESSAGE, LoadText(IDS_POSITION) + " = " + FormatSizeText(dc, at.x, at.y));
    case WM_LBUTTONDOWN: return PlacePastedText(dc, at);
    case WM_CHAR:
    case WM_LBUTTONDBLCLK: return RejectInput();
    case WM_RBUTTONDOWN:
    case WM_CANCELMODE: EndPaste(dc);
    }
}

TextEditResult EditTextGE(HDC dc, GE* ge)
{
    if (ge->data.text.runCount == 0)
        return TextEditResult::Emptied;
    const std::optional<std::string> edited = ShowTextEditDialog(gApp.frame, JoinRuns(ge->data.text));
    if (!edited)
        return TextEditResult::Unchanged;
    const TextLines lines = SplitLines(*edited);
    if (lines.empty())
        return TextEditResult::Emptied;

    // The new text may cover less than the old one, so the repaint needs both rectangles.
    const RECT before = ge->markRect;
    if (!ReplaceLines(dc, ge, lines))
        return TextEditResult::Unchanged;
    UpdateGE(dc, ge);
    SetSceneModified(dc);
    InvalidateSceneRect(dc, Union(before, ge->markRect), kRepaintMargin);
    return TextEditResult::Changed;
}
