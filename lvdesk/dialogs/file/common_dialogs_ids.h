#pragma once

#define IDD_FONT 1543
