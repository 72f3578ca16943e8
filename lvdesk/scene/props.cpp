#include "lvdesk/scene/props.h"

#include "common/text.h"
#include "lvdesk/scene/atoms.h"
#include "lvdesk/scene/registry.h"
#include "lvdesk/scene/structure.h"
#include "lvdesk/scene/text_layout.h"
#include "lvdesk/scene/transform.h"
#include "lvdesk/scene/update.h"

#include <cstring>
#include <functional>

namespace {

// The member of a group that stands for it, which may be a group again: the first one with an area, else the
// last one, except that an open shape is preferred where the group ends in texts.
const GE* LeadingMember(const GE* group, const GE*& openShape)
{
    const GE* member = group->data.group.firstMember;
    for (; member->nextSibling; member = member->nextSibling) {
        if (IsOpenShape(member))
            openShape = member;
        else if (member->type != GE_TEXT)
            break;
        const GE* const next = member->nextSibling;
        if (openShape && !next->nextSibling && (member->type == GE_TEXT || next->type == GE_TEXT))
            return openShape;
    }
    return member;
}

GEProps StyleProps(GEType type, const GEAttributes& attributes, const GETypeData& data)
{
    GEProps props{type, attributes, AtomName(attributes.imageAtom), data};
    props.attr.imageAtom = 0;
    props.attr.textureCache = nullptr;
    return props;
}

// A record before and after the dialog, and the one that is to follow the change. Fields are named by their
// member pointers, or by functions that pick them.
template <class Record>
struct Change {
    const Record& before;
    const Record& after;
    Record& target;

    // When any of the fields differs, all of them are copied and the answer is true.
    bool Together(auto... fields) const
    {
        if (!(Differs(fields) || ...))
            return false;
        (Copy(fields), ...);
        return true;
    }

    // Copies those that differ; true when there was one.
    bool Each(auto... fields) const { return (0 | ... | Together(fields)) != 0; }

private:
    // By bytes, since some fields are arrays.
    bool Differs(auto field) const
    {
        const auto& old = std::invoke(field, before);
        return std::memcmp(&old, &std::invoke(field, after), sizeof old) != 0;
    }

