// What the layer that owns the screen hears from the scene model, which itself shows nothing.
#pragma once

#include "lvdesk/scene/element.h"

#include <string>
#include <string_view>

struct ScreenListener {
    // The element's selection, highlight or `markRect` has just changed.
    void (*marksChanged)(HDC dc, GE* ge);
    // The outermost SelectionBatch has ended.
    void (*batchEnded)();
    // What lies in the logical rectangle has changed and must be repainted.
    void (*areaChanged)(HDC dc, const RECT& logical);
    // The scene is about to go, with its elements.
    void (*sceneEnding)(HDC dc);
    // Something failed inside that the user should hear of; the text names what and where.
    void (*troubleFound)(const std::string& what);
    // A step that takes a while has begun, and the user should see it named; an empty text: it has ended.
    void (*busyWith)(std::string_view what);
};

// Null members, as at start, hear nothing: a scene without a screen shows nothing.
void SetScreenListener(const ScreenListener& listener);

// For the rest of this folder, and for a change made elsewhere that the screen must follow.
void NoteMarkChange(HDC dc, GE* ge);
void NoteBatchEnd();
void NoteAreaChange(HDC dc, const RECT& logical);
void NoteSceneEnding(HDC dc);
void NoteTrouble(const std::string& what);
void NoteBusy(std::string_view what);
