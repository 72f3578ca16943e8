// The bytes of a clipboard block: a signature, three counts, the names and the elements, whose lengths
// stay logical.
#pragma once

#include "lvdesk/files/stored/stored_element.h"

constexpr ElementForm kClipForm{Medium::Clipboard, 1};

// All that precedes the elements.
void EncodeClipHead(ByteWriter& out, const NameList& names, int elementCount);

// The block may be longer than what it holds.
DecodeResult DecodeClip(ByteSpan block, StoredElements& stored);
