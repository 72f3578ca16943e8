// Alignment guides: where a dragged element nearly lines up with another selected one.
#pragma once

#include "lvdesk/scene/element.h"

#include <vector>

// One of the three lines that an element's bounds have on each axis.
enum GuideLine { GUIDE_LOW, GUIDE_CENTER, GUIDE_HIGH }; // low is left or top
constexpr int kGuideLineCount = 3;

// The flag for a horizontal line of the moving element that lies on one of the other element.
constexpr uint32_t HorizontalGuide(GuideLine moving, GuideLine other)
{
    return 1u << (kGuideLineCount * moving + other);
}

constexpr uint32_t VerticalGuide(GuideLine moving, GuideLine other)
{
    return HorizontalGuide(moving, other) << (kGuideLineCount * kGuideLineCount);
}

// At most one vertex guide is set. A spot is the centre or a corner of the bounds; the four flags after each
// of the spot flags stand for the corners, clockwise from the top left.
constexpr uint32_t GUIDE_VERTEX_ON_SPOT = 0x40000;
constexpr uint32_t GUIDE_VERTEX_ON_VERTEX = 0x800000;
constexpr uint32_t GUIDE_SPOT_ON_VERTEX = 0x1000000;
constexpr uint32_t kVertexGuides = 0x1FFC0000;

struct GuideModes {
    bool onObjects;
    bool onVertices;
};

struct AlignmentGuides {
    uint32_t flags = 0;
    RECT otherBounds{};
    // The two points that a vertex guide brings together.
    POINT movingPoint{};
    POINT otherPoint{};

    bool AtVertex() const { return (flags & kVertexGuides) != 0; }
};

// The scene's two switches. Ctrl among the MK_ `keys` inverts the first, Shift the second.
GuideModes GetGuideModes(HDC dc, WPARAM keys);

// The characteristic points of an element on the page. Round shapes, texts and groups have none.
std::vector<POINT> GetGEVertices(GE* ge);

// The bounds of `moving` must be up to date; it need not be in the list.
AlignmentGuides FindAlignmentGuides(HDC dc, GE* moving, GuideModes modes);

// In XOR: a ring for a vertex guide, else dashed lines across the view.
void DrawAlignmentGuides(HDC dc, const RECT& movingBounds, const AlignmentGuides& guides);

// Moves the element exactly onto its guides, and leaves updating it to the caller.
void SnapToGuides(GE* moving, const AlignmentGuides& guides);
