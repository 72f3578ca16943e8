#include "lvdesk/files/stored/stored_element.h"

#include <cassert>

namespace {

constexpr size_t kRecordBytes = 488;
constexpr size_t kTypeDataBytes = 112;
constexpr size_t kPointerBytes = 4;
constexpr size_t kPointBytes = 8;
constexpr size_t kNodeBytes = 24;
constexpr size_t kTextRunBytes = 40;
constexpr size_t kAdvanceBytes = 4;

constexpr int kLargestEmSquare = UINT16_MAX;

void RectFields(RecordFields& fields, RECT& rect)
{
    fields.Lengths(rect.left, rect.top, rect.right, rect.bottom);
}

void XformFields(RecordFields& fields, XFORM& xform)
{
    fields.Reals(xform.eM11, xform.eM12, xform.eM21, xform.eM22, xform.eDx, xform.eDy);
}

void FontFields(RecordFields& fields, LOGFONTA& font)
{
    fields.Coordinates(font.lfHeight, font.lfWidth, font.lfEscapement, font.lfOrientation, font.lfWeight);
    for (BYTE* field : {&font.lfItalic, &font.lfUnderline, &font.lfStrikeOut, &font.lfCharSet,
                        &font.lfOutPrecision, &font.lfClipPrecision, &font.lfQuality, &font.lfPitchAndFamily})
        fields.Bytes(field, 1);
    fields.Text(font.lfFaceName);
}

void TextFields(RecordFields& fields, TextData& text)
{
    FontFields(fields, text.font);
    fields.Lengths(text.fontWidth, text.fontHeight);
    fields.Bytes(&text.align, 1);
    fields.Require(text.align <= TEXT_ALIGN_CENTER);
    fields.Unused(3);
    fields.Coordinates(text.charSpacing, text.lineSpacing);
    fields.Flags(text.kerning);
    fields.Words(text.runCount);
    fields.Within(text.emSquare, text.runCount > 0 ? 1 : 0, kLargestEmSquare);
    fields.Coordinates(text.textBox.left, text.textBox.top, text.textBox.right, text.textBox.bottom);
}

void ImageFields(RecordFields& fields, ImageData& image)
{
    fields.Lengths(image.width, image.height);
    fields.Within(image.blendChannel, BLEND_NONE, BLEND_INVERSE_LUMINANCE);
    fields.Words(image.keyColor);
    fields.Clamped(image.gamma, -100, 100);
    fields.Clamped(image.cutoff, 0, 255);
}

void PlacementFields(RecordFields& fields, GEPlacement& at)
{
    fields.Lengths(at.posX, at.posY, at.pivotX, at.pivotY);
    fields.Reals(at.scaleX, at.scaleY, at.shearX, at.shearY);
    fields.Lengths(at.groupMoveX, at.groupMoveY);
    fields.Reals(at.angle, at.baseAngle, at.baseScaleX, at.baseScaleY, at.baseShearX, at.baseShearY);
    fields.Flags(at.baseFlipX, at.baseFlipY);
    XformFields(fields, at.baseXform);
}

void ElementFields(RecordFields& fields, GE& ge, int32_t& parent)
{
    [[maybe_unused]] const size_t start = fields.Position();
    fields.Within(ge.type, GE_ARC, GE_GROUP);
    fields.Words(ge.serial, ge.sequence);
    PlacementFields(fields, ge);
    XformFields(fields, ge.worldXform);
    RectFields(fields, ge.bounds);
    RectFields(fields, ge.fullBounds);
    RectFields(fields, ge.markRect);
    fields.Words(ge.flags);
    fields.Unused(2 * kPointerBytes); // next, prev
    fields.Words(parent);
    fields.Unused(4 * kPointerBytes); // nextSibling, a spare word, nextSelected, a spare word
    fields.Text(ge.name);
    fields.Clamped(ge.layer, 1, kLayerCount);
    AttributeFields(fields, ge.attr);
    TypeDataFields(fields, ge.type, ge.data);
    assert(!fields.Ok() || fields.Position() - start == kRecordBytes);
}

// ---- The arrays after the record ----

void PointFields(RecordFields& fields, std::span<POINT> points)
{
    for (POINT& point : points)
        fields.Lengths(point.x, point.y);
}

void NodeFields(RecordFields& fields, VertexEditInfo& node)
{
    fields.Words(node.kind);
    fields.Require(node.kind == NODE_NONE || (node.kind >= NODE_SMOOTH && node.kind <= NODE_LINE));
    fields.Flags(node.fixedLength);
    fields.Reals(node.ratio);
    fields.Flags(node.fixedAngle);
    fields.Coordinates(node.angle);
    fields.Unused(sizeof node.reserved);
}

// A move first, and cubics in whole threes.
bool IsWellFormed(const PolyDrawPath& path)
{
    if (path.count > 0 && !path.IsMove(0))
        return false;
    for (int i = 0; i < path.count; ++i) {
        if (path.IsBezier(i)) {
            if (path.count - i < kCubicPoints || !path.IsBezier(i + 1) || !path.IsBezier(i + 2))
                return false;
            i += kCubicPoints - 1;
        } else if (!path.IsMove(i) && !path.IsLine(i)) {
            return false;
        }
    }
    return true;
}

void PathArrays(RecordFields& fields, PolyDrawPath& path)
{
    constexpr size_t kBytesPerPoint = kPointBytes + 1 + kNodeBytes;
    fields.Array(path.points, path.count, kBytesPerPoint);
    fields.Array(path.types, path.count, kBytesPerPoint);
    fields.Array(path.nodes, path.count, kBytesPerPoint);
    PointFields(fields, path.Points());
    fields.Bytes(path.types, path.count);
    fields.Require(IsWellFormed(path));
    for (VertexEditInfo& node : path.Nodes())
        NodeFields(fields, node);
}

void TextRunFields(RecordFields& fields, TextRun& run, Medium medium)
{
    const size_t start = fields.Position();
    fields.Coordinates(run.x, run.y);
    fields.Words(run.length);
    fields.UnusedUpTo(start + kTextRunBytes);

    fields.Array(run.text, run.length, 1);
    if (run.length == 0)
        return;
    fields.Bytes(run.text, run.length);
    if (medium == Medium::Clipboard)
        return fields.Unused(1);

    fields.Array(run.advances, run.length, kAdvanceBytes);
    if (!run.advances)
        return fields.Unused(kAdvanceBytes * run.length);
    for (int32_t& advance : run.Advances())
        fields.Coordinates(advance);
}

void ArrayFields(RecordFields& fields, GEType type, GETypeData& data, Medium medium)
{
    if (type == GE_BEZIER) {
        PathArrays(fields, data.bezier.path);
    } else if (type == GE_POLY) {
        fields.Array(data.poly.points, data.poly.count, kPointBytes);
        PointFields(fields, data.poly.Points());
    } else if (type == GE_TEXT) {
        fields.Array(data.text.runs, data.text.runCount, kTextRunBytes);
        for (TextRun& run : data.text.Runs())
            TextRunFields(fields, run, medium);
    }
}

StoredElement DecodeElement(RecordFields& fields, Medium medium)
{
    GE record;
    ElementLinks links;
    ElementFields(fields, record, links.parent);
    if (!fields.Ok())
        return {};
    OwnedGE ge = CreateGE(record.type);
    if (!ge) {
        fields.Fail(DecodeResult::OutOfMemory);
        return {};
    }

    links.picture = std::exchange(record.attr.imageAtom, 0);
    record.serial = ge->serial;
    record.flags &= kStoredFlags;
    *ge = record;
    ArrayFields(fields, ge->type, ge->data, medium);
    return {std::move(ge), links};
}

} // namespace

