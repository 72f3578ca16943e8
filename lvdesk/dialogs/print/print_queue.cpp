/*
 * Collects print jobs in a list that outlives the dialog and, on OK, writes them to the queue's
 * file and restarts the queue. ShowPrintQueue runs QueueForm over one static PendingQueue;
 * ListRows changes the list within that form, and the enabled state of the buttons is worked out
 * afterwards from the result. A new job starts as a copy of the shared defaults, so later edits of
 * these do not reach into jobs already listed. CommitPrintQueue asks its questions first and
 * empties the list only after the write has succeeded or a dry run has logged the jobs.
 */
#include "lvdesk/dialogs/print/print_queue.h"

#include "common/text.h"
#include "lvdesk/base/messages.h"
#include "lvdesk/dialogs/file/file_dialogs.h"
#include "lvdesk/dialogs/kit/form.h"
#include "lvdesk/dialogs/print/pending_jobs.h"
#include "lvdesk/dialogs/print/print_queue_ids.h"
#include "lvdesk/dialogs/print/print_setup.h"
#include "lvdesk/files/scene_file.h"
#include "lvdesk/print/output_size.h"
#include "lvdesk/print/picture_render.h"
#include "lvdesk/print/queue.h"
#include "lvdesk/print/queue_file.h"

namespace {

constexpr size_t kMostPendingJobs = 100;

struct PendingQueue {
    PendingQueue() { SetTarget(defaults, DefaultFolderTarget()); }

    std::vector<PrintJob> jobs;
    int selected = 0;
    PrintFlags type = PRINT_TO_FILE; // of all jobs
    // What Image Setup edits. Its target is that of intermediate files too.
    PrintJob defaults{.pPage = {1, 1}, .flags = FROM_QUEUE | FROM_IMAGE_SETUP};
    IntermediateFileInfo intermediate{.offerKeep = true};

