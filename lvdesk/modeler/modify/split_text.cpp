#include "lvdesk/modeler/modify/split_text.h"

#include "lvdesk/base/messages.h"
#include "lvdesk/dialogs/kit/undo_question.h"
#include "lvdesk/scene/glyph_outline.h"
#include "lvdesk/scene/selection.h"
#include "lvdesk/scene/structure.h"
#include "lvdesk/scene/text_layout.h"
#include "lvdesk/scene/transform.h"
#include "lvdesk/scene/view.h"
#include "lvdesk/screen/scene_view.h"

namespace {

// A font's own break character cannot be trusted: under Wine it is the font's first character, even "!".
constexpr char kBreakCharacter = ' ';

struct TextPiece {
    std::string_view text;
    POINT start; // of its baseline, in the source's local coordinates
};

bool CanSplit(const TextData& text, SplitMode mode)
{
    return text.runCount > 1 || (mode != SPLIT_LINES && text.runs[0].length > 1);
}

// The length of the piece that the text begins with; 0 when its first character belongs to none.
size_t GetPieceLength(std::string_view text, SplitMode mode)
{
    switch (mode) {
    case SPLIT_LINES: return text.size();
    case SPLIT_WORDS: return std::min(text.find(kBreakCharacter), text.size());
    default: return 1;
    }
}

std::vector<TextPiece> FindPieces(HDC dc, const GE* ge, SplitMode mode)
{
    const TextData& text = ge->data.text;
    const SIZE em = EmSize(dc, text);

    std::vector<TextPiece> pieces;
    for (int line = 0; line < text.runCount; ++line) {
        const TextRun& run = text.runs[line];
        POINT pen = GetTextRunStart(ge, line, em);
        size_t pieceEnd = 0;
        for (size_t i = 0; i < run.Advances().size(); ++i) {
            if (i >= pieceEnd) {
                pieceEnd = i + GetPieceLength(run.Text().substr(i), mode);
                if (pieceEnd > i)
                    pieces.push_back({run.Text().substr(i, pieceEnd - i), pen});
            }
            pen.x += MulDiv(run.advances[i], em.cx, text.emSquare);
        }
    }
    return pieces;
}

// A text like the source, in no list, that shows the piece where the source does.
OwnedGE CreateTextPieceGE(HDC dc, const GE* source, const TextPiece& piece)
{
    OwnedGE ge = CreateGE(GE_TEXT);
    if (!ge)
        return nullptr;
    CopyGEPlacement(ge.get(), source);
    AssignAttributes(ge->attr, source->attr);
    TextData& text = ge->data.text;
    text = source->data.text;
    text.runCount = 0;
    text.runs = nullptr;
    if (!SetTextLines(text, {&piece.text, 1}, {}))
        return nullptr;
    if (!CenterTextGE(dc, ge.get())) {
        ShowMessageBox(nullptr, MSG_BAD_FONT);
        return nullptr;
    }

    // Both have the same transform but for the position, which makes up the difference.
    XFORM turn = source->worldXform;
    turn.eDx = turn.eDy = 0;
    const POINT start = GetTextRunStart(ge.get(), 0, EmSize(dc, text));
    ge->SetPosition(source->Position() + TransformPoint(turn, piece.start - start));
    return ge;
}

bool SplitOneText(HDC dc, GE* source, SplitMode mode)
{
    if (!CanSplit(source->data.text, mode)) {
        // It is its own only piece, and takes its turn among the others in the order of the selection.
        DeselectGE(dc, source);
        SelectGE(dc, source);
        return true;
    }
    if (!MeasureTextGE(dc, source)) {
        RollBackUndoStep(dc);
        return false;
    }
    InvalidateSceneRect(dc, source->markRect);
    for (const TextPiece& piece : FindPieces(dc, source, mode)) {
        GE* ge = CommitGE(dc, CreateTextPieceGE(dc, source, piece), source->prev, UNDO_COPY);
        if (!ge)
            return false;
        SelectGE(dc, ge);
        InvalidateSceneRect(dc, ge->markRect);
    }
    return DeleteGE(dc, source);
}

} // namespace

SplitMode GetCoarsestSplitMode(HDC dc)
{
    for (const GE* ge : TopDown(dc, kSelectedGE)) {
        if (ge->type != GE_TEXT || ge->data.text.runCount != 1)
            continue;
        const std::string_view line = ge->data.text.runs[0].Text();
        const bool hasWords =
            line.find(kBreakCharacter, line.find_first_not_of(kBreakCharacter)) != line.npos;
        return hasWords ? SPLIT_WORDS : SPLIT_CHARACTERS;
    }
    return SPLIT_LINES;
}

bool SplitTextGE(HDC dc, SplitMode mode)
{
    const SelectionBatch batch;
    return RunWithUndoQuestion(dc, [&] {
        BeginUndoStep(dc);
        for (GE* ge : BottomUp(dc, kSelectedGE).ToVector())
            if (ge->type == GE_TEXT && ge->data.text.runCount > 0 && !SplitOneText(dc, ge, mode))
                return false;
        SetUndoOp(dc, UNDO_SPLIT_TEXT);
        return true;
    });
}
