/*
 * Builds small element lists for seeds, and checks and encodes the lists that targets have
 * decoded. An element names its parent by a one-based place in the list, 0 meaning none, so a
 * group has to come before its members.
 */
#include "tests/fuzz/element_checks.h"

namespace {

void FillArrays(GEType type, int length, GETypeData& data)
{
    // One curve and a closing line: a start, three curve points and a last point. Node 3 is where
    // the curve ends.
    if (type == GE_BEZIER) {
        constexpr BYTE kTypes[] = {PT_MOVETO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO,
                                   PT_LINETO | PT_CLOSEFIGURE};
        ResizePath(data.bezier.path, std::size(kTypes));
        std::ranges::copy(kTypes, data.bezier.path.types);
        data.bezier.path.nodes[3] = kSmoothNode;
    } else if (type == GE_POLY) {
        // `release` hands the array over to the record, which holds it as a raw pointer from here
        // on.
        data.poly = {TRUE, length, ZelAllocArray<POINT>(length).release()};
    } else if (type == GE_REGPOLY) {
        data.regPoly.sides = 5;
    } else if (type == GE_TEXT) {
        data.text.emSquare = 2048;
        data.text.runCount = 2;
        data.text.runs = ZelAllocArray<TextRun>(2).release();
        data.text.runs[0] = {0, 0, length, ZelAllocArray<char>(length).release(),
                             ZelAllocArray<int32_t>(length).release()};
    }
}

} // namespace

StoredElements SampleElements(GEType type, int length)
{
    StoredElements stored;
    // The group takes place 1, which the sample names as its parent.
    stored.elements.push_back({CreateGE(GE_GROUP), {}});
    stored.elements.push_back({CreateGE(type), {stored.names.Add("C:\\SKY.TGA"), 1}});
    FillArrays(type, length, stored.elements.back().ge->data);
    return stored;
}

void CheckAndEncode(const StoredElements& stored, ElementForm form, ByteWriter& out)
{
    // The number of elements already passed. The second element may name parent 1 but not 2,
    // itself, so parents cannot form a loop.
    int earlier = 0;
    for (const auto& [ge, links] : stored.elements) {
        Check(links.picture <= stored.names.Count(), "the picture is in the list");
        Check(links.parent == 0 ||
                  (links.parent <= earlier && stored.elements[links.parent - 1].ge->type == GE_GROUP),
              "the parent is an earlier group");
        Check(ge->layer >= 1 && ge->layer <= kLayerCount, "the layer is one of the scene's");
        Check(ge->attr.cycles >= 0 && ge->attr.cycles <= kMostCycles,
              "the gradient repeats a sound number of times");
        Check(ge->type != GE_REGPOLY ||
                  (ge->data.regPoly.sides >= kLeastSides && ge->data.regPoly.sides <= kMostSides),
              "a regular polygon has a sound number of sides");
        EncodeElement(out, *ge, links, form);
        ++earlier;
    }
}
