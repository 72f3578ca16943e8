// Putting a picture on a printer's page.
#pragma once

#include "lvdesk/base/outcome.h"
#include "lvdesk/pictures/image_dib.h"
#include "lvdesk/print/print_job.h"

// The printable area in the printer's pixels.
SIZE GetPrintableSize(HDC printer);

// The same for the printer that a job with these settings goes to: theirs while it exists, else the default
// one. Empty when there is none.
SIZE GetPrinterPageSize(const PrinterSettings& settings);

// Prints a document of one page, with the picture as large as it fits, at the top left.
bool PrintPicture(HDC printer, const ImageDIB& picture, const std::string& documentName);

// Prints the job's picture file on the job's printer, and leaves the file alone.
Outcome PrintImage(const PrintJob& job);
