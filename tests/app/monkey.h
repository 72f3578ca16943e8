// Works the running program at random, as a restless user would. Whatever is wrong throws or fails the test.
#pragma once

#include "common/rect.h"
#include "tests/app/program.h"

#include <deque>
#include <map>
#include <random>

class Monkey {
public:
    Monkey(Program& app, unsigned seed) : app_{app}, random_{seed} {}

    // From now on it also posts commands as other programs do: any id, at any moment, in dialogs too. With
    // them come the system's commands and questions, closes and the documents' client's requests, posted or
    // sent, to the frame, the client and the documents.
    void PostCommandsAtRandom() { posting_ = true; }

    // One gesture: a few events that belong together.
    void Act();
    // Ends all dialogs and tools, saves every scene and reads it back, and closes all documents.
    void TidyUp();

    // Mouse moves and clicks, key strokes, commands, resizes and steps in dialogs so far.
    int Events() const { return events_; }
    // How often each dialog was met and each undo step was seen, to show that the monkey gets somewhere.
    std::string Tally() const;
    std::string LastEvents() const;

private:
    int Between(int low, int high) { return low + static_cast<int>(random_() % (high - low + 1)); }
    bool OneIn(int n) { return Between(1, n) == 1; }
    template <class Items>
    auto AnyOf(const Items& items)
    {
        return *std::next(std::begin(items), Between(0, static_cast<int>(std::size(items)) - 1));
    }
    void Note(const std::string& event);

    // monkey.cpp
    void Command(UINT id);
    void AnyCommand();
    void PostAnything();
    void PostAnyCommand();
    void PostAnyRequest();
    void RestoreFrame();
    void Build();
    void Edit();
    void Reshape();
    bool OpenEditZone(POINT around);
    void Modify();
    void Fidget();
    void Resize();
    void TypeText();
    void Drag(POINT from, POINT to);
    void Click(POINT pixel);
    void DoubleClick(POINT pixel, WORD modifier = 0);
    void RightClick();
    bool MoveTo(POINT pixel);
    void Button(bool down);
    POINT AnyPixel();

    // monkey_dialogs.cpp
    void FinishDialogs();
    void WorkDialog(HWND dialog);
    void WorkFileDialog(HWND dialog, const std::string& caption);
    void WorkControl(HWND dialog, HWND control);
    void Close(HWND dialog);

    Program& app_;
    std::mt19937 random_;
    int events_ = 0;
    bool buttonDown_ = false;
    bool posting_ = false;
    std::vector<RECT> drawn_; // where elements were built, in client pixels
    std::deque<std::string> lastEvents_;
    std::map<std::string, int> tally_;
};
