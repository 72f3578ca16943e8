// DOS scene files, put together from offsets that are written out here and owe nothing to the decoder.
//
// Lengths are given in steps of 32 DOS units, which every version can hold. The page is 640 by 480 steps (as
// many "pixels"), so a step is 11118 / 480 logical units.
#pragma once

#include "common/bytes.h"
#include "common/win32.h"

#include <array>
#include <string>

// A record of zeros, into which values are put.
struct DosBytes {
    std::vector<uint8_t> bytes;

    explicit DosBytes(size_t size = 0) : bytes(size) {}

    // Overwrites values from the byte offset `at` and lengthens the record if they reach past its
    // end; it never shortens it. Offsets need no alignment, since the values are copied as bytes,
    // in the little-endian order of the machine. Answers the record itself, so calls can be
    // chained.
    template <class T>
    DosBytes& Put(size_t at, std::initializer_list<T> values)
    {
        bytes.resize(std::max(bytes.size(), at + values.size() * sizeof(T)));
        std::memcpy(&bytes[at], values.begin(), values.size() * sizeof(T));
        return *this;
    }
    // Consecutive 16-bit values: Words(6, 2, 3) puts 2 at offset 6 and 3 at offset 8. Larger
    // values are cut to their low 16 bits.
    DosBytes& Words(size_t at, auto... values) { return Put(at, {static_cast<int16_t>(values)...}); }
    DosBytes& Longs(size_t at, auto... values) { return Put(at, {static_cast<int32_t>(values)...}); }
    // Writes no terminator. Whoever needs one makes the record a byte longer, as DosFile::Name
    // does.
    DosBytes& Text(size_t at, std::string_view text)
    {
        for (const char c : text)
            Put(at++, {c});
        return *this;
    }
    // Appends, in contrast to Put, and changes the left side. Chained in parentheses, it joins
    // several records in order.
    DosBytes& operator+=(const DosBytes& more)
    {
        bytes.insert(bytes.end(), more.bytes.begin(), more.bytes.end());
        return *this;
    }
};

struct DosStyle {
    enum Fill { SOLID = 1, OUTLINE, LINEAR, PICTURE } fill = SOLID; // LINEAR is at 45 degrees
    int32_t first = 0xFF0000, second = 0xFFFFFF;                    // 0xRRGGBB
    int picture = -1;                                               // with the crop 1, 2, 30, 20
    int transparency = 0;
    int shadow = 0; // 4 steps away, 60% dense, of the colour 0x102030
};

// An anchor with its two handles, in DOS units.
struct DosNode {
    double x, y, inX, inY, outX, outY;
};

// Collects the parts of a scene file, which Bytes then joins. The version given at the start
// settles the size of the scene block, the layout of the records and whether lengths are stored as
// 16-bit steps or 32-bit units.
class DosFile {
public:
    static constexpr int kStep = 32;
    enum Type {
        IMAGE = 1,
        TEXT,
        LINE,
        RECTANGLE,
        SQUARE,
        ELLIPSE,
        CIRCLE,
        ARC,
        REGULAR,
        GROUP,
        POLYGON,
        CURVE
    };

    // Constant, because the block and the records already added depend on it.
    const int version;
    // Open to changes by a test until Bytes is called, except for the four counts, which Bytes
    // fills in.
    DosBytes block;
    int parent = -1; // of the objects that are added from now on

    // The background is white.
    explicit DosFile(int fileVersion)
        : version{fileVersion}, block{fileVersion == 0x600   ? 1304u
                                      : fileVersion == 0x400 ? 128u
                                                             : 64u}
    {
        // Asks for the size and not for Early(), because version 0x500 has the small block too,
        // though its records are the later ones. The page is given here by inclusive corners: 649
        // - 10 + 1 = 640 and 499 - 20 + 1 = 480.
        if (block.bytes.size() == 64)
            block.Words(4, 10, 20, 649, 499).Longs(14, 0xFFFFFF).Words(24, -1);
        else
            block.Words(6, 2, 3)
                .Longs(10, 640 * kStep, 480 * kStep)
                .Longs(24, 0xFFFFFF)
                .Words(Late() ? 62 : 92, -1);
        if (Late())
            block.Longs(98, 315, 1, 100, 0, 100).Longs(270, 0xFF, 0xFF).Words(278, 1);
    }

