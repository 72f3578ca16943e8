#include "lvdesk/files/dos/dos_scene.h"
#include "lvdesk/files/stored/stored_scene.h"
#include "tests/fuzz/element_checks.h"
#include "tests/support/dos_file.h"

namespace {

constexpr SIZE kScreenPixelsPerInch{96, 96};

} // namespace

void Fuzz(ByteSpan input)
{
    std::optional<DosScene> scene = DecodeDosScene(input, kScreenPixelsPerInch);
    if (!scene)
        return;
    SceneHeader& settings = scene->settings;
    settings.defaultData[GE_REGPOLY].regPoly.sides = kLeastSides;
    for (const DosDefault& stored : scene->defaults)
        settings.defaultAttr[stored.type] = stored.attr;
    StoredElements content;
    for (DosObject& object : scene->objects)
        content.elements.push_back({std::move(object.ge), {0, object.parent}});

    ByteWriter out;
    EncodeSceneHead(out, settings, content.names, static_cast<int>(content.elements.size()));
    CheckAndEncode(content, {Medium::File, 1}, out);
    StoredScene saved;
    Check(DecodeScene(out.Written(), {}, saved) == DecodeResult::Ok,
          "what was imported can be saved and opened");
}

std::vector<Bytes> MakeSeeds()
{
    std::vector<Bytes> seeds;
    for (const int version : kDosVersions) {
        seeds.push_back(SampleDosFile(version, "Swiss").Bytes());
        Check(DecodeDosScene(seeds.back(), kScreenPixelsPerInch).has_value(), "the seeds are valid");
    }
    return seeds;
}
