#include "lvdesk/scene/texture_cache.h"

#include "common/rect.h"
#include "common/text.h"
#include "lvdesk/base/debug_log.h"
#include "lvdesk/pictures/picture_reader.h"

#include <list>
#include <map>
#include <optional>

namespace {

// A list, because elements point at its entries.
std::list<TextureCacheEntry> gEntries;

// What tells one version of a file from another without reading it.
struct FileStamp {
    std::uint64_t size;
    std::uint64_t written;

    bool operator==(const FileStamp&) const = default;
};

std::optional<FileStamp> StampOf(const char* name)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExA(name, GetFileExInfoStandard, &data))
        return std::nullopt;
    const auto join = [](DWORD high, DWORD low) { return std::uint64_t{high} << 32 | low; };
    return FileStamp{join(data.nFileSizeHigh, data.nFileSizeLow),
                     join(data.ftLastWriteTime.dwHighDateTime, data.ftLastWriteTime.dwLowDateTime)};
}

// The files that could not be read or were too large to read, by their names in lower case, as they were
// then: a scene may show one such picture in thousands of elements, each asking at every update and repaint.
// A file that has changed since is read again.
struct Failure {
    FileStamp stamp;
    PictureFault fault;
};
std::map<std::string, Failure> gFailed;

class FileLookup {
public:
    explicit FileLookup(const char* name) : key_{ToLower(name)}, stamp_{StampOf(name)} {}

    // None unless the file has failed as it is now.
    PictureFault KnownFault() const
    {
        const auto found = gFailed.find(key_);
        return stamp_ && found != gFailed.end() && found->second.stamp == *stamp_ ? found->second.fault
                                                                                  : PictureFault::None;
    }

    // What ran out of memory may succeed another time, so it is not remembered.
    void Remember(PictureFault fault) const
    {
        if (fault == PictureFault::None)
            gFailed.erase(key_);
        else if (stamp_ && fault != PictureFault::NoMemory)
            gFailed.insert_or_assign(key_, Failure{*stamp_, fault});
    }

private:
    std::string key_;
    std::optional<FileStamp> stamp_;
};

SIZE ShrunkByTenths(SIZE size, int longestSide)
{
    const auto shrunk = [](LONG side) {
        return std::max<LONG>(static_cast<LONG>(std::int64_t{side} * 9 / 10), 1);
    };
    while (size.cx > longestSide || size.cy > longestSide)
        size = {shrunk(size.cx), shrunk(size.cy)};
    return size;
}

TextureCacheEntry* ShareEntry(const char* name, const RECT& crop)
{
    for (TextureCacheEntry& entry : gEntries) {
        if (entry.crop == crop && EqualsIgnoringCase(entry.name, name)) {
            ++entry.references;
            return &entry;
        }
    }
    return nullptr;
}

} // namespace

TextureCacheEntry* CreateTextureCache(const char* name, const RECT& crop)
{
    if (TextureCacheEntry* const shared = ShareEntry(name, crop))
        return shared;

    const FileLookup file{name};
    if (file.KnownFault() != PictureFault::None)
        return nullptr;
    // Elements that ask for the whole picture by a crop that is not usable share one reading of it.
    PictureFault fault = PictureFault::None;
    const std::optional<SIZE> size = GetImageSize(name, &fault);
    RECT usable = size ? UsableCrop(crop, *size) : crop;
    if (TextureCacheEntry* const shared = size ? ShareEntry(name, usable) : nullptr)
        return shared;
    OwnedImageDIB thumbnail = ReadThumbnail(name, usable, kThumbnailSide, "CreateTextureCache", &fault);
    file.Remember(fault);
    if (!thumbnail)
        return nullptr;
    return &gEntries.emplace_front(TextureCacheEntry{std::move(thumbnail), name, usable, 1});
}

PictureFault CheckPicture(const char* name)
{
    const FileLookup file{name};
    if (const PictureFault known = file.KnownFault(); known != PictureFault::None)
        return known;
    // What describes well may still fail to read in full, which only a thumbnail would tell.
    PictureFault fault = PictureFault::None;
    GetImageInfo(name, &fault);
    if (fault != PictureFault::None)
        file.Remember(fault);
    return fault;
}

TextureCacheEntry* ReleaseTextureCache(TextureCacheEntry* entry)
{
    if (!entry)
        return nullptr;
    if (--entry->references > 0)
        return entry;
    gEntries.remove_if([entry](const TextureCacheEntry& listed) { return &listed == entry; });
    return nullptr;
}

RECT UsableCrop(const RECT& crop, SIZE picture)
{
    const bool inside =
        crop.left >= 0 && crop.top >= 0 && crop.right < picture.cx && crop.bottom < picture.cy;
    return inside && !IsEmpty(crop) ? crop : RECT{0, 0, picture.cx - 1, picture.cy - 1};
}

OwnedImageDIB ReadThumbnail(const char* name, RECT& crop, int longestSide, const char* caller,
                            PictureFault* fault)
{
    PictureFault unused;
    PictureFault& why = fault ? *fault : unused;
    const std::optional<SIZE> size = GetImageSize(name, &why);
    if (!size) {
        AuxDebugPrint("GetImageInfo: %s failed in %s\n", name, caller);
        return nullptr;
    }
    crop = UsableCrop(crop, *size);
    OwnedImageDIB thumbnail =
        CreateImageDIB(ShrunkByTenths({InclusiveWidth(crop), InclusiveHeight(crop)}, longestSide));
    if (!thumbnail || !ScaleImageToDIB(name, *thumbnail, &crop)) {
        AuxDebugPrint("ScaleImage failed in %s\n", caller);
        why = thumbnail ? PictureFault::Unreadable : PictureFault::NoMemory;
        return nullptr;
    }
    return thumbnail;
}