    // Answers the index by which records refer to the name, counted from 0. Names are stored one
    // after the other, each with its null. The same name given twice gets two entries.
    int Name(const std::string& name)
    {
        names_ += DosBytes{name.size() + 1}.Text(0, name);
        return nameCount_++;
    }

    // Stores the type as a word, followed by the same attribute record that an object of this type
    // has.
    void Default(int type, const DosStyle& style)
    {
        (defaults_ += DosBytes{}.Words(0, type)) += Attributes(type, style);
        ++defaultCount_;
    }

    // Answers the whole object, base record first, for further changes.
    DosBytes& Add(int type, POINT at, const DosBytes& attributes, const DosBytes& info)
    {
        // The base record. The position {80, 400} is stored as the words 80 and 400 in early
        // versions, and as the longs 2560 and 12800 in the others.
        DosBytes object{Early() ? 14u : Late() ? 42u : 30u};
        if (Early())
            object.Words(0, type, at.x, at.y).Words(12, parent);
        else
            object.Words(0, type).Longs(2, at.x * kStep, at.y * kStep).Words(16, parent);
        // The reference holds only until the next object is added, since the vector may then move
        // its elements.
        return objects_.emplace_back((object += attributes) += info);
    }

    // Any type with two lengths. A regular polygon has 5 sides.
    DosBytes& Shape(int type, POINT at, SIZE size, const DosStyle& style = {})
    {
        return Add(type, at, Attributes(type, style), Lengths({size.cx, size.cy}));
    }

    // Has no attributes. The scale is stored as a pair of numerators and a pair of denominators;
    // Lengths multiplies both by the same step, so their ratio stays the same, as in 64 / 32 = 2.
    void Group(POINT at, POINT moved = {}, int scale = 1)
    {
        Add(GROUP, at, DosBytes{}, Lengths({moved.x, moved.y, scale, scale, 1, 1}));
    }
    void Arc(POINT at) { Add(ARC, at, Attributes(ARC, {}), Lengths({1, 2, 3, 4, 5, 6})); }

    // Centred lines, 24 steps high, with kerning.
    void Text(POINT at, const std::string& text, const std::string& font, const DosStyle& style = {})
    {
        // The font is named before the text and so gets the lower index. Word 0 is -1 without a
        // font; Attributes leaves that word free for every version of a text.
        DosBytes attributes = Attributes(TEXT, style).Words(0, font.empty() ? -1 : Name(font));
        Add(TEXT, at, attributes, DosBytes{Late() ? 18u : 2u}.Words(0, Name(text)));
    }

    // With `levels` it is a spline. Its scale values are 0.
    DosBytes& Polygon(POINT at, const std::vector<POINT>& points, const DosStyle& style = {}, int levels = 0)
    {
        // The second word tells a spline from a plain polygon, and the last holds its levels.
        DosBytes info = DosBytes{Early() ? 18u : 26u}.Words(0, points.size(), levels != 0, 0, 0, levels);
        for (const POINT point : points)
            info += Lengths({point.x, point.y});
        // The zeros at the end are one byte for each point.
        return Add(POLYGON, at, Attributes(POLYGON, style), info += DosBytes{points.size()});
    }

    // The 3-byte head of a group: a flag byte, then the count at the odd offset 1. The caller
    // appends the groups or lists that it announces.
    static DosBytes CurveGroup(bool ofGroups, int count)
    {
        return DosBytes{1}.Put<uint8_t>(0, {ofGroups}).Words(1, count);
    }