    void Copy(auto field) const
    {
        auto& to = std::invoke(field, target);
        std::memcpy(&to, &std::invoke(field, after), sizeof to);
    }
};

// ---- The style ----

using Style = GEAttributes;
constexpr auto kPenStyle = [](auto& style) -> auto&
{
    return style.pen.lopnStyle;
};
constexpr auto kPenWidth = [](auto& style) -> auto&
{
    return style.pen.lopnWidth.x;
};
constexpr auto kPenColor = [](auto& style) -> auto&
{
    return style.pen.lopnColor;
};
constexpr auto kBrushStyle = [](auto& style) -> auto&
{
    return style.brush.lbStyle;
};
constexpr auto kBrushColor = [](auto& style) -> auto&
{
    return style.brush.lbColor;
};

void MergeOwnPaint(const Change<Style>& change)
{
    change.Together(&Style::fillKind, kBrushStyle, kBrushColor, &Style::colorMask, &Style::colors,
                    &Style::fillAngle, &Style::cycles);
    change.Together(kPenColor, kPenStyle);
}

void MergeMemberPaint(const Change<Style>& change, const GE* member)
{
    if (!IsOpenShape(member)) {
        change.Each(&Style::fillKind);
        change.Together(kBrushStyle, kPenStyle);
    }
    change.Each(kBrushColor, kPenColor, &Style::colorMask, &Style::colors);
    change.Together(&Style::fillAngle, &Style::cycles);
}

// The picture and its crop are changes of their own: a new picture leaves every crop as it was.
void MergePicture(const GEProps& before, const GEProps& after, GE* ge)
{
    if (after.attr.imageCrop != before.attr.imageCrop)
        ge->attr.imageCrop = after.attr.imageCrop;
    // An Image is nothing without a picture, whatever fill its group is given.
    if (after.picture != before.picture && !(ge->type == GE_IMAGE && after.picture.empty()))
        SetAtomName(ge->attr.imageAtom, after.picture);
}

void MergeGEAttributes(const GEProps& before, const GEProps& after, GE* ge)
{
    const Change<Style> change{before.attr, after.attr, ge->attr};
    if (ge->parent)
        MergeMemberPaint(change, ge);
    else
        MergeOwnPaint(change);
    MergePicture(before, after, ge);
    change.Each(kPenWidth, &Style::endCap, &Style::transparency, &Style::shadowStyle, &Style::shadowDrop,
                &Style::shadowColor, &Style::shadowMix, &Style::shadowBlur, &Style::shadowTransparency,
                &Style::banded, &Style::antiAlias);
}

// ---- What belongs to one type ----

POINT FirstLineOrigin(HDC dc, const GE* ge)
{
    return GetTextRunOrigin(ge, 0, EmSize(dc, ge->data.text));
}

// Lays the lines out afresh from a local point and centres them on the position. Answers where that centre
// lay, in the local coordinates of before.
std::optional<POINT> LayOutText(HDC dc, GE* ge, POINT firstLine)
{
    const Restore placement{ge->Placement()};
    const POINT position = ge->Position();
    for (TextRun& run : ge->data.text.Runs()) {
        run.x = position.x + firstLine.x;
        run.y = position.y + firstLine.y;
    }
    if (!CenterTextGE(dc, ge))
        return {};
    return ge->Position() - position;
}

bool MergeText(HDC dc, const Change<TextData>& change, GE* ge)
{
    if (change.Each(&TextData::align) && !LayOutText(dc, ge, FirstLineOrigin(dc, ge)))
        return false;

    const POINT firstLine = FirstLineOrigin(dc, ge);
    if (!change.Each(&TextData::font, &TextData::fontWidth, &TextData::fontHeight, &TextData::charSpacing,
                     &TextData::lineSpacing, &TextData::kerning))
        return true;
    const std::optional<POINT> center = LayOutText(dc, ge, firstLine);
    if (!center)
        return false;
    // The first line stays where it is on the page, however the text is turned or stretched.
    ComposeWorldTransform(ge);
    MoveGE(ge, TransformPoint(ge->worldXform, *center) - TransformPoint(ge->worldXform, {}));
    return true;
}

bool ApplyGETypeData(HDC dc, const GETypeData& before, const GETypeData& after, GE* ge)
{
    GETypeData& data = ge->data;
    if (ge->type == GE_IMAGE) {
        Change<ImageData>{before.image, after.image, data.image}.Each(
            &ImageData::blendChannel, &ImageData::keyColor, &ImageData::gamma, &ImageData::cutoff);
    } else if (ge->type == GE_REGPOLY) {
        Change<RegPolyData>{before.regPoly, after.regPoly, data.regPoly}.Each(&RegPolyData::sides);
    } else if (ge->type == GE_TEXT && !ge->parent && data.text.runCount > 0) {
        return MergeText(dc, {before.text, after.text, data.text}, ge);
    }
    return true;
}

// ---- The element ----

void MergePlacement(const GEPlacement& before, const GEPlacement& after, GE* ge)
{
    if (after.Position() != before.Position())
        MoveGE(ge, after.Position() - before.Position());
    if (after.angle != before.angle)
        RotateGE(ge, after.angle - before.angle);
    Change<GEPlacement>{before, after, *ge}.Each(&GEPlacement::scaleX, &GEPlacement::scaleY,
                                                 &GEPlacement::shearX, &GEPlacement::shearY);
}

bool MergeLook(HDC dc, const GEProps& before, const GEProps& after, GE* ge)
{
    if (ge->type == GE_GROUP)
        return std::ranges::all_of(Members(ge).ToVector(),
                                   [&](GE* member) { return MergeLook(dc, before, after, member); });
    MergeGEAttributes(before, after, ge);
    return ge->type != after.type || ApplyGETypeData(dc, before.data, after.data, ge);
}

bool RecordChange(HDC dc, const GEProps& before, const GEProps& after, GE* ge)
{
    bool recorded = true;
    ForEachInTree(ge, [&](GE* part) { recorded = recorded && RecordUndo(dc, part, UNDO_CHANGE_PROPS); });
    return recorded && (after.name == before.name || RecordUndo(dc, ge, UNDO_NAME_CHANGE)) &&
           (after.layer == before.layer || RecordUndo(dc, ge, UNDO_LAYER_CHANGE));
}

// Changes copies of the element and its members, one at a time; `parent` is the copy of its group.
PropsTrial TrialBounds(HDC dc, const GEProps& before, const GEProps& after, const GE* ge, GE* parent)
{
    const OwnedGE copy = CopyGE(ge);
    if (!copy)
        return {{}, PropsFailure::NoMemory};
    copy->parent = parent;
    if (!parent)
        MergePlacement(before.placement, after.placement, copy.get());
    if (!MergeLook(dc, before, after, copy.get()))
        return {{}, PropsFailure::UnmeasurableText};
    if (ge->type != GE_GROUP) {
        const Restore withoutPicture{skipImageCache, true};
        copy->attr.fillKind = FILL_PLAIN;
        UpdateGE(dc, copy.get());
        return {copy->fullBounds, PropsFailure::None};
    }

    RECT bounds{};
    for (const GE* member : Members(ge)) {
        const PropsTrial part = TrialBounds(dc, before, after, member, copy.get());
        if (!part.bounds)
            return part;
        bounds = Union(bounds, *part.bounds);
    }
    return {bounds, PropsFailure::None};
}

} // namespace

