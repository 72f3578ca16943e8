// Pictures as paints, and the picture files that a render holds in memory.
#pragma once

#include "lvdesk/pictures/image_dib.h"
#include "lvdesk/render/surface.h"

#include <set>
#include <string>
#include <vector>

enum class PictureFilter {
    Nearest,  // each pixel takes the picture's pixel under its centre
    Halftone, // upright, each pixel averages the part of the picture that it covers; turned, as Nearest
};

// Stretches the picture over `box`, which `toDevice` puts in place. Its edge pixels continue outside.
// Good for as long as the picture lives.
Paint PicturePaint(const ImageDIB& picture, const Box& box, const Affine& toDevice, PictureFilter filter);

// Spares a render from reading a file again for every strip.
class PictureCache {
public:
    // The crop of that file, with enough pixels to be drawn over `box`; valid until the next call. Null
    // when it cannot be read.
    const ImageDIB* Get(const std::string& name, const RECT& crop, const Box& box, const Affine& toDevice);

    // Drops what was not asked for since the last call: the strips have moved past it.
    void DropUnused();

private:
    struct Entry {
        std::string name;
        RECT crop;   // as asked for
        RECT usable; // what was read
        SIZE naturalSize;
        SIZE wantedSize;
        OwnedImageDIB picture;
        bool used;
    };

    void MakeRoom(size_t bytes);

    std::vector<Entry> entries_;
    std::set<std::string> failed_; // the files that could not be read during this render
};
