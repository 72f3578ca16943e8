// Shared by the targets of scene files and clipboard blocks.
#pragma once

#include "lvdesk/files/stored/stored_element.h"
#include "tests/fuzz/fuzz.h"

// One element of the type, with arrays if it has any, inside a group.
StoredElements SampleElements(GEType type);

// Checks what the decoder promises of links, and appends the elements to `out`, which reads all their arrays.
void CheckAndEncode(const StoredElements& stored, ElementForm form, ByteWriter& out);
