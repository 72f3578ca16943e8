#include "tests/support/message_boxes.h"

#include <gtest/gtest.h>

namespace {

MessageBoxes* gInnermost = nullptr;

} // namespace

MessageBoxes::MessageBoxes(std::initializer_list<int> answers)
    : answers_{answers}, outer_{std::exchange(gInnermost, this)}
{
}

MessageBoxes::~MessageBoxes()
{
    gInnermost = outer_;
}

std::vector<std::string> MessageBoxes::Texts() const
{
    std::vector<std::string> texts;
    for (const ShownBox& box : shown_)
        texts.push_back(box.text);
    return texts;
}

int WINAPI MessageBoxes::Intercept(HWND, const char* text, const char* title, UINT style)
{
    const bool question = (style & MB_TYPEMASK) == MB_YESNO;
    if (!gInnermost) {
        ADD_FAILURE() << "Unexpected message box \"" << title << "\": " << text;
        return question ? IDNO : IDOK;
    }
    gInnermost->shown_.push_back({text, title, style});
    if (gInnermost->answers_.empty())
        return question ? IDYES : IDOK;
    const int answer = gInnermost->answers_.front();
    gInnermost->answers_.pop_front();
    return answer;
}
