#include "lvdesk/scene/texture_cache.h"

#include "common/rect.h"
#include "common/text.h"
#include "lvdesk/base/debug_log.h"
#include "lvdesk/pictures/picture_reader.h"

#include <list>

namespace {

// A list, because elements point at its entries.
std::list<TextureCacheEntry> gEntries;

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

    RECT usable = crop;
    OwnedImageDIB thumbnail = ReadThumbnail(name, usable, kThumbnailSide, "CreateTextureCache");
    if (!thumbnail)
        return nullptr;
    return &gEntries.emplace_front(TextureCacheEntry{std::move(thumbnail), name, usable, 1});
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

OwnedImageDIB ReadThumbnail(const char* name, RECT& crop, int longestSide, const char* caller)
{
    const std::optional<SIZE> size = GetImageSize(name);
    if (!size) {
        AuxDebugPrint("GetImageInfo: %s failed in %s\n", name, caller);
        return nullptr;
    }
    crop = UsableCrop(crop, *size);
    OwnedImageDIB thumbnail =
        CreateImageDIB(ShrunkByTenths({InclusiveWidth(crop), InclusiveHeight(crop)}, longestSide));
    if (!thumbnail || !ScaleImageToDIB(name, *thumbnail, &crop)) {
        AuxDebugPrint("ScaleImage failed in %s\n", caller);
        return nullptr;
    }
    return thumbnail;
}
