/*
 * Turns chosen files into print jobs and readies them for the queue. Both makers start from a copy
 * of the defaults and replace its names and flags, and for a scene also the page and the picture's
 * size. Separate checks look over the collected list for clashing targets. PrepareIntermediates
 * then works through it in order, since each new name is tested against the jobs ahead of it.
 */
#include "lvdesk/dialogs/print/pending_jobs.h"

#include "common/file.h"
#include "ctlkit32/ctlkit32.h"
#include "lvdesk/base/debug_log.h"
#include "lvdesk/print/output_size.h"
#include "lvdesk/print/printer.h"
#include "lvdesk/print/queue.h"

namespace {

constexpr size_t kShortNameLength = 8;

PrintJob MakeJob(const PrintJob& defaults, const std::string& path, unsigned sourceFlags)
{
    // Of the defaults' flags only the two for the destination survive; the source is stated anew,
    // so that no earlier origin clings to the job.
    PrintJob job = defaults;
    job.queueName = path;
    job.flags =
        (defaults.flags & (PRINT_TO_FILE | PRINT_TO_DEVICE)) | FROM_QUEUE | FROM_QUEUE_ENTRY | sourceFlags;
    return job;
}

SIZE ScaledPixelPage(SIZE page, int width)
{
    // When the height for this width is out of range, the height is clamped and the width worked
    // out again from it, which keeps the page's proportions. The width may then differ from the
    // one asked for.
    const SIZE size = SizeForWidth(page, width);
    const int height = std::clamp<int>(size.cy, kLeastPictureSide, kMostPictureSide);
    return PageOfPixels(height == size.cy ? size : SizeForHeight(page, height));
}

bool IsTargetOfAny(std::span<const PrintJob> jobs, const std::string& path)
{
    return std::ranges::any_of(jobs,
                               [&](const PrintJob& job) { return EqualsIgnoringCase(job.imageName, path); });
}

// "LANDSCAPE.TGA", "LANDSC01.TGA", ... "LANDSC99.TGA", "LANDS100.TGA".
std::string UnusedName(const std::string& wanted, std::span<const PrintJob> earlier)
{
    // Earlier jobs count as well as files on disk, because their pictures may not have been
    // written yet. A short stem is kept whole: MAP.TGA becomes MAP01.TGA.
    const std::string stem = WithExtension(FileNameOf(wanted), "");
    std::string path = wanted;
    for (int number = 1; FileExists(path) || IsTargetOfAny(earlier, path); ++number) {
        const std::string digits = Format("%02d", number);
        path = JoinPath(FolderOf(wanted), stem.substr(0, kShortNameLength - digits.size()) + digits)
                   .append(ExtensionOf(wanted));
    }
    return path;
}

} // namespace

PrintJob MakePictureJob(const PrintJob& defaults, const std::string& path)
{
    PrintJob job = MakeJob(defaults, path, FROM_IMAGE | SAVE_IMAGE_FILE);
    job.imageName = path;
    return job;
}

PrintJob MakeSceneJob(const PrintJob& defaults, const std::string& path, const ScenePage& page,
                      int pixelWidth)
{
    PrintJob job = MakeJob(defaults, path, FROM_SCENE | SAVE_SCENE_FILE);
    job.sceneName = path;
    // Only the name comes from the scene: HOUSE with defaults of D:\PICS\X.TGA gives
    // D:\PICS\HOUSE.TGA.
    job.imageName = JoinPath(FolderOf(defaults.imageName),
                             WithExtension(FileNameOf(path), ExtensionOf(defaults.imageName)));
    job.iUnits = page.units;
    job.pPage = page.units == UNIT_PIXELS ? ScaledPixelPage(page.fileSize, pixelWidth) : page.fileSize;
    // Needs the units and the page set just above; the resolution is still that of the defaults.
    job.SetPictureSize(GetOutputBitmapSize(job.pPage, job.iUnits, job.iDPI));
    return job;
}

bool HasDuplicateTargets(std::span<const PrintJob> jobs)
{
    for (size_t index = 1; index < jobs.size(); ++index) {
        if (IsTargetOfAny(jobs.first(index), jobs[index].imageName))
            return true;
    }
    return false;
}

bool HasExistingTargets(std::span<const PrintJob> jobs)
{
    // Counts read-only and unwritable targets too, not just files that exist.
    return std::ranges::any_of(
        jobs, [](const PrintJob& job) { return CheckFileName(job.imageName.c_str()) != FILECHECK_OK; });
}

void PrepareIntermediates(std::span<PrintJob> jobs, const IntermediateFileInfo& intermediate)
{
    for (size_t index = 0; index < jobs.size(); ++index) {
        PrintJob& job = jobs[index];
        if (!(job.flags & PRINT_TO_DEVICE) || !(job.flags & FROM_SCENE))
            continue;
        // The jobs ahead already have their final names here, so two scenes of the same name end
        // up with different pictures.
        job.imageName = UnusedName(job.imageName, jobs.first(index));
        job.intermediatePercent = intermediate.percent;
        job.SetPictureSize(FitInto(GetPrinterPageSize(job.printer), job.pPage, intermediate.percent));
        if (intermediate.keep)
            job.flags |= SAVE_IMAGE_FILE;
    }
}

void LogPendingJobs(std::span<const PrintJob> jobs)
{
    for (int index = 0; const PrintJob& job : jobs) {
        AuxDebugPrint("Queue[%d]: Bitmap %ld %ld  Page %ld %ld   bits/pixel %d   Compress %d %d\n"
                      "  \tflags: %x  Queue: >%s< Scene: >%s< Image >%s<\n     Flags: %s\n",
                      index++, job.outputBitmap.right, job.outputBitmap.bottom, job.pPage.cx, job.pPage.cy,
                      job.bitsPerPixel, job.bCompress, job.bBackgroundrender, job.flags,
                      job.queueName.c_str(), job.sceneName.c_str(), job.imageName.c_str(),
                      PrintFlagNames(job.flags).c_str());
    }
}
