// Putting elements in place by their reference points, for Align, Space and Morph.
#pragma once

#include "lvdesk/dialogs/modify/reference.h"
#include "lvdesk/geometry/measure.h"
#include "lvdesk/scene/element.h"

// The element must be up to date.
POINT GetGERefPoint(HDC dc, GE* ge, Reference reference);

// Moves an up-to-date element until its reference point is `target`, and updates it.
void MoveRefPointTo(HDC dc, GE* ge, Reference reference, POINT target);

// The element's rotation, with all that is baked into it.
double GetTotalAngle(GE* ge);

// Turns the element until that rotation is `angle`, and updates it.
void TurnGETo(HDC dc, GE* ge, double angle);

// A measured line that elements are placed along. The path must outlive it, and have at least one point.
class Track {
public:
    Track(const PolyDrawPath& path, POINT origin)
        : path_{path}, origin_{origin}, lengths_{PathSegmentLengths(path)}
    {
    }
    // A bezier element whose transform is nothing but its position.
    explicit Track(const GE* bezier) : Track{bezier->data.bezier.path, bezier->Position()} {}

    double Length() const { return lengths_.total; }

    // In scene coordinates.
    PathPosition At(double fraction) const
    {
        PathPosition position = PointAtPathFraction(fraction, path_, lengths_);
        position.point = position.point + origin_;
        return position;
    }

private:
    PolyDrawPath path_;
    POINT origin_;
    SegmentLengths lengths_;
};
