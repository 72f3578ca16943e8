// The block in which elements travel over the clipboard.
#pragma once

#include "common/bytes.h"
#include "common/win32.h"

// The selected elements, groups with all their members.
ByteWriter SceneToClipboard(HDC dc);

// Puts the block's elements on top of the scene, unselected and where they were, and has them repainted.
// The block may come from any program; a damaged one changes nothing.
bool ClipboardToScene(HDC dc, ByteSpan block);
