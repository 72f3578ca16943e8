// Questions about files, drives and the default printer.
#include "ctlkit32/ctlkit32.h"

#include "common/export.h"
#include "common/path.h"
#include "gdx32/gdx32.h"

#include <cstring>

namespace {

constexpr DWORD kSpecialFile =
    FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_TEMPORARY;

bool IsDirectory(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool HasDirectory(const char* path)
{
    const std::string folder{FolderOf(path)};
    return !folder.empty() && IsDirectory(folder);
}

std::string DriveRoot(char drive)
{
    return {drive, ':', '\\'};
}

// Ends the text at its first comma, and answers what follows.
char* CutAtComma(char* text)
{
    char* const end = text + std::strcspn(text, ",");
    if (*end == '\0')
        return end;
    *end = '\0';
    return end + 1;
}

} // namespace

// A missing path has no directory part, which counts as no existing directory.
FileCheck WINAPI CheckFileName(const char* path)
{
    return Exported(FILECHECK_BAD_DIRECTORY, {path}, [&] {
        if (!HasDirectory(path))
            return FILECHECK_BAD_DIRECTORY;
        const DWORD attributes = GetFileAttributesA(path);
        if (attributes == INVALID_FILE_ATTRIBUTES)
            return FILECHECK_OK;
        if (attributes & FILE_ATTRIBUTE_READONLY)
            return FILECHECK_READ_ONLY;
        if (attributes & FILE_ATTRIBUTE_DIRECTORY)
            return FILECHECK_UNWRITABLE;
        // A file whose only attributes are unknown ones, such as "compressed", exists all the same.
        return (attributes & FILE_ATTRIBUTE_ARCHIVE) || !(attributes & kSpecialFile) ? FILECHECK_EXISTS
                                                                                     : FILECHECK_UNWRITABLE;
    });
}

FileCheck WINAPI CheckReadFileName(const char* path)
{
    return Exported(FILECHECK_BAD_DIRECTORY, {path}, [&] {
        if (!HasDirectory(path))
            return FILECHECK_BAD_DIRECTORY;
        const DWORD attributes = GetFileAttributesA(path);
        if (attributes == INVALID_FILE_ATTRIBUTES)
            return FILECHECK_MISSING;
        return attributes & kSpecialFile ? FILECHECK_UNREADABLE : FILECHECK_OK;
    });
}

int WINAPI CountDiskDrives()
{
    return Exported(0, {}, [] {
        int count = 0;
        for (char drive = 'C'; drive <= 'Z'; ++drive)
            count += IsDirectory(DriveRoot(drive));
        return count;
    });
}

BOOL WINAPI IsNetworkCapable()
{
    return Exported(FALSE, {}, [] {
        for (char drive = 'A'; drive <= 'Z'; ++drive) {
            if (ZelGetDriveType(DriveRoot(drive).c_str()) == DRIVE_REMOTE)
                return TRUE;
        }
        return FALSE;
    });
}

BOOL WINAPI GetPrintDevNames(char* buffer, int size, char** driver, char** device, char** port)
{
    return Exported(FALSE, {buffer, driver, device, port}, [&] {
        // A buffer without room for the terminator is never written, so there would be nothing to split.
        if (size <= 0)
            return FALSE;
        GetProfileStringA("windows", "device", ",", buffer, size);
        *device = buffer;
        *driver = CutAtComma(*device);
        *port = CutAtComma(*driver);
        return static_cast<BOOL>(**device && **driver && **port);
    });
}
