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

// The files that could not be read, by their names in lower case, as they were then: a scene may show one
// broken picture in thousands of elements, each asking at every update and repaint. A file that has changed
// since is read again.
std::map<std::string, FileStamp> gUnreadable;

class FileLookup {
public:
    explicit FileLookup(const char* name) : key_{ToLower(name)}, stamp_{StampOf(name)} {}

    bool IsKnownUnreadable() const
    {
        const auto found = gUnreadable.find(key_);
        return stamp_ && found != gUnreadable.end() && found->second == *stamp_;
    }

    void Remember(bool readable) const
    {
        if (readable)
            gUnreadable.erase(key_);
        else if (stamp_)
            gUnreadable.insert_or_assign(key_, *stamp_);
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
    if (file.IsKnownUnreadable())
        return nullptr;
    RECT usable = crop;
    bool unreadable = false;
    OwnedImageDIB thumbnail = ReadThumbnail(name, usable, kThumbnailSide, "CreateTextureCache", &unreadable);
    if (!thumbnail) {
        if (unreadable)
            file.Remember(false);
        return nullptr;
    }
    file.Remember(true);
    return &gEntries.emplace_front(TextureCacheEntry{std::move(thumbnail), name, usable, 1});
}

PictureState CheckPicture(const char* name)
{
    const FileLookup file{name};
    if (file.IsKnownUnreadable())
        return PictureState::Unreadable;
    // What describes well may still fail to read in full, which only a thumbnail would tell.
    bool outOfMemory = false;
    if (GetImageInfo(name, &outOfMemory))
        return PictureState::Readable;
    if (outOfMemory)
        return PictureState::NoMemory;
    file.Remember(false);
    return PictureState::Unreadable;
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
                            bool* unreadable)
{
    bool outOfMemory = false;
    const std::optional<SIZE> size = GetImageSize(name, &outOfMemory);
    if (!size) {
        AuxDebugPrint("GetImageInfo: %s failed in %s\n", name, caller);
        if (unreadable)
            *unreadable = !outOfMemory;
        return nullptr;
    }
    crop = UsableCrop(crop, *size);
    OwnedImageDIB thumbnail =
        CreateImageDIB(ShrunkByTenths({InclusiveWidth(crop), InclusiveHeight(crop)}, longestSide));
    if (!thumbnail || !ScaleImageToDIB(name, *thumbnail, &crop)) {
        AuxDebugPrint("ScaleImage failed in %s\n", caller);
        if (unreadable)
            *unreadable = thumbnail != nullptr;
        return nullptr;
    }
    return thumbnail;
}
