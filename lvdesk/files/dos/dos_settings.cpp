// The scene block: page, grid, background, lights and layers.
#include "lvdesk/files/dos/dos_decoder.h"
#include "lvdesk/files/stored/stored_scene.h"
#include "lvdesk/scene/units.h"

namespace {

// Describes the scene block as AttributeLayout does the attribute records: Absent fields yield
// defaults. The size matters too, because the names begin right after the block.
struct BlockLayout {
    size_t size;
    DosField format, orientation, units, pageSize, rulers;
    // Edges are a row of four, so the opposite edge is two places on.
    DosField pageEdges; // left, top, right, bottom; in place of the five above
    DosField backgroundKind, colorMask, colors, angle, cycles, picture;
    int colorCount;
    DosField gridFlags, gridSpacing, gridOrigin;
    DosField lights;
    DosField lightAngle; // of the only light, in place of them
    // Four words in a row, addressed by adding 1 to 3 to the first.
    DosField counts;     // names, name bytes, defaults, objects
    DosField layerMasks, activeLayer;
    size_t layerNames;
};

// clang-format off
constexpr BlockLayout kEarlyBlock{
    .size = 64, .pageEdges = CoarseAt(4),
    .backgroundKind = WordAt(12), .colors = LongAt(14), .picture = WordAt(24), .colorCount = 2,
    .gridFlags = WordAt(38), .gridSpacing = CoarseAt(40), .lightAngle = WordAt(44), .counts = WordAt(56)};
constexpr BlockLayout kMiddleBlock{
    .size = 128, .format = WordAt(4), .orientation = WordAt(6), .units = WordAt(8), .pageSize = LongAt(10),
    .rulers = WordAt(18), .backgroundKind = WordAt(20), .colorMask = WordAt(22), .colors = LongAt(24),
    .angle = WordAt(88), .picture = WordAt(92), .colorCount = 8,
    .gridFlags = WordAt(108), .gridSpacing = LongAt(110), .lightAngle = WordAt(118), .counts = WordAt(120)};
constexpr BlockLayout kLateBlock{
    .size = 1304, .format = WordAt(4), .orientation = WordAt(6), .units = WordAt(8), .pageSize = LongAt(10),
    .rulers = WordAt(18), .backgroundKind = WordAt(20), .colorMask = WordAt(22), .colors = LongAt(24),
    .angle = WordAt(56), .cycles = WordAt(60), .picture = WordAt(62), .colorCount = 8,
    .gridFlags = WordAt(78), .gridSpacing = LongAt(80), .gridOrigin = LongAt(88), .lights = LongAt(98),
    .counts = WordAt(258), .layerMasks = LongAt(270), .activeLayer = WordAt(278), .layerNames = 280};
// clang-format on

constexpr int kGridSnapBits = 0b011;
constexpr int kGridShownBit = 0b100;
constexpr int kAllLayers = (1 << kLayerCount) - 1;
// The distance between stored names, of which ReadLayers takes only the first kLayerNameSize
// bytes.
constexpr size_t kStoredLayerNameBytes = 32;

// Of the middle generation only the very first version has a block of its own.
const BlockLayout& LayoutOf(const DosInput& input)
{
    if (input.generation == DOS_LATE)
        return kLateBlock;
    // A file of version 0x450 has the early block, yet its generation stays middle for all other
    // records. So the readers below look at the fields of the layout and not at the generation.
    return input.version == 0x400 ? kMiddleBlock : kEarlyBlock;
}

// The names of the formats are two rows of string resources.
UINT PageNameId(int format)
{
    constexpr UINT kCustom = 300, kFirstOfFive = 301, kFirstOfEight = 309;
    // Formats 1 to 5 give 301 to 305, and 6 to 13 give 309 to 316. A block without the field reads
    // as 0 and gets the custom name.
    if (format < 1 || format > 13)
        return kCustom;
    return format <= 5 ? kFirstOfFive + format - 1 : kFirstOfEight + format - 6;
}

// Besides the page this completes `units`, on which every later length and position depends.
// Nothing may be converted to logical units before it has succeeded.
bool ReadPage(const DosRecord& block, const BlockLayout& at, SceneHeader& settings, DosUnits& units)
{
    const int unit = block.Get(at.units);
    settings.units =
        unit == UNIT_INCHES || unit == UNIT_MILLIMETRES ? static_cast<PageUnit>(unit) : UNIT_PIXELS;
    // ToFile scales by this flag, so it must be set before the sides are measured.
    units.inches = unit == UNIT_INCHES;
    const auto side = [&](size_t axis) {
        const DosField edge = at.pageEdges + axis;
        // Stored edges belong to the page, so one step is added: edges at 0 and 79 steps give 79 *
        // 32 + 32 = 2560 DOS units, or 80 steps.
        return Truncate(units.ToFile(edge ? block.Get(edge + 2) - block.Get(edge) + kCoarseStep
                                          : block.Get(at.pageSize + axis)));
    };
    SIZE& size = settings.pageFileSize = {side(0), side(1)};
    // A block without an orientation counts as landscape.
    const bool landscape = block.Get(at.orientation, PAGE_LANDSCAPE) == PAGE_LANDSCAPE;
    settings.orientation = landscape ? PAGE_LANDSCAPE : PAGE_PORTRAIT;
    // The orientation overrules the order of the sides: 8000 by 10000 marked as landscape becomes
    // 10000 by 8000. `size` refers to the settings, so the swap changes them.
    if (landscape != (size.cx > size.cy))
        std::swap(size.cx, size.cy);
    if (!IsPageMappable(size))
        return false;

    const SceneUnits sceneUnits = UnitsOfPage(size);
    units.filePerLogical = sceneUnits.filePerLogical;
    // Position measures from the bottom of the page and needs its logical height to turn y around.
    units.pageHeight = sceneUnits.page.cy;
    settings.pageAspect = kNeutralPageAspect;
    return true;
}

void ReadGrid(const DosRecord& block, const BlockLayout& at, const DosUnits& units, SceneHeader& settings)
{
    settings.SetViewFlag(VIEW_RULERS, block.Get(at.rulers, TRUE));
    settings.SetViewFlag(VIEW_SNAP_TO_GRID, block.Get(at.gridFlags) & kGridSnapBits);
    settings.SetViewFlag(VIEW_SHOW_GRID, block.Get(at.gridFlags) & kGridShownBit);
    const auto spacing = [&](DosField field) {
        // A spacing that is zero, negative or too small for one logical unit gives way to a
        // quarter of an inch, and never to less than 1.
        const int32_t stored = units.Logical(block.Get(field));
        return stored > 0 ? stored : std::max(units.FromFile(kFileUnitsPerInch / 4), 1);
    };
    settings.gridSpacingX = spacing(at.gridSpacing);
    settings.gridSpacingY = spacing(at.gridSpacing + 1);
    settings.gridOriginX = units.Logical(block.Get(at.gridOrigin));
    settings.gridOriginY = units.Logical(block.Get(at.gridOrigin + 1));
}

// The same number means different things in the two numberings. Kind 2 is an image in later blocks
// but a gradient in early ones, where the image is 5.
SceneBackground ReadBackground(const DosRecord& block, const BlockLayout& at)
{
    enum { LINEAR = 1, IMAGE = 2, RADIAL = 4, EARLY_LINEAR = 1, EARLY_IMAGE = 5 };
    // Blocks without an angle have the early numbering, in which the kind also selects the angle.
    const bool early = !at.angle;
    const int kind = block.Get(at.backgroundKind);

    // This is also the result for any kind not known below: solid, in the first color.
    SceneBackground background{.kind = BACKGROUND_SOLID, .colorMask = 1};
    for (int i = 0; i < at.colorCount; ++i)
        background.colors[i] = block.Color(at.colors + i);
    const float angle = DOSAngleToRadians(block.Get(at.angle), 1);
    const auto makeGradient = [&](BackgroundKind gradient, float radians) {
        background.kind = gradient;
        background.angle = radians;
        background.cycles = std::clamp(block.Get(at.cycles, 1), 0, kMostCycles);
        background.colorMask = block.Get(at.colorMask, kTwoColors);
    };

    if (kind == (early ? EARLY_IMAGE : IMAGE)) {
        background.kind = BACKGROUND_IMAGE;
        background.angle = angle;
        background.imageCrop = block.CropAfter(at.picture);
    } else if (early) {
        // Kinds 1 to 4 are the four gradients. Kind 3 has index 2, stored as 45 degrees, which
        // turns into 315 in the scene.
        if (kind >= EARLY_LINEAR && kind < EARLY_LINEAR + kEarlyGradientCount)
            makeGradient(BACKGROUND_LINEAR, EarlyGradientAngle(kind - EARLY_LINEAR));
    } else if (kind == LINEAR) {
        makeGradient(BACKGROUND_LINEAR, angle);
    } else if (kind == RADIAL) {
        // A radial gradient ignores the stored angle.
        makeGradient(BACKGROUND_RADIAL, 0);
    }
    return background;
}

Light ReadLight(const DosRecord& block, const BlockLayout& at, int index)
{
    // The second remainder brings negative angles into the range: -90 becomes 270. Unlike
    // DOSAngleToRadians this keeps the direction of turning.
    const auto radians = [](int32_t degrees) { return DegreesToRadians((degrees % 360 + 360) % 360); };
    if (!at.lights) {
        // Where only one light is stored the others are off, but still spread around the circle,
        // so that they have distinct angles once switched on.
        const int degrees = index == 0 ? block.Get(at.lightAngle) : (index + 1) * 360 / kLightCount;
        return {.active = index == 0, .angle = radians(degrees), .density = 100, .drop = 100};
    }
    enum { ANGLE, ACTIVE, DENSITY, COLOR, DROP, FIELD_COUNT };
    // Each light is a row of five longs, 20 bytes. In the late block the second one begins at 98 +
    // 20 = 118 and keeps its density at 126.
    const DosField light = at.lights + index * FIELD_COUNT;
    return {.active = block.Get(light + ACTIVE) != 0,
            .angle = radians(block.Get(light + ANGLE)),
            .density = block.Percent(light + DENSITY),
            .tint = block.Color(light + COLOR),
            .drop = std::clamp(block.Get(light + DROP), 0, kMostLightDrop)};
}

LayerSettings ReadLayers(const DosRecord& block, const BlockLayout& at)
{
    LayerSettings layers{.activeLayer = ValidLayer(block.Get(at.activeLayer))};
    // Without stored masks every layer is shown and editable. Bits beyond the last layer are
    // dropped.
    layers.showMask = block.Get(at.layerMasks, kAllLayers) & kAllLayers;
    layers.editMask = block.Get(at.layerMasks + 1, kAllLayers) & kAllLayers;
    for (int i = 0; i < kLayerCount; ++i) {
        // An offset of 0 stands for a block without names, as no layout keeps them at its start.
        std::string name{at.layerNames ? block.Text(at.layerNames + i * kStoredLayerNameBytes, kLayerNameSize)
                                       : ""};
        // Names have a fixed width, filled up with spaces. One that is blank throughout is
        // replaced, the third by "Layer 3".
        name.resize(kLayerNameSize - 1, ' ');
        CopyText(layers.layerNames[i],
                 name.find_first_not_of(' ') == name.npos ? Format("Layer %d", i + 1) : name);
    }
    return layers;
}

// The names are views into the input, which must outlive them. The whole stretch of bytes is taken
// even if fewer names are wanted, because the defaults begin after it.
std::vector<std::string_view> ReadNames(ByteReader& in, int count, uint16_t bytes)
{
    const ByteSpan stored = in.Bytes(bytes);
    std::string_view rest{reinterpret_cast<const char*>(stored.data()), stored.size()};
    std::vector<std::string_view> names;
    // Every turn removes at least one byte, even for an empty name, so the loop ends whatever the
    // count says. A negative count gives no names.
    while (std::ssize(names) < count && !rest.empty()) {
        names.push_back(TextOf(rest));
        // The 1 is for the terminator. The last name may lack it, hence the minimum.
        rest.remove_prefix(std::min(names.back().size() + 1, rest.size()));
    }
    return names;
}

} // namespace

std::optional<DosCounts> ReadDosSettings(DosInput& input, DosScene& scene)
{
    const BlockLayout& at = LayoutOf(input);
    const DosRecord block{input.in, at.size};
    SceneHeader& settings = scene.settings;
    // Must come before ReadGrid, which converts its lengths with the units set here.
    if (!ReadPage(block, at, settings, input.units))
        return std::nullopt;
    scene.pageNameId = PageNameId(block.Get(at.format));
    ReadGrid(block, at, input.units, settings);
    settings.background = ReadBackground(block, at);
    for (int i = 0; i < kLightCount; ++i)
        settings.lights[i] = ReadLight(block, at, i);
    settings.layers = ReadLayers(block, at);

    // The byte count is an unsigned word, but Get extends its sign: 40000 is read as -25536, and
    // the cast restores it.
    input.names = ReadNames(input.in, block.Get(at.counts), static_cast<uint16_t>(block.Get(at.counts + 1)));
    if (settings.background.kind == BACKGROUND_IMAGE)
        scene.backgroundPicture = input.Name(block.Get(at.picture));
    // Passed on unchecked; DecodeDosScene refuses negative counts.
    return DosCounts{block.Get(at.counts + 2), block.Get(at.counts + 3)};
}
