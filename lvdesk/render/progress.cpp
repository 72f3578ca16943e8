#include "lvdesk/render/progress.h"

#include "common/rect.h"
#include "lvdesk/base/status.h"

namespace {

constexpr int kRowsBetweenLooks = 7;

struct {
    int depth = 0; // a repaint can run inside the stop question of a render
    bool shown = false;
    Pacer pacer;
} gTexts;

} // namespace

ProgressTexts::ProgressTexts(AtEnd atEnd) : atEnd_{atEnd}
{
    if (gTexts.depth++ == 0)
        gTexts.pacer.Due();
}

ProgressTexts::~ProgressTexts()
{
    if (--gTexts.depth == 0 && std::exchange(gTexts.shown, false) && atEnd_ == AtEnd::Clear)
        ClearStatusText(PANE_MESSAGE);
}

void ShowProgress(const char* format, ...)
{
    if (gTexts.depth == 0 || !gTexts.pacer.Due())
        return;
    va_list arguments;
    va_start(arguments, format);
    SetStatusText(PANE_MESSAGE, FormatList(format, arguments));
    va_end(arguments);
    gTexts.shown = true;
}

void ShowRowProgress(std::string_view activity, int row, const RECT& rows)
{
    const int done = row - rows.top + 1;
    if (done % kRowsBetweenLooks == 0 && !activity.empty())
        ShowProgress("%.*s %d%% Done", static_cast<int>(activity.size()), activity.data(),
                     static_cast<int>(std::int64_t{100} * done / Height(rows)));
}

void ShowStagedRowProgress(std::span<const std::string_view> stages, int row, const RECT& rows)
{
    const std::int64_t count = std::ssize(stages);
    const std::int64_t height = Height(rows);
    if (count == 0 || row < rows.top || row >= rows.bottom)
        return;
    // Rounded up, so that each row falls between the edges of its own stage.
    const auto edge = [&](std::int64_t stage) {
        return rows.top + static_cast<int>((height * stage + count - 1) / count);
    };
    const std::int64_t stage = (row - rows.top) * count / height;
    ShowRowProgress(stages[stage], row, {rows.left, edge(stage), rows.right, edge(stage + 1)});
}
