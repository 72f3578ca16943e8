// The description of one picture to make or to print.
#pragma once

#include "common/numeric.h"
#include "common/rect.h"
#include "lvdesk/print/printer_settings.h"
#include "lvdesk/scene/settings.h"

#include <cstdint>
#include <string>

enum PrintFlags : std::uint16_t {
    PRINT_TO_FILE = 0x02,
    PRINT_TO_DEVICE = 0x04,
    SAVE_IMAGE_FILE = 0x08,
    SAVE_SCENE_FILE = 0x10,
    FROM_IMAGE = 0x20,
    FROM_SCENE = 0x40,
    FROM_QUEUE = 0x80,
    FROM_MENU = 0x100,
    FROM_IMAGE_SETUP = 0x200,
    FROM_QUEUE_ENTRY = 0x400,
};

struct PrintJob {
    HDC owner = nullptr;         // the scene window that the job came from
    std::string queueName;       // the scene or picture, as the user knows it
    std::string sceneName;       // the scene file that a queued job renders
    std::string imageName;       // the picture file to write or to print
    RECT outputBitmap{};         // the picture's pixels, all edges included
    SIZE pPage{};                // the page in file units, which mean the same in every scene
    int intermediatePercent = 0; // of the printer's resolution
    int bitsPerPixel = 24;
    int iDPI = 100;
    PageUnit iUnits = UNIT_INCHES;
    bool bCompress = false;
    bool bBackgroundrender = false;
    bool toneWhenDone = false;
    PrinterSettings printer;
    std::uint16_t flags = 0; // PrintFlags

    // A picture file that goes to the printer as it is; any other job renders a scene.
    bool PrintsPicture() const { return (flags & FROM_IMAGE) && (flags & PRINT_TO_DEVICE); }

    SIZE PictureSize() const
    {
        return {Saturate(std::int64_t{outputBitmap.right} - outputBitmap.left + 1),
                Saturate(std::int64_t{outputBitmap.bottom} - outputBitmap.top + 1)};
    }

    void SetPictureSize(SIZE size) { outputBitmap = {0, 0, size.cx - 1, size.cy - 1}; }
};
