// The registry of device contexts, with the page and the world transform of each.
#include "common/export.h"
#include "gdx32/gdx32.h"
#include "gdx32/transform.h"

#include <algorithm>
#include <array>

namespace {

constexpr XFORM kIdentity{1, 0, 0, 1, 0, 0};

struct Slot {
    HWND window = nullptr;
    HDC dc = nullptr; // null while the slot is free
    int graphicsMode = GM_COMPATIBLE;
    XFORM transform = kIdentity;
    PageUnits page{};
};

struct Registry {
    std::array<Slot, ZEL_MAX_HANDLES> slots;
    int latest = 0; // the slot that was found last: drawing stays on one context for long runs
    int used = 0;   // no slot from here on has been taken
} gRegistry;

std::span<Slot> UsedSlots()
{
    return std::span{gRegistry.slots}.first(gRegistry.used);
}

int IndexOf(const Slot& slot)
{
    return static_cast<int>(&slot - gRegistry.slots.data());
}

Slot* FindSlot(HDC dc)
{
    if (!dc)
        return nullptr;
    if (gRegistry.slots[gRegistry.latest].dc == dc)
        return &gRegistry.slots[gRegistry.latest];
    for (Slot& slot : UsedSlots()) {
        if (slot.dc == dc) {
            gRegistry.latest = IndexOf(slot);
            return &slot;
        }
    }
    return nullptr;
}

Slot* FindAdvancedSlot(HDC dc)
{
    Slot* const slot = FindSlot(dc);
    return slot && slot->graphicsMode == GM_ADVANCED ? slot : nullptr;
}

Slot* TakeFreeSlot(HWND window, HDC dc)
{
    const auto slot = std::ranges::find(gRegistry.slots, nullptr, &Slot::dc);
    if (slot == gRegistry.slots.end())
        return nullptr;
    slot->window = window;
    slot->dc = dc;
    gRegistry.used = std::max(gRegistry.used, IndexOf(*slot) + 1);
    return &*slot;
}

void FreeSlot(Slot& slot)
{
    slot = {.page = slot.page};
}

bool IsDeviceContext(HDC dc)
{
    switch (GetObjectType(dc)) {
    case OBJ_DC:
    case OBJ_MEMDC:
    case OBJ_METADC:
    case OBJ_ENHMETADC: return true;
    default: return false;
    }
}

bool IsIdentity(const XFORM& m)
{
    return m.eM11 == 1 && m.eM12 == 0 && m.eM21 == 0 && m.eM22 == 1 && m.eDx == 0 && m.eDy == 0;
}

// The transform that applies `a` and then `b`.
XFORM Product(const XFORM& a, const XFORM& b)
{
    const auto x = [&](double first, double second, double shift) {
        return static_cast<float>(first * b.eM11 + second * b.eM21 + shift);
    };
    const auto y = [&](double first, double second, double shift) {
        return static_cast<float>(first * b.eM12 + second * b.eM22 + shift);
    };
    return {x(a.eM11, a.eM12, 0), y(a.eM11, a.eM12, 0),   x(a.eM21, a.eM22, 0),
            y(a.eM21, a.eM22, 0), x(a.eDx, a.eDy, b.eDx), y(a.eDx, a.eDy, b.eDy)};
}

} // namespace

const XFORM* FindTransform(HDC dc)
{
    const Slot* const slot = FindSlot(dc);
    return slot ? &slot->transform : nullptr;
}

int WINAPI ZelInitHandles()
{
    std::ranges::for_each(UsedSlots(), FreeSlot);
    gRegistry.used = 0;
    return ZEL_MAX_HANDLES;
}

HDC WINAPI ZelSaveHandle(HWND window, HDC dc)
{
    // A handle that is no device context, or one already deleted, must not make later calls on it look
    // transformed and successful.
    const HDC refused = reinterpret_cast<HDC>(INT_PTR{ZEL_MAX_HANDLES});
    if (!IsDeviceContext(dc))
        return refused;
    const Slot* slot = FindSlot(dc);
    if (!slot)
        slot = TakeFreeSlot(window, dc);
    return slot && slot->window == window ? dc : refused;
}

int WINAPI ZelRemoveHandle(HWND window, HDC dc)
{
    if (window) {
        for (Slot& slot : UsedSlots()) {
            if (slot.window == window)
                FreeSlot(slot);
        }
    } else if (Slot* const slot = FindSlot(dc)) {
        FreeSlot(*slot);
        return IndexOf(*slot);
    }
    return ZEL_MAX_HANDLES;
}

HWND WINAPI ZelWindowFromDC(HDC dc)
{
    const Slot* const slot = FindSlot(dc);
    return slot ? slot->window : nullptr;
}

int WINAPI ZelPageUnitsSet(HDC dc, float width, float height, int unit, int, int)
{
    if (Slot* const slot = FindSlot(dc)) {
        slot->page.scaleX = unit ? static_cast<float>(double{width} / unit) : 0;
        slot->page.scaleY = unit ? static_cast<float>(double{height} / unit) : 0;
        slot->page.unit = unit;
    }
    return unit;
}

void WINAPI ZelPageUnitsGet(HDC dc, PageUnits* units)
{
    Exported({units}, [&] {
        const Slot* const slot = FindSlot(dc);
        *units = slot ? slot->page : PageUnits{};
    });
}

int WINAPI ZelPageSizeSet(HDC dc, int width, int height)
{
    if (Slot* const slot = FindSlot(dc)) {
        slot->page.pageWidth = width;
        slot->page.pageHeight = height;
    }
    return width;
}

int WINAPI ZelPageSizeGet(HDC dc, SIZE* size)
{
    return Exported(0, {size}, [&] {
        PageUnits page;
        ZelPageUnitsGet(dc, &page);
        *size = {page.pageWidth, page.pageHeight};
        return page.pageHeight;
    });
}

BOOL WINAPI ZelSetGraphicsMode(HDC dc, int mode)
{
    Slot* const slot = FindSlot(dc);
    if (!slot || !IsIdentity(slot->transform) || (mode != GM_COMPATIBLE && mode != GM_ADVANCED))
        return FALSE;
    slot->graphicsMode = mode;
    return TRUE;
}

BOOL WINAPI ZelSetWorldTransform(HDC dc, const XFORM* transform)
{
    Slot* const slot = FindAdvancedSlot(dc);
    if (!slot || !transform)
        return FALSE;
    slot->transform = *transform;
    return TRUE;
}

BOOL WINAPI ZelGetWorldTransform(HDC dc, XFORM* transform)
{
    const Slot* const slot = FindAdvancedSlot(dc);
    if (!slot || !transform)
        return FALSE;
    *transform = slot->transform;
    return TRUE;
}

BOOL WINAPI ZelModifyWorldTransform(HDC dc, const XFORM* transform, DWORD mode)
{
    Slot* const slot = FindAdvancedSlot(dc);
    if (!slot || (!transform && mode != MWT_IDENTITY))
        return FALSE;
    switch (mode) {
    case MWT_IDENTITY: slot->transform = kIdentity; return TRUE;
    case MWT_LEFTMULTIPLY: slot->transform = Product(*transform, slot->transform); return TRUE;
    case MWT_RIGHTMULTIPLY: slot->transform = Product(slot->transform, *transform); return TRUE;
    default: return FALSE;
    }
}
