/*
 * Shows the entries of the print queue and the details of the selected one. ShowPrintStatus builds
 * the list lines once, before the dialog runs, while each pass of the form fetches the selected
 * entry from the QueueFile for DetailRows. The selection is kept between openings, so it is
 * checked against the list before it is used as an index.
 */
#include "lvdesk/dialogs/print/print_status.h"

#include "lvdesk/dialogs/kit/form.h"
#include "lvdesk/dialogs/print/print_status_ids.h"
#include "lvdesk/print/queue_file.h"

namespace {

// In dialog units, and repeated along the line.
constexpr int kTabStop = 20;

int gSelectedEntry = 0;

std::string ListLine(const PrintQueueEntry& entry)
{
    // Indexed directly by the job's status, so the words must stay in the numeric order of the
    // states.
    constexpr const char* kStatusWords[] = {"Deleted", "Queued", "Stopped", "Active", "Done", "Error"};
    const std::string name{FileNameOf(entry.job.queueName)};
    return Format("%s\t%s - %s", entry.job.flags & PRINT_TO_FILE ? "To File:" : "To Device:", name.c_str(),
                  kStatusWords[entry.state.status]);
}

std::string StatusText(const JobState& state)
{
    char time[kTimeTextSize];
    SecondsToTime(state.seconds, time);
    switch (state.status) {
    case JOB_QUEUED: return "Waiting";
    case JOB_STOPPED: return "Stopped";
    // The doubled sign prints one: a percent of 40 ends in "40 % Complete".
    case JOB_ACTIVE: return Format("%s: %d %% Complete", time, state.percent);
    case JOB_DONE: return Format("Done - %s", time);
    case JOB_ERROR: return "Error";
    default: return {};
    }
}

void DetailRows(Form& form, const PrintQueueEntry& entry)
{
    form.Label(IDC_JOB_STATUS, StatusText(entry.state));
    form.Label(IDC_JOB_SCENE_NAME, std::string{FileNameOf(entry.job.sceneName)});
    form.DirectoryLabel(IDC_JOB_SCENE_FOLDER, entry.job.sceneName);
    form.Label(IDC_JOB_IMAGE_NAME, std::string{FileNameOf(entry.job.imageName)});
    form.DirectoryLabel(IDC_JOB_IMAGE_FOLDER, entry.job.imageName);
    form.Label(IDC_JOB_NOTE, FailureNote(entry.state));
    form.Enable({IDC_JOB_KILL}, entry.state.status == JOB_ACTIVE);
}

} // namespace

void ShowPrintStatus(HWND owner)
{
    const QueueFile file;
    std::vector<std::string> lines;
    for (size_t index = 0; index < file.Count(); ++index)
        lines.push_back(ListLine(file.Entry(index)));

    RunDialog("PRINTSTATUS", owner, [&](Form& form) {
        // Needed once, as the list box keeps its tab stop; the tab that ListLine puts after the
        // kind of target relies on it.
        if (form.Opening())
            SendDlgItemMessageA(form.Window(), IDC_JOB_LIST, LB_SETTABSTOPS, 1,
                                reinterpret_cast<LPARAM>(&kTabStop));
        form.List(IDC_JOB_LIST, gSelectedEntry, lines);
        const bool selected = gSelectedEntry >= 0 && gSelectedEntry < std::ssize(lines);
        // Without a valid selection a deleted entry stands in: StatusText has no case for it and
        // returns an empty text, and the Kill button is disabled.
        DetailRows(form, selected ? file.Entry(gSelectedEntry) : PrintQueueEntry{{JOB_DELETED}, {}});
    });
}
