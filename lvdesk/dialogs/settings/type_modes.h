// The Draw Modes and Render Quality dialogs. Both edit the user's settings, which hold for all scenes.
#pragma once

void EditDrawModes();
void EditRenderQuality();
