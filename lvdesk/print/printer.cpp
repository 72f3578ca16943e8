/*
 * Finds the printer for a job, fits the picture to its printable area and sends it as a document
 * of one page. PrintImage reads the picture completely before it opens the printer, so an
 * unreadable file starts no document. PrintPicture takes a device context from its caller and ends
 * or aborts the document that it started.
 */
#include "lvdesk/print/printer.h"

#include "common/owner.h"
#include "ctlkit32/ctlkit32.h"
#include "lvdesk/base/debug_log.h"
#include "lvdesk/pictures/picture_reader.h"
#include "lvdesk/print/output_size.h"
#include "lvdesk/render/final_quality.h"

#include <winspool.h>

namespace {

bool PrinterExists(std::string device)
{
    // Opening is the test; the handle is closed at once. The name comes by value because
    // OpenPrinterA wants a pointer to writable text.
    HANDLE printer = nullptr;
    return !device.empty() && OpenPrinterA(device.data(), &printer, nullptr) && ClosePrinter(printer);
}

// The stored names of driver and port are not used: the system knows both, and a port may name a file.
OwnedDC OpenPrinterDC(const PrinterSettings& settings)
{
    if (PrinterExists(settings.names.device)) {
        // Drivers read all the fields they know, also of an older and shorter record.
        std::vector<uint8_t> mode = settings.devMode;
        // The bytes added are zero. CreateDCA reads this copy, so it must live until the call
        // returns.
        mode.resize(std::max(mode.size(), sizeof(DEVMODEA)));
        const auto* const given =
            settings.devMode.empty() ? nullptr : reinterpret_cast<DEVMODEA*>(mode.data());
        return OwnedDC{CreateDCA("WINSPOOL", settings.names.device.c_str(), nullptr, given)};
    }
    // The default printer gets no DEVMODEA: the stored one was made for another device and its
    // driver.
    char line[2 * MAX_PATH];
    char *driver, *device, *port;
    if (!GetPrintDevNames(line, sizeof line, &driver, &device, &port))
        return {};
    return OwnedDC{CreateDCA(driver, device, nullptr, nullptr)};
}

// The pixels of a printer need not be square.
SIZE SizeOnPage(HDC printer, SIZE picture)
{
    // At 1200 x 600 dots per inch a picture of 600 x 400 counts as 1200 x 400, which looks 3 to 2
    // on paper.
    const int width =
        MulDiv(picture.cx, GetDeviceCaps(printer, LOGPIXELSX), GetDeviceCaps(printer, LOGPIXELSY));
    return FitInto(GetPrintableSize(printer), {std::max(width, 1), picture.cy});
}

bool PrintPage(HDC printer, const ImageDIB& picture, SIZE size)
{
    if (StartPage(printer) <= 0)
        return false;
    const FinalQuality quality;
    SetStretchBltMode(printer, HALFTONE);
    // GDI asks for this after HALFTONE is set, or the brush pattern may be misaligned.
    SetBrushOrgEx(printer, 0, 0, nullptr);
    return ZelStretchDIBits(printer, 0, 0, size.cx, size.cy, 0, 0, picture.Size().cx, picture.Size().cy,
                            picture.Pixels(), picture.Info()) > 0 &&
           EndPage(printer) > 0;
}

void LogFailure(const char* call)
{
    AuxDebugPrint("PrintImage: %s failed\n", call);
}

Outcome Failed(Outcome outcome, const char* call)
{
    LogFailure(call);
    return outcome;
}

} // namespace

SIZE GetPrintableSize(HDC printer)
{
    return {GetDeviceCaps(printer, HORZRES), GetDeviceCaps(printer, VERTRES)};
}

SIZE GetPrinterPageSize(const PrinterSettings& settings)
{
    const OwnedDC printer = OpenPrinterDC(settings);
    return printer ? GetPrintableSize(printer.Get()) : SIZE{};
}

bool PrintPicture(HDC printer, const ImageDIB& picture, const std::string& documentName)
{
    const SIZE size = SizeOnPage(printer, picture.Size());
    const RECT bounds{0, 0, size.cx, size.cy};
    // The answer is ignored, so a driver without this escape prints all the same.
    Escape(printer, SET_BOUNDS, sizeof bounds, reinterpret_cast<const char*>(&bounds), nullptr);

    const DOCINFOA document{.cbSize = sizeof document, .lpszDocName = documentName.c_str()};
    if (StartDocA(printer, &document) <= 0) {
        LogFailure("StartDoc()");
        return false;
    }
    // Once StartDocA has succeeded, the document must be ended or aborted on every path.
    if (PrintPage(printer, picture, size) && EndDoc(printer) > 0)
        return true;
    AbortDoc(printer);
    LogFailure("EndDoc()");
    return false;
}

Outcome PrintImage(const PrintJob& job)
{
    const char* const path = job.imageName.c_str();
    AuxDebugPrint("PrintImage: Printing %s to %s\n", path, job.printer.names.device.c_str());
    PictureFault fault = PictureFault::None;
    const std::optional<SIZE> size = GetImageSize(path, &fault);
    // A fault other than Unreadable is reported as lack of memory.
    if (!size)
        return Failed(fault == PictureFault::Unreadable ? Outcome::ReadFailed : Outcome::NoMemory,
                      "GetImageInfo()");
    const OwnedImageDIB picture = CreateImageDIB(*size);
    if (!picture)
        return Failed(Outcome::NoMemory, "malloc()");
    if (!ReadImage(path, *picture))
        return Failed(Outcome::ReadFailed, "ReadImage()");
    const OwnedDC printer = OpenPrinterDC(job.printer);
    if (!printer)
        return Failed(Outcome::Failed, "CreateDC()");
    return PrintPicture(printer.Get(), *picture, job.queueName) ? Outcome::Done : Outcome::Failed;
}
