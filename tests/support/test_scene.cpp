/*
 * Builds a scene on a window that stays hidden until Show, and fills it with elements for tests.
 * The constructor makes the window, the scene and its page, then makes the scene the active
 * document; the destructor takes this down and hands that role back. The element helpers share one
 * path: create a default element, fill in its data, then pass its ownership to Add, which links it
 * in at the top and updates it. AddAny picks among those helpers by type.
 */
#include "tests/support/test_scene.h"

#include "common/numeric.h"
#include "gdx32/gdx32.h"
#include "lvdesk/base/app.h"
#include "lvdesk/scene/atoms.h"
#include "lvdesk/scene/layers.h"
#include "lvdesk/scene/selection.h"
#include "lvdesk/scene/structure.h"
#include "lvdesk/scene/text_layout.h"
#include "lvdesk/scene/update.h"

#include <algorithm>

namespace {

// The static registers the window class on the first call only, as a class name cannot be
// registered twice. CS_OWNDC keeps one device context for the window's whole life, and WS_POPUP
// has no frame, so the window's size is also the client's.
HWND CreateOwnDCWindow(SIZE client)
{
    static const ATOM windowClass = [] {
        WNDCLASSA description{};
        description.style = CS_OWNDC;
        description.lpfnWndProc = DefWindowProcA;
        description.hInstance = gApp.instance;
        description.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        description.lpszClassName = "TestScene";
        return RegisterClassA(&description);
    }();
    return CreateWindowA(MAKEINTATOM(windowClass), "Untitled", WS_POPUP, 0, 0, client.cx, client.cy, nullptr,
                         nullptr, gApp.instance, nullptr);
}

OwnedGE CreateAt(HDC dc, GEType type, POINT at)
{
    OwnedGE ge = CreateDefaultGE(dc, type);
    ge->SetPosition(at);
    return ge;
}

// The lines are views into `text`, which must outlive them. "Wave\nTo" gives two lines, a trailing
// '\n' adds an empty last line, and an empty text gives one empty line.
std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    for (size_t end; (end = text.find('\n')) != text.npos; text.remove_prefix(end + 1))
        lines.push_back(text.substr(0, end));
    lines.push_back(text);
    return lines;
}

} // namespace

TestScene::TestScene(SIZE client)
    : window_{CreateOwnDCWindow(client)}, dc_{BorrowDC(window_.Get())}, previousDocument_{GetActiveDocDC()}
{
    ZelSaveHandle(window_.Get(), dc_.Get());
    // Whatever another test has made of the program's defaults.
    InitSceneDefaults(*CreateScene(dc_.Get()), false);
    SetPageFormat(dc_.Get(), GetPageFormat(dc_.Get()));
    SetViewMapping(dc_.Get());
    SetActiveDocument(dc_.Get(), DOC_SCENE);
}

TestScene::~TestScene()
{
    // The scene goes first, while its device context and window still exist; the members release
    // those after this body.
    DestroyScene(dc_.Get());
    ZelRemoveHandle(window_.Get(), dc_.Get());
    // The earlier document may have closed in the meantime, so it becomes active again only if it
    // is still a scene window.
    const bool previousLives = GetWindowKind(previousDocument_) == WINDOW_SCENE;
    SetActiveDocument(previousLives ? previousDocument_ : nullptr, previousLives ? DOC_SCENE : DOC_NONE);
}

