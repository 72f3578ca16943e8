// Decoding the scene files of the DOS edition, versions 0x301 to 0x600.
#pragma once

#include "common/bytes.h"
#include "lvdesk/scene/settings.h"

#include <functional>
#include <optional>
#include <string>

// Pictures are named as the file names them; nothing here holds an atom. Only an image fill has a picture.
struct DosDefault {
    GEType type;
    GEAttributes attr;
    std::string picture;
};

struct DosObject {
    OwnedGE ge;
    int32_t parent = 0; // the 1-based place of an earlier group; 0 at the top level
    std::string picture{};
    // A text has no runs yet, because laying them out takes its font.
    std::string font{};
    std::string text{};
};

struct DosScene {
    // The page (mappable, and without its name), view flags, grid, background, lights and layers.
    SceneHeader settings{};
    UINT pageNameId = 0; // a string resource
    std::string backgroundPicture;
    std::vector<DosDefault> defaults;
    std::vector<DosObject> objects; // from the top down
};

using ShowProgress = std::function<void(const std::string& text)>;

// All values are within what a scene file may hold. Nothing for a damaged file or when memory runs out.
// Text sizes are stored in pixels of the display, whose horizontal and vertical `pixelsPerInch` are positive.
std::optional<DosScene> DecodeDosScene(
    ByteSpan bytes, SIZE pixelsPerInch, const ShowProgress& showProgress = [](auto&) {});
