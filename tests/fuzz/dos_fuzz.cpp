/*
 * Decodes the input as a DOS scene, gathers its settings, defaults and objects into the records of
 * a scene file, encodes those and demands that they decode. An input that the importer refuses
 * ends the run quietly, since refusal is a valid answer.
 */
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
    // Picture number 0 stands for none: `names` stays empty, and CheckAndEncode allows no number
    // above its count.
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
    for (const int version : kDosVersions)
        seeds.push_back(SampleDosFile(version, "Swiss").Bytes());
    // Texts that share a long name, which every one of them copies.
    DosFile shared{0x600};
    // The name is stored once and used by 40 texts, so 20,000 bytes of input ask for 800,000
    // characters in memory.
    const int text = shared.Name(std::string(20'000, 'x'));
    for (int i = 0; i < 40; ++i)
        shared.Add(DosFile::TEXT, {100, 100}, shared.Attributes(DosFile::TEXT, {}).Words(0, -1),
                   DosBytes{18}.Words(0, text));
    seeds.push_back(shared.Bytes());
    for (const Bytes& seed : seeds)
        Check(DecodeDosScene(seed, kScreenPixelsPerInch).has_value(), "the seeds are valid");
    return seeds;
}
