// The form in which sources hand pictures over: header, colours and pixels in one block.
#pragma once

#include "common/bytes.h"
#include "lvdesk/pictures/image_dib.h"

// Null when the block is shorter than its header promises, or memory runs out.
OwnedImageDIB ImageOfPackedDIB(ByteSpan block);
