// What the drawing of many elements, over many strips, has in common.
#pragma once

#include "lvdesk/render/picture.h"
#include "lvdesk/scene/outline.h"

#include <unordered_map>

// The preview level of final output, which saves on nothing.
constexpr int kNoPreview = 0;

// The user's preview level while editing, and kNoPreview while the graphics layer is in its final mode.
int CurrentPreviewLevel();

// Elements must neither change nor go away while one of these lives.
class DrawContext {
public:
    // `dc` stands for the scene, if there is one, and measures text. Nothing is drawn on it.
    DrawContext(HDC dc, int previewLevel) : dc_{dc}, previewLevel_{previewLevel} {}

    HDC DC() const { return dc_; }
    int PreviewLevel() const { return previewLevel_; }
    PictureCache& Pictures() { return pictures_; }

    // The glyphs of a text in its own coordinates; null when they cannot be had.
    const PolyDrawPath* GlyphsOf(GE* text);

    // `goOn` is asked now and then while a long outline is built. Once it answers false, that outline and
    // every later one cannot be had.
    void PollOutlines(OutlinePoll goOn) { goOn_ = std::move(goOn); }
    bool Stopped() const { return stopped_; }

    // Lets go of what the last strip had no use for.
    void NextStrip();

private:
    struct Glyphs {
        std::optional<Outline> outline;
        bool used;
    };

    HDC dc_;
    int previewLevel_;
    PictureCache pictures_;
    std::unordered_map<const GE*, Glyphs> glyphs_;
    OutlinePoll goOn_;
    bool stopped_ = false;
};