void TestScene::Resize(SIZE client)
{
    SetWindowPos(window_.Get(), nullptr, 0, 0, client.cx, client.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetViewMapping(dc_.Get());
    UpdateAllMarkRects(dc_.Get());
}

void TestScene::SetPage(double width, double height, PageUnit unit)
{
    const SIZE size{RoundToNearest(width * FileUnitsPer(unit)), RoundToNearest(height * FileUnitsPer(unit))};
    // A square page counts as portrait.
    ChangePageFormat(dc_.Get(),
                     {"Custom Layout", width > height ? PAGE_LANDSCAPE : PAGE_PORTRAIT, unit, size});
}

void TestScene::Show()
{
    SetWindowPos(window_.Get(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    UpdateWindow(window_.Get());
}

void TestScene::HideAndLock(int layer)
{
    LayerSettings layers = Header().layers;
    layers.showMask &= ~LayerBit(layer);
    layers.editMask &= ~LayerBit(layer);
    SetLayerSettings(dc_.Get(), layers);
}

GE* TestScene::Add(OwnedGE owned)
{
    GE* const ge = InsertGE(dc_.Get(), std::move(owned), GetGEList(dc_.Get()).top);
    ge->flags |= GEF_LIVE | Header().layers.FlagsOf(ge->layer);
    // Without a picture name the update runs with skipImageCache set, and the guard puts the old
    // value back on return.
    const Restore withoutPicture{skipImageCache, ge->attr.imageAtom == 0};
    UpdateGE(dc_.Get(), ge);
    return ge;
}

GE* TestScene::AddShape(GEType type, POINT at, SIZE size)
{
    OwnedGE ge = CreateAt(dc_.Get(), type, at);
    ge->data.box = {size.cx, size.cy};
    // An arc needs two points besides its size. For 1000 by 600 they are (500, 0) and (0, -300).
    if (type == GE_ARC)
        ge->data.arc = {size.cx, size.cy, size.cx / 2, 0, 0, -size.cy / 2};
    return Add(std::move(ge));
}

GE* TestScene::AddImage(POINT at, SIZE size, const char* file, const RECT& crop)
{
    OwnedGE ge = CreateAt(dc_.Get(), GE_IMAGE, at);
    ge->data.box = {size.cx, size.cy};
    // The name must be set before Add, which decides by it whether to skip the image cache.
    SetAtomName(ge->attr.imageAtom, file);
    ge->attr.imageCrop = crop;
    return Add(std::move(ge));
}

GE* TestScene::AddLine(POINT at, POINT from, POINT to)
{
    OwnedGE ge = CreateAt(dc_.Get(), GE_LINE, at);
    ge->data.line = {from.x, from.y, to.x, to.y};
    return Add(std::move(ge));
}

GE* TestScene::AddPoly(POINT at, const std::vector<POINT>& points, bool closed)
{
    OwnedGE ge = CreateAt(dc_.Get(), GE_POLY, at);
    // release() gives the array to the element, so nothing here frees it.
    ge->data.poly = {closed, static_cast<int32_t>(points.size()),
                     ZelAllocArray<POINT>(points.size()).release()};
    std::ranges::copy(points, ge->data.poly.points);
    return Add(std::move(ge));
}

GE* TestScene::AddBezier(POINT at, const std::vector<POINT>& points, bool closed)
{
    OwnedGE ge = CreateAt(dc_.Get(), GE_BEZIER, at);
    ge->data.bezier.closed = closed;
    PolyDrawPath& path = ge->data.bezier.path;
    ResizePath(path, static_cast<int>(points.size()));
    std::ranges::copy(points, path.points);
    // `points` must not be empty, as its first entry becomes the start. With 7 points, entries 1
    // to 6 stay PT_BEZIERTO, and the nodes at 3 and 6, where the two cubics end, become cusps.
    std::ranges::fill(path.Types(), PT_BEZIERTO);
    path.types[0] = PT_MOVETO;
    for (int anchor = kCubicPoints; anchor < path.count; anchor += kCubicPoints)
        path.nodes[anchor] = kCuspNode;
    return Add(std::move(ge));
}

GE* TestScene::AddText(POINT at, std::string_view text, int points)
{
    OwnedGE ge = CreateDefaultGE(dc_.Get(), GE_TEXT);
    TextData& data = ge->data.text;
    data.fontWidth = data.fontHeight = points * GetSceneUnits(dc_.Get()).unitsPerPoint;
    SetTextLines(data, SplitLines(text), at);
    CenterTextGE(dc_.Get(), ge.get());
    // Set after the centring, so that the element ends up at `at` whatever CenterTextGE did to its
    // position.
    ge->SetPosition(at);
    return Add(std::move(ge));
}

GE* TestScene::AddAny(GEType type, POINT at)
{
    switch (type) {
    case GE_BEZIER:
        return AddBezier(
            at, {{-500, 0}, {-300, -600}, {300, -600}, {500, 0}, {300, 400}, {-300, 400}, {-500, 0}}, true);
    case GE_LINE: return AddLine(at, {-500, -300}, {500, 300});
    case GE_POLY: return AddPoly(at, {{-500, 300}, {0, -300}, {500, 300}});
    case GE_TEXT: return AddText(at, "Wave\nTo", 24);
    case GE_CIRCLE:
    case GE_REGPOLY:
    case GE_SQUARE: return AddShape(type, at, {1000, 1000});
    default: return AddShape(type, at, {1000, 600});
    }
}

void TestScene::Select(std::initializer_list<GE*> elements)
{
    DeselectAllGE(dc_.Get());
    for (GE* ge : elements)
        SelectGE(dc_.Get(), ge);
}

GE* TestScene::Group(std::initializer_list<GE*> members)
{
    Select(members);
    return GroupSelectedGE(dc_.Get());
}
