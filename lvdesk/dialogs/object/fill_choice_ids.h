#pragma once

// One for each FillStyle.
#define IDS_FILL_STYLES 360
