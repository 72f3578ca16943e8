// A scene on a hidden window with a device context of its own, as the program's scene windows have.
//
//     TestScene scene;
//     GE* rect = scene.AddRect({1000, 1000}, {200, 100});
//     SelectGE(scene, rect);
//
// It starts with the built-in defaults: a letter page of 14388 by 11118 units, rulers on, and it is mapped.
#pragma once

#include "common/guards.h"
#include "common/owner.h"
#include "lvdesk/scene/registry.h"
#include "lvdesk/scene/view.h"

#include <initializer_list>
#include <string_view>
#include <vector>

class TestScene : Pinned {
public:
    // Becomes the active document for as long as it lives.
    explicit TestScene(SIZE client = {800, 600});
    ~TestScene();

    operator HDC() const { return dc_.Get(); }
    HDC DC() const { return dc_.Get(); }
    HWND Window() const { return window_.Get(); }
    SceneHeader& Header() const { return SceneOf(dc_.Get()); }
    ViewRecord& View() const { return ViewOf(dc_.Get()); }

    // Gives the client area a new size and maps the view again.
    void Resize(SIZE client);
    // ChangePageFormat to that many inches, millimetres or pixels.
    void SetPage(double width, double height, PageUnit unit);
    // Puts the window on the screen, for tests that read its pixels.
    void Show();
    // Hides the layer and locks it, as the Layers dialog does.
    void HideAndLock(int layer);

    // Each adds an element with the default style at the top, updated, unselected and without an undo step.
    // Points are relative to the position `at`. Call UpdateGE after changing the element.
    GE* Add(OwnedGE ge);
    // Any type with a width and a height. An Image gets no picture this way.
    GE* AddShape(GEType type, POINT at, SIZE size);
    GE* AddRect(POINT at, SIZE size = {1000, 600}) { return AddShape(GE_RECT, at, size); }
    GE* AddEllipse(POINT at, SIZE size = {1000, 600}) { return AddShape(GE_ELLIPSE, at, size); }
    GE* AddImage(POINT at, SIZE size, const char* file, const RECT& crop = {});
    GE* AddLine(POINT at, POINT from, POINT to);
    GE* AddPoly(POINT at, const std::vector<POINT>& points, bool closed = true);
    // A start point and three points for each cubic.
    GE* AddBezier(POINT at, const std::vector<POINT>& points, bool closed = false);
    // Centred on `at`; '\n' separates lines.
    GE* AddText(POINT at, std::string_view text, int points = 36);
    // A plausible element of any type but Image and Group, about 1000 units wide.
    GE* AddAny(GEType type, POINT at);

    // Replaces the selection.
    void Select(std::initializer_list<GE*> elements);
    // Selects and groups them, which is an undo step. The group is not selected.
    GE* Group(std::initializer_list<GE*> members);

    // The live elements, bottom first.
    std::vector<GE*> Elements() const { return BottomUp(dc_.Get()).ToVector(); }

private:
    OwnedWindow window_;
    WindowDC dc_;
    HDC previousDocument_;
};
