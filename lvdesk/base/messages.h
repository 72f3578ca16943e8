// The numbered messages that the program shows to the user.
#pragma once

#include "common/text.h"
#include "common/win32.h"

#include <string_view>

enum MessageId : int {
    MSG_ACTIVE_LAYER_ALWAYS_ON = 0,
    MSG_HIDDEN_LAYER_NOT_EDITABLE = 1,
    MSG_INVALID_FILE_NAME = 2,
    MSG_OVERWRITE_FILE = 3,
    MSG_NAME_IS_SPECIAL = 4,
    MSG_FILE_READ_ONLY = 5,
    MSG_FILE_NOT_FOUND = 6,
    MSG_FILE_IS_SPECIAL = 7,
    MSG_INVALID_DIRECTORY = 8,
    MSG_DRIVE_TOO_SMALL = 9,
    MSG_DRIVE_MAYBE_TOO_SMALL = 10,
    MSG_NO_ACTIVE_LIGHTS = 11,
    MSG_QUEUE_REMOVE_IMAGES = 12,
    MSG_QUEUE_REMOVE_ALL = 13,
    MSG_QUEUE_ENTER_ENTRIES = 14,
    MSG_QUEUE_DUPLICATE_TARGETS = 15,
    MSG_OVERWRITE_IMAGES = 16,
    MSG_RENAME_INTERMEDIATES = 17,
    MSG_QUEUE_FULL = 18,
    MSG_USE_REDUCED_IMAGE = 19,
    MSG_SAVE_REDUCED_IMAGE = 20,
    MSG_DISK_IS_CD_ROM = 21,
    MSG_CANNOT_UNDO = 22,
    MSG_OUT_OF_MEMORY = 23,
    MSG_CLASS_NOT_REGISTERED = 24,
    MSG_INVALID_IMAGE = 25,
    MSG_NO_MEMORY_TO_PRINT = 26,
    MSG_INVALID_SCENE_SIGNATURE = 27,
    MSG_RENDER_COMPLETED = 28,
    MSG_FILE_MISSING = 29,
    MSG_SCENE_UNREADABLE = 30,
    MSG_IMAGE_UNREADABLE = 31,
    MSG_OBJECT_UNREADABLE = 32,
    MSG_SCENE_UNWRITABLE = 33,
    MSG_IMAGE_UNWRITABLE = 34,
    MSG_IMPORT_FAILED = 35,
    MSG_NO_TWAIN = 36,
    MSG_HELP_FAILED = 37,
    MSG_QUEUE_ACTIVE = 38,
    MSG_DEBUG = 39,
    MSG_FILE_UNWRITABLE = 40,
    MSG_NO_PRINTER = 41,
    MSG_FILES_MISSING = 42,
    MSG_BAD_FONT = 43,
    MSG_NO_OUTLINE_TO_COMBINE = 44,
    MSG_PASTE_FAILED = 45,
    MSG_TOO_MANY_DOCUMENTS = 46,
    MSG_PICTURE_MISSING = 47,
    MSG_INVALID_IMAGES = 48,
};

// Stands in message 31 for the name of a picture that memory cannot hold.
constexpr std::string_view kInsufficientMemory = "Insufficient memory,";

// Shows the message with `first` and `second` in place of its "%s". True for OK or Yes; false for No,
// and for an id outside the table, which shows nothing.
bool ShowMessageBox(HWND owner, MessageId id, std::string_view first = {}, std::string_view second = {});

// Tells the user of an internal failure, in a box over the frame.
PRINTF_LIKE(1) bool ShowDebugMessage(const char* format, ...);
