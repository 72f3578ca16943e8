// The records and units of DOS scene files. The same value sits at other offsets, and in other widths, in
// each generation of the format, so layouts are tables of fields.
#pragma once

#include "common/bytes.h"
#include "common/numeric.h"
#include "common/win32.h"

enum DosGeneration { DOS_EARLY, DOS_MIDDLE, DOS_LATE, DOS_GENERATIONS };

enum DosType {
    DOS_IMAGE = 1,
    DOS_TEXT,
    DOS_LINE,
    DOS_RECTANGLE,
    DOS_SQUARE,
    DOS_ELLIPSE,
    DOS_CIRCLE,
    DOS_ARC,
    DOS_REGULAR_POLYGON,
    DOS_GROUP,
    DOS_POLYGON,
    DOS_CURVE,
};

// Early files count lengths in steps of this many DOS units.
constexpr int kCoarseStep = 32;

// Where a record keeps a value. `{}` is a value that it lacks.
struct DosField {
    enum Form { Absent, Word, Long, Coarse } form = Absent;
    size_t offset = 0;

    explicit constexpr operator bool() const { return form != Absent; }
    // The field so many places on, in a row of like ones.
    constexpr DosField operator+(size_t places) const
    {
        return {form, offset + places * (form == Long ? 4 : 2)};
    }
};

constexpr DosField WordAt(size_t offset)
{
    return {DosField::Word, offset};
}

constexpr DosField LongAt(size_t offset)
{
    return {DosField::Long, offset};
}

constexpr DosField CoarseAt(size_t offset)
{
    return {DosField::Coarse, offset};
}

constexpr COLORREF SwapRedBlue(COLORREF color)
{
    return RGB(GetBValue(color), GetGValue(color), GetRValue(color));
}

class DosRecord {
public:
    // Takes the next bytes. When fewer remain the reader fails and all fields are zero.
    DosRecord(ByteReader& in, size_t size) : bytes_{in.Bytes(size)} {}

    int32_t Get(DosField field, int32_t whenAbsent = 0) const
    {
        ByteReader in = From(field.offset);
        switch (field.form) {
        case DosField::Word: return in.I16();
        case DosField::Long: return in.I32();
        case DosField::Coarse: return in.I16() * kCoarseStep;
        default: return whenAbsent;
        }
    }

    int32_t Percent(DosField field) const { return std::clamp(Get(field), 0, 100); }

    COLORREF Color(DosField field) const { return SwapRedBlue(Get(field)); }

    // The crop that follows a picture's name index: left, bottom, right, top.
    RECT CropAfter(DosField picture) const
    {
        return {Get(picture + 1), Get(picture + 4), Get(picture + 3), Get(picture + 2)};
    }

    std::string_view Text(size_t offset, size_t width) const { return From(offset).Text(width); }

private:
    ByteReader From(size_t offset) const
    {
        ByteReader in{bytes_};
        in.Seek(offset);
        return in;
    }

    ByteSpan bytes_;
};

// Stored angles turn the other way, in steps of a degree or a hundredth of one.
inline float DOSAngleToRadians(int32_t angle, int stepsPerDegree)
{
    const int fullTurn = 360 * stepsPerDegree;
    return static_cast<float>((fullTurn - angle % fullTurn) % fullTurn * 2 * kPi / fullTurn);
}

// From DOS units to those of the scene.
struct DosUnits {
    // A thousand pages away, as in scene files: it leaves room for arithmetic.
    static constexpr double kLongest = 1 << 24;

    bool inches = false;
    double filePerLogical = 1;
    int32_t pageHeight = 0; // logical

    // An inch is 2450 DOS units; on other pages one of them is 4 file units.
    double ToFile(double length) const { return std::trunc(inches ? length * 10160 / 2450 : length * 4); }
    int32_t FromFile(double length) const
    {
        return Truncate(std::clamp(length / filePerLogical, -kLongest, kLongest));
    }
    int32_t Logical(double length) const { return FromFile(ToFile(length)); }

    // The stored y axis points up, and positions count from the bottom of the page.
    POINT Offset(double x, double y) const { return {Logical(x), Logical(-y)}; }
    POINT Position(double x, double y) const { return {Logical(x), pageHeight - Logical(y)}; }
};
