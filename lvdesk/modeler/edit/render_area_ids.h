/*
 * Numbers the prompt text that the render area tool loads into the status line.
 */
#pragma once

#define IDS_PICK_RENDER_AREA 500
