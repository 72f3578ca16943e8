// The open documents. Each is addressed by its key: the private device context of its window, or the memory
// context that it is rendered into.
#pragma once

#include "common/guards.h"
#include "lvdesk/scene/list.h"
#include "lvdesk/scene/settings.h"

#include <cstddef>

struct ImageDIB;
struct UndoArea;

constexpr int kMaxDocuments = 100;

enum WindowKind { WINDOW_NONE, WINDOW_SCENE, WINDOW_IMAGE };

// What a scene has besides its settings while it is open. Rectangles are logical, with right and bottom
// inside.
struct ViewRecord {
    bool modified;
    bool hasFile; // the window's title names the file that the scene came from or went to
    GEList* geList;
    UndoArea* undo;
    RECT pageRect;
    RECT visibleRect;
    int rulerMarkerX, rulerMarkerY; // -1 while none is drawn
    int rulerMarkerSuspend;
    bool zoomEnabled;
    int zoom; // 1 shows the whole page
    int prevZoom;
    RECT prevVisibleRect;
    HCURSOR cursor;
    bool repaintPending; // skipped a repaint while it was not active
    bool isClone;        // `geList` and `undo` belong to another scene
};

// Plug-ins receive this record, so its layout is fixed. It owns both pictures (blocks of ZelMemAlloc).
struct ImageWindowRecord {
    BOOL modified;
    BOOL fullSize; // not reduced to fit memory
    char path[MAX_PATH];
    RECT crop;
    ImageDIB* dib;
    ImageDIB* undoDib; // before the last plug-in ran, or null
    char undoLabel[40];
    BOOL loaded;
    HCURSOR cursor;
};
static_assert(offsetof(ImageWindowRecord, crop) == 268);
static_assert(sizeof(void*) != 4 || sizeof(ImageWindowRecord) == 340);

// Registers an empty scene with the default settings, a list, an undo area and the whole page in view. Null,
// with nothing registered, when memory runs out or the registry is full. The caller maps the view.
SceneHeader* CreateScene(HDC key);

// Registers copies of the settings and the view record of `source` that share its elements, for drawing them
// into another context. The source must outlive the clone.
SceneHeader* CreateSceneClone(HDC key, HDC source);

// Frees the scene with its undo history and elements; a clone leaves those to its source. False for a key
// that has no scene.
bool DestroyScene(HDC key);

// A scene that is registered for one scope: an empty one, or a clone of `source`.
class [[nodiscard]] ScopedScene : Pinned {
public:
    explicit ScopedScene(HDC key) : key_{CreateScene(key) ? key : nullptr} {}
    ScopedScene(HDC key, HDC source) : key_{CreateSceneClone(key, source) ? key : nullptr} {}
    ~ScopedScene() { DestroyScene(key_); }

    explicit operator bool() const { return key_ != nullptr; }

private:
    HDC key_;
};

// The record comes with a zero-filled `dib` that has room for a header and a colour table. Null as above.
ImageWindowRecord* CreateImageWindowRecord(HDC key);
bool DestroyImageWindowRecord(HDC key);

WindowKind GetWindowKind(HDC key);
int CountDocuments();

// The default settings for a null key; null for a key that has no scene.
SceneHeader* GetSceneHeader(HDC key);
// Null for a key that has no image.
ImageWindowRecord* GetWindowRecord(HDC key);

// For a key that is known to have a scene.
SceneHeader& SceneOf(HDC key);
ViewRecord& ViewOf(HDC key);

// Both do nothing for a key that has no scene.
void SetSceneModified(HDC key);
void ClearSceneModified(HDC key);

// Where the document keeps the cursor of its window; null for a key that has no document.
HCURSOR* RememberedCursor(HDC key);
