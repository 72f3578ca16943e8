// The thumbnails that stand in for pictures while editing: one per file and crop, shared by everything
// that shows it.
#pragma once

#include "lvdesk/pictures/picture_reader.h"

#include <string>

constexpr int kThumbnailSide = 100;

struct TextureCacheEntry {
    OwnedImageDIB thumbnail; // at most kThumbnailSide pixels a side
    std::string name;        // of the picture file
    RECT crop;               // as asked for, or the whole picture when that was not usable
    int references;
};

// The entry for that file (in any letter case) and crop, with one more reference; a crop that is not
// usable finds the entry of the whole picture. Null when the picture cannot be read; a file that could not be
// read, or is too large to read, is not read again until it changes.
TextureCacheEntry* CreateTextureCache(const char* name, const RECT& crop);

// Whether the file's picture can be described and is not too large to read, which reads no more than its
// header. A file that fails is remembered as CreateTextureCache remembers it.
PictureFault CheckPicture(const char* name);

// Gives up one reference; null is accepted. Answers the entry while others still hold it, else null.
// Either way the caller must not use or release it again.
TextureCacheEntry* ReleaseTextureCache(TextureCacheEntry* entry);

// `crop` when it lies inside a picture of that size and is not empty, else the whole picture.
RECT UsableCrop(const RECT& crop, SIZE picture);

// Reads the picture, shrunk by tenths until neither side exceeds `longestSide`. `crop` is made usable.
// Null on failure, which is logged in the name of `caller`; `fault`, when given, tells why.
OwnedImageDIB ReadThumbnail(const char* name, RECT& crop, int longestSide, const char* caller,
                            PictureFault* fault = nullptr);
