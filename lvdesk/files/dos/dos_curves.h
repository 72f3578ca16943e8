// Curve objects, and the way from curve lists to the path of a bezier element.
#pragma once

#include "lvdesk/files/dos/dos_record.h"
#include "lvdesk/geometry/curve_list.h"
#include "lvdesk/scene/element.h"

#include <optional>

// The curves of a tree of groups, in the order of the file.
struct CurveGroup {
    std::vector<CurveList> curves;
    bool hasSubgroups = false;
};

// Nothing when a count goes beyond the input or the groups are nested too deeply.
std::optional<CurveGroup> ReadCurveGroup(ByteReader& in);

enum class StraightSegments { StayCubics, BecomeLines };

// Fills an empty bezier, with a subpath for each curve that has a segment. False when memory runs out.
bool ConvertZelCurveGroupToData(const std::vector<CurveList>& curves, StraightSegments straight,
                                const DosUnits& units, BezierData& bezier);
