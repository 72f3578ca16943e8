// XOR feedback that knows what it has on the screen. A tool says what should be seen now and never erases
// anything itself, so nothing can be drawn an odd number of times and stay behind.
#pragma once

#include "lvdesk/render/xor_feedback.h"

#include <array>
#include <functional>
#include <vector>

// A picture made of the shapes of xor_feedback.h, kept segment by segment so that two can be compared.
class XorFigure {
public:
    void AddPolyline(std::span<const POINT> points);
    // Reads no node records.
    void AddPath(const PolyDrawPath& path);
    // The line from the node, and a dot on the control point unless `dotted` is false.
    void AddTangent(POINT node, POINT control, bool dotted = true);
    void AddMarker(POINT at, COLORREF color = kXorVertexColor);
    void AddControlPoint(POINT at, COLORREF color = kXorVertexColor);

private:
    friend class XorDrawing;

    enum class Shape { PolylineSide, PathLine, PathCubic, Tangent, Marker, ControlPoint };

    struct Stroke {
        Shape shape;
        std::array<POINT, 4> points;
        COLORREF color = 0;

        bool operator<(const Stroke& other) const;
        void Draw(HDC dc) const;
    };

    std::vector<Stroke> strokes_;
};

// Shows one picture at a time, with the cursor hidden while it draws. Destroying it hides the picture.
class XorDrawing : Pinned {
public:
    using Painter = std::function<void(HDC)>;

    XorDrawing() = default;
    ~XorDrawing() { Hide(); }

    // Draws only what differs from the figure shown before: a long path neither flickers nor costs more
    // drawing than a short one.
    void Show(HDC dc, XorFigure figure);
    // The painter is called again to erase. Let it capture values, or hide before changing what it reads.
    void Show(HDC dc, Painter painter);
    void Hide();
    bool IsShown() const { return dc_ != nullptr; }

private:
    friend class LiftedFeedback;

    void Attach(HDC dc);
    void Invert() const;

    HDC dc_ = nullptr;
    std::vector<XorFigure::Stroke> strokes_; // sorted
    Painter painter_;
    XorDrawing* nextShown_ = nullptr;
};

// Takes every XorDrawing off a context for its scope. Put it around the painting or scrolling of a window,
// outside BeginPaint and EndPaint, so that a running tool's feedback survives.
class [[nodiscard]] LiftedFeedback : Pinned {
public:
    explicit LiftedFeedback(HDC dc) : dc_{dc} { InvertAll(); }
    ~LiftedFeedback() { InvertAll(); }

private:
    void InvertAll() const;

    HDC dc_;
};

// A rectangle dragged out from one corner.
class RubberRectangle {
public:
    void Start(HDC dc, POINT anchor);
    void DragTo(HDC dc, POINT corner);
    // Hides it and answers the normalised rectangle from the anchor to `corner`.
    RECT Finish(POINT corner);
    void Hide() { drawing_.Hide(); }
    bool IsShown() const { return drawing_.IsShown(); }

private:
    POINT anchor_{};
    XorDrawing drawing_;
};
