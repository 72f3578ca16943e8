/*
 * Keeps the outlines of texts from strip to strip, so that each is built once for as long as
 * successive strips use it.
 */
#include "lvdesk/render/draw_context.h"

#include "lvdesk/base/preferences.h"

int CurrentPreviewLevel()
{
    return ZelGetModeState() == ZEL_MODE_FINAL ? kNoPreview : gUserDefaults.previewLevel;
}

const PolyDrawPath* DrawContext::GlyphsOf(GE* text)
{
    const auto [entry, isNew] = glyphs_.try_emplace(text);
    Glyphs& glyphs = entry->second;
    // A failed build leaves an empty entry, so the text yields null without another try until
    // NextStrip drops it.
    if (isNew && !stopped_) {
        glyphs.outline = GetGEPath(dc_, text, OutlineSpace::Local, [this] {
            stopped_ = goOn_ && !goOn_();
            return !stopped_;
        });
    }
    glyphs.used = true;
    return glyphs.outline ? &*glyphs.outline->path : nullptr;
}

void DrawContext::NextStrip()
{
    pictures_.DropUnused();
    std::erase_if(glyphs_, [](const auto& entry) { return !entry.second.used; });
    for (auto& [text, glyphs] : glyphs_)
        glyphs.used = false;
}