bool IsOpenShape(const GE* ge)
{
    switch (ge->type) {
    case GE_BEZIER: return !ge->data.bezier.closed;
    case GE_POLY: return !ge->data.poly.closed;
    default: return IsStrokeType(ge->type);
    }
}

GEProps PropsOf(const GE* ge)
{
    const GE* shown = ge;
    for (const GE* openShape = nullptr; Members(shown).First();)
        shown = LeadingMember(shown, openShape);

    GEProps props = StyleProps(shown->type, shown->attr, shown->data);
    props.name = TextOf(ge->name);
    props.layer = ge->layer;
    props.placement = ge->Placement();
    return props;
}

GEProps DefaultPropsOf(HDC dc, GEType type)
{
    return StyleProps(type, SceneOf(dc).defaultAttr[type], SceneOf(dc).defaultData[type]);
}

void SetDefaultProps(HDC dc, const GEProps& props)
{
    SceneHeader& scene = SceneOf(dc);
    AssignAttributes(scene.defaultAttr[props.type], props.attr);
    SetAtomName(scene.defaultAttr[props.type].imageAtom, props.picture);
    scene.defaultData[props.type] = props.data;
    SetSceneModified(dc);
}

bool MergeGEProps(HDC dc, const GEProps& before, const GEProps& after, GE* ge)
{
    if (after.name != before.name)
        CopyText(ge->name, after.name);
    if (after.layer != before.layer)
        SetGroupLayer(dc, ge, after.layer);
    MergePlacement(before.placement, after.placement, ge);
    return MergeLook(dc, before, after, ge);
}

PropsFailure ApplyGEProps(HDC dc, const GEProps& before, const GEProps& after, GE* ge)
{
    BeginUndoStep(dc);
    if (!RecordChange(dc, before, after, ge))
        return PropsFailure::NoMemory;
    if (!MergeGEProps(dc, before, after, ge)) {
        RollBackUndoStep(dc);
        return PropsFailure::UnmeasurableText;
    }
    UpdateGE(dc, ge);
    SetSceneModified(dc);
    return PropsFailure::None;
}

PropsTrial BoundsWithProps(HDC dc, const GEProps& before, const GEProps& after, const GE* ge)
{
    return TrialBounds(dc, before, after, ge, nullptr);
}
