#include "lvdesk/modeler/build/build_ge.h"

#include "common/guards.h"
#include "lvdesk/base/status.h"
#include "lvdesk/modeler/build/builder.h"
#include "lvdesk/modeler/build/image_source.h"
#include "lvdesk/scene/type_modes.h"
#include "lvdesk/scene/view.h"
#include "lvdesk/screen/grid.h"
#include "lvdesk/screen/tool_cursor.h"

namespace {

// The cursor steps this many pixels aside, off the button that was pressed or the element just built.
constexpr int kCursorStep = 32;

struct BuildTool {
    const Builder& builder;
    const char* cursor;
    bool hasBox; // its geometry begins with a width and a height
};

constexpr BuildTool kBuildTools[] = {
    {kDragBuilder, "MakeArc", true},      {kPathBuilder, "MakeCurve", false},
    {kDragBuilder, "MakeCircle", true},   {kDragBuilder, "MakeEllipse", true},
    {kDragBuilder, "MakeImage", true},    {kDragBuilder, "MakeLine", false},
    {kPathBuilder, "MakePolygon", false}, {kDragBuilder, "MakeRectangle", true},
    {kDragBuilder, "MakeRegPoly", true},  {kDragBuilder, "MakeSquare", true},
    {kTextBuilder, "MakeText", false},
};
static_assert(std::size(kBuildTools) == GE_GROUP, "one row for each GEType, in its order");

struct Build {
    OwnedGE ge;
    const Builder* builder = nullptr; // null while waiting for the press
    // A message box may open in the middle of an event. A cancel that arrives then waits for its end.
    bool busy = false;
    bool cancelPending = false;
};

Build gBuild;

const char* CursorFor(GEType type)
{
    return GetDrawMode(type) == BUILD_FREEHAND ? "MakeFreehand" : kBuildTools[type].cursor;
}

void EndBuilder(HDC dc)
{
    if (const Builder* const builder = std::exchange(gBuild.builder, nullptr))
        builder->end(dc);
    ClearStatusText(PANE_MESSAGE);
}

void StopBuilding(HDC dc)
{
    EndBuilder(dc);
    gBuild.ge.reset();
    LeaveView(dc);
}

// Null ends building.
void StartElement(HDC dc, OwnedGE ge)
{
    if (!ge)
        return StopBuilding(dc);
    EnterView(dc, CursorFor(ge->type), TOOL_BUILDING);
    gBuild.ge = std::move(ge);
    if (POINT cursor; GetCursorPos(&cursor))
        SetCursorPos(cursor.x + kCursorStep, cursor.y);
}

OwnedGE CreateElement(HDC dc, GEType type, MissingPicture missing)
{
    OwnedGE ge = CreateDefaultGE(dc, type);
    if (ge && type == GE_IMAGE && !ChooseImagePicture(dc, ge.get(), missing))
        return nullptr;
    return ge;
}

bool IsTooSmall(HDC dc, const GE* ge)
{
    const BoxData& box = ge->data.box;
    return kBuildTools[ge->type].hasBox && std::min(box.width, box.height) < GetSceneUnits(dc).unitsPerPixel;
}

void Commit(HDC dc)
{
    OwnedGE ge = std::move(gBuild.ge);
    if (IsTooSmall(dc, ge.get()))
        return StartElement(dc, std::move(ge));
    const GEType type = ge->type;
    FreeCursor(); // for the question about undo
    if (!AddBuiltGE(dc, std::move(ge)))
        return StopBuilding(dc);
    StartElement(dc, CreateElement(dc, type, MissingPicture::UseLastChosen));
}

BuildOutcome AwaitPress(HDC dc, GE* ge, const ToolEvent& event)
{
    switch (event.message) {
    case WM_RBUTTONDOWN: return BuildOutcome::Cancelled;
    case WM_MOUSEMOVE: ShowBuildStatus(ge); break;
    case WM_CHAR:
    case WM_LBUTTONDBLCLK: ge->type == GE_BEZIER ? PlayActionTone() : RejectInput(); break;
    case WM_LBUTTONDOWN:
        ClearStatusText(PANE_MESSAGE);
        gBuild.builder = &kBuildTools[ge->type].builder;
        return gBuild.builder->begin(dc, ge, event.at);
    }
    return BuildOutcome::Building;
}

void Dispatch(HDC dc, ToolEvent event)
{
    const Restore busy{gBuild.busy, true};
    GE* const ge = gBuild.ge.get();
    event.at = SnapToGrid(SceneOf(dc), event.at);
    switch (gBuild.builder ? gBuild.builder->feed(dc, ge, event) : AwaitPress(dc, ge, event)) {
    case BuildOutcome::Building: return;
    case BuildOutcome::StartOver: return EndBuilder(dc);
    case BuildOutcome::Cancelled: return StopBuilding(dc);
    case BuildOutcome::Finished: EndBuilder(dc); return Commit(dc);
    }
}

} // namespace

void BeginBuildGE(HDC dc, GEType type)
{
    StartElement(dc, CreateElement(dc, type, MissingPicture::Ask));
}

void FinishTypedText(HDC dc)
{
    if (!gBuild.busy && gBuild.ge && gBuild.builder == &kTextBuilder)
        Dispatch(dc, {WM_LBUTTONDOWN});
}

void BuildGE(HDC dc, const ToolEvent& event)
{
    gBuild.cancelPending |= event.message == WM_CANCELMODE;
    if (gBuild.busy)
        return;
    if (gBuild.ge && !gBuild.cancelPending)
        Dispatch(dc, event);
    if (!gBuild.cancelPending)
        return;
    // A cancel comes from the system or from a command (a minimize, a box, another window taking the mouse),
    // never from the user's hand on the text: what was typed is kept as a click would keep it. Escape and the
    // right button are the ways to throw it away. The commit may open a box that cancels once more.
    FinishTypedText(dc);
    StopBuilding(dc);
    gBuild.cancelPending = false;
}
