// The program's printer settings, and the system's dialogs that change them.
#pragma once

#include "common/owner.h"
#include "lvdesk/print/printer_settings.h"

// They start as those of the default printer, and name no device while there is none.
PrinterSettings& ProgramPrinterSettings();

// The Print Setup dialog. Without a printer it says so instead.
void PrintSetupDialog(HWND owner, PrinterSettings& settings);

// The Print dialog, on the program's settings. Null when it is cancelled or there is no printer, which it
// tells the user.
OwnedDC AskForPrinter(HWND owner);
