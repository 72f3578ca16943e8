/*
 * Asks for a picture file and its size, then renders the scene into it. One job is remembered
 * between calls: PrintToFile refreshes its owner, name, units and page from the scene, while the
 * other choices carry over.
 */
#include "lvdesk/dialogs/print/print_to_file.h"

#include "gdx32/gdx32.h"
#include "lvdesk/base/app.h"
#include "lvdesk/base/debug_log.h"
#include "lvdesk/base/log_names.h"
#include "lvdesk/dialogs/print/print_file.h"
#include "lvdesk/print/output_size.h"
#include "lvdesk/print/picture_render.h"
#include "lvdesk/scene/view.h"

namespace {

struct Remembered {
    PrintJob job{.flags = PRINT_TO_FILE | FROM_SCENE | FROM_MENU};
    // The size that a page in pixels was last printed at, unless that was the page's own.
    std::optional<SIZE> scaledPixels;
} gRemembered;

SIZE PageToOffer(const ScenePage& page)
{
    const std::optional<SIZE>& scaled = gRemembered.scaledPixels;
    // Multiplying crosswise compares the proportions without rounding, in 64 bits against
    // overflow. For a 4 by 3 page a remembered 1600 x 1200 fits, as 4 * 1200 == 3 * 1600; 1280 x
    // 1024 does not, as 4096 != 3840, and the page's own size is offered.
    const bool fits = scaled && page.units == UNIT_PIXELS &&
                      int64_t{page.fileSize.cx} * scaled->cy == int64_t{page.fileSize.cy} * scaled->cx;
    return fits ? PageOfPixels(*scaled) : page.fileSize;
}

void LogJob(const PrintJob& job)
{
    AuxDebugPrint("%s: Bitmap %ld %ld  Page %ld %ld   bits/pixel %d   Compress %d\n"
                  "         flags: %x  Image %s\n",
                  kLogPrintToFile, job.outputBitmap.right, job.outputBitmap.bottom, job.pPage.cx,
                  job.pPage.cy, job.bitsPerPixel, job.bCompress, job.flags, job.imageName.c_str());
}

} // namespace

void PrintToFile(HDC scene)
{
    const ScenePage page = GetPageFormat(scene);
    PrintJob& job = gRemembered.job;
    job.owner = scene;
    job.queueName = WindowText(ZelWindowFromDC(scene));
    job.iUnits = page.units;
    job.pPage = PageToOffer(page);
    if (!EditPrintTarget(gApp.frame, job))
        return;

    // Forgotten only after confirmation, so cancelling keeps the earlier size. Printing at the
    // page's own size, or a page in other units, leaves nothing remembered.
    gRemembered.scaledPixels.reset();
    if (page.units == UNIT_PIXELS && PageOfPixels(job.PictureSize()) != page.fileSize)
        gRemembered.scaledPixels = job.PictureSize();

    if (IsPrintingDryRun())
        return LogJob(job);
    RunPrintToFile(job);
}
