// A printer and the way it is set up, and the two blocks in which Windows and the queue file hold them.
// No window or GDI calls.
#pragma once

#include "common/bytes.h"
#include "common/win32.h"

#include <string>
#include <vector>

struct PrinterNames {
    std::string driver, device, port;
};

struct PrinterSettings {
    PrinterNames names;
    // A DEVMODEA with the driver's own bytes behind it, exactly as long as it says. Empty for the defaults.
    std::vector<uint8_t> devMode;
    // What the Print dialog answered last. They are kept with a queue entry, and never steer a dialog.
    uint32_t dialogFlags = 0;
    uint16_t copies = 1;
};

// The DEVMODEA at the start of the block, with size fields that are true. Driver bytes that the block does
// not hold completely are dropped, since a part of them means nothing. Empty when there is no such record.
std::vector<uint8_t> CopyDevMode(ByteSpan block);

// A DEVNAMES block.
std::vector<uint8_t> EncodeDevNames(const PrinterNames& names);
// A name that lies outside the block is empty.
PrinterNames DecodeDevNames(ByteSpan block);
