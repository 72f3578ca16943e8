// Answers and records message boxes. A box that no MessageBoxes object expects fails the test.
#pragma once

#include "common/guards.h"

#include <deque>
#include <string>
#include <vector>

struct ShownBox {
    std::string text;
    std::string title;
    UINT style;
};

class MessageBoxes : Pinned {
public:
    // The answers, in order; later boxes are answered with OK or Yes.
    explicit MessageBoxes(std::initializer_list<int> answers = {});
    ~MessageBoxes();

    const std::vector<ShownBox>& Shown() const { return shown_; }
    std::vector<std::string> Texts() const;

    // Stands in for MessageBoxA in every test program.
    static int WINAPI Intercept(HWND owner, const char* text, const char* title, UINT style);

private:
    std::deque<int> answers_;
    std::vector<ShownBox> shown_;
    MessageBoxes* outer_;
};
