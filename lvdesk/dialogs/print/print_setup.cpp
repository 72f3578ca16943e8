#include "lvdesk/dialogs/print/print_setup.h"

#include "common/guards.h"
#include "lvdesk/base/debug_log.h"
#include "lvdesk/base/messages.h"

#include <commdlg.h>

namespace {

// Null for no bytes, with which the dialog takes its defaults.
HGLOBAL NewBlock(ByteSpan bytes, size_t leastSize = 0)
{
    const HGLOBAL block = bytes.empty() ? nullptr : GlobalAlloc(GHND, std::max(bytes.size(), leastSize));
    if (const LockedGlobal<uint8_t> data{block}; data.Get())
        std::ranges::copy(bytes, data.Get());
    return block;
}

std::vector<uint8_t> TakeBlock(HGLOBAL handle)
{
    const OwnedGlobal block{handle};
    const LockedGlobal<uint8_t> data{block.Get()};
    if (!data.Get())
        return {};
    return {data.Get(), data.Get() + GlobalSize(block.Get())};
}

struct DialogAnswer {
    bool confirmed;
    PrinterSettings settings;
    OwnedDC printer; // with PD_RETURNDC
};

// The dialog may replace both blocks by others.
DialogAnswer RunPrintDialog(HWND owner, const PrinterSettings& settings, DWORD flags)
{
    PRINTDLGA dialog{.lStructSize = sizeof dialog, .hwndOwner = owner, .Flags = flags, .nCopies = 1};
    if (!settings.names.device.empty()) {
        dialog.hDevMode = NewBlock(settings.devMode, sizeof(DEVMODEA));
        dialog.hDevNames = NewBlock(EncodeDevNames(settings.names));
    }
    const bool confirmed = PrintDlgA(&dialog);
    const bool refused = !confirmed && CommDlgExtendedError() != 0;
    DialogAnswer answer{confirmed,
                        {DecodeDevNames(TakeBlock(dialog.hDevNames)), CopyDevMode(TakeBlock(dialog.hDevMode)),
                         dialog.Flags, dialog.nCopies},
                        OwnedDC{dialog.hDC}};
    // A printer that has been removed since must not keep the dialog shut for good.
    return refused && !settings.names.device.empty() ? RunPrintDialog(owner, {}, flags) : std::move(answer);
}

// False, after telling the user, while there is no printer: a command that does nothing at all looks broken.
bool InitDefaultPrinter(HWND owner)
{
    if (!ProgramPrinterSettings().names.device.empty())
        return true;
    ShowMessageBox(owner, MSG_NO_PRINTER);
    return false;
}

} // namespace

PrinterSettings& ProgramPrinterSettings()
{
    static PrinterSettings settings;
    if (settings.names.device.empty())
        settings = RunPrintDialog(nullptr, {}, PD_RETURNDEFAULT).settings;
    return settings;
}

void PrintSetupDialog(HWND owner, PrinterSettings& settings)
{
    if (!InitDefaultPrinter(owner))
        return;
    if (const DialogAnswer answer = RunPrintDialog(owner, settings, PD_PRINTSETUP); answer.confirmed)
        settings = answer.settings;
}

OwnedDC AskForPrinter(HWND owner)
{
    constexpr DWORD kFlags =
        PD_RETURNDC | PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIES | PD_HIDEPRINTTOFILE;
    if (!InitDefaultPrinter(owner))
        return {};
    DialogAnswer answer = RunPrintDialog(owner, ProgramPrinterSettings(), kFlags);
    ProgramPrinterSettings() = answer.settings;
    if (!answer.confirmed)
        return {};
    if (!answer.printer)
        AuxDebugPrint("PD_RETURNDC failed in PrintDialog\n");
    return std::move(answer.printer);
}
