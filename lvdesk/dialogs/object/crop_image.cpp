#include "lvdesk/dialogs/object/crop_image.h"

#include "common/path.h"
#include "common/rect.h"
#include "common/text.h"
#include "common/window.h"
#include "lvdesk/base/debug_log.h"
#include "lvdesk/dialogs/kit/form.h"
#include "lvdesk/dialogs/object/crop_image_ids.h"
#include "lvdesk/pictures/picture_reader.h"
#include "lvdesk/render/xor_feedback.h"
#include "lvdesk/scene/texture_cache.h"
#include "lvdesk/screen/wait_cursor.h"

#include <windowsx.h>

namespace {

// Bounds the fields when the picture cannot be read.
constexpr SIZE kAnyPicture{UINT16_MAX, UINT16_MAX};

enum class Picking { Off, FirstCorner, SecondCorner };

struct Cropping {
    std::string path;
    std::optional<SIZE> size;
    RECT crop; // its edges may cross until it is confirmed

    RECT drawn{};           // where the picture lies in its box; right and bottom lie outside
    OwnedImageDIB fitted{}; // the picture at that size

    Picking picking = Picking::Off;
    RECT settled{}; // while picking: the crop without the corner that follows the mouse

    SIZE Limits() const { return size.value_or(kAnyPicture); }
};

RECT Normalized(const RECT& rect)
{
    return RectBetween(TopLeft(rect), BottomRight(rect));
}

// An empty crop stands for the whole picture, so edges that meet are moved a pixel apart.
void SeparateEdges(LONG& low, LONG& high)
{
    if (low == high && low > 0)
        --low;
    else if (low == high)
        ++high;
}

// ---- The picture and the frame on it

// The largest rectangle of the picture's shape, centred in the box.
RECT FitPicture(SIZE picture, const RECT& box)
{
    const int64_t width = Width(box), height = Height(box);
    const auto fittedWidth =
        static_cast<LONG>(std::clamp<int64_t>(height * picture.cx / picture.cy, 1, width));
    const auto fittedHeight =
        static_cast<LONG>(std::clamp<int64_t>(width * picture.cy / picture.cx, 1, height));
    return Offset({0, 0, fittedWidth, fittedHeight},
                  {(Width(box) - fittedWidth) / 2, (Height(box) - fittedHeight) / 2});
}

// The file is read once, since the box is painted at every move of the mouse.
void GetImage(Cropping& state, const RECT& box)
{
    const WaitCursor wait{nullptr};
    const RECT drawn = FitPicture(*state.size, box);
    OwnedImageDIB fitted = CreateImageDIB({Width(drawn), Height(drawn)});
    if (!fitted || !ScaleImageToDIB(state.path.c_str(), *fitted)) {
        AuxDebugPrint("ScaleImage failed in GetImage\n");
        return;
    }
    state.drawn = drawn;
    state.fitted = std::move(fitted);
}

POINT ToBox(const Cropping& state, POINT pixel)
{
    return TopLeft(state.drawn) +
           POINT{static_cast<LONG>(int64_t{Width(state.drawn)} * pixel.x / state.size->cx),
                 static_cast<LONG>(int64_t{Height(state.drawn)} * pixel.y / state.size->cy)};
}

// Without a drawn picture every point is the first pixel.
POINT ToPixel(const Cropping& state, POINT inBox)
{
    const auto along = [](LONG offset, LONG drawn, LONG pixels) {
        if (drawn <= 1)
            return 0L;
        return static_cast<LONG>(int64_t{std::clamp(offset, 0L, drawn - 1)} * (pixels - 1) / (drawn - 1));
    };
    const POINT offset = inBox - TopLeft(state.drawn);
    return {along(offset.x, Width(state.drawn), state.Limits().cx),
            along(offset.y, Height(state.drawn), state.Limits().cy)};
}

void DrawPicture(HDC dc, const Cropping& state)
{
    if (!state.fitted)
        return;
    const RECT& at = state.drawn;
    SetDIBitsToDevice(dc, at.left, at.top, Width(at), Height(at), 0, 0, 0, Height(at), state.fitted->Pixels(),
                      state.fitted->Info(), DIB_RGB_COLORS);

    // The crop includes its right and bottom edges, and a drawn rectangle does not.
    const RECT frame = RectBetween(ToBox(state, TopLeft(state.crop)), ToBox(state, BottomRight(state.crop)));
    XorRectangle(dc, {frame.left, frame.top, frame.right + 1, frame.bottom + 1});
}

// ---- Picking two corners with the mouse

void StartPicking(HWND box, Cropping& state)
{
    RECT onScreen = state.drawn;
    ClientToScreenRect(box, &onScreen);
    ClipCursor(&onScreen);
    SetCursor(LoadCursor(nullptr, IDC_CROSS));
    state.picking = Picking::FirstCorner;
    state.settled = state.crop;
}

void EndPicking(Cropping& state)
{
    if (std::exchange(state.picking, Picking::Off) == Picking::Off)
        return;
    state.crop = Normalized(state.settled);
    ClipCursor(nullptr);
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
}

void MoveCorner(HWND box, Cropping& state, const MSG& mouse)
{
    POINT at{GET_X_LPARAM(mouse.lParam), GET_Y_LPARAM(mouse.lParam)};
    MapWindowPoints(mouse.hwnd, box, &at, 1);
    const POINT pixel = ToPixel(state, at);
    const RECT& other = state.settled;
    state.crop = state.picking == Picking::FirstCorner ? RECT{pixel.x, pixel.y, other.right, other.bottom}
                                                       : RECT{other.left, other.top, pixel.x, pixel.y};
}

void FollowMouse(Form& form, HWND box, Cropping& state)
{
    if (form.Message(WM_SETCURSOR)) {
        SetCursor(LoadCursor(nullptr, IDC_CROSS));
        form.Reply(TRUE);
    }
    if (const MSG* const move = form.Message(WM_MOUSEMOVE))
        MoveCorner(box, state, *move);
    for (const UINT press : {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}) {
        if (const MSG* const click = form.Message(press)) {
            MoveCorner(box, state, *click);
            state.settled = state.crop;
            if (state.picking == Picking::FirstCorner)
                state.picking = Picking::SecondCorner;
            else
                EndPicking(state);
        }
    }
    // A command while the mouse is confined comes from the keyboard: the user has turned to something else.
    if (form.Message(WM_RBUTTONDOWN) || form.Message(WM_COMMAND))
        EndPicking(state);
}

// ---- The dialog

// A spin stops short of the opposite edge; typing may cross it.
void EdgeRows(Form& form, int lowId, LONG& low, int highId, LONG& high, int pixels)
{
    const int last = pixels - 1;
    form.Number(lowId, low, {.range = {0, last}, .spinRange{{0, std::max<int>(high - 1, 0)}}});
    form.Number(highId, high, {.range = {0, last}, .spinRange{{std::min<int>(low + 1, last), last}}});
}

void CropForm(Form& form, Cropping& state)
{
    RECT& crop = state.crop;
    const RECT before = crop;
    const HWND box = GetDlgItem(form.Window(), IDC_CROP_PICTURE);
    if (form.Opening() && state.size)
        GetImage(state, ClientRectOf(box));

    if (state.picking != Picking::Off)
        FollowMouse(form, box, state);
    if (form.Button(IDC_CROP_PICK))
        StartPicking(box, state);
    // Both buttons stay usable when the picture cannot be read, as the fields do.
    if (form.Button(IDC_CROP_FULL))
        crop = UsableCrop({}, state.Limits());

    EdgeRows(form, IDC_CROP_LEFT, crop.left, IDC_CROP_RIGHT, crop.right, state.Limits().cx);
    EdgeRows(form, IDC_CROP_TOP, crop.top, IDC_CROP_BOTTOM, crop.bottom, state.Limits().cy);

    const SIZE size = state.size.value_or(SIZE{});
    form.Label(IDC_CROP_NAME, std::string{FileNameOf(state.path)});
    form.Label(IDC_CROP_IMAGE_SIZE, Format("%ld x %ld", size.cx, size.cy));
    form.Label(IDC_CROP_WIDTH, std::to_string(InclusiveWidth(Normalized(crop))));
    form.Label(IDC_CROP_HEIGHT, std::to_string(InclusiveHeight(Normalized(crop))));
    form.Preview(IDC_CROP_PICTURE, [&](HDC dc, const RECT&) { DrawPicture(dc, state); });
    if (crop != before)
        form.RedrawPreviewNow();
}

} // namespace

bool CropImage(HWND owner, const std::string& path, RECT& crop)
{
    Cropping state{path, GetImageSize(path.c_str()), {}};
    state.crop = state.size ? UsableCrop(crop, *state.size) : Intersection(crop, UsableCrop({}, kAnyPicture));
    if (RunDialog("CROPIMAGE", owner, CropForm, state) != IDOK)
        return false;
    crop = Normalized(state.crop);
    SeparateEdges(crop.left, crop.right);
    SeparateEdges(crop.top, crop.bottom);
    crop = UsableCrop(crop, state.Limits());
    return true;
}
