// Shared by the targets of scene files and clipboard blocks.
#pragma once

#include "lvdesk/files/stored/stored_element.h"
#include "tests/fuzz/fuzz.h"

// One element of the type, with arrays if it has any, inside a group. A text has `length` characters, a
// polygon as many points.
StoredElements SampleElements(GEType type, int length = 4);

// Types and lengths whose arrays fill most of the longest input.
constexpr std::pair<GEType, int> kLongSamples[] = {{GE_TEXT, 10'000}, {GE_POLY, 7'000}};

// Checks what the decoder promises of links, and appends the elements to `out`, which reads all their arrays.
void CheckAndEncode(const StoredElements& stored, ElementForm form, ByteWriter& out);
