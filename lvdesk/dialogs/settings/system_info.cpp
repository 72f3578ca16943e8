/*
 * Shows figures of memory and of the scene's elements in two dialogs. The figures are taken once,
 * before the dialog runs, so they stand still while it is open.
 */
#include "lvdesk/dialogs/settings/system_info.h"

#include "common/text.h"
#include "lvdesk/base/app.h"
#include "lvdesk/dialogs/kit/form.h"
#include "lvdesk/dialogs/settings/system_info_ids.h"
#include "lvdesk/scene/list.h"

void ShowMemoryInfo()
{
    MEMORYSTATUSEX memory{};
    // GlobalMemoryStatusEx fails unless this holds the size of the structure.
    memory.dwLength = sizeof memory;
    GlobalMemoryStatusEx(&memory);
    RunDialog("SYSTEMMEMORY", gApp.frame, [&](Form& form) {
        form.Label(IDC_PHYSICAL_TOTAL, FormatThousands(memory.ullTotalPhys));
        form.Label(IDC_PHYSICAL_AVAILABLE, FormatThousands(memory.ullAvailPhys));
        // These two are the commit limit and what is left of it, not the address space of the
        // process.
        form.Label(IDC_VIRTUAL_TOTAL, FormatThousands(memory.ullTotalPageFile));
        form.Label(IDC_VIRTUAL_AVAILABLE, FormatThousands(memory.ullAvailPageFile));
    });
}

void ShowObjectCounts(HDC dc)
{
    const GEStatistics statistics = GetGEStatistics(dc);
    RunDialog("SYSTEMOBJECTS", gApp.frame, [&](Form& form) {
        form.Label(IDC_OBJECTS_TOTAL, FormatThousands(statistics.liveCount));
        form.Label(IDC_OBJECTS_SELECTED, FormatThousands(statistics.selectedCount));
        form.Label(IDC_OBJECTS_GROUPS, FormatThousands(statistics.groupCount));
        // Groups have their own label, so the loop stops before GE_GROUP.
        for (int type = 0; type < GE_GROUP; ++type)
            form.Label(IDC_OBJECTS_PER_TYPE + type, FormatThousands(statistics.perType[type]));
    });
}
