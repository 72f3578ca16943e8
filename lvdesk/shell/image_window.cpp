#include "lvdesk/shell/image_window.h"

#include "gdx32/gdx32.h"
#include "lvdesk/base/debug_log.h"
#include "lvdesk/base/status.h"
#include "lvdesk/base/tool_mode.h"
#include "lvdesk/modeler/edit/zoom.h"
#include "lvdesk/scene/view.h"
#include "lvdesk/shell/documents.h"
#include "lvdesk/shell/window_classes.h"

namespace {

constexpr int kLeastImageWindowSize = 40;

struct ImageWindowRequest {
    OwnedImageDIB image;
    bool fullSize;
};

RECT WholeOf(const ImageDIB& image)
{
    return {0, 0, image.Size().cx - 1, image.Size().cy - 1};
}

// Centred, and around the picture at its own size where the client has room for that.
Placement PlacementFor(SIZE picture)
{
    RECT borders{};
    AdjustWindowRectEx(&borders, WS_OVERLAPPEDWINDOW, FALSE, WS_EX_MDICHILD);
    RECT client;
    ZelGetClientRect(gApp.client, &client);
    const RECT area{-borders.left, -borders.top, client.right - borders.right,
                    client.bottom - borders.bottom};

    if (picture.cx > InclusiveWidth(area) || picture.cy > InclusiveHeight(area)) {
        const RECT fitted = FitPageToRect(area, picture);
        picture = {InclusiveWidth(fitted), InclusiveHeight(fitted)};
    }
    return {(area.left + area.right + 1) / 2 - picture.cx / 2 + borders.left,
            (area.top + area.bottom + 1) / 2 - picture.cy / 2 + borders.top, picture.cx + Width(borders),
            picture.cy + Height(borders)};
}

// The crop stays while it means the same pixels, so that another plug-in can be tried on them.
void ReplacePicture(ImageWindowRecord& record, ImageDIB* picture)
{
    if (record.dib->Size() != picture->Size())
        record.crop = WholeOf(*picture);
    ZelMemFree(std::exchange(record.dib, picture));
}

bool OnCreate(HWND window, const CREATESTRUCTA& creation)
{
    const auto& mdi = *static_cast<const MDICREATESTRUCTA*>(creation.lpCreateParams);
    auto& request = *reinterpret_cast<ImageWindowRequest*>(mdi.lParam);
    ImageWindowRecord* record = CreateImageWindowRecord(AttachDocumentDC(window));
    if (!record)
        return false;
    ReplacePicture(*record, request.image.release());
    CopyText(record->path, WindowText(window));
    record->fullSize = request.fullSize;
    record->loaded = TRUE;
    record->cursor = LoadCursorA(nullptr, IDC_ARROW);
    return true;
}

void OnPaint(HWND window, const ImageDIB& image)
{
    const PaintDC dc = BeginPainting(window);
    FillRect(dc.Get(), &UpdateRect(dc), static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    RECT client;
    ZelGetClientRect(window, &client);
    if (IsEmpty(client))
        return;
    const SIZE size = image.Size();
    const RECT fitted = FitPageToRect(client, size);
    SetStretchBltMode(dc.Get(), COLORONCOLOR);
    if (ZelStretchDIBits(dc.Get(), fitted.left, fitted.top, InclusiveWidth(fitted), InclusiveHeight(fitted),
                         0, 0, size.cx, size.cy, image.Pixels(), image.Info()) <= 0)
        AuxDebugPrint("StretchDIBits failed in ImageWndProc\n");
}

void OnActivate(HDC dc, bool active)
{
    SetToolMode(TOOL_IDLE);
    SetActiveDocument(active ? dc : nullptr, active ? DOC_IMAGE : DOC_NONE);
    if (!active)
        return;
    NoteCommandsChanged();
    ClearStatusText(PANE_POSITION);
    ClearStatusText(PANE_MESSAGE);
    ShowZoomFactor(dc);
}

} // namespace

HWND CreateImageWindow(const std::string& title, OwnedImageDIB image, bool fullSize)
{
    const Placement placement = PlacementFor(image->Size());
    ImageWindowRequest request{std::move(image), fullSize};
    return CreateDocumentWindow(kImageClass, title, placement, 0, &request);
}

void UndoImage(HDC dc)
{
    ImageWindowRecord& record = *GetWindowRecord(dc);
    if (!record.undoDib)
        return;
    ReplacePicture(record, std::exchange(record.undoDib, nullptr));
    CopyText(record.undoLabel, "");
    // The file may hold what has just been undone.
    record.modified = TRUE;
    InvalidateRect(ZelWindowFromDC(dc), nullptr, FALSE);
}

LRESULT CALLBACK ImageWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const HDC dc = DocumentDC(window);
    switch (message) {
    case WM_CREATE: return OnCreate(window, *reinterpret_cast<const CREATESTRUCTA*>(lParam)) ? 0 : -1;
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT: OnPaint(window, *GetWindowRecord(dc)->dib); return 0;
    case WM_MDIACTIVATE: OnActivate(dc, reinterpret_cast<HWND>(lParam) == window); return 0;
    case WM_SETCURSOR:
        if (ShowDocumentCursor(dc, lParam))
            return TRUE;
        break;
    case WM_GETMINMAXINFO: SetLeastWindowSize(lParam, kLeastImageWindowSize); break;
    case WM_CLOSE: CloseDocumentOnRequest(window); return 0;
    case WM_NCDESTROY:
        DetachDocumentDC(window);
        DestroyImageWindowRecord(dc);
        break;
    }
    return DefMDIChildProcA(window, message, wParam, lParam);
}
