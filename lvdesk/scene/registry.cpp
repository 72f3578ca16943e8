/*
 * Keeps the open documents in a fixed table that is searched from the front by device context.
 * Creating a document fills a free slot with either a scene's records or an image's record; the
 * other functions find these by key, and destroying the document empties the slot. A scene's
 * settings, view and list share one block, while a clone has its own settings and view but points
 * to the elements and undo area of its source.
 */
#include "lvdesk/scene/registry.h"

#include "gdx32/gdx32.h"
#include "lvdesk/scene/selection.h"
#include "lvdesk/scene/undo.h"
#include "lvdesk/scene/view.h"

#include <algorithm>
#include <cassert>

namespace {

// What a plug-in may expect of an image record's picture before one is loaded.
constexpr size_t kEmptyPictureBytes = sizeof(BITMAPINFO) + 256 * sizeof(RGBQUAD);

// All records of a scene come and go together. A clone leaves its `list` unused.
struct SceneRecords {
    SceneHeader header;
    ViewRecord view;
    GEList list;
};

// A free slot has no key; a taken one has one of the two records.
struct WindowRegistryEntry {
    HDC key;
    SceneRecords* scene;
    ImageWindowRecord* image;
};

WindowRegistryEntry gWindowTable[kMaxDocuments];

// The null key finds a free slot.
WindowRegistryEntry* FindSlot(HDC key)
{
    WindowRegistryEntry* const slot = std::ranges::find(gWindowTable, key, &WindowRegistryEntry::key);
    return slot == std::end(gWindowTable) ? nullptr : slot;
}

SceneRecords* FindScene(HDC key)
{
    // A null key finds a free slot, whose `scene` is null, or no slot at all; both answer null.
    const WindowRegistryEntry* const slot = FindSlot(key);
    return slot ? slot->scene : nullptr;
}

// Registers zero-filled records with a copy of the settings.
SceneRecords* RegisterScene(HDC key, const SceneHeader& settings)
{
    // A null key is refused because it marks free slots. The key must not be registered yet, since
    // FindSlot stops at the first match.
    WindowRegistryEntry* const slot = key ? FindSlot(nullptr) : nullptr;
    SceneRecords* const scene = slot ? ZelAlloc<SceneRecords>().release() : nullptr;
    if (!scene)
        return nullptr;
    scene->header.view = &scene->view;
    CopySceneSettings(scene->header, settings);
    *slot = {key, scene, nullptr};
    return scene;
}

} // namespace

HCURSOR* RememberedCursor(HDC key)
{
    if (SceneRecords* const scene = FindScene(key))
        return &scene->view.cursor;
    ImageWindowRecord* const image = GetWindowRecord(key);
    return image ? &image->cursor : nullptr;
}

SceneHeader* CreateScene(HDC key)
{
    // Made before anything is registered: if registration fails, the pointer frees the area and
    // the table is unchanged.
    ZelPtr<UndoArea> undo = CreateUndoArea();
    SceneRecords* const scene = undo ? RegisterScene(key, DefaultSceneHeader()) : nullptr;
    if (!scene)
        return nullptr;
    scene->view.geList = &scene->list;
    scene->view.undo = undo.release();
    scene->view.rulerMarkerX = scene->view.rulerMarkerY = -1;
    // Comes last, when the key already finds a scene with its list and undo area.
    SetPageFormat(key, GetPageFormat(key));
    return &scene->header;
}

SceneHeader* CreateSceneClone(HDC key, HDC source)
{
    SceneRecords* const clone = RegisterScene(key, SceneOf(source));
    if (!clone)
        return nullptr;
    // Copies the pointers `geList` and `undo` too, which is how the elements are shared. `isClone`
    // must be set after this, or the copy would overwrite it.
    clone->view = ViewOf(source);
    clone->view.isClone = true;
    return &clone->header;
}

bool DestroyScene(HDC key)
{
    const ZelPtr<SceneRecords> scene{FindScene(key)};
    if (!scene)
        return false;
    // The listener hears of the end while the key still finds the scene and its elements exist.
    // The slot is emptied last, because the steps before it work by key.
    NoteSceneEnding(key);
    if (!scene->view.isClone) {
        FreeUndoStack(key);
        ZelMemFree(scene->view.undo);
        while (scene->list.top)
            UnlinkGE(key, scene->list.top).reset();
    }
    // Clones need this as well, since RegisterScene gave them their own copy of the settings.
    ReleaseSceneSettings(scene->header);
    *FindSlot(key) = {};
    return true;
}

ImageWindowRecord* CreateImageWindowRecord(HDC key)
{
    WindowRegistryEntry* const slot = key ? FindSlot(nullptr) : nullptr;
    ZelPtr<ImageWindowRecord> image = slot ? ZelAlloc<ImageWindowRecord>() : nullptr;
    if (!image)
        return nullptr;
    // Room for 44 + 256 * 4 = 1068 bytes. If this fails, the record is freed on return and the
    // slot stays free.
    image->dib = static_cast<ImageDIB*>(ZelMemAlloc(kEmptyPictureBytes));
    if (!image->dib)
        return nullptr;
    *slot = {key, nullptr, image.release()};
    return slot->image;
}

bool DestroyImageWindowRecord(HDC key)
{
    const ZelPtr<ImageWindowRecord> image{GetWindowRecord(key)};
    if (!image)
        return false;
    ZelMemFree(image->dib);
    ZelMemFree(image->undoDib);
    *FindSlot(key) = {};
    return true;
}

WindowKind GetWindowKind(HDC key)
{
    if (FindScene(key))
        return WINDOW_SCENE;
    return GetWindowRecord(key) ? WINDOW_IMAGE : WINDOW_NONE;
}

int CountDocuments()
{
    // Free slots are the ones with a null key: 97 of them among 100 mean 3 documents.
    return kMaxDocuments -
           static_cast<int>(std::ranges::count(gWindowTable, HDC{}, &WindowRegistryEntry::key));
}

SceneHeader* GetSceneHeader(HDC key)
{
    if (!key)
        return &DefaultSceneHeader();
    SceneRecords* const scene = FindScene(key);
    return scene ? &scene->header : nullptr;
}

ImageWindowRecord* GetWindowRecord(HDC key)
{
    const WindowRegistryEntry* const slot = FindSlot(key);
    return slot ? slot->image : nullptr;
}

// Accepts a null key, for the default settings; ViewOf does not, as there is no default view.
SceneHeader& SceneOf(HDC key)
{
    SceneHeader* const header = GetSceneHeader(key);
    assert(header);
    return *header;
}

ViewRecord& ViewOf(HDC key)
{
    SceneRecords* const scene = FindScene(key);
    assert(scene);
    return scene->view;
}

void SetSceneModified(HDC key)
{
    if (SceneRecords* const scene = FindScene(key))
        scene->view.modified = true;
}

void ClearSceneModified(HDC key)
{
    if (SceneRecords* const scene = FindScene(key))
        scene->view.modified = false;
}
