// The dialogs that ask for a file. Each answers with a full path, or with nothing when the user cancels, and
// remembers its folder and file type until the program ends.
#pragma once

#include "common/win32.h"

#include <optional>
#include <string>
#include <string_view>

enum class FileFolder { Scene, Import, Export, PictureOpen, PictureSave };

// Makes every dialog start in this folder, with its first file type.
void InitFileDialogs(const std::string& folder);
// Where the user last confirmed a dialog of this kind; it ends in a backslash.
const std::string& GetFileFolder(FileFolder folder);

// ---- Scenes

// Offers object files first if the title contains "Object".
std::optional<std::string> GetOpenSceneName(HWND owner, const char* title);
// Proposes the window's title. Object files are offered only with `allowObject`.
std::optional<std::string> GetSaveSceneName(HWND sceneWindow, bool allowObject);
std::optional<std::string> GetImportFileName(HWND owner);
std::optional<std::string> GetExportFileName(HWND owner);

// Asks whether to save a modified document: IDYES, IDNO or IDCANCEL.
int ShowSaveOnExitDialog(const std::string& path);

// ---- Pictures

std::optional<std::string> OpenImageFileDialog(HWND owner, const char* title);

struct PictureTarget {
    std::string path; // may be empty going in; then the style last used is proposed
    int bits = 24;
    bool compressed = false;
    std::string description{}; // coming out: "24-bit Compressed - tga"
};

enum class SaveLayout {
    WithName,
    FolderOnly // only a folder, a type and a style are chosen; the name stays as given
};

// Proposes the target and lets the user change it. False, with the target untouched, when cancelled.
bool SaveImageFileDialog(HWND owner, const char* title, PictureTarget& target,
                         SaveLayout layout = SaveLayout::WithName);

// Asks before an existing file is written over, and tells why a path cannot be written at all. True when
// it may be written. `shown` is the path as the messages name it.
bool MayWriteFile(HWND owner, const std::string& path, std::string_view shown);
// Only tells why a path cannot be written at all, and then answers true; a file that exists may be.
bool RefusesUnwritableFile(HWND owner, const std::string& path, std::string_view shown);

// The extension of the picture type last chosen, without its dot; "tga" at first.
const std::string& GetPictureExtension();

// "24-bit Compressed - tga" for the type that the path's extension names; empty if it has no such style.
std::string GetFileStyleName(const std::string& path, int bits, bool compressed);
