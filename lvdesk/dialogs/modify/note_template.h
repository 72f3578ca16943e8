// For resource scripts: the grey five-line notes beside the star samples.
#pragma once

#define NOTE_LINES 5

// clang-format off
#define NOTE(id, x, y, line1, line2, line3, line4) \
    LTEXT "Note:", id, x, y, 72, 8 \
    LTEXT line1, id + 1, x, y + 9, 72, 8 \
    LTEXT line2, id + 2, x, y + 18, 72, 8 \
    LTEXT line3, id + 3, x, y + 27, 72, 8 \
    LTEXT line4, id + 4, x, y + 36, 72, 8

#define SAMPLE_NOTE(id, x, y) \
    NOTE(id, x, y, "The Number of", "Sample objects is", "limited to 20 for", "speed and visibility.")
// clang-format on
