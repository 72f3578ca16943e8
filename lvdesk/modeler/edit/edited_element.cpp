/*
 * Copies a polygon or bezier out into page coordinates for editing, and later writes the edited
 * points back as the element's data. Any type other than a polygon is handled as a bezier, so
 * callers must pass one of the two.
 */
#include "lvdesk/modeler/edit/edited_element.h"

#include "lvdesk/scene/transform.h"
#include "lvdesk/scene/update.h"

std::optional<EditedPath> CopyForEditing(GE* ge)
{
    const GETypeData& data = ge->data;
    std::optional<EditedPath> edited = ge->type == GE_POLY
                                           ? EditedPath::FromPolygon(data.poly.Points(), data.poly.closed)
                                           : EditedPath::FromBezier(data.bezier.path, data.bezier.closed);
    if (edited) {
        ComposeWorldTransform(ge);
        TransformPoints(ge->worldXform, edited->Points());
    }
    return edited;
}

bool StoreEditedPath(HDC dc, GE* ge, const EditedPath& edited)
{
    const PolyDrawPath& path = edited.Path();
    const BOOL closed = edited.IsClosed();
    // This points into the arrays of `edited` and must not be freed.
    GETypeData borrowed = ge->data;
    // A closed polygon loses its closing copy: a triangle held as four points is stored as three.
    if (ge->type == GE_POLY)
        borrowed.poly = {closed, closed ? path.count - 1 : path.count, path.points};
    else
        borrowed.bezier = {closed, ge->data.bezier.fillMode, path};

    GETypeData stored;
    if (!CopyGETypeData(ge->type, stored, borrowed))
        return false;
    FreeGETypeData(ge->type, ge->data);
    ge->data = stored;

    const std::span<POINT> points = ge->type == GE_POLY ? stored.poly.Points() : stored.bezier.path.Points();
    const POINT center = Center(GetPointsBounds(points));
    for (POINT& point : points)
        point = point - center;
    // The points already contain the old transform, so keeping it would apply it twice.
    ge->Placement() = {.posX = center.x, .posY = center.y, .pivotX = ge->pivotX, .pivotY = ge->pivotY};
    ge->SetFlags(kFlipFlags, 0);
    UpdateGE(dc, ge);
    return true;
}
