// The geometry of an element in device pixels. Every drawer gets its shapes from here, so fast and final
// drawing, outlines, shadows and the hit test cannot disagree.
#pragma once

#include "lvdesk/render/draw_context.h"

// An element, or its shadow, in its place in the picture.
struct Figure {
    GE* ge;
    Affine logicalToDevice;
    Affine toDevice; // from the element's own coordinates
    float angle;     // its own rotation and that of its groups
};

// Brings the element's world transform up to date.
Figure PlaceFigure(GE* ge, const Affine& logicalToDevice);

// How far, in logical units, the element may draw beyond its bounds: accents and italics leave a text's box.
double Overhang(const GE* ge);

// An Image element's picture, and the same with its frame, in the element's own coordinates.
Box PictureBox(const GE* image);
Box FramedBox(const GE* image);

Contour TraceBox(const Box& box, const Affine& toDevice);

// The path that the element's pen follows. Images and groups are rectangles.
Contours TraceFigure(DrawContext& context, const Figure& figure);

// Closes the traced path of an arc through its centre; leaves that of any other element alone.
void CloseIntoPie(const Figure& figure, Contours& path);

int FillModeOf(const GE* ge);

// What the pen covers along the path. Its width is logical and does not scale with the element, but it
// never falls between the samples. Only lines take a dashed style.
Contours TracePen(const Figure& figure, const Contours& path, const LOGPEN& pen, Sampling sampling);

// What an element covers when it is drawn in a style.
struct Silhouette {
    Contours fill;
    int fillMode = WINDING;
    Contours outline;

    Shape Whole() const { return {fill, fillMode, outline}; }
    Shape Fill() const { return {fill, fillMode}; }
    Shape Outline() const { return {outline}; }
};

Silhouette TraceSilhouette(DrawContext& context, const Figure& figure, const GEAttributes& style,
                           Sampling sampling);

inline bool HasFill(const GEAttributes& style)
{
    return style.brush.lbStyle != BS_HOLLOW;
}

inline bool HasOutline(const GEAttributes& style)
{
    return style.pen.lopnStyle != PS_NULL;
}