    // Two longs, then 96 bytes for each node: the incoming handle at 0, the outgoing at 32 and the
    // anchor at 64, each as two doubles with 16 bytes of zeros behind them. Three nodes make 8 + 3
    // * 96 = 296 bytes.
    static DosBytes CurveList(const std::vector<DosNode>& nodes, bool closed)
    {
        DosBytes list = DosBytes{}.Longs(0, nodes.size(), closed);
        for (const DosNode& node : nodes)
            list += DosBytes{96}
                        .Put(0, {node.inX, node.inY})
                        .Put(32, {node.outX, node.outY})
                        .Put(64, {node.x, node.y});
        return list;
    }

    void Curve(POINT at, const DosBytes& group, const DosStyle& style = {})
    {
        Add(CURVE, at, Attributes(CURVE, style), DosBytes{}.Longs(0, 7, 7, 7, 7) += group);
    }

    // Joins the signature and version, the block, the names, the defaults and the objects, in this
    // order. It changes nothing, so a test can add more and call it again.
    std::vector<uint8_t> Bytes() const
    {
        // In the blocks of 64 and 128 bytes the four counts fill the last eight bytes, from 56 and
        // from 120.
        const size_t counts = Late() ? 258 : version == 0x400 ? 120 : 56;
        DosBytes file = DosBytes{}.Text(0, "QTSN").Words(4, version);
        file +=
            DosBytes{block}.Words(counts, nameCount_, names_.bytes.size(), defaultCount_, objects_.size());
        (file += names_) += defaults_;
        for (const DosBytes& object : objects_)
            file += object;
        return file.bytes;
    }

    // Outlines are 3 steps wide, and all is anti-aliased.
    DosBytes Attributes(int type, const DosStyle& s) const
    {
        // Early versions number the fills differently: LINEAR, which is 3 here, is stored as 5.
        // Entry 0 only fills the gap, as SOLID is 1.
        const int earlyFill = std::array{0, 1, 2, 5, 7}[s.fill];
        const int drop = 4 * kStep, width = 3 * kStep, height = 24 * kStep, tint = 0x102030;
        // Starts a record of zeros with its full size. The values chained to it all lie within
        // that size, so they do not lengthen it.
        const auto picture = [&](size_t size, size_t at) {
            return DosBytes{size}.Words(at, s.picture, 1, 20, 30, 2);
        };
        // clang-format off
        if (type == IMAGE)
            return picture(Early() ? 36 : Late() ? 58 : 40, 0).Words(Early() ? 26 : Late() ? 32 : 30, s.transparency, 1);
        // Texts come before the general shapes, or a late text would get the 90-byte shape record.
        if (type == TEXT && Early())
            return picture(50, 22).Words(2, 24, 24, 2).Longs(10, s.first, s.second).Words(18, earlyFill)
                .Words(32, 4, 60).Longs(36, tint).Words(40, s.shadow, s.transparency, 1, 1);
        if (type == TEXT && Late())
            return picture(120, 58).Longs(2, height, height).Words(10, 2).Longs(12, width).Words(16, 3)
                .Longs(18, s.first, s.second).Words(50, 45, 1, s.fill).Longs(68, drop).Words(72, 60)
                .Longs(76, tint).Words(80, s.shadow, s.transparency, 1, 1);
        if (type == TEXT)
            return picture(120, 88).Longs(2, height, height).Words(10, 2).Words(16, 3)
                .Longs(18, s.first, s.second).Words(82, 45, s.fill).Longs(98, drop).Words(102, 60)
                .Longs(104, tint).Words(108, s.shadow, s.transparency, 1, 1);
        // A curve has this record in every version, so it must be caught before the test for early
        // ones. It stores the fill unchanged even there.
        if (type == CURVE || Late())
            return picture(90, 72).Words(0, 3).Longs(2, s.first, s.second).Words(34, 45, 1).Longs(40, width)
                .Words(48, 5).Longs(50, drop).Words(54, 60).Longs(58, tint)
                .Words(62, s.shadow, s.transparency, 1, s.fill);
        if (Early())
            return picture(44, 34).Longs(0, s.first, s.second).Words(10, 2).Words(14, 5, 4, 60).Longs(20, tint)
                .Words(24, s.shadow, s.transparency, 1, earlyFill);
        return picture(110, 100).Words(0, 3).Longs(2, s.first, s.second).Words(66, 45).Longs(70, width)
            .Words(78, 5).Longs(80, drop).Words(84, 60).Longs(86, tint)
            .Words(90, s.shadow, s.transparency, 1, s.fill);
        // clang-format on
    }

private:
    // Versions 0x400 and 0x500 are neither early nor late.
    bool Early() const { return version < 0x400; }
    bool Late() const { return version == 0x600; }

