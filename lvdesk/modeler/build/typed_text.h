// Shows a text while it is typed: black on white, with a caret, and laid out as it will be once it is
// finished.
#pragma once

#include "lvdesk/render/offscreen.h"
#include "lvdesk/render/xor_drawing.h"
#include "lvdesk/scene/element.h"

// Keeps the pixels that it covers, and puts them back when it is destroyed.
class TypedText : Pinned {
public:
    // The element has no runs yet, and the caret starts at `origin`.
    TypedText(HDC dc, GE* ge, POINT origin);
    ~TypedText();

    // Change the element's runs only while hidden. To be shown they need advances and logical origins.
    void Hide() { drawing_.Hide(); }
    void Show();
    // For each tick of the window's blink timer.
    void Blink();

private:
    RECT LineBox(int run) const;
    void DrawLine(int run, const Affine& toDevice) const;
    void DrawLines() const;
    void InvertCaret() const;
    void Cover();
    void Uncover();

    HDC dc_;
    GE* ge_;
    SIZE em_;
    TEXTMETRICA metrics_{}; // logical units
    POINT origin_;
    POINT caret_{};
    bool caretShown_ = false;
    std::optional<Offscreen> covered_;
    XorDrawing drawing_;
};
