/*
 * Decodes the input as a scene file, checks the ranges of its settings, and requires that an
 * accepted scene can be encoded and decoded again. Encode writes the head, with the number of
 * elements, and then the elements through CheckAndEncode, which tests their links first. Seeds
 * join sample settings with one sample list per element type, plus the long ones.
 */
#include "lvdesk/files/stored/stored_scene.h"
#include "lvdesk/scene/units.h"
#include "tests/fuzz/element_checks.h"

namespace {

Bytes Encode(const StoredScene& scene)
{
    ByteWriter out;
    EncodeSceneHead(out, scene.settings, scene.content.names,
                    static_cast<int>(scene.content.elements.size()));
    // The scale depends on the page size, so it is taken from the scene that is being written.
    CheckAndEncode(scene.content, {Medium::File, UnitsOfPage(scene.settings.pageFileSize).filePerLogical},
                   out);
    return {out.Written().begin(), out.Written().end()};
}

SceneHeader SampleSettings()
{
    // Zeros would not do throughout: Fuzz demands a grid spacing above 0 and an active layer of at
    // least 1.
    SceneHeader settings{};
    settings.orientation = PAGE_LANDSCAPE;
    settings.units = UNIT_INCHES;
    settings.pageFileSize = kDefaultPageFileSize;
    settings.pageAspect = kNeutralPageAspect;
    settings.gridSpacingX = settings.gridSpacingY = 327;
    settings.defaultData[GE_REGPOLY].regPoly.sides = 10;
    settings.layers.activeLayer = 1;
    return settings;
}

} // namespace

void Fuzz(ByteSpan input)
{
    StoredScene scene;
    if (DecodeScene(input, {}, scene) != DecodeResult::Ok)
        return;
    const SceneHeader& settings = scene.settings;
    Check(settings.orientation == PAGE_PORTRAIT || settings.orientation == PAGE_LANDSCAPE,
          "the page is upright or lies on its side");
    Check(settings.gridSpacingX > 0 && settings.gridSpacingY > 0, "grid lines are apart");
    Check(settings.background.cycles >= 0 && settings.background.cycles <= kMostCycles,
          "the background repeats a sound number of times");
    Check(settings.layers.activeLayer >= 1 && settings.layers.activeLayer <= kLayerCount,
          "the active layer is one of the scene's");
    // The encoded copy is complete before decoding overwrites `scene`, to which `settings` refers.
    Check(DecodeScene(Encode(scene), {}, scene) == DecodeResult::Ok,
          "what was opened can be saved and opened");
}

std::vector<Bytes> MakeSeeds()
{
    std::vector<Bytes> seeds;
    std::vector<StoredScene> scenes;
    for (int type = 0; type < kGETypeCount; ++type)
        scenes.push_back({SampleSettings(), SampleElements(static_cast<GEType>(type))});
    for (const auto& [type, length] : kLongSamples)
        scenes.push_back({SampleSettings(), SampleElements(type, length)});
    for (StoredScene& scene : scenes) {
        seeds.push_back(Encode(scene));
        Check(DecodeScene(seeds.back(), {}, scene) == DecodeResult::Ok, "the seeds are valid");
    }
    return seeds;
}
