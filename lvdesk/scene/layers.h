// Operations on the layers of a scene, which are numbered from 1. The caller repaints.
#pragma once

#include "lvdesk/scene/settings.h"

// Stores the settings, marks the scene modified and gives every element the flags of its layer. Elements
// that can no longer be picked are deselected.
void SetLayerSettings(HDC dc, const LayerSettings& layers);

// The rest leaves hidden and locked layers alone, and treats a group as a whole that lies on the group's own
// layer.

enum class LayerScope { All, Selected };

// Each is an undo step of its own, or none when it finds no element.
// False when memory runs out: see TakeUndoShortage.
bool MoveToLayer(HDC dc, LayerScope scope, int layer);
bool DeleteFromLayer(HDC dc, LayerScope scope, int layer);

// Adds to the selection.
void SelectLayer(HDC dc, int layer);
