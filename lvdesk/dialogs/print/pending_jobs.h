// The jobs that the Print Queue dialog collects, from a chosen file to an entry that is ready for the queue.
#pragma once

#include "lvdesk/dialogs/print/print_file.h"
#include "lvdesk/scene/view.h"

#include <span>

// `defaults` gives the flag of the queue's type, the printer, and the folder, style and resolution of
// pictures.
PrintJob MakePictureJob(const PrintJob& defaults, const std::string& path);
// A page in pixels is scaled to `pixelWidth`.
PrintJob MakeSceneJob(const PrintJob& defaults, const std::string& path, const ScenePage& page,
                      int pixelWidth);

// What the user is asked about before scenes are rendered into files.
bool HasDuplicateTargets(std::span<const PrintJob> jobs);
bool HasExistingTargets(std::span<const PrintJob> jobs);

// Gives the picture of each scene that goes to a printer its size, and a name that nothing else has.
void PrepareIntermediates(std::span<PrintJob> jobs, const IntermediateFileInfo& intermediate);

void LogPendingJobs(std::span<const PrintJob> jobs);
