// A file is a tag and a version, the scene block, the names, the default attributes and the objects. Each
// object is a base record, an attribute record and an info record.
#include "lvdesk/base/debug_log.h"
#include "lvdesk/base/log_names.h"
#include "lvdesk/files/dos/dos_decoder.h"

namespace {

constexpr std::string_view kTag = "QTSN";
// The last entry is also the highest version that ReadVersion accepts.
constexpr int kFirstVersions[DOS_GENERATIONS] = {0x301, 0x400, 0x600};
constexpr size_t kObjectNameBytes = 10;

struct TypeInfo {
    GEType type;
    const char* word;
};

// From DOS_IMAGE on.
constexpr TypeInfo kTypes[] = {
    {GE_IMAGE, "IMAGE"},        {GE_TEXT, "TEXT"},     {GE_LINE, "LINE"},
    {GE_RECT, "RECTANGLE"},     {GE_SQUARE, "SQUARE"}, {GE_ELLIPSE, "ELLIPSE"},
    {GE_CIRCLE, "CIRCLE"},      {GE_ARC, "ARC"},       {GE_REGPOLY, "REGULAR POLYGON"},
    {GE_GROUP, "OBJECT GROUP"}, {GE_POLY, "POLYGON"},  {GE_BEZIER, "CURVE"},
};

// The table is indexed by the type itself, so its rows must keep the order of DosType. Null for a
// number outside it.
const TypeInfo* FindType(int type)
{
    return type >= DOS_IMAGE && type <= DOS_CURVE ? &kTypes[type - DOS_IMAGE] : nullptr;
}

// `name` points into the input and stays empty for early files, which store none.
struct BaseRecord {
    int type;
    int32_t x, y;
    bool flipV, flipH;
    int32_t angle; // hundredths of a degree
    int parent;    // from 0; -1 for none
    std::string_view name{};
    int32_t layer = 1;
};

BaseRecord ReadBaseRecord(DosInput& input)
{
    if (input.generation == DOS_EARLY) {
        constexpr int kFlipped = 180;
        ByteReader& in = input.in;
        // Braces evaluate their parts from left to right, so these seven reads follow the order of
        // the file. Reordering the members of BaseRecord would break them. Whole degrees become
        // hundredths: a stored 90 gives 9000.
        return {in.I16(),
                in.I16() * kCoarseStep,
                in.I16() * kCoarseStep,
                in.I16() == kFlipped,
                in.I16() == kFlipped,
                in.I16() * 100,
                in.I16()};
    }
    constexpr int kFlipV = 0x100, kFlipH = 0x200;
    const bool late = input.generation == DOS_LATE;
    const DosRecord record{input.in, late ? 42u : 30u};
    const int flags = record.Get(WordAt(10));
    // Middle files have only a word for the layer: 0 is layer 1 and anything else layer 2.
    return {.type = record.Get(WordAt(0)),
            .x = record.Get(LongAt(2)),
            .y = record.Get(LongAt(6)),
            .flipV = (flags & kFlipV) != 0,
            .flipH = (flags & kFlipH) != 0,
            .angle = record.Get(LongAt(12)),
            .parent = record.Get(WordAt(16)),
            .name = record.Text(20, kObjectNameBytes),
            .layer = late ? record.Get(LongAt(38)) : 1 + (record.Get(WordAt(18)) != 0)};
}

bool ReadVersion(DosInput& input)
{
    if (input.in.Text(kTag.size()) != kTag) {
        AuxDebugPrint("ImportDOSZELScene: bad file tag\n");
        return false;
    }
    input.version = input.in.I16();
    if (input.version < kFirstVersions[DOS_EARLY] || input.version > kFirstVersions[DOS_LATE]) {
        AuxDebugPrint("ImportDOSZELScene: bad file version\n");
        return false;
    }
    // The last generation that has begun wins: 0x3ff stays early, 0x5ff is middle and 0x600 is
    // late.
    for (const DosGeneration generation : {DOS_MIDDLE, DOS_LATE}) {
        if (input.version >= kFirstVersions[generation])
            input.generation = generation;
    }
    return true;
}

bool ReadDefault(DosInput& input, DosScene& scene)
{
    const int type = input.in.I16();
    const TypeInfo* info = FindType(type);
    if (!info) {
        AuxDebugPrint("Default attr: bad object type %d\n", type);
        return false;
    }
    // The element only lends its attributes to be filled in, and goes when the function returns.
    DosObject scratch{CreateGE(info->type)};
    if (!scratch.ge)
        return false;
    // Runs for arcs too, since their record has to be taken from the input before the next default
    // can be read.
    ReadDosAttributes(input, static_cast<DosType>(type), scratch);
    // A group has no record, and an arc's describes nothing that is drawn here.
    if (type != DOS_GROUP && type != DOS_ARC)
        scene.defaults.push_back({info->type, scratch.ge->attr, scratch.picture});
    return true;
}

void Place(GE& ge, const BaseRecord& base, const DosUnits& units, const LayerSettings& layers)
{
    ge.SetPosition(units.Position(base.x, base.y));
    ge.angle = DOSAngleToRadians(base.angle, 100);
    ge.layer = ValidLayer(base.layer);
    // The flags depend on the layer, so ge.layer must be set first.
    ge.flags = layers.FlagsOf(ge.layer) | (base.flipV ? GEF_FLIPV : 0) | (base.flipH ? GEF_FLIPH : 0);
    if (!base.name.empty())
        CopyText(ge.name, base.name);
}

// The 1-based place of the group; 0 unless it is one of the objects so far.
int32_t FindParent(const std::vector<DosObject>& objects, int number)
{
    // Objects count from 0 in the file and from 1 in the scene, where 0 means the top level. Only
    // earlier objects are searched, so a parent always comes before its members.
    if (number >= 0 && number < std::ssize(objects) && objects[number].ge->type == GE_GROUP)
        return number + 1;
    if (number != -1)
        AuxDebugPrint("ImportDOSZELScene: parent not found.\n");
    return 0;
}

// The walk ends because every parent has a lower place than its member, so no cycle can form.
bool IsNestedTooDeeply(const std::vector<DosObject>& objects, int32_t parent)
{
    int depth = 0;
    for (; parent != 0; parent = objects[parent - 1].parent)
        ++depth;
    return depth > kMaxGroupDepth;
}

// Takes the base, attribute and info records in the order of the file. A false result ends the
// whole decoding, since the start of the next object would be unknown.
bool ReadObject(DosInput& input, int total, DosScene& scene)
{
    const BaseRecord base = ReadBaseRecord(input);
    const TypeInfo* info = FindType(base.type);
    if (!info) {
        AuxDebugPrint("%s: bad object type = %d \n", kLogDosObject, base.type);
        return false;
    }
    DosObject object{CreateGE(info->type), FindParent(scene.objects, base.parent)};
    if (!object.ge || IsNestedTooDeeply(scene.objects, object.parent))
        return false;
    GE& ge = *object.ge;
    // The sequence is the object's 1-based place, the same number by which its members name it as
    // parent.
    ge.sequence = static_cast<int32_t>(scene.objects.size()) + 1;
    Place(ge, base, input.units, scene.settings.layers);
    const auto type = static_cast<DosType>(base.type);
    ReadDosAttributes(input, type, object);
    if (!ReadDosInfo(input, type, object))
        return false;

    input.showProgress(
        Format("Loading %s, %s, %d.  Object #%d of %d.", info->word, ge.name, ge.serial, ge.sequence, total));
    // Appended only when complete, so an object cannot be found as its own parent.
    scene.objects.push_back(std::move(object));
    return true;
}

} // namespace

