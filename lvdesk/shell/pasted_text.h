// Making a text element of the plain text on the clipboard.
#pragma once

#include "lvdesk/scene/element.h"

#include <string>
#include <vector>

// A carriage return, a line feed or a pair of the two in either order ends a line, and a tab is eight
// spaces. Empty lines at either end are dropped.
std::vector<std::string> SplitPastedText(std::string_view text);

// Where the first baseline of a pasted text is anchored until the user places it.
constexpr POINT kPastedTextOrigin{0, 0};

// A finished text in the scene's default style that is in no list yet. Null when there is nothing to paste
// or it cannot be measured.
OwnedGE CreatePastedText(HDC dc, std::string_view text);
