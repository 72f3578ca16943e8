#include "lvdesk/modeler/modify/placing.h"

#include "lvdesk/scene/text_layout.h"
#include "lvdesk/scene/transform.h"
#include "lvdesk/scene/update.h"

POINT GetGERefPoint(HDC dc, GE* ge, Reference reference)
{
    const POINT onBounds = GetBoxRefPoint(ge->bounds, reference);
    if (ge->type != GE_TEXT || ge->data.text.runCount == 0)
        return onBounds;

    const Reference onFirstLine{reference.horizontal == REF_ORIGIN ? REF_ORIGIN : REF_KEEP_X,
                                reference.vertical == REF_BASELINE ? REF_BASELINE : REF_KEEP_Y};
    const POINT origin = AlignedPoint({}, GetTextRunOrigin(ge, 0, EmSize(dc, ge->data.text)), onFirstLine);
    return AlignedPoint(onBounds, TransformPoint(ge->worldXform, origin), onFirstLine);
}

void MoveRefPointTo(HDC dc, GE* ge, Reference reference, POINT target)
{
    const POINT from = GetGERefPoint(dc, ge, reference);
    MoveGE(ge, AlignedPoint(from, target, reference) - from);
    UpdateGE(dc, ge);
}

double GetTotalAngle(GE* ge)
{
    return ComposeWorldTransform(ge).angle;
}

void TurnGETo(HDC dc, GE* ge, double angle)
{
    RotateGE(ge, static_cast<float>(angle - GetTotalAngle(ge)));
    UpdateGE(dc, ge);
}
