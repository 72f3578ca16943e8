// Saving documents. True means that all of the document is now in the file that its window is named after;
// the user has been told of any failure.
#pragma once

#include "common/win32.h"

// Asks for a name only when the scene has no file yet. A picture always asks, for its style.
bool SaveDocument(HDC dc);
bool SaveDocumentAs(HDC dc);

// Offers to save a modified document. True when its window may close.
bool QuerySaveDocument(HDC dc);
