// Paths written as text: "M 0 0 L 9 0 C 9 5 5 9 0 9 L 0 0 Z". G is a move that starts a glyph, Z closes.
#pragma once

#include "common/rect.h"
#include "common/text.h"
#include "lvdesk/geometry/path.h"

#include <sstream>

// The anchors of lines get line nodes and those of cubics smooth ones.
inline OwnedPath PathOf(const std::string& text)
{
    OwnedPath path;
    std::istringstream words{text};
    for (char letter; words >> letter;) {
        if (letter == 'Z') {
            path->Types().back() |= PT_CLOSEFIGURE;
            continue;
        }
        const BYTE move = letter == 'G' ? PT_MOVETO | PT_GLYPHSTART : PT_MOVETO;
        for (int i = 0; i < (letter == 'C' ? kCubicPoints : 1); ++i) {
            ResizePath(*path, path->count + 1);
            words >> path->Points().back().x >> path->Points().back().y;
            path->Types().back() = letter == 'C' ? PT_BEZIERTO : letter == 'L' ? PT_LINETO : move;
        }
        path->Nodes().back() = letter == 'C' ? kSmoothNode : letter == 'L' ? kLineNode : VertexEditInfo{};
    }
    return path;
}

inline std::string PathText(const PolyDrawPath& path)
{
    std::string text;
    CubicCounter counter;
    for (int i = 0; i < path.count; ++i) {
        if (counter.Next(path.types[i]) == PointRole::FirstControl)
            text += " C";
        else if (!path.IsBezier(i))
            text += path.IsLine(i) ? " L" : path.types[i] & PT_GLYPHSTART ? " G" : " M";
        text += Format(" %ld %ld%s", path.points[i].x, path.points[i].y,
                       path.types[i] & PT_CLOSEFIGURE ? " Z" : "");
    }
    return text.erase(0, 1);
}
