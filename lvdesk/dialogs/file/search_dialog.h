// The modeless Search dialog, which finds a file for the Open dialog that owns it.
#pragma once

#include "common/win32.h"

#include <string>

// From the owner: the pattern or the directory has changed. To the owner: `foundPath` holds the user's
// choice.
constexpr UINT SEARCH_UPDATED = WM_USER + 1000;
// To the owner, before the choice if there is one.
constexpr UINT SEARCH_CLOSED = WM_USER + 1001;

struct SearchRequest {
    std::string pattern;
    std::string directory;
    std::string foundPath;
};

// One at a time; the request must outlive it. Null on failure.
HWND OpenSearchDialog(HWND owner, SearchRequest& request);
