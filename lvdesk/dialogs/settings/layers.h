// The dialogs of the Layers menu. Each carries out what the user confirms; after true the caller repaints.
#pragma once

#include "common/win32.h"

// False also when nothing was changed.
bool ShowLayerManager(HDC dc);

bool ShowMoveLayerDialog(HDC dc);
bool ShowDeleteLayerDialog(HDC dc);
void ShowSelectLayerDialog(HDC dc);
