// What the parts of the decoder share. Each Read function takes its records from the input and leaves the
// check for a short read to DecodeDosScene.
#pragma once

#include "lvdesk/files/dos/dos_record.h"
#include "lvdesk/files/dos/dos_scene.h"

struct DosInput {
    ByteReader in;
    const ShowProgress& showProgress;
    SIZE pixelsPerInch;
    int version = 0;
    DosGeneration generation = DOS_EARLY;
    DosUnits units{};
    std::vector<std::string_view> names{};
    size_t copiedNameBytes = 0;

    // Every object that uses a name gets its own copy, and thousands may share one of 64 KB. So all the
    // copies together may hold sixteen times what the names of a file can, and no more.
    static constexpr size_t kMostCopiedNameBytes = size_t{16} << 16;

    // Empty for -1 and any other index outside the list.
    std::string Name(int index)
    {
        if (index < 0 || index >= std::ssize(names))
            return {};
        copiedNameBytes += names[index].size();
        return std::string{names[index]};
    }

    bool CopiedTooMuch() const { return copiedNameBytes > kMostCopiedNameBytes; }
};

struct DosCounts {
    int defaults, objects;
};

// Reads the scene block and the names, which gives `input` its units and names. Nothing for a page that is
// not mappable.
std::optional<DosCounts> ReadDosSettings(DosInput& input, DosScene& scene);

// The style of the object's element, its picture and font, and the sides of a regular polygon.
void ReadDosAttributes(DosInput& input, DosType type, DosObject& object);

// The geometry of the object, whose attributes have been read. A polygon may turn into a bezier.
bool ReadDosInfo(DosInput& input, DosType type, DosObject& object);

// Early files have no gradient angle, but a style for each of four; `index` counts among them.
constexpr int kEarlyGradientCount = 4;
constexpr uint32_t kTwoColors = 0b11;

inline float EarlyGradientAngle(int index)
{
    constexpr int kDegrees[kEarlyGradientCount] = {270, 0, 45, 225};
    return DOSAngleToRadians(kDegrees[index], 1);
}

constexpr int ValidLayer(int32_t layer)
{
    return layer >= 1 && layer <= kLayerCount ? layer : 1;
}
