// The walk that makes every picture of a scene: the background, the shadows that fall on it, and then each
// element over the shadows that it casts on other elements.
#pragma once

#include "common/guards.h"
#include "lvdesk/base/outcome.h"
#include "lvdesk/base/status.h"
#include "lvdesk/render/background.h"
#include "lvdesk/render/draw.h"
#include "lvdesk/render/draw_context.h"

// Answers whether to go on, given the percentage of the current surface that is done.
using RenderPoll = std::function<bool(int percent)>;

// Draws one scene on one surface after another, keeping between them what is dear to prepare.
class SceneRenderer : Pinned {
public:
    struct Options {
        PaintQuality quality = PaintQuality::Final;
        int width = 0;          // of all that is being rendered, in pixels, for the "Below 2K" setting
        bool elements = true;   // or the background alone
        bool minimized = false; // an icon does without shadows and transparent elements
    };

    // `poll` is called by the clock: at the start of a final render, and then some twenty times a second,
    // also while the outline of a long text is built.
    SceneRenderer(HDC scene, const Options& options, RenderPoll poll);

    // A final render ends at an element that cannot be drawn. A repaint goes on, and fails at its end.
    // Either way the outcome is `Failed`.
    Outcome Render(const Surface& surface);

private:
    bool IsFinal() const { return options_.quality == PaintQuality::Final; }
    GEDrawMode ModeOf(const GE* ge) const;
    bool GoOn(int elementsVisited);
    bool DrawShadows(const Surface& surface, GE* ge);
    bool DrawWithShadows(const Surface& surface, GE* ge);

    DrawContext context_;
    Options options_;
    RenderPoll poll_;
    Pacer pacer_;
    int percent_ = 0; // at the last poll
};

// The stop question of a final render, with the cursor shown for it. True for Yes.
bool AskToStopRender();
