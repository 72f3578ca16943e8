#pragma once

#define IDS_PROGRAM_TITLE 1
#define IDS_TOO_MANY_DOCUMENTS 2
#define IDS_UNTITLED 9
