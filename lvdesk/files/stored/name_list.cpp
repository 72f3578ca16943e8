#include "lvdesk/files/stored/name_list.h"

#include "common/win32.h"

NameIndex NameList::Add(const std::string& name)
{
    if (name.empty())
        return 0;
    if (!indexes_.contains(name))
        Append(name);
    return indexes_[name];
}

std::string NameList::Get(NameIndex index) const
{
    return index >= 1 && index <= Count() ? names_[index - 1] : std::string{};
}

void NameList::Encode(ByteWriter& out) const
{
    for (const std::string& name : names_)
        out.Bytes(name.c_str(), name.size() + 1);
}

std::optional<NameList> NameList::Decode(ByteReader& in, int count, int bytes)
{
    if (count < 0 || count > UINT16_MAX || !in.Holds(bytes, 1))
        return std::nullopt;
    const ByteSpan stored = in.Bytes(bytes);
    std::string_view rest{reinterpret_cast<const char*>(stored.data()), stored.size()};

    NameList list;
    while (list.Count() < count) {
        const size_t length = rest.find('\0');
        if (length > MAX_PATH)
            return std::nullopt;
        list.Append(rest.substr(0, length));
        rest.remove_prefix(length + 1);
    }
    return list;
}

void NameList::Append(std::string_view name)
{
    names_.emplace_back(name);
    indexes_.emplace(name, static_cast<NameIndex>(Count()));
    storedBytes_ += static_cast<int>(name.size()) + 1;
}
