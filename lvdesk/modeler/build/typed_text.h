// Shows a text while it is typed, straight on the screen: each character in black on a white cell, placed
// after the one before it from the click point on. The pixels under each character's cell are kept first,
// newest on top, so that Backspace and the end of typing put back exactly what was there.
#pragma once

#include "gdx32/gdx32.h"
#include "lvdesk/modeler/build/text_lines.h"
#include "lvdesk/scene/element.h"
#include "lvdesk/screen/xor_drawing.h"

#include <cstdint>
#include <vector>

class TypedText : Pinned {
public:
    // Takes the font, the character spacing and the line spacing from the element; its runs are left alone.
    TypedText(HDC dc, GE* ge, POINT origin);
    // Puts back every cell.
    ~TypedText();

    // Draws `count` copies of the character at the end of the last line, which starts at the click point
    // when there is none yet.
    void Type(char c, int count);
    // Begins `count` empty lines, each one line pitch below the last (the first at the click point).
    void BreakLine(int count);
    // `count` Backspaces, each erasing the last character, or the last line once it is empty. False when
    // there is no line.
    bool Erase(int count);
    // For each tick of the window's blink timer.
    void Blink();

    const TextLines& Lines() const { return lines_; }

private:
    // What lies under one character, as far as it can be seen: its pixels are a stretch of `kept_`.
    struct Cell {
        RECT area; // device pixels; empty when the character lies outside the window
        size_t start;
    };

    // Whatever it is given, the context is back as it was when it returns.
    class Pen;

    POINT Caret() const;
    void InvertCaret() const;
    void DrawLine(const Pen& pen, size_t line, size_t from);
    void DrawAt(const Pen& pen, POINT at, char c);
    bool HoldCellOf(SIZE size);
    void PutBackCell();
    void PutBackAll();
    void DrawAll();

    HDC dc_;
    GE* ge_;
    OwnedFont font_;
    TEXTMETRICA metrics_{}; // logical units
    POINT origin_;
    TextLines lines_;
    std::vector<POINT> lineOrigins_;
    std::vector<Cell> cells_;
    // However long the text, its cells take no more than one bitmap and one context, which carry each cell
    // between the screen and ordinary memory: the system allows a process only so many objects.
    std::vector<std::uint32_t> kept_;
    DibSection carrier_;
    MemoryDC carrierDC_;
    bool onScreen_ = false;
    bool caretShown_ = true;
    // Lets a repaint lift the text off and put it back.
    XorDrawing lift_;
};
