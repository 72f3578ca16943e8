// The lines of a text while the user works on them.
#pragma once

#include "lvdesk/scene/text_layout.h"

#include <string>
#include <vector>

using TextLines = std::vector<std::string>;

inline void DropTrailingEmptyLines(TextLines& lines)
{
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
}

inline bool SetRuns(GE* ge, const TextLines& lines, POINT origin)
{
    return SetTextLines(ge->data.text, std::vector<std::string_view>{lines.begin(), lines.end()}, origin);
}
