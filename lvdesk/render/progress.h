// What drawing says of itself in the status bar. Painting a text costs more than drawing most elements, so
// texts go by the clock, and work that is over at once says nothing.
#pragma once

#include "common/guards.h"
#include "common/text.h"

#include <span>
#include <string_view>

// Texts are shown while one of these lives. It clears the pane at its end if it showed any, unless it is
// told to leave the last one, which says how far a render that stopped or failed has come.
class [[nodiscard]] ProgressTexts : Pinned {
public:
    enum class AtEnd { Clear, Keep };

    explicit ProgressTexts(AtEnd atEnd = AtEnd::Clear);
    ~ProgressTexts();

private:
    AtEnd atEnd_;
};

PRINTF_LIKE(1) void ShowProgress(const char* format, ...);

// "<activity> 40% Done", for a loop that has come to `row` of `rows`. An empty activity says nothing.
void ShowRowProgress(std::string_view activity, int row, const RECT& rows);

// The same for one loop that does the work of several activities at once. The status bar names them in turn,
// each over its share of the rows and counting from 0 to 100 % there.
void ShowStagedRowProgress(std::span<const std::string_view> stages, int row, const RECT& rows);
