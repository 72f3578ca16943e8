/*
 * Cuts a picture into strips that share one buffer, renders the scene into it strip by strip and
 * hands each to the file writer in the order that its format takes. RenderPicture does this for
 * any owner and reports through an observer; RenderWithDialog supplies one that drives the
 * progress dialog and looks for Stop. A return before CloseImageFile drops the unfinished file, so
 * a failure or a stop needs no cleanup of its own.
 */
#include "lvdesk/print/picture_render.h"

#include "ctlkit32/ctlkit32.h"
#include "lvdesk/base/app.h"
#include "lvdesk/base/debug_log.h"
#include "lvdesk/base/messages.h"
#include "lvdesk/base/stop_request.h"
#include "lvdesk/pictures/picture_writer.h"
#include "lvdesk/render/final_quality.h"
#include "lvdesk/render/progress.h"
#include "lvdesk/render/scene_render.h"
#include "lvdesk/scene/view.h"
#include "lvdesk/screen/wait_cursor.h"

namespace {

constexpr int kStripBytes = 1 << 20;
constexpr int kStripBits = 8 * sizeof(Pixel);
constexpr COLORREF kBarColor = 0x00FF00;

// The rows of a strip, counted from the top of the picture. The short strip comes last.
RECT StripArea(SIZE picture, int rows, int index, bool topFirst)
{
    // Ten rows in strips of four make 0-4, 4-8 and 8-10 from the top, or 6-10, 2-6 and 0-2 from
    // the bottom, ends excluded.
    const int start = index * rows;
    const int end = start + std::min<int>(rows, picture.cy - start);
    return topFirst ? RECT{0, start, picture.cx, end}
                    : RECT{0, picture.cy - end, picture.cx, picture.cy - start};
}

// Every strip has the mapping of the whole picture. Its rows lie bottom first, as the writers take them.
Surface StripSurface(const Layer& memory, const RECT& area, const Affine& toDevice)
{
    // The top row of the strip goes to the last row in use, and the negative pitch steps back from
    // there. A short strip thus still begins at the start of the buffer, where the writer reads.
    return {area, memory.At(0, Height(area) - 1), -Width(area), toDevice};
}

// The progress dialog of a render, for as long as this lives.
class ProgressDialog : Pinned {
public:
    explicit ProgressDialog(int strips)
        : info_{.owner = gApp.frame, .faceColor = GetSysColor(COLOR_BTNFACE), .barColor = kBarColor}
    {
        CopyText(info_.title, Format("Rendering %d Strips", strips));
        dialog_ = CreateTimerDialog(gApp.frame, &info_);
        Show(1, 0);
    }

    ~ProgressDialog()
    {
        if (dialog_)
            SendMessageA(dialog_, PROGRESS_CLOSE, 0, reinterpret_cast<LPARAM>(&info_));
        // A Stop that came too late must not end the next render.
        TakeStop();
    }

    void Show(int strip, int percent)
    {
        info_.percent = percent;
        CopyText(info_.text, Format("Strip %d - %d%% Done", strip, percent));
        if (dialog_)
            SendMessageA(dialog_, PROGRESS_UPDATE, 0, reinterpret_cast<LPARAM>(&info_));
    }

    // Lets the dialog handle what is waiting for it, and answers whether Stop was pressed. No other window
    // gets a turn, so nothing can change the scene under the render.
    bool CheckRenderAbort()
    {
        // Messages that keep coming, as from a timer, must not hold up the render; what is left
        // over waits for the next call.
        constexpr int kMostMessages = 100;
        const LookForStop looking;
        MSG message;
        for (int taken = 0;
             dialog_ && taken < kMostMessages && PeekMessageA(&message, dialog_, 0, 0, PM_REMOVE); ++taken) {
            if (!IsDialogMessageA(dialog_, &message))
                DispatchMessageA(&message);
        }
        return TakeStop();
    }

private:
    bool TakeStop() const
    {
        const LookForStop looking;
        MSG message;
        // The filter takes out this one message and leaves the frame's others in the queue.
        return PeekMessageA(&message, info_.owner, PROGRESS_STOPPED, PROGRESS_STOPPED, PM_REMOVE);
    }

    ProgressInfo info_;
    // Null when there is no dialog; the render then goes on without it.
    HWND dialog_;
};

Outcome RenderWithDialog(const PrintJob& job, bool showProgress)
{
    // Wanted here for the number of strips in the title. Without a plan no dialog appears, and
    // RenderPicture reports the failure.
    const std::optional<StripPlan> plan = PlanStrips(job);
    std::optional<ProgressDialog> dialog;
    PrintObserver observer;
    if (plan && showProgress) {
        dialog.emplace(plan->count);
        observer.working = [&](int strip, int percent) {
            dialog->Show(strip, percent);
            return !dialog->CheckRenderAbort();
        };
    }
    return RenderPicture(job.owner, job, observer, "ForegroundImagePrint");
}

} // namespace

