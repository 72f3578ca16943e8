// A scene's settings: page, grid, background, lights, layers and the defaults of new elements.
#pragma once

#include "lvdesk/scene/element.h"

#include <cstdint>

struct ViewRecord;

constexpr uint32_t VIEW_SNAP_TO_GRID = 0x1;
constexpr uint32_t VIEW_SHOW_GRID = 0x2;
constexpr uint32_t VIEW_OBJECT_GUIDES = 0x4;
constexpr uint32_t VIEW_VERTEX_GUIDES = 0x8;
constexpr uint32_t VIEW_RULERS = 0x10;

enum PageOrientation : int32_t { PAGE_PORTRAIT = 1, PAGE_LANDSCAPE = 2 };

enum PageUnit : int32_t { UNIT_INCHES = 1, UNIT_MILLIMETRES = 2, UNIT_PIXELS = 3 };

constexpr int kPageNameSize = 32;
constexpr int kLayerNameSize = 16;
constexpr int kLightCount = 8;
constexpr int kNeutralPageAspect = 10000;

enum BackgroundKind : int32_t {
    BACKGROUND_SOLID,
    BACKGROUND_LINEAR,
    BACKGROUND_RADIAL,
    BACKGROUND_IMAGE,
    BACKGROUND_NONE,
};

struct SceneBackground {
    BackgroundKind kind;
    RECT imageCrop; // in the pixels of the file
    float angle;
    int32_t cycles;
    uint32_t colorMask; // bit k: colors[k] takes part
    COLORREF colors[kFillColorCount];
    BOOL banded;
    ATOM imageAtom; // a reference of its own
};

struct Light {
    BOOL active;
    float angle;
    int32_t density; // percent, like `combine` and `drop`
    int32_t combine;
    COLORREF tint;
    int32_t drop;
};

// Layers are numbered from 1.
constexpr uint32_t LayerBit(int layer)
{
    return 1u << (layer - 1);
}

struct LayerSettings {
    uint32_t showMask;
    uint32_t editMask;
    int32_t activeLayer;
    char layerNames[kLayerCount][kLayerNameSize];

    // The layer flags that an element on the layer must have.
    GEFlags FlagsOf(int layer) const
    {
        return (showMask & LayerBit(layer) ? GEF_LAYERVISIBLE : 0) |
               (editMask & LayerBit(layer) ? 0 : GEF_LAYERLOCKED);
    }
};

struct SceneHeader {
    uint32_t viewFlags;

    // The page: written only by SetPageFormat (view.h).
    char pageName[kPageNameSize];
    PageOrientation orientation;
    PageUnit units;
    SIZE pageFileSize;             // exactly what the user chose, in file units
    int32_t pageWidth, pageHeight; // the same in logical units

    int32_t pageAspect; // times 10000
    int32_t gridSpacingX, gridSpacingY;
    int32_t gridOriginX, gridOriginY;
    SceneBackground background;
    Light lights[kLightCount];
    ViewRecord* view;                       // null in the default block
    GEAttributes defaultAttr[kGETypeCount]; // each with its own atom reference, none with a texture
    GETypeData defaultData[kGETypeCount];   // never with arrays
    LayerSettings layers;

    void SetViewFlag(uint32_t flag, bool on) { viewFlags = on ? viewFlags | flag : viewFlags & ~flag; }
};

// The settings that new scenes start with.
SceneHeader& DefaultSceneHeader();

// Gives the block the default page and grid. Unless `keep` is set (the block was read from a file),
// everything else gets its built-in value too.
void InitSceneDefaults(SceneHeader& header, bool keep);

// Lights count from 0.
Light BuiltInLight(int index);

// The built-in defaults of a type, in the units of the default page. They overwrite without releasing.
void InitDefaultAttributes(GEAttributes& attributes, GEType type);
void InitDefaultTypeData(GETypeData& data, GEType type);

// Copies everything but `view`. The copy takes atom references of its own and releases those it had.
void CopySceneSettings(SceneHeader& to, const SceneHeader& from);
// Releases the block's atoms.
void ReleaseSceneSettings(SceneHeader& header);

// Gives a new element the scene's default style and geometry for its type, and the active layer. A null `dc`
// stands for the default settings.
bool ApplyDefaultProps(HDC dc, GE* ge);

// CreateGE and ApplyDefaultProps in one; null when memory runs out.
OwnedGE CreateDefaultGE(HDC dc, GEType type);