    // The steps {120, 96} become 4 bytes in early versions, and 8 bytes holding 3840 and 3072 in
    // the others.
    DosBytes Lengths(std::initializer_list<LONG> steps) const
    {
        DosBytes row;
        for (const LONG length : steps)
            row += Early() ? DosBytes{}.Words(0, length) : DosBytes{}.Longs(0, length * kStep);
        return row;
    }

    DosBytes names_, defaults_;
    int nameCount_ = 0, defaultCount_ = 0;
    std::vector<DosBytes> objects_;
};

// One version for each combination of scene block and records.
constexpr int kDosVersions[] = {0x301, 0x400, 0x500, 0x600};

// A "D": a straight back, and a bow that ends where the back began.
inline DosBytes SampleDosCurve()
{
    // Stands for a handle that a node does not have: the first node has no incoming one, the last
    // no outgoing one.
    constexpr double kAbsent = -9999999;
    return DosFile::CurveGroup(false, 1) += DosFile::CurveList({{0, -1440, kAbsent, kAbsent, 0, 960},
                                                                {0, 1440, 0, -960, 2880, 0},
                                                                {0, -1440, 2880, 0, kAbsent, kAbsent}},
                                                               true);
}

// All twelve types, and a spline, in rows of four cells of 160 steps. The image shows "PHOTO.BMP".
inline DosFile SampleDosFile(int version, const std::string& font = "")
{
    DosFile file{version};
    const int photo = file.Name("Q:\\GONE\\PHOTO.BMP");
    file.Default(DosFile::RECTANGLE, {DosStyle::OUTLINE, 0x123456});
    file.Shape(DosFile::IMAGE, {80, 400}, {120, 96}, {.picture = photo});
    file.Text({240, 400}, "From the\rDOS days", font, {.first = 0x000080});
    file.Shape(DosFile::LINE, {400, 400}, {96, 96}, {DosStyle::OUTLINE, 0x008000});
    file.Shape(DosFile::RECTANGLE, {560, 400}, {120, 72}, {DosStyle::LINEAR, 0xFF0000, 0xFFFF00, -1, 0, 1});
    file.Shape(DosFile::SQUARE, {80, 240}, {96, 96}, {DosStyle::PICTURE, 0x00FFFF, 0, photo});
    file.Shape(DosFile::ELLIPSE, {240, 240}, {60, 36}, {.first = 0xFF8000, .transparency = 25});
    file.Arc({320, 240});
    file.Shape(DosFile::REGULAR, {400, 240}, {48, 48}, {.first = 0x8000FF});
    file.Polygon({560, 240}, {{-48, -48}, {48, -48}, {0, 48}, {-48, -48}}, {.first = 0x0080FF});
    file.Curve({60, 80}, SampleDosCurve(), {.first = 0xFF00FF});
    file.Polygon({240, 80}, {{-48, -48}, {48, -48}, {48, 48}, {-48, 48}, {-48, -48}}, {.first = 0x00C000}, 3);
    // The group is object 11, counting from 0. Its move takes the circle from 400, 104 to 480, 80,
    // the group's own place.
    file.Group({480, 80}, {80, -24}, 2);
    // Must follow the group and name its index; an object inserted further up shifts that index.
    file.parent = 11;
    file.Shape(DosFile::CIRCLE, {400, 104}, {24, 24}, {.first = 0x0000FF});
    return file;
}
