// Taking Windows paths apart and putting them together.
#pragma once

#include "common/owner.h"
#include "common/text.h"
#include "common/win32.h"

#include <string>
#include <string_view>

// "C:\ART\SUN.WSC" gives "SUN.WSC".
inline std::string_view FileNameOf(std::string_view path)
{
    return path.substr(path.find_last_of("\\/:") + 1);
}

// "C:\ART\SUN.WSC" gives "C:\ART\"; a bare name gives "".
inline std::string_view FolderOf(std::string_view path)
{
    return path.substr(0, path.size() - FileNameOf(path).size());
}

// "C:\ART\SUN.WSC" gives "C:"; a path without a drive letter gives "".
inline std::string_view DriveOf(std::string_view path)
{
    return path.substr(0, path.size() >= 2 && path[1] == ':' ? 2 : 0);
}

// The drive with a backslash after it.
inline std::string RootOf(std::string_view path)
{
    return std::string{DriveOf(path)} + '\\';
}

// "C:\ART\SUN.WSC" gives ".WSC"; a name without a dot gives "".
inline std::string_view ExtensionOf(std::string_view path)
{
    const std::string_view name = FileNameOf(path);
    const size_t dot = name.rfind('.');
    return name.substr(dot == name.npos ? name.size() : dot);
}

// The path with its extension replaced; the new one includes its dot, or is empty.
inline std::string WithExtension(std::string_view path, std::string_view extension)
{
    path.remove_suffix(ExtensionOf(path).size());
    return std::string{path}.append(extension);
}

// The folder may or may not end in a backslash.
inline std::string JoinPath(std::string_view folder, std::string_view name)
{
    std::string path{folder};
    if (!FileNameOf(folder).empty())
        path += '\\';
    return path.append(name);
}

// The folder of the running program, with its backslash. Libraries and the log console are loaded from
// here by full path, because the file dialogs move the current directory. Empty when it is too long.
inline std::string ProgramFolder()
{
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    return std::string{FolderOf({path, length < MAX_PATH ? length : 0})};
}

// Without a backslash at its end, unless it is a root. Empty when it is too long.
inline std::string CurrentDirectory()
{
    char path[MAX_PATH];
    const DWORD length = GetCurrentDirectoryA(MAX_PATH, path);
    return {path, length < MAX_PATH ? length : 0};
}

// The full path with each name spelled as the disk keeps it, and the drive letter in capitals, so that one
// file always gives one text. From the first name that cannot be found on, the path stays as it was.
inline std::string PathAsStored(std::string_view path)
{
    if (DriveOf(path).empty() || path.find_first_of("*?") != path.npos)
        return std::string{path};
    std::string stored{DriveOf(path)};
    stored[0] = ToUpper(stored[0]);
    for (size_t at = stored.size(); at < path.size();) {
        if (path[at] == '\\')
            stored += path[at++];
        const size_t end = std::min(path.find('\\', at), path.size());
        const std::string_view name = path.substr(at, end - at);
        WIN32_FIND_DATAA entry;
        const bool plain = !name.empty() && name != "." && name != "..";
        const OwnedFind found{plain ? FindFirstFileA((stored + std::string{name}).c_str(), &entry)
                                    : INVALID_HANDLE_VALUE};
        if (!found)
            return stored.append(path.substr(at));
        stored += entry.cFileName;
        at = end;
    }
    return stored;
}
