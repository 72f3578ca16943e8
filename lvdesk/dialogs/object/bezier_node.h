// The Bezier Curve Editing dialog.
#pragma once

#include "lvdesk/geometry/subpath.h"

// The controls that the dialog offers.
using NodeOptions = unsigned;
constexpr NodeOptions NODE_OPTION_SMOOTH = 0x01;
constexpr NodeOptions NODE_OPTION_CUSP = 0x02;
constexpr NodeOptions NODE_OPTION_LINE = 0x04;
constexpr NodeOptions NODE_OPTION_FIXED_LENGTHS = 0x08;
constexpr NodeOptions NODE_OPTION_RATIO = 0x10;
constexpr NodeOptions NODE_OPTION_FIXED_ANGLE = 0x20;
constexpr NodeOptions NODE_OPTION_ANGLE = 0x40;

// What can be done with a node of that kind and with curves on those sides.
NodeOptions GetBezierNodeOptions(NodeKind kind, NodeSegments curves);

// True for OK; Cancel leaves the record alone.
bool ShowBezierNodeDialog(HWND owner, VertexEditInfo& node, NodeOptions options);
