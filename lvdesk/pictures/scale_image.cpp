/*
 * Has the reader decode the picture into a memory bitmap that already has the device size of the
 * area, then copies that one to one, so that GDI has nothing to scale.
 */
#include "lvdesk/pictures/scale_image.h"

#include "common/guards.h"
#include "common/numeric.h"
#include "lvdesk/base/debug_log.h"
#include "lvdesk/pictures/picture_reader.h"

bool ScaleImage(HDC dc, const RECT& area, const char* path, const RECT* crop)
{
    const HCURSOR cursor = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    const OnExit restoreCursor{[&] { SetCursor(cursor); }};

    POINT corners[] = {{area.left, area.top}, {area.right, area.bottom}};
    LPtoDP(dc, corners, 2);
    // Both edges belong to the area: device corners 10 and 19 make 10 pixels. The difference is
    // taken in 64 bits, so it cannot overflow before Saturate sees it.
    const SIZE size{Saturate(int64_t{corners[1].x} - corners[0].x + 1),
                    Saturate(int64_t{corners[1].y} - corners[0].y + 1)};

    const OwnedImageDIB image = CreateImageDIB(size);
    if (!image) {
        AuxDebugPrint("ScaleImage: calloc failed\n");
        return false;
    }
    if (!ScaleImageToDIB(path, *image, crop)) {
        AuxDebugPrint("ScaleImage: ScaleImageToDIB failed\n");
        return false;
    }
    // An area that is clipped away still counts its lines; none means that the device refused them.
    return ZelSetDIBitsToDevice(dc, area.left, area.top, size.cx, size.cy, 0, 0, 0, size.cy, image->Pixels(),
                                image->Info()) > 0;
}
