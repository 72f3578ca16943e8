#include "lvdesk/modeler/build/image_source.h"

#include "lvdesk/modeler/build/build_ge.h"
#include "lvdesk/pictures/picture_reader.h"
#include "lvdesk/scene/atoms.h"
#include "lvdesk/scene/registry.h"
#include "lvdesk/scene/update.h"

namespace {

std::string gPasteImageFile;

bool LoadPicture(HDC dc, GE* ge)
{
    ge->attr.fillKind = FILL_IMAGE;
    return GetImageSize(AtomName(ge->attr.imageAtom).c_str()) && UpdateGE(dc, ge);
}

} // namespace

void SetPasteImageFile(const std::string& path)
{
    gPasteImageFile = path;
}

bool ChooseImagePicture(HDC dc, GE* ge, MissingPicture)
{
    if (const std::string pasted = std::exchange(gPasteImageFile, {}); !pasted.empty()) {
        ge->attr.imageCrop = {}; // stands for the whole picture
        return SetAtomName(ge->attr.imageAtom, pasted) && LoadPicture(dc, ge);
    }
    return LoadPicture(dc, ge);
}