void NameIndexField(RecordFields& fields, ATOM& index)
{
    fields.Bytes(&index, sizeof index);
    fields.Unused(2);
}

void CropFields(RecordFields& fields, RECT& crop)
{
    fields.Coordinates(crop.left, crop.top, crop.right, crop.bottom);
}

void AttributeFields(RecordFields& fields, GEAttributes& attributes)
{
    LOGPEN& pen = attributes.pen;
    LOGBRUSH& brush = attributes.brush;
    fields.Within(attributes.fillKind, FILL_PLAIN, FILL_IMAGE);
    fields.Percents(attributes.transparency);
    fields.Within(pen.lopnStyle, PS_SOLID, PS_INSIDEFRAME);
    fields.Lengths(pen.lopnWidth.x, pen.lopnWidth.y);
    fields.Words(pen.lopnColor);
    // With any further style GDI would take the hatch for a handle or a pointer.
    fields.Within(brush.lbStyle, BS_SOLID, BS_HATCHED);
    fields.Words(brush.lbColor, brush.lbHatch, attributes.endCap);
    NameIndexField(fields, attributes.imageAtom);
    CropFields(fields, attributes.imageCrop);
    fields.Reals(attributes.fillAngle);
    fields.Clamped(attributes.cycles, 0, kMostCycles);
    fields.Unused(kPointerBytes); // textureCache
    fields.Words(attributes.colorMask);
    for (COLORREF& color : attributes.colors)
        fields.Words(color);
    fields.Within(attributes.shadowStyle, SHADOW_NONE, SHADOW_ON_OBJECTS);
    fields.Lengths(attributes.shadowDrop);
    fields.Words(attributes.shadowColor);
    fields.Percents(attributes.shadowMix, attributes.shadowBlur, attributes.shadowTransparency);
    fields.Flags(attributes.banded, attributes.antiAlias);
}