    bool ToDevice() const { return type == PRINT_TO_DEVICE; }
    // Guards every use of selected as an index, since it can be -1 or lie past the end of a list
    // that has shrunk.
    bool HasSelection() const { return selected >= 0 && selected < std::ssize(jobs); }
    // An empty list gives -1, which HasSelection refuses.
    void SelectLast() { selected = static_cast<int>(jobs.size()) - 1; }
};

std::optional<PrintJob> AskForPicture(HWND dialog, const PrintJob& defaults)
{
    if (const auto path = OpenImageFileDialog(dialog, "Add Image File"))
        return MakePictureJob(defaults, *path);
    return std::nullopt;
}

std::optional<PrintJob> AskForScene(HWND dialog, const PrintJob& defaults)
{
    const auto path = GetOpenSceneName(dialog, "Add Scene File");
    if (!path)
        return std::nullopt;
    // A file without a readable page size adds nothing and is reported, whereas a cancelled file
    // dialog above ends silently.
    if (const auto page = ReadScenePageSize(path->c_str()))
        return MakeSceneJob(defaults, *path, *page, GetQueuePixelWidth());
    ShowMessageBox(dialog, MSG_INVALID_SCENE_SIGNATURE);
    return std::nullopt;
}

void AddJob(HWND dialog, PendingQueue& queue, std::optional<PrintJob> (*ask)(HWND, const PrintJob&))
{
    // Tested before ask opens a file dialog, so that with 100 jobs listed nobody picks a file in
    // vain.
    if (queue.jobs.size() >= kMostPendingJobs) {
        ShowMessageBox(dialog, MSG_QUEUE_FULL);
        return;
    }
    PrintJob defaults = queue.defaults;
    // Assigned, not added: this drops FROM_IMAGE_SETUP, with which EditPrintTarget would later
    // open Image Setup for a single job.
    defaults.flags = queue.type;
    // The job gets its own copy of the printer settings, which EditJob can then change without
    // touching the program's.
    defaults.printer = ProgramPrinterSettings();
    if (const std::optional<PrintJob> job = ask(dialog, defaults)) {
        queue.jobs.push_back(*job);
        queue.SelectLast();
    }
}

void EditJob(HWND dialog, PrintJob& job)
{
    if (job.flags & PRINT_TO_DEVICE)
        PrintSetupDialog(dialog, job.printer);
    else if (EditPrintTarget(dialog, job) && job.iUnits == UNIT_PIXELS)
        job.pPage = PageOfPixels(job.PictureSize());
}

void EditIntermediates(HWND dialog, PendingQueue& queue)
{
    // The target really lives in the defaults, shared with Image Setup. It is loaded into the
    // record before the dialog and stored back only on confirmation.
    queue.intermediate.target = TargetOf(queue.defaults);
    if (EditIntermediateFiles(dialog, queue.intermediate))
        SetTarget(queue.defaults, queue.intermediate.target);
}

bool MayWriteTargets(HWND dialog, std::span<const PrintJob> jobs)
{
    // Overwriting is a question; a target that cannot be written at all is named, as Print to File names it.
    for (const PrintJob& job : jobs) {
        if ((job.flags & FROM_SCENE) && RefusesUnwritableFile(dialog, job.imageName, ToUpper(job.imageName)))
            return false;
    }
    if (HasDuplicateTargets(jobs))
        return ShowMessageBox(dialog, MSG_QUEUE_DUPLICATE_TARGETS);
    return !HasExistingTargets(jobs) || ShowMessageBox(dialog, MSG_OVERWRITE_IMAGES);
}

// False, with the jobs still pending, when the user declines or the queue's file cannot take them.
// Otherwise the queue is worked off while the dialog stays open, its list emptied.
bool CommitPrintQueue(HWND dialog, PendingQueue& queue)
{
    if (!queue.ToDevice() && !MayWriteTargets(dialog, queue.jobs))
        return false;
    // PrepareIntermediates works on a copy, so the pending list stays as the user made it if the
    // write fails and OK is pressed again.
    std::vector<PrintJob> jobs = queue.jobs;
    PrepareIntermediates(jobs, queue.intermediate);
    LogPendingJobs(jobs);
    // In a dry run the first test ends the condition, so the queue's file is not even opened; the
    // jobs have then only been logged.
    if (!IsPrintingDryRun() && !QueueFile{}.Write(jobs)) {
        ShowDebugMessage("Unable to write print queue.");
        return false;
    }
    queue.jobs.clear();
    if (!IsPrintingDryRun()) {
        // The box was filled earlier in this pass of the form and must be emptied by hand, because
        // RestartPrintQueue returns only after the queue has been worked off.
        SendDlgItemMessageA(dialog, IDC_QUEUE_LIST, LB_RESETCONTENT, 0, 0);
        RestartPrintQueue();
    }
    return true;
}

void ListRows(Form& form, PendingQueue& queue)
{
    const HWND dialog = form.Window();
    if (form.Button(IDC_QUEUE_ADD_SCENE))
        AddJob(dialog, queue, AskForScene);
    if (form.Button(IDC_QUEUE_ADD_IMAGE))
        AddJob(dialog, queue, AskForPicture);
    if (form.Button(IDC_QUEUE_REMOVE) && queue.HasSelection()) {
        queue.jobs.erase(queue.jobs.begin() + queue.selected);
        queue.SelectLast();
    }
    // The old selection may remain, which does no harm: on an empty list HasSelection is false for
    // every index.
    if (form.Button(IDC_QUEUE_REMOVE_ALL) && ShowMessageBox(dialog, MSG_QUEUE_REMOVE_ALL))
        queue.jobs.clear();
    if (const MSG* command = form.Message(WM_COMMAND);
        command && command->wParam == MAKEWPARAM(IDC_QUEUE_LIST, LBN_DBLCLK) && queue.HasSelection())
        EditJob(dialog, queue.jobs[queue.selected]);

    // Collected after the buttons have been handled, so that the box shows added and removed jobs
    // in the same pass.
    std::vector<std::string> names;
    for (const PrintJob& job : queue.jobs)
        names.emplace_back(FileNameOf(job.queueName));
    form.List(IDC_QUEUE_LIST, queue.selected, names);
}

void QueueForm(Form& form, PendingQueue& queue)
{
    const HWND dialog = form.Window();
    form.Radios(IDC_QUEUE_TO_FILE, queue.type, {PRINT_TO_FILE, PRINT_TO_DEVICE});
    if (form.Button(IDC_QUEUE_IMAGE_SETUP))
        EditPrintTarget(dialog, queue.defaults);
    if (form.Button(IDC_QUEUE_PRINT_SETUP))
        PrintSetupDialog(dialog, ProgramPrinterSettings());
    if (form.Button(IDC_QUEUE_INTERMEDIATE))
        EditIntermediates(dialog, queue);
    ListRows(form, queue);
    form.Note(IDC_QUEUE_HINT_FIRST, IDC_QUEUE_HINT_LAST);

    form.Enable({IDC_QUEUE_ADD_IMAGE, IDC_QUEUE_PRINT_SETUP, IDC_QUEUE_INTERMEDIATE}, queue.ToDevice());
    form.Enable({IDC_QUEUE_IMAGE_SETUP}, !queue.ToDevice());
    form.Enable({IDC_QUEUE_REMOVE, IDC_QUEUE_REMOVE_ALL, IDOK}, queue.HasSelection());
    // The type can change only while the list is empty, which is what keeps one type true of all
    // listed jobs.
    form.Enable({IDC_QUEUE_TO_FILE, IDC_QUEUE_TO_DEVICE}, queue.jobs.empty());
    // A declined question or a failed write leaves the dialog open with its jobs.
    if (form.Button(IDOK) && queue.HasSelection() && CommitPrintQueue(dialog, queue))
        form.End(IDOK);
}

} // namespace

void ShowPrintQueue(HWND owner)
{
    static PendingQueue queue;
    queue.selected = 0;
    RunDialog("PRINTQUEUE", owner, QueueForm, queue, {.centerStep = 1});
}