// The order is fixed: the version chooses the layouts, the scene block gives the units and names,
// and both are needed for defaults and objects.
std::optional<DosScene> DecodeDosScene(ByteSpan bytes, SIZE pixelsPerInch, const ShowProgress& showProgress)
{
    DosInput input{ByteReader{bytes}, showProgress, pixelsPerInch};
    DosScene scene;
    const std::optional<DosCounts> counts = ReadVersion(input) ? ReadDosSettings(input, scene) : std::nullopt;
    // Counts are signed words, so a damaged file can hold negative ones, which are refused.
    bool ok = counts && counts->defaults >= 0 && counts->objects >= 0;
    for (int i = 0; ok && i < counts->defaults; ++i)
        ok = ReadDefault(input, scene) && !input.CopiedTooMuch();
    // The limit on copied names is tested after each object, so it can be passed by the names of
    // one object at most.
    for (int i = 0; ok && i < counts->objects; ++i)
        ok = ReadObject(input, counts->objects, scene) && !input.CopiedTooMuch();
    if (input.CopiedTooMuch())
        AuxDebugPrint("ImportDOSZELScene: the objects repeat more than %zu bytes of names\n",
                      DosInput::kMostCopiedNameBytes);
    // Fields read past the end are zero and can look valid, so the reader has the last word.
    if (!ok || !input.in.Ok())
        return std::nullopt;
    return scene;
}
