// The Align Objects dialog.
#pragma once

#include "common/win32.h"
#include "lvdesk/dialogs/modify/reference.h"

enum AlignTarget { ALIGN_TO_FIRST, ALIGN_TO_LAST, ALIGN_TO_PAGE, ALIGN_TO_POLYGON, ALIGN_TO_PATH };

struct AlignParams {
    AlignTarget target = ALIGN_TO_FIRST;
    Reference reference{};
    // The rest counts only along a polygon or the path.
    bool proportional = false; // equal gaps between the elements, in place of equal steps
    bool reverse = false;
    bool rotate = false;
    int addedDegrees = 0;
};

// `page` gives the sample its proportions. Cancel leaves the record as it was.
PathDialogResult EditAlignParams(HWND owner, AlignParams& params, SIZE page, bool defaultPath);
