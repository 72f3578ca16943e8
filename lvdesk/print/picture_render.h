// Rendering a scene into a picture file, strip by strip. Whatever goes wrong, a file that had the
// picture's name stays as it was.
#pragma once

#include "lvdesk/base/outcome.h"
#include "lvdesk/print/print_job.h"

#include <functional>
#include <optional>

struct StripPlan {
    int rows; // of every strip but the last
    int count;
};

// Nothing when the picture is empty, or so wide that a strip cannot hold one row.
std::optional<StripPlan> PlanStrips(const PrintJob& job);

// What the owner of a job hears of it. Each may be left empty. Strips count from 1.
struct PrintObserver {
    // Called by the clock, with the share of the strip that is done. False stops the job.
    std::function<bool(int strip, int percent)> working;
    std::function<void(int strip)> stripWritten;
};

// Renders the whole page of the scene that `scene` stands for into the job's picture. The elements'
// bounds must be up to date; the mapping of `scene` does not matter and is left alone. Failures are
// logged in the name of `caller`. A Yes to the stop question stops the job. A size that cannot be cut into
// strips, or an element that cannot be drawn, is `Failed`.
Outcome RenderPicture(HDC scene, const PrintJob& job, const PrintObserver& observer, const char* caller);

// Renders the job's owner, optionally with the progress dialog, and tells the user of a failure. True
// when the picture was written.
bool ForegroundImagePrint(const PrintJob& job, bool showProgress);

// The same with the progress dialog, under the wait cursor.
bool RunPrintToFile(const PrintJob& job);

// Whether ZELTESTPRINT is set, with which Print to File and the queue only log what they would do.
bool IsPrintingDryRun();
