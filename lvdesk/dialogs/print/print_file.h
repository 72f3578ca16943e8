// The dialogs that say where the picture of a render goes and how large it is.
#pragma once

#include "lvdesk/dialogs/file/file_dialogs.h"
#include "lvdesk/print/print_job.h"

// Edits the job's picture. The job's flags choose the dialog: Image Setup with FROM_IMAGE_SETUP, Target Image
// with FROM_QUEUE_ENTRY, else Print to File. False, with the job untouched, when cancelled.
bool EditPrintTarget(HWND owner, PrintJob& job);

// The width that Image Setup gives to queued scenes whose page is in pixels.
int GetQueuePixelWidth();

PictureTarget TargetOf(const PrintJob& job);
void SetTarget(PrintJob& job, const PictureTarget& target);

// The target of pictures whose names the program makes up, until the user chooses a folder and a style.
PictureTarget DefaultFolderTarget();

// The pictures that scenes are rendered into on their way to the printer.
struct IntermediateFileInfo {
    int percent = 100; // of the printer's resolution
    bool keep = false;
    bool offerKeep = false;
    PictureTarget target;
};

// False, with the record untouched, when cancelled.
bool EditIntermediateFiles(HWND owner, IntermediateFileInfo& info);
