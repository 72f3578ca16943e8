// The bytes of a scene file: a signature, 3520 bytes of settings, the names and the elements.
#pragma once

#include "lvdesk/files/stored/stored_element.h"
#include "lvdesk/scene/settings.h"

constexpr int kMostLightDrop = 200;

// The background's and the default styles' `imageAtom`. In stored settings these hold name indexes.
std::vector<ATOM*> PictureFieldsOf(SceneHeader& settings);

// All that precedes the elements.
void EncodeSceneHead(ByteWriter& out, SceneHeader settings, const NameList& names, int elementCount);

struct StoredScene {
    SceneHeader settings{}; // with a page that is mappable
    StoredElements content;
};

struct SceneDecoding {
    bool settingsOnly = false;
    // File units per logical unit of the scene that the elements join; else those of the stored page.
    std::optional<double> lengthFactor{};
};

DecodeResult DecodeScene(ByteSpan bytes, SceneDecoding how, StoredScene& scene);
