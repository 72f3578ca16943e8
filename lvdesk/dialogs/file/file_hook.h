// The system's Open and Save As dialogs, with the program's templates, name checks and style list.
#pragma once

#include "common/win32.h"

#include <commdlg.h>
#include <optional>
#include <span>
#include <string>

struct FileFilter {
    const char* description;
    const char* pattern; // "*.bmp"
};

enum class FileDialogKind {
    Open,
    Save,
    SaveWithStyle,
    SaveFolderWithStyle // no name box
};

struct FileDialogOptions {
    FileDialogKind kind;
    const char* title;
    std::span<const FileFilter> filters;
    int filter; // counts from 0; a confirmed dialog leaves the user's choice here
    std::string folder{};
    std::string name{};
    // Follows the user's choice of a type; given to a name without one while all files are listed.
    std::string* lastExtension = nullptr;
};

// Stays open until the user cancels or gives a name that can be read, or written.
// A chosen style is left as the current one of its type.
std::optional<std::string> RunFileDialog(HWND owner, FileDialogOptions& options);

// The record for an old-style dialog, which is the kind that takes its whole layout from a template.
OPENFILENAMEA OldStyleRequest(HWND owner, const char* templateName, LPOFNHOOKPROC hook, std::span<char> path);

// What the hook of every dialog with a drive list does first.
void HandleDriveDialogBasics(HWND dialog, UINT message, WPARAM wParam);

// Whether this message tells that another file, folder or drive may be selected.
bool IsSelectionNotice(UINT message);
