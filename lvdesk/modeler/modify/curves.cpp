#include "lvdesk/modeler/modify/curves.h"

#include "common/numeric.h"
#include "lvdesk/base/messages.h"
#include "lvdesk/dialogs/kit/undo_question.h"
#include "lvdesk/geometry/subpath.h"
#include "lvdesk/scene/outline.h"
#include "lvdesk/scene/selection.h"
#include "lvdesk/scene/structure.h"
#include "lvdesk/scene/transform.h"
#include "lvdesk/scene/update.h"
#include "lvdesk/scene/view.h"
#include "lvdesk/screen/scene_view.h"

namespace {

bool HasOutline(const GE* ge)
{
    return ge->type != GE_IMAGE && ge->type != GE_GROUP;
}

void MovePoints(const PolyDrawPath& path, POINT by)
{
    for (POINT& point : path.Points())
        point = point + by;
}

// For a bezier whose points are in scene coordinates already.
void DropTransform(GE* bezier)
{
    const POINT origin{Truncate(bezier->worldXform.eDx), Truncate(bezier->worldXform.eDy)};
    bezier->Placement() = {
        .posX = origin.x, .posY = origin.y, .pivotX = bezier->pivotX, .pivotY = bezier->pivotY};
    bezier->SetFlags(kFlipFlags, 0);
    MovePoints(bezier->data.bezier.path, POINT{} - origin);
}

// Among other subpaths a closed outline can no longer rely on its element's flag: the point before each of
// its moves closes the subpath that it ends. Before its first move that is the end of what has been combined
// so far, which is closed only while the combined element is.
void CloseBeforeMoves(PathBuilder& combined, const PolyDrawPath& outline, bool combinedClosed)
{
    for (int i = 1; i < outline.count; ++i)
        if (PointKind(outline.types[i]) == PT_MOVETO)
            outline.types[i - 1] |= PT_CLOSEFIGURE;
    if (combinedClosed && combined.Path().count > 0)
        combined.Path().Types().back() |= PT_CLOSEFIGURE;
}

void MakeOpen(GE* bezier)
{
    bezier->data.bezier.closed = FALSE;
    bezier->attr.fillKind = FILL_PLAIN;
    bezier->attr.brush.lbStyle = BS_HOLLOW;
    if (bezier->attr.pen.lopnStyle == PS_NULL)
        bezier->attr.pen.lopnStyle = PS_SOLID;
}

OwnedGE MergeOutlines(HDC dc, std::span<GE* const> sources)
{
    OwnedGE merged = ConvertGEToBezier(dc, sources.front(), Bake::Yes);
    if (!merged)
        return nullptr;
    PolyDrawPath& path = merged->data.bezier.path;
    PathBuilder combined;
    if (!combined.Append(path))
        return nullptr;
    for (GE* source : sources.subspan(1)) {
        const std::optional<Outline> outline = GetGEPath(dc, source, OutlineSpace::Scene);
        if (!outline)
            return nullptr;
        MovePoints(*outline->path, POINT{} - merged->Position());
        if (outline->closed)
            CloseBeforeMoves(combined, *outline->path, merged->data.bezier.closed);
        else
            MakeOpen(merged.get());
        if (!combined.Append(*outline->path))
            return nullptr;
    }
    FreePath(path);
    path = combined.Finish().Release();
    CenterBezierGE(dc, merged.get());
    return merged;
}

// Puts the bezier into the scene, directly above `below`, in place of the sources.
GE* Replace(HDC dc, std::span<GE* const> sources, OwnedGE bezier, GE* below)
{
    GE* added = CommitGE(dc, std::move(bezier), below);
    if (!added)
        return nullptr;
    for (GE* source : sources) {
        InvalidateSceneRect(dc, source->markRect);
        if (!DeleteGE(dc, source))
            return nullptr;
    }
    SelectGE(dc, added);
    InvalidateSceneRect(dc, added->markRect);
    return added;
}

} // namespace

OwnedGE ConvertGEToBezier(HDC dc, GE* source, Bake bake)
{
    std::optional<Outline> outline =
        GetGEPath(dc, source, bake == Bake::Yes ? OutlineSpace::Scene : OutlineSpace::Local);
    OwnedGE bezier = outline ? CreateGE(GE_BEZIER) : nullptr;
    if (!bezier)
        return nullptr;

    CopyGEPlacement(bezier.get(), source);
    AssignAttributes(bezier->attr, source->attr);
    bezier->data.bezier = {outline->closed,
                           source->type == GE_BEZIER ? source->data.bezier.fillMode : WINDING,
                           outline->path.Release()};
    if (bake == Bake::Yes)
        DropTransform(bezier.get());
    UpdateGE(dc, bezier.get());
    return bezier;
}

void ConvertToCurvesGE(HDC dc)
{
    const SelectionBatch batch;
    RunWithUndoQuestion(dc, [dc] {
        BeginUndoStep(dc);
        for (GE* source : TopDown(dc, kSelectedGE).ToVector()) {
            if (source->type == GE_BEZIER)
                continue;
            // A text of blanks stays a text: a bezier without points could never be picked again.
            OwnedGE bezier = ConvertGEToBezier(dc, source, Bake::No);
            if (bezier && bezier->data.bezier.path.count > 0 &&
                !Replace(dc, {&source, 1}, std::move(bezier), source))
                return false;
        }
        SetUndoOp(dc, UNDO_CONVERT);
        SetSceneModified(dc);
        return true;
    });
}

GE* CombineCurvesGE(HDC dc, CurveMerge merge)
{
    const std::vector<GE*> sources = Selection(dc).ToVector();
    if (!std::ranges::all_of(sources, HasOutline)) {
        ShowMessageBox(nullptr, MSG_NO_OUTLINE_TO_COMBINE);
        return nullptr;
    }
    OwnedGE merged = sources.empty() ? nullptr : MergeOutlines(dc, sources);
    if (!merged || merged->data.bezier.path.count == 0)
        return nullptr;

    const bool join = merge == CurveMerge::Join;
    merged->data.bezier.fillMode = join ? ALTERNATE : WINDING;
    ZelSetFillType(join ? ZEL_FILL_ALTERNATE : ZEL_FILL_WINDING);

    const SelectionBatch batch;
    GE* const added = RunWithUndoQuestion(dc, [&] {
        BeginUndoStep(dc);
        GE* below = sources.front()->type == GE_BEZIER ? GetLastGE(dc, kAnyGE) : sources.front();
        return Replace(dc, sources, std::move(merged), below);
    });
    if (added)
        SetUndoOp(dc, join ? UNDO_JOIN : UNDO_COMBINE);
    return added;
}

void CenterBezierGE(HDC dc, GE* bezier)
{
    UpdateGE(dc, bezier);
    const POINT center = Center(bezier->bounds);
    MovePoints(bezier->data.bezier.path, bezier->Position() - center);
    bezier->SetPosition(center);
    UpdateGE(dc, bezier);
}
