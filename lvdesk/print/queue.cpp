#include "lvdesk/print/queue.h"

#include "lvdesk/base/app.h"
#include "lvdesk/base/debug_log.h"
#include "lvdesk/base/log_names.h"
#include "lvdesk/base/messages.h"
#include "lvdesk/base/preferences.h"
#include "lvdesk/base/status.h"
#include "lvdesk/files/scene_file.h"
#include "lvdesk/print/picture_render.h"
#include "lvdesk/print/printer.h"
#include "lvdesk/print/queue_file.h"
#include "lvdesk/scene/update.h"
#include "lvdesk/scene/view.h"

namespace {

bool gQueueBusy = false;

// A job and its place in the file.
struct RunningJob {
    size_t index;
    PrintJob job;
    ULONGLONG startTick = GetTickCount64();

    int Seconds() const { return static_cast<int>((GetTickCount64() - startTick) / 1000); }
};

bool SetJobStatus(size_t index, const JobState& state)
{
    QueueFile file;
    if (index >= file.Count()) {
        AuxDebugPrint("SetJobStatus: Error reading print queue. \n");
        return false;
    }
    file.SetState(index, state);
    if (file.Write())
        return true;
    AuxDebugPrint("SetJobStatus: Error writing print queue. \n");
    return false;
}

void DumpQueueEntry(const PrintJob& job)
{
    AuxDebugPrint("***** Queue Entry *****\nFlags: %s%s\n",
                  PrintFlagNames(job.flags & FROM_IMAGE_SETUP).c_str(),
                  PrintFlagNames(LOBYTE(job.flags)).c_str());
    AuxDebugPrint("queueName: %s\nsceneName: %s\nimageName: %s\n", job.queueName.c_str(),
                  job.sceneName.c_str(), job.imageName.c_str());
    const RECT& bitmap = job.outputBitmap;
    AuxDebugPrint("outputBitmap: %ld,%ld %ld,%ld\npPage: %ld,%ld\n", bitmap.left, bitmap.top, bitmap.right,
                  bitmap.bottom, job.pPage.cx, job.pPage.cy);
    AuxDebugPrint("bitsPerPixel: %d\niDPI: %d\niUnits: %d\nbCompress: %d\nbBackgroundrender: %d\n\n\n",
                  job.bitsPerPixel, job.iDPI, job.iUnits, job.bCompress, job.bBackgroundrender);
}

Outcome Failed(Outcome outcome, const std::string& call)
{
    AuxDebugPrint("%s failed in %s\n", call.c_str(), kLogPrintQueue);
    return outcome;
}

Outcome RenderSceneFile(const RunningJob& running)
{
    const PrintJob& job = running.job;
    const std::optional<StripPlan> plan = PlanStrips(job);
    if (!plan) {
        AuxDebugPrint("%s: Error in strip computation. \n", kLogPrintQueue);
        return Outcome::Failed;
    }
    const SIZE size = job.PictureSize();
    AuxDebugPrint("Print scene %s to %s (%ld x %ld x %d %s) in %d strips.\n", job.sceneName.c_str(),
                  job.imageName.c_str(), size.cx, size.cy, job.bitsPerPixel,
                  job.bCompress ? "compressed" : "uncompressed", plan->count);

    const MemoryDC dc = OpenMemoryDC(nullptr);
    if (!dc)
        return Failed(Outcome::NoMemory, "CreateCompatibleDC()");
    const ScopedScene scene{dc.Get()};
    if (!scene)
        return Failed(Outcome::NoMemory, kLogSceneRecords);
    // No one may be there to answer a box, and a picture without some of its elements is no success.
    if (ReadSceneFile(dc.Get(), job.sceneName.c_str(), StopPolling::Off, SceneContent::Everything,
                      PictureCheck::AllOrNothing) != Outcome::Done)
        return Failed(Outcome::ReadFailed, "ReadSceneFile( " + job.sceneName + " )");
    MapPageToPixels(dc.Get(), size);
    if (!UpdateAllGE(dc.Get()))
        return Failed(Outcome::NoMemory, "UpdateAllGE()");

    // Every report rewrites the file and waits for the disk, which may take longer than a strip. The
    // percent is that of the strips written, rounded down.
    Pacer pacer;
    const auto report = [&](int strip) {
        if (pacer.Due())
            SetJobStatus(running.index,
                         {JOB_ACTIVE, JOB_ERROR_NONE, 100 * strip / plan->count, running.Seconds()});
    };
    return RenderPicture(dc.Get(), job, {.stripWritten = report}, kLogPrintQueue);
}

// The queue's file may come from anywhere, so its flags alone never get a file deleted: only the picture
// that this run made on the way to the printer goes, unless the entry keeps it. Scenes and pictures that
// an entry names are the user's.
Outcome RunJob(const RunningJob& running)
{
    const PrintJob& job = running.job;
    if (job.PrintsPicture())
        return PrintImage(job);
    const bool isIntermediate = (job.flags & PRINT_TO_DEVICE) && !FileExists(job.imageName);
    Outcome outcome = RenderSceneFile(running);
    if (outcome == Outcome::Done && (job.flags & PRINT_TO_DEVICE))
        outcome = PrintImage(job);
    if (outcome == Outcome::Done && isIntermediate && !(job.flags & SAVE_IMAGE_FILE))
        DeleteFileA(job.imageName.c_str());
    return outcome;
}

void AnnounceEnd(const PrintJob& job)
{
    if (job.toneWhenDone && !(job.flags & FROM_QUEUE)) {
        PlayFinishedTune();
        ShowMessageBox(gApp.frame, MSG_RENDER_COMPLETED, FileNameOf(job.queueName),
                       FileNameOf(job.imageName));
    }
}

// False when the file cannot be written, so that nothing could be known of this job or any other.
bool ProcessEntry(const RunningJob& running)
{
    if (!SetJobStatus(running.index, {JOB_ACTIVE})) {
        AuxDebugPrint("%s: Error writing print queue. \n", kLogPrintQueue);
        return false;
    }
    DumpQueueEntry(running.job);
    SetStatusText(PANE_MESSAGE, "Processing " + running.job.queueName);

    JobState state = FinalState(RunJob(running));
    if (state.status == JOB_DONE)
        state.seconds = running.Seconds();
    if (!SetJobStatus(running.index, state))
        return false;
    if (state.status == JOB_DONE && !running.job.PrintsPicture())
        AnnounceEnd(running.job);
    return true;
}

// No job is running, so an entry that says so is left from a run that was interrupted.
std::optional<RunningJob> NextWaitingJob(size_t first)
{
    const QueueFile file;
    for (size_t index = first; index < file.Count(); ++index) {
        PrintQueueEntry entry = file.Entry(index);
        if (entry.state.status == JOB_QUEUED || entry.state.status == JOB_ACTIVE)
            return RunningJob{index, std::move(entry.job)};
    }
    return std::nullopt;
}

} // namespace

