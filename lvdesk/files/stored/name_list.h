// The picture file names of a scene file or a clipboard block. Stored records refer to them by a 1-based
// index where records in memory hold an atom; 0 is no name.
#pragma once

#include "common/bytes.h"

#include <map>
#include <optional>
#include <string>

using NameIndex = uint16_t;

class NameList {
public:
    // Adds the name unless it is there already; case matters. An empty name has the index 0.
    NameIndex Add(const std::string& name);
    // Empty for 0 and for an index beyond the list.
    std::string Get(NameIndex index) const;

    // A list of what `rename` makes of each name, under the same indexes.
    template <class Rename>
    NameList Renamed(Rename rename) const
    {
        NameList renamed;
        for (const std::string& name : names_)
            renamed.Append(rename(name));
        return renamed;
    }

    int Count() const { return static_cast<int>(names_.size()); }
    int StoredBytes() const { return storedBytes_; }

    // The names back to back, each with its terminator.
    void Encode(ByteWriter& out) const;
    // Nothing unless the next `bytes` bytes begin with `count` terminated names.
    static std::optional<NameList> Decode(ByteReader& in, int count, int bytes);

private:
    void Append(std::string_view name);

    std::vector<std::string> names_;
    std::map<std::string, NameIndex> indexes_;
    int storedBytes_ = 0;
};
