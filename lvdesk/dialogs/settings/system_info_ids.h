#pragma once

#define IDC_PHYSICAL_TOTAL 203
#define IDC_PHYSICAL_AVAILABLE 204
#define IDC_VIRTUAL_TOTAL 205
#define IDC_VIRTUAL_AVAILABLE 206

#define IDC_OBJECTS_TOTAL 302
#define IDC_OBJECTS_SELECTED 303
#define IDC_OBJECTS_GROUPS 304
// One count for each GEType but the group, in their order.
#define IDC_OBJECTS_PER_TYPE 400
