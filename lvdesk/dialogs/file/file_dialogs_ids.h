#pragma once

#include <dlgs.h>

#define IDD_OPEN 1536
#define IDD_SAVE_AS 1537

// The system's dialog procedure knows these controls by their numbers.
#define IDC_FILE_NAME edt1
#define IDC_FILE_NAME_LABEL stc3
#define IDC_FILE_LIST lst1
#define IDC_FOLDER_NAME stc1
#define IDC_FOLDER_LIST lst2
#define IDC_FILE_TYPE cmb1
#define IDC_FILE_TYPE_LABEL stc2
#define IDC_DRIVE cmb2
#define IDC_DRIVE_LABEL stc4
#define IDC_NETWORK psh14

#define IDC_SEARCH 2000
#define IDC_FILE_STYLE_LABEL 3000
#define IDC_FILE_STYLE 3001

#define IDC_UNSAVED_NAME 302

#define IDC_DISK_TOTAL 602
#define IDC_DISK_AVAILABLE 603
#define IDC_DISK_TYPE 604
#define IDC_DISK_VOLUME 701
#define IDC_DISK_FILE_SYSTEM 702
#define IDC_DISK_DONE 1
#define IDC_DISK_OK 801
#define IDC_DISK_CANCEL 802

#define IDS_DRIVE_FIXED 380
#define IDS_DRIVE_REMOTE 381
#define IDS_DRIVE_REMOVABLE 382
#define IDS_DRIVE_CD 383
#define IDS_DRIVE_RAM 384
#define IDS_DRIVE_UNKNOWN 385

#define IDS_STYLE_8 420
#define IDS_STYLE_8_COMPRESSED 421
#define IDS_STYLE_16_COMPRESSED 422
#define IDS_STYLE_16 423
#define IDS_STYLE_24_COMPRESSED 424
#define IDS_STYLE_24 425
#define IDS_STYLE_32_COMPRESSED 426
#define IDS_STYLE_32 427
