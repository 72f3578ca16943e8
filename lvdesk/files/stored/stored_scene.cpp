#include "lvdesk/files/stored/stored_scene.h"

#include "lvdesk/scene/units.h"

#include <cassert>

namespace {

constexpr std::string_view kSignature = "VQN1SC05";
constexpr int32_t kSettingsBytes = 3520;

void PageFields(RecordFields& fields, SceneHeader& settings)
{
    fields.Text(settings.pageName);
    fields.Clamped(settings.orientation, PAGE_PORTRAIT, PAGE_LANDSCAPE);
    fields.Within(settings.units, UNIT_INCHES, UNIT_PIXELS);
    fields.Words(settings.pageFileSize.cx, settings.pageFileSize.cy);
    fields.Require(IsPageMappable(settings.pageFileSize));
    fields.Within(settings.pageAspect, kNeutralPageAspect / 10, kNeutralPageAspect * 10);
    // The finest grid has a logical unit from one line to the next.
    fields.Clamped(settings.gridSpacingX, 1, RecordFields::kLongestLength);
    fields.Clamped(settings.gridSpacingY, 1, RecordFields::kLongestLength);
    fields.Coordinates(settings.gridOriginX, settings.gridOriginY);
}

void BackgroundFields(RecordFields& fields, SceneBackground& background)
{
    fields.Within(background.kind, BACKGROUND_SOLID, BACKGROUND_NONE);
    CropFields(fields, background.imageCrop);
    fields.Reals(background.angle);
    fields.Clamped(background.cycles, 0, kMostCycles);
    fields.Words(background.colorMask);
    for (COLORREF& color : background.colors)
        fields.Words(color);
    fields.Flags(background.banded);
    NameIndexField(fields, background.imageAtom);
}

void LightFields(RecordFields& fields, Light& light)
{
    fields.Flags(light.active);
    fields.Reals(light.angle);
    fields.Percents(light.density, light.combine);
    fields.Words(light.tint);
    fields.Clamped(light.drop, 0, kMostLightDrop);
}

void LayerFields(RecordFields& fields, LayerSettings& layers)
{
    fields.Words(layers.showMask, layers.editMask);
    fields.Clamped(layers.activeLayer, 1, kLayerCount);
    for (auto& name : layers.layerNames)
        fields.Text(name);
}

// All lengths but the page size are stored in the logical units of that page.
void SettingsFields(RecordFields& fields, SceneHeader& settings, StoredCounts& counts)
{
    [[maybe_unused]] const size_t start = fields.Position();
    int32_t size = kSettingsBytes;
    fields.Words(size, settings.viewFlags);
    PageFields(fields, settings);
    BackgroundFields(fields, settings.background);
    for (Light& light : settings.lights)
        LightFields(fields, light);
    fields.Words(counts.names, counts.nameBytes, counts.elements);
    fields.Unused(4); // view
    for (GEAttributes& attributes : settings.defaultAttr)
        AttributeFields(fields, attributes);
    for (int type = 0; type < kGETypeCount; ++type)
        TypeDataFields(fields, static_cast<GEType>(type), settings.defaultData[type]);
    LayerFields(fields, settings.layers);
    assert(!fields.Ok() || fields.Position() - start == kSettingsBytes);
}

// No arrays follow the default blocks, whatever counts they were stored with.
void ClearDefaultCounts(SceneHeader& settings)
{
    settings.defaultData[GE_BEZIER].bezier.path.count = 0;
    settings.defaultData[GE_POLY].poly.count = 0;
    settings.defaultData[GE_TEXT].text.runCount = 0;
    settings.defaultData[GE_GROUP].group.memberCount = 0;
}

} // namespace

std::vector<ATOM*> PictureFieldsOf(SceneHeader& settings)
{
    std::vector<ATOM*> fields{&settings.background.imageAtom};
    for (GEAttributes& attributes : settings.defaultAttr)
        fields.push_back(&attributes.imageAtom);
    return fields;
}

void EncodeSceneHead(ByteWriter& out, SceneHeader settings, const NameList& names, int elementCount)
{
    out.Bytes(kSignature.data(), kSignature.size());
    RecordFields fields{out};
    StoredCounts counts{names.Count(), names.StoredBytes(), elementCount};
    SettingsFields(fields, settings, counts);
    names.Encode(out);
}

DecodeResult DecodeScene(ByteSpan bytes, SceneDecoding how, StoredScene& scene)
{
    ByteReader in{bytes};
    RecordFields fields{in};
    SceneHeader& settings = scene.settings = {};
    StoredCounts counts;
    fields.Require(in.Text(kSignature.size()) == kSignature);
    SettingsFields(fields, settings, counts);
    for (const ATOM* index : PictureFieldsOf(settings))
        fields.Require(*index <= counts.names);
    if (!fields.Ok())
        return fields.Result();

    ClearDefaultCounts(settings);
    const SceneUnits units = UnitsOfPage(settings.pageFileSize);
    settings.pageWidth = units.page.cx;
    settings.pageHeight = units.page.cy;
    if (how.settingsOnly)
        counts.elements = 0;
    const ElementForm form{Medium::File, how.lengthFactor.value_or(units.filePerLogical)};
    return DecodeElements(in, counts, form, scene.content);
}