void RestartPrintQueue()
{
    // The run that is under way will come to whatever was added.
    if (gQueueBusy)
        return;
    const Restore busy{gQueueBusy, true};
    std::optional<RunningJob> next = NextWaitingJob(0);
    while (next && ProcessEntry(*next))
        next = NextWaitingJob(next->index + 1);
    if (next)
        ShowDebugMessage("Unable to write print queue.");
    ClearStatusText(PANE_MESSAGE);
}

bool IsPrintQueueBusy()
{
    return gQueueBusy;
}

std::string PrintFlagNames(std::uint16_t flags)
{
    constexpr std::pair<PrintFlags, const char*> kNames[] = {
        {PRINT_TO_FILE, "PRINT_TO_FILE "},
        {PRINT_TO_DEVICE, "PRINT_TO_DEVICE "},
        {SAVE_IMAGE_FILE, "SAVE_IMAGE_FILE "},
        {SAVE_SCENE_FILE, "SAVE_SCENE_FILE "},
        {FROM_IMAGE, "FROM_IMAGE "},
        {FROM_SCENE, "FROM_SCENE "},
        {FROM_QUEUE, "FROM_QUEUE "},
        {FROM_MENU, "FROM_MENU "},
        {FROM_IMAGE_SETUP, "FROM_IMAGE_SETUP "},
        {FROM_QUEUE_ENTRY, "FROM_QUEUE_ENTRY "},
    };
    std::string names;
    for (const auto& [flag, name] : kNames) {
        if (flags & flag)
            names += name;
    }
    return names;
}
