/*
 * Runs the dialog that edits one path node and plays a short sample of such a node while its
 * handle is dragged. NodeForm handles opening, edits and timer ticks alike: it applies the
 * controls to a NodeDialog, updates what is enabled, then lets Animate move the sample on. A mask
 * of options decides which controls are enabled, and ApplyKind works it out again when the kind is
 * switched. All of this happens on a copy, which reaches the caller's record only on OK.
 */
#include "lvdesk/dialogs/object/bezier_node.h"

#include "lvdesk/dialogs/kit/form.h"
#include "lvdesk/dialogs/object/bezier_node_ids.h"
#include "lvdesk/geometry/rotate.h"
#include "lvdesk/render/xor_feedback.h"

#include <vector>

namespace {

constexpr NodeOptions kCornerOptions = NODE_OPTION_CUSP | NODE_OPTION_LINE;
constexpr NodeOptions kKindOptions = kCornerOptions | NODE_OPTION_SMOOTH;
constexpr NodeOptions kSmoothOptions = kKindOptions | NODE_OPTION_FIXED_LENGTHS | NODE_OPTION_RATIO;
constexpr NodeOptions kAllOptions = kSmoothOptions | NODE_OPTION_FIXED_ANGLE | NODE_OPTION_ANGLE;

constexpr UINT_PTR kSampleTimer = 199;
constexpr int kStepMilliseconds = 180;
constexpr int kSampleMilliseconds = 6000;
constexpr double kTurnPerStep = 20 * kPi / 180;

// Where the dragged handle is, in steps from its place of rest.
struct Pose {
    int turns;
    int shifts;
};

// The handle swings 60 degrees to either side, then stretches to four twelfths of the box and
// shrinks to one. Neighbouring poses differ by a single step, also from the last back to the
// first, so the loop does not jump.
constexpr Pose kPoses[] = {{0, 0},  {1, 0},  {2, 0},  {3, 0}, {2, 0}, {1, 0}, {0, 0}, {-1, 0}, {-2, 0},
                           {-3, 0}, {-2, 0}, {-1, 0}, {0, 0}, {0, 1}, {0, 2}, {0, 1}, {0, 0},  {0, -1}};

struct NodeDialog {
    VertexEditInfo node;
    NodeOptions options;
    int step = 0;
};

// A node in the middle of the box, whose outgoing handle is being dragged.
void DrawSample(HDC dc, const RECT& box, NodeKind kind, Pose pose)
{
    FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    const LONG twelfth = Width(box) / 12;
    const LONG height = Height(box);
    // Points are counted from 0, 0, so the box must start there. In a box of 120 by 96 a twelfth
    // is 10, the node lies at 60, 32 and the path runs from 10, 84 to 110, 84.
    const POINT node{Width(box) / 2, height / 3};
    const POINT start{node.x - 5 * twelfth, height * 7 / 8};
    const POINT end{node.x + 5 * twelfth, start.y};
    const POINT rise{0, height / 4};
    const POINT handle = RotatePoint(pose.turns * kTurnPerStep, {(2 + pose.shifts) * twelfth, 0});
    // The handles of a smooth node lie on one straight line, so the incoming one mirrors the
    // dragged one; otherwise it stays put.
    const POINT incoming = kind == NODE_SMOOTH ? node - handle : node + POINT{-twelfth, height / 3};

    std::vector<POINT> points{start, start - rise, incoming, node, node + handle, end - rise, end};
    std::vector<BYTE> types(points.size(), PT_BEZIERTO);
    // The segment before a line node is straight. Without that curve's two control points the node
    // moves to index 1, and its type has to follow. The surplus types at the end are not counted.
    if (kind == NODE_LINE) {
        points.erase(points.begin() + 1, points.begin() + kCubicPoints);
        types[1] = PT_LINETO;
    }
    XorBezierPath(dc, {static_cast<int>(points.size()), points.data(), types.data(), nullptr});
    XorMarker(dc, node);

    const auto drawHandle = [&](POINT control) {
        XorTangent(dc, node, control);
        XorControlPoint(dc, control);
    };
    drawHandle(node + handle);
    if (kind != NODE_LINE)
        drawHandle(incoming);
}

// A node can be smooth, and has an angle and a ratio, only with a curve after it.
void ApplyKind(NodeDialog& dialog)
{
    if (dialog.node.kind == NODE_SMOOTH) {
        dialog.options = kSmoothOptions;
        // The angle controls are disabled for a smooth node, so a fixed angle left on could not be
        // switched off here.
        dialog.node.fixedAngle = FALSE;
    } else if (dialog.options & NODE_OPTION_SMOOTH) {
        // The smooth bit also remembers that a curve follows the node, so it must survive a change
        // of kind. From line to cusp, kKindOptions becomes kAllOptions, while kCornerOptions stays
        // as it is.
        dialog.options = dialog.node.kind == NODE_CUSP ? kAllOptions : kKindOptions;
    } else {
        dialog.options = kCornerOptions;
    }
}

void Animate(Form& form, NodeDialog& dialog, bool restart)
{
    if (restart) {
        dialog.step = 0;
        SetTimer(form.Window(), kSampleTimer, kStepMilliseconds, nullptr);
        form.RedrawPreviewNow();
    } else if (form.Timer(kSampleTimer)) {
        // Step 33 stands for 5940 ms, so the 34th tick, at 6120, ends the run and puts the handle
        // back at rest.
        if (++dialog.step * kStepMilliseconds >= kSampleMilliseconds) {
            KillTimer(form.Window(), kSampleTimer);
            dialog.step = 0;
        }
        form.RedrawPreviewNow();
    }
}

void NodeForm(Form& form, NodeDialog& dialog)
{
    VertexEditInfo& node = dialog.node;
    bool restart = form.Opening();
    if (form.Radios(IDC_NODE_SMOOTH, node.kind, {NODE_SMOOTH, NODE_CUSP, NODE_LINE})) {
        ApplyKind(dialog);
        restart = true;
    }
    // Unlike ||, |= evaluates its right side even when a restart is already due, so no control is
    // skipped.
    restart |= form.Check(IDC_NODE_FIXED_LENGTHS, node.fixedLength);
    restart |= form.Number(IDC_NODE_RATIO, node.ratio, Hundredths(1, 10000));
    restart |= form.Check(IDC_NODE_FIXED_ANGLE, node.fixedAngle);
    restart |= form.Number(IDC_NODE_ANGLE, node.angle, Whole(-360, 360));
    restart |= form.Button(IDC_NODE_TEST);

    // This has to follow the radios, since a new kind has just changed the options.
    form.Enable({IDC_NODE_SMOOTH}, dialog.options & NODE_OPTION_SMOOTH);
    form.Enable({IDC_NODE_CUSP}, dialog.options & NODE_OPTION_CUSP);
    form.Enable({IDC_NODE_LINE}, dialog.options & NODE_OPTION_LINE);
    form.Enable({IDC_NODE_FIXED_LENGTHS}, dialog.options & NODE_OPTION_FIXED_LENGTHS);
    form.Enable({IDC_NODE_RATIO}, dialog.options & NODE_OPTION_RATIO);
    form.Enable({IDC_NODE_FIXED_ANGLE}, dialog.options & NODE_OPTION_FIXED_ANGLE);
    form.Enable({IDC_NODE_ANGLE_LABEL, IDC_NODE_ANGLE}, dialog.options & NODE_OPTION_ANGLE);

    Animate(form, dialog, restart);
    form.Preview(IDC_NODE_SAMPLE, [&](HDC dc, const RECT& box) {
        DrawSample(dc, box, node.kind, kPoses[dialog.step % std::size(kPoses)]);
    });
}

} // namespace

NodeOptions GetBezierNodeOptions(NodeKind kind, NodeSegments curves)
{
    switch (kind) {
    case NODE_SMOOTH: return kSmoothOptions;
    // A cusp needs a curve before the node, and a line node needs none there; a kind that
    // contradicts its curves is offered nothing.
    case NODE_CUSP: return curves == CURVE_BOTH ? kAllOptions : curves == CURVE_BEFORE ? kCornerOptions : 0;
    case NODE_LINE: return curves == CURVE_AFTER ? kKindOptions : curves == CURVE_NONE ? kCornerOptions : 0;
    default: return 0;
    }
}

bool ShowBezierNodeDialog(HWND owner, VertexEditInfo& node, NodeOptions options)
{
    NodeDialog dialog{node, options};
    if (RunDialog("BEZIEREDIT", owner, NodeForm, dialog) != IDOK)
        return false;
    node = dialog.node;
    return true;
}