std::optional<StripPlan> PlanStrips(const PrintJob& job)
{
    const SIZE size = job.PictureSize();
    if (size.cx < 1 || size.cy < 1)
        return std::nullopt;
    const int bytesPerPixel = job.bitsPerPixel <= 24 ? 3 : 4;
    // At 3 bytes per pixel, 1000 x 1000 pixels get 1048576 / 3 / 1000 = 349 rows, so three strips,
    // the last of 302. A row that is longer than a strip gives 0.
    const int rows = std::min<int>(kStripBytes / bytesPerPixel / size.cx, size.cy);
    if (rows < 1)
        return std::nullopt;
    return StripPlan{rows, static_cast<int>((size.cy - 1) / rows + 1)};
}

Outcome RenderPicture(HDC scene, const PrintJob& job, const PrintObserver& observer, const char* caller)
{
    const auto failed = [caller](Outcome result, const char* call) {
        AuxDebugPrint("%s failed in %s\n", call, caller);
        return result;
    };
    const SIZE size = job.PictureSize();
    const std::optional<StripPlan> plan = PlanStrips(job);
    // The plan bounds the width but not the height, which is checked here.
    if (!plan || size.cy > kFarthestPixel) {
        AuxDebugPrint("%s: Error in strip computation. \n", caller);
        return Outcome::Failed;
    }
    const Layer memory{{0, 0, size.cx, plan->rows}};
    if (!memory)
        return failed(Outcome::NoMemory, "malloc()");
    OwnedImageFile file = WriteImageHeader(job.imageName.c_str(), size, {job.bitsPerPixel, job.bCompress});
    if (!file)
        return failed(Outcome::WriteFailed, "WriteImageHeader()");

    // No window is painted during the render, so what a dialog has covered is painted now.
    if (gApp.frame)
        RedrawWindow(gApp.frame, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    const FinalQuality quality;
    // The callback below holds this by reference, so it names the strip that the loop has reached.
    int strip = 1;
    SceneRenderer renderer{
        scene, {.width = size.cx}, [&](int percent) {
            SetStatusText(PANE_MESSAGE, Format("Rendering section %d of %d", strip, plan->count));
            return (!observer.working || observer.working(strip, percent)) && !AskToStopRender();
        }};
    const OnExit clearStatus{[] { ClearStatusText(PANE_MESSAGE); }};
    const ProgressTexts texts;
    // One mapping of the page onto the whole picture serves all strips, so that an element that
    // crosses a strip's edge continues in the next one.
    const Affine toDevice = BoxOnto(InclusiveBox(GetPageRect(scene)), {{}, ToVec({size.cx, size.cy})});
    for (; strip <= plan->count; ++strip) {
        const RECT area = StripArea(size, plan->rows, strip - 1, TakesTopStripFirst(*file));
        // A scene without a background must not show the strip before.
        std::ranges::fill(memory.All(), 0);
        const Outcome outcome = renderer.Render(StripSurface(memory, area, toDevice));
        if (outcome != Outcome::Done)
            return outcome;

        ShowProgress("Writing out to File");
        if (!WriteImageStrip(*file, memory.All().data(), Height(area), kStripBits))
            return failed(Outcome::WriteFailed, "WriteImageStrip()");
        if (observer.stripWritten)
            observer.stripWritten(strip);
    }
    return CloseImageFile(std::move(file)) ? Outcome::Done : failed(Outcome::WriteFailed, "CloseImageFile()");
}

bool ForegroundImagePrint(const PrintJob& job, bool showProgress)
{
    const Outcome result = RenderWithDialog(job, showProgress);
    // A stop was the user's own wish and needs no message, but still counts as not written.
    if (result != Outcome::Done && result != Outcome::Stopped)
        ShowMessageBox(gApp.frame, MSG_IMAGE_UNWRITABLE, job.imageName);
    return result == Outcome::Done;
}

bool RunPrintToFile(const PrintJob& job)
{
    const WaitCursor waiting{job.owner};
    return ForegroundImagePrint(job, true);
}

bool IsPrintingDryRun()
{
    // Without a buffer the call returns the length needed, terminator included, so a variable that
    // is set but empty counts too.
    return GetEnvironmentVariableA("ZELTESTPRINT", nullptr, 0) != 0;
}
