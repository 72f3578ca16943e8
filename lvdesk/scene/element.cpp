/*
 * Creates, copies and destroys elements, whose records own arrays, an atom and a texture cache
 * through plain fields. Type data is copied by assigning the whole record and then replacing the
 * borrowed pointers with arrays of its own, arranged so that a half-finished copy can be freed
 * without touching the source.
 */
#include "lvdesk/scene/element.h"

#include "common/text.h"
#include "gdx32/gdx32.h"
#include "lvdesk/scene/atoms.h"
#include "lvdesk/scene/texture_cache.h"

#include <algorithm>
#include <array>
#include <new>

namespace {

constexpr const char* kTypeNames[kGETypeCount] = {"Arc",  "Bezier", "Circle",  "Ellipse", "Image", "Line",
                                                  "Poly", "Rect",   "RegPoly", "Square",  "Text",  "Group"};

// The last serial given out for each type, so the first element of a type gets 1.
std::array<int32_t, kGETypeCount> gSerials;

bool IsListedType(GEType type)
{
    return type >= 0 && type < kGETypeCount;
}

// `to` becomes null for an array that is absent or empty, and on failure.
template <class T>
bool CopyArray(T*& to, const T* from, int count)
{
    to = nullptr;
    if (!from || count == 0)
        return true;
    to = ZelAllocArray<T>(count).release();
    if (to)
        std::copy_n(from, count, to);
    return to != nullptr;
}

// Also after a failure, `to` holds only arrays of its own.
bool CopyRuns(TextData& to, const TextData& from)
{
    if (!CopyArray(to.runs, from.runs, from.runCount))
        return false;
    bool copied = true;
    // The loop goes on after a failure, because the remaining runs still point at the source's
    // arrays. Length 0 makes CopyArray null those pointers, or freeing `to` would free the
    // source's text.
    for (TextRun& run : to.Runs()) {
        const int length = copied ? run.length : 0;
        // The same field serves as target and source: `from` is passed by value and keeps the old
        // address when `to` is cleared.
        copied &= CopyArray(run.text, run.text, length);
        copied &= CopyArray(run.advances, run.advances, length);
    }
    return copied;
}

void FreeRuns(TextData& text)
{
    // After a failed copy the count may still be the source's while `runs` is null, so the pointer
    // decides.
    if (text.runs) {
        for (TextRun& run : text.Runs()) {
            ZelMemFree(run.text);
            ZelMemFree(run.advances);
        }
    }
    ZelMemFree(std::exchange(text.runs, nullptr));
    text.runCount = 0;
}

bool CopyArrays(GEType type, GETypeData& to, const GETypeData& from)
{
    switch (type) {
    // The assigned path still points at the source's arrays and must be emptied before anything is
    // appended.
    case GE_BEZIER: to.bezier.path = {}; return AppendPath(to.bezier.path, from.bezier.path);
    case GE_POLY: return CopyArray(to.poly.points, from.poly.points, from.poly.count);
    case GE_TEXT: return CopyRuns(to.text, from.text);
    case GE_GROUP: to.group = {nullptr, 0, from.group.groupBounds}; return true;
    default: return true;
    }
}

} // namespace

const char* GetGETypeName(GEType type)
{
    return IsListedType(type) ? kTypeNames[type] : "";
}

void ResetGESerials()
{
    gSerials.fill(0);
}

OwnedGE CreateGE(GEType type)
{
    void* const memory = ZelMemAlloc(sizeof(GE));
    if (!memory)
        return nullptr;
    // DestroyGE hands this memory back without running a destructor, so GE must not gain members
    // that need one.
    OwnedGE ge{new (memory) GE{}};
    ge->type = type;
    CopyText(ge->name, GetGETypeName(type));
    if (IsListedType(type))
        ge->serial = ++gSerials[type];
    return ge;
}

void DestroyGE(GE* ge)
{
    FreeGEData(ge);
    ZelMemFree(ge);
}

void FreeGEData(GE* ge)
{
    ReleaseAttributes(ge->attr);
    FreeGETypeData(ge->type, ge->data);
}

void AssignAttributes(GEAttributes& to, const GEAttributes& from)
{
    // The new reference is taken before the old one is released, so assigning attributes to
    // themselves does not lose the name.
    GEAttributes copy = from;
    copy.imageAtom = CopyAtom(from.imageAtom);
    copy.textureCache = nullptr;
    ReleaseAttributes(to);
    to = copy;
}

void ReleaseAttributes(GEAttributes& attributes)
{
    ReleaseAtom(attributes.imageAtom);
    ReleaseTexture(attributes);
}

void ReleaseTexture(GEAttributes& attributes)
{
    if (attributes.textureCache)
        ReleaseTextureCache(std::exchange(attributes.textureCache, nullptr));
}

bool CopyGETypeData(GEType type, GETypeData& to, const GETypeData& from)
{
    // Overwrites `to` without freeing it, so it must not own any arrays at this point.
    to = from;
    if (CopyArrays(type, to, from))
        return true;
    FreeGETypeData(type, to);
    return false;
}

void FreeGETypeData(GEType type, GETypeData& data)
{
    if (type == GE_BEZIER) {
        FreePath(data.bezier.path);
    } else if (type == GE_POLY) {
        ZelMemFree(std::exchange(data.poly.points, nullptr));
        // The count goes with the pointer, so that the emptied element reads as having no points.
        data.poly.count = 0;
    } else if (type == GE_TEXT) {
        FreeRuns(data.text);
    }
}

void CopyGEPlacement(GE* to, const GE* from)
{
    to->Placement() = from->Placement();
    to->SetFlags(kStoredFlags, from->flags);
    to->worldXform = from->worldXform;
    to->bounds = from->bounds;
    to->fullBounds = from->fullBounds;
    to->markRect = from->markRect;
    to->layer = from->layer;
}
