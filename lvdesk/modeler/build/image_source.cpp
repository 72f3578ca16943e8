/*
 * Finds the picture for a new Image. A pasted file comes first, then the picture that the
 * element's style names, then the properties chosen earlier or in a dialog now. Each candidate
 * must pass LoadPicture, which needs a picture size and a successful update of the element.
 */
#include "lvdesk/modeler/build/image_source.h"

#include "lvdesk/dialogs/object/object_props.h"
#include "lvdesk/modeler/build/build_ge.h"
#include "lvdesk/pictures/picture_reader.h"
#include "lvdesk/scene/atoms.h"
#include "lvdesk/scene/registry.h"
#include "lvdesk/scene/update.h"

namespace {

std::string gPasteImageFile;

// What the user last chose in place of a default picture, and for which scene.
struct {
    HDC dc = nullptr;
    GEProps props;
} gChosen;

bool LoadPicture(HDC dc, GE* ge)
{
    ge->attr.fillKind = FILL_IMAGE;
    return GetImageSize(AtomName(ge->attr.imageAtom).c_str()) && UpdateGE(dc, ge);
}

bool TakeChosenPicture(HDC dc, GE* ge, MissingPicture missing)
{
    const GEProps defaults = PropsOf(ge);
    // A choice holds for one scene; another one starts again from the element's own defaults.
    if (gChosen.dc != dc)
        gChosen = {dc, defaults};
    // The layer is not part of the remembered choice.
    gChosen.props.layer = defaults.layer;
    if (missing == MissingPicture::Ask) {
        const std::optional<GEProps> edited = ShowPropsDialog(dc, gChosen.props, ge);
        // Cancelling the dialog leaves the earlier choice as it was.
        if (!edited)
            return false;
        gChosen.props = *edited;
    }
    return MergeGEProps(dc, defaults, gChosen.props, ge) && LoadPicture(dc, ge);
}

} // namespace

void SetPasteImageFile(const std::string& path)
{
    gPasteImageFile = path;
}

bool ChooseImagePicture(HDC dc, GE* ge, MissingPicture missing)
{
    // Emptied before use, so one paste serves one element even if loading fails. A failure here
    // does not fall back on the default picture.
    if (const std::string pasted = std::exchange(gPasteImageFile, {}); !pasted.empty()) {
        ge->attr.imageCrop = {}; // stands for the whole picture
        return SetAtomName(ge->attr.imageAtom, pasted) && LoadPicture(dc, ge);
    }
    return LoadPicture(dc, ge) || TakeChosenPicture(dc, ge, missing);
}
