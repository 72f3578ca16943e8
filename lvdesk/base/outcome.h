// How a long piece of work ended: reading a scene, rendering it, writing its picture, printing. Every layer
// reports in these words, so none translates another's; the print queue stores them in one place.
#pragma once

enum class Outcome {
    Done,
    Stopped, // by the user, or by the caller's poll
    NoMemory,
    ReadFailed, // a file that is missing, damaged or of no use
    WriteFailed,
    Failed, // anything else: a size that cannot be made, an element that cannot be drawn, a printer
};
