// The geometry of text elements. Advances and line origins are held in the font's design units, so that they
// serve for any output size. `dc` may be any context; its state is left as it was.
#pragma once

#include "common/owner.h"
#include "lvdesk/scene/element.h"

#include <optional>
#include <span>
#include <string_view>

// The logical size of the em square for characters of that size: what design units are scaled to.
SIZE EmSize(HDC dc, int fontWidth, int fontHeight);
// The same for a text, by its height in both directions.
SIZE EmSize(HDC dc, const TextData& text);

// How much of a line that wide lies left of its origin.
int WidthBeforeOrigin(TextAlign align, int width);

// The text's font at its logical size, which is also stored in `font.lfHeight`.
OwnedFont CreateTextFont(HDC dc, TextData& text);

// Replaces the runs by these lines, without advances, all starting at `origin`. When memory runs out the text
// stays as it was.
bool SetTextLines(TextData& text, std::span<const std::string_view> lines, POINT origin);

enum class LinePlacement {
    Keep,       // the origins stay
    BelowFirst, // every line is put below the first, in logical units
};

// Fills `emSquare` and the advances of every run.
bool ComputeTextAdvances(HDC dc, GE* ge, LinePlacement placement = LinePlacement::Keep);
void FreeTextAdvances(GE* ge);

// The width of a run whose em square is `emWidth` wide; 0 without advances.
int GetTextRunWidth(const GE* ge, int run, int emWidth);

// The origin of a finished text's run in local coordinates, for an em square of that size.
POINT GetTextRunOrigin(const GE* ge, int run, SIZE em);

// The box of a finished text in local coordinates. Computes the advances when they are missing.
std::optional<RECT> MeasureTextGE(HDC dc, GE* ge);

// For a text whose run origins are logical points: computes the advances, lays the lines out below the first
// and answers their box, widened by the pen. Nothing when the font cannot be measured, which the caller tells
// the user of (MSG_BAD_FONT).
std::optional<RECT> GetTextGEBox(HDC dc, GE* ge);

// Finishes such a text: its position becomes the centre of GetTextGEBox, which is the result, and its run
// origins become design units from there. A failure leaves the position as it was.
std::optional<RECT> CenterTextGE(HDC dc, GE* ge);
