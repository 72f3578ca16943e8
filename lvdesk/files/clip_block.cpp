/*
 * Packs the selected elements into a block of bytes for the clipboard and inserts the elements of
 * such a block into a scene. Decoding is finished before anything is inserted, so a block that
 * fails to decode leaves the scene unchanged.
 */
#include "lvdesk/files/clip_block.h"

#include "lvdesk/base/messages.h"
#include "lvdesk/files/element_transfer.h"
#include "lvdesk/files/stored/stored_clip.h"
#include "lvdesk/scene/text_layout.h"
#include "lvdesk/scene/update.h"
#include "lvdesk/scene/view.h"
#include "lvdesk/screen/scene_view.h"

ByteWriter SceneToClipboard(HDC dc)
{
    NameList names;
    const std::vector<OutgoingElement> elements = GatherElements(dc, ElementChoice::Selected, names);
    ByteWriter block;
    // The head needs the names and the count, so the elements are gathered first.
    EncodeClipHead(block, names, static_cast<int>(elements.size()));
    for (const auto& [ge, links] : elements)
        EncodeElement(block, *ge, links, kClipForm);
    return block;
}

bool ClipboardToScene(HDC dc, ByteSpan block)
{
    StoredElements stored;
    const DecodeResult result = DecodeClip(block, stored);
    if (result == DecodeResult::OutOfMemory)
        ShowDebugMessage("malloc failed in ClipboardToScene");
    if (result != DecodeResult::Ok)
        return false;

    // Blocks do not carry advances.
    for (const auto& [ge, links] : stored.elements) {
        if (ge->type == GE_TEXT && ge->data.text.runCount > 0)
            ComputeTextAdvances(dc, ge.get());
    }
    // The stored elements are given up here, so text advances must be computed before this, and
    // later steps use the returned pointers.
    for (GE* ge : InsertElements(dc, std::move(stored))) {
        UpdateGE(dc, ge);
        InvalidateSceneRect(dc, ge->fullBounds);
    }
    return true;
}
