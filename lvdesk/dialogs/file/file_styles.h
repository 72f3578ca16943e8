// The ways in which each type of picture file can be written, and which of them the user chose last.
#pragma once

#include "lvdesk/pictures/file_type.h"

#include <span>
#include <string>

struct FileStyle {
    unsigned nameId;
    int bits;
    bool compressed;
};

struct FileStyleEntry {
    FileType type;
    const char* extension;
    std::span<const FileStyle> styles;
    int current; // proposed by the next Save As dialog
};

// Null for a type that is no picture.
FileStyleEntry* FindFileTypeRow(FileType type);

// The index of that style in the row, or -1.
int FindFileStyle(const FileStyleEntry& row, int bits, bool compressed);
