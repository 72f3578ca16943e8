/*
 * Walks a directory tree from the top down and hands the visitor one sorted list of files per
 * directory. SearchDirectory reports the directory it was given, then calls itself for the
 * subdirectories; both steps read the disk through ForEachEntry. Files are matched by the caller's
 * pattern but subdirectories by "*", so that "*.bmp" does not stop the descent.
 */
#include "lvdesk/dialogs/file/file_search.h"

#include "common/owner.h"
#include "common/path.h"
#include "common/text.h"

#include <algorithm>

namespace {

constexpr size_t kMostFilesPerDirectory = 1000;

template <class Visit>
void ForEachEntry(const std::string& directory, const std::string& pattern, Visit visit)
{
    WIN32_FIND_DATAA entry;
    const OwnedFind search{FindFirstFileA(JoinPath(directory, pattern).c_str(), &entry)};
    // FindFirstFile has already filled in the first entry, so the loop visits before it asks for
    // the next.
    for (bool found = static_cast<bool>(search); found; found = FindNextFileA(search.Get(), &entry)) {
        const std::string_view name = entry.cFileName;
        // Without the test for the dot entries the recursion would run in circles. MAX_PATH is 260
        // and counts the closing null, so a path of 259 characters still passes.
        if (name != "." && name != ".." && JoinPath(directory, name).size() < MAX_PATH)
            visit(entry);
    }
}

// Attributes that say only how a file is stored, such as "compressed", do not count.
bool IsOrdinary(DWORD attributes)
{
    attributes &= FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN |
                  FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_TEMPORARY;
    return attributes == 0 || attributes == FILE_ATTRIBUTE_READONLY || attributes == FILE_ATTRIBUTE_ARCHIVE;
}

// The list shows the names lower-cased, and in that case they must come in order.
unsigned char AsShown(char c)
{
    return static_cast<unsigned char>(ToLower(c));
}

bool Precedes(const FoundFile& a, const FoundFile& b, SearchOrder order)
{
    switch (order) {
    case SearchOrder::Size: return a.size < b.size;
    case SearchOrder::Date: return CompareFileTime(&a.written, &b.written) < 0;
    default: return std::ranges::lexicographical_compare(a.name, b.name, {}, AsShown, AsShown);
    }
}

std::vector<FoundFile> MatchesIn(const std::string& directory, const std::string& pattern, SearchOrder order)
{
    std::vector<FoundFile> files;
    ForEachEntry(directory, pattern, [&](const WIN32_FIND_DATAA& entry) {
        const int64_t size = int64_t{entry.nFileSizeHigh} << 32 | entry.nFileSizeLow;
        // The limit applies before the sort: the files kept are the first 1000 that the system
        // lists, not the 1000 smallest or oldest.
        if (IsOrdinary(entry.dwFileAttributes) && files.size() < kMostFilesPerDirectory)
            files.push_back({entry.cFileName, size, entry.ftLastWriteTime});
    });
    // Stable, so that files of equal size or date stay in the order of the system's listing.
    std::ranges::stable_sort(files,
                             [&](const FoundFile& a, const FoundFile& b) { return Precedes(a, b, order); });
    return files;
}

} // namespace

void SearchDirectory(const std::string& directory, const std::string& pattern, SearchOrder order,
                     const DirectoryVisitor& visit)
{
    visit(directory, MatchesIn(directory, pattern, order));
    ForEachEntry(directory, "*", [&](const WIN32_FIND_DATAA& entry) {
        // A link to a directory carries both bits and so fails the comparison below.
        const DWORD kind = entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT);
        if (kind == FILE_ATTRIBUTE_DIRECTORY)
            SearchDirectory(JoinPath(directory, entry.cFileName), pattern, order, visit);
    });
}
