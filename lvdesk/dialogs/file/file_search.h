// Finds the files of a directory tree that match a pattern.
#pragma once

#include "common/win32.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

enum class SearchOrder { Size, Date, Name };

struct FoundFile {
    std::string name;
    int64_t size;
    FILETIME written;
};

using DirectoryVisitor =
    std::function<void(const std::string& directory, const std::vector<FoundFile>& files)>;

// Reports every directory, before those inside it, with at most 1000 of its ordinary files in rising order.
// Links to directories are not followed, and paths too long to open are passed over.
void SearchDirectory(const std::string& directory, const std::string& pattern, SearchOrder order,
                     const DirectoryVisitor& visit);