void TypeDataFields(RecordFields& fields, GEType type, GETypeData& data)
{
    const size_t start = fields.Position();
    switch (type) {
    case GE_ARC:
        fields.Lengths(data.arc.width, data.arc.height);
        fields.Lengths(data.arc.startX, data.arc.startY, data.arc.endX, data.arc.endY);
        break;
    case GE_BEZIER:
        fields.Flags(data.bezier.closed);
        fields.Words(data.bezier.fillMode, data.bezier.path.count);
        break;
    case GE_POLY:
        fields.Flags(data.poly.closed);
        fields.Words(data.poly.count);
        break;
    case GE_REGPOLY:
        fields.Lengths(data.regPoly.width, data.regPoly.height);
        fields.Clamped(data.regPoly.sides, kLeastSides, kMostSides);
        break;
    case GE_GROUP:
        fields.Unused(kPointerBytes); // firstMember
        fields.Words(data.group.memberCount);
        RectFields(fields, data.group.groupBounds);
        break;
    case GE_IMAGE: ImageFields(fields, data.image); break;
    case GE_LINE: fields.Lengths(data.line.x1, data.line.y1, data.line.x2, data.line.y2); break;
    case GE_TEXT: TextFields(fields, data.text); break;
    default: fields.Lengths(data.box.width, data.box.height);
    }
    fields.UnusedUpTo(start + kTypeDataBytes);
}

void EncodeElement(ByteWriter& out, const GE& ge, ElementLinks links, ElementForm form)
{
    GE record = ge;
    record.flags &= kStoredFlags;
    record.attr.imageAtom = links.picture;

    RecordFields fields{out};
    fields.SetLengthFactor(form.lengthFactor);
    ElementFields(fields, record, links.parent);
    ArrayFields(fields, record.type, record.data, form.medium);
}

DecodeResult DecodeElements(ByteReader& in, StoredCounts counts, ElementForm form, StoredElements& stored)
{
    auto names = NameList::Decode(in, counts.names, counts.nameBytes);
    if (!names || !in.Holds(counts.elements, kRecordBytes))
        return DecodeResult::Damaged;
    stored = {std::move(*names), {}};

    RecordFields fields{in};
    fields.SetLengthFactor(form.lengthFactor);
    std::vector<int> depths;
    for (int i = 0; i < counts.elements && fields.Ok(); ++i) {
        StoredElement element = DecodeElement(fields, form.medium);
        // A member that was stored without its group has a parent number that means nothing here.
        int32_t& parent = element.links.parent;
        if (parent < 1 || parent > i || stored.elements[parent - 1].ge->type != GE_GROUP)
            parent = 0;
        depths.push_back(parent ? depths[parent - 1] + 1 : 0);
        fields.Require(depths.back() <= kMaxGroupDepth && element.links.picture <= stored.names.Count());
        stored.elements.push_back(std::move(element));
    }
    return fields.Result();
}
