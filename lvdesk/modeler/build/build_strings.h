// The words of the builders' status texts.
#pragma once

#define IDS_SIZE 504
#define IDS_POSITION 507
