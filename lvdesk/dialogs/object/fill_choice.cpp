/*
 * Lets the user choose a fill and sees to it that the Image style comes with a picture. FillRows
 * takes in the controls; when Image is picked, EnsurePicture checks the current file or asks for
 * another, and if that fails the style falls back to one that needs no file. A kept picture and a
 * newly browsed one both pass through TakePicture, which stores nothing until its checks have
 * succeeded.
 */
#include "lvdesk/dialogs/object/fill_choice.h"

#include "common/numeric.h"
#include "common/path.h"
#include "lvdesk/base/messages.h"
#include "lvdesk/dialogs/file/file_dialogs.h"
#include "lvdesk/dialogs/object/crop_image.h"
#include "lvdesk/dialogs/object/fill_choice_ids.h"
#include "lvdesk/pictures/picture_reader.h"
#include "lvdesk/scene/texture_cache.h"

namespace {

// Scenes hold the path as an atom.
constexpr size_t kLongestPicturePath = 255;

// Tells the user when the file is of no use.
bool TakePicture(HWND owner, FillChoice& fill, const std::string& path, const RECT& crop)
{
    PictureFault fault = PictureFault::None;
    const std::optional<SIZE> size = GetImageSize(path.c_str(), &fault);
    if (fault == PictureFault::TooLarge) {
        ShowMessageBox(owner, MSG_IMAGE_UNREADABLE, kInsufficientMemory);
        return false;
    }
    if (!size || path.size() > kLongestPicturePath) {
        ShowMessageBox(owner, MSG_INVALID_IMAGE, FileNameOf(path));
        return false;
    }
    // Path and crop may be the fill's own members, as when EnsurePicture checks the current
    // picture, so neither may be cleared before it is read. A refused file leaves both as they
    // were.
    fill.picture = path;
    fill.crop = UsableCrop(crop, *size);
    return true;
}

bool BrowseForPicture(HWND owner, FillChoice& fill)
{
    const std::optional<std::string> path = OpenImageFileDialog(owner, "Select Image File");
    return path && TakePicture(owner, fill, *path, {});
}

bool EnsurePicture(HWND owner, FillChoice& fill, bool namesLostPicture)
{
    // A dialog that is only just opening would stay hidden behind these questions.
    ShowWindow(owner, SW_SHOW);
    // With namesLostPicture the old path goes to TakePicture even if unreadable, for the sake of
    // its message. Otherwise it is probed silently, and the user is simply asked for another.
    const bool keep = !fill.picture.empty() && (namesLostPicture || GetImageSize(fill.picture.c_str()));
    return (keep && TakePicture(owner, fill, fill.picture, fill.crop)) || BrowseForPicture(owner, fill);
}

// True when the user has picked an entry, even the current one.
bool StyleRow(Form& form, int id, FillStyle& style, FillStyles offered)
{
    const int first = static_cast<int>(offered.first);
    // The list counts from the first style offered. If that is Filled, Radial has index 3 - 1 = 2,
    // and picking index 2 gives 1 + 2, Radial again.
    int index = static_cast<int>(style) - first;
    if (!form.List(id, index,
                   LoadTexts(IDS_FILL_STYLES + first, IDS_FILL_STYLES + static_cast<int>(offered.last))))
        return false;
    style = static_cast<FillStyle>(first + index);
    return true;
}

} // namespace

void FillRows(Form& form, const FillControls& ids, FillChoice& fill, FillStyles offered)
{
    bool changed = StyleRow(form, ids.list, fill.style, offered);
    const FillStyle withoutPicture = std::max(FillStyle::Filled, offered.first);
    if (changed && fill.style == FillStyle::Image &&
        !EnsurePicture(form.Window(), fill, ids.namesLostPicture))
        fill.style = withoutPicture;

    changed |= form.Chip(ids.colorChip, fill.color);
    changed |= form.GradientChips(ids.linearChips, fill.linear.colors, fill.linear.mask);
    changed |= form.GradientChips(ids.radialChips, fill.radial.colors, fill.radial.mask);

    if (form.Button(ids.browse)) {
        changed = true;
        // Cancelling is harmless while an earlier picture is still there; only an Image style with
        // no picture at all has to be given up.
        if (!BrowseForPicture(form.Window(), fill) && fill.picture.empty())
            fill.style = withoutPicture;
    }
    changed |= form.Button(ids.crop) && CropImage(form.Window(), fill.picture, fill.crop);
    form.Label(ids.pictureName, std::string{FileNameOf(fill.picture)});
    form.DirectoryLabel(ids.directory, fill.picture);
    form.Enable({ids.crop}, !fill.picture.empty());

    if (changed)
        form.RedrawPreviewNow();
}

void AskForMissingPicture(Form& form, const FillControls& ids)
{
    // The message imitates a pick of the current entry, which StyleRow reports like any other, so
    // FillRows then checks the picture. It is posted, not sent, so that the opening pass finishes
    // first.
    if (form.Opening())
        PostMessageA(form.Window(), WM_COMMAND, MAKEWPARAM(ids.list, CBN_SELCHANGE), 0);
}

void FillAngleRow(Form& form, int id, float& radians)
{
    // The angle is written back only after an edit, so merely showing it does not round it: 0.5
    // radians appears as 29 degrees and stays 0.5.
    int degrees = AddHalfAndTruncate(RadiansToDegrees(radians));
    if (form.Number(id, degrees, Whole(0, 360)))
        radians = DegreesToRadians(static_cast<float>(degrees));
}
