#include "prof32/prof32.h"

#include "common/file.h"

#include <shlobj.h>

#include <cstdlib>
#include <string>
#include <utility>

namespace {

constexpr char kPublicFile[] = "WIN.INI";
constexpr char kPrivateFile[] = "ORVLUM.INI";
constexpr char kApplicationFolder[] = "Lumivane";
constexpr UINT kReadableAnswer = 4;

BOOL gUsePublicFile = FALSE;

bool CanOpenForWriting(const std::string& path, DWORD disposition, DWORD flags)
{
    constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const OwnedFile file{
        CreateFileA(path.c_str(), GENERIC_WRITE, kShareAll, nullptr, disposition, flags, nullptr)};
    // A file that is merely in use now must not send the settings to another place.
    return file || GetLastError() == ERROR_SHARING_VIOLATION;
}

bool CanWriteInWindowsDirectory()
{
    char folder[MAX_PATH] = "";
    GetWindowsDirectoryA(folder, MAX_PATH);
    const std::string path = JoinPath(folder, kPrivateFile);
    if (FileExists(path))
        return CanOpenForWriting(path, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
    return CanOpenForWriting(WithExtension(path, ".TMP"), OPEN_ALWAYS, FILE_FLAG_DELETE_ON_CLOSE);
}

// The system looks for a bare name in the Windows directory.
std::string GetProfileFileName()
{
    if (gUsePublicFile)
        return kPublicFile;
    char folder[MAX_PATH];
    if (CanWriteInWindowsDirectory() ||
        FAILED(SHGetFolderPathAndSubDirA(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr,
                                         SHGFP_TYPE_CURRENT, kApplicationFolder, folder)))
        return kPrivateFile;
    return JoinPath(folder, kPrivateFile);
}

} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, void*)
{
    return TRUE;
}

BOOL WINAPI SetPublic(BOOL usePublicFile)
{
    return std::exchange(gUsePublicFile, usePublicFile);
}

int WINAPI GetProInt(const char* section, const char* key)
{
    const char* const value = GetProStr(section, key);
    // Through 64 bits, so that a value written as unsigned comes back with the same bits.
    return *value ? static_cast<int>(std::strtoll(value, nullptr, 10)) : PRO_NO_VALUE;
}

const char* WINAPI GetProStr(const char* section, const char* key)
{
    static char value[256];
    // The section or the key may be the previous answer.
    char found[sizeof value];
    const DWORD length =
        GetPrivateProfileStringA(section, key, "", found, sizeof found, GetProfileFileName().c_str());
    CopyText(value, {found, length});
    return value;
}

BOOL WINAPI WriteProInt(const char* section, const char* key, int value, BOOL isSigned)
{
    if (value == PRO_NO_VALUE && isSigned == TRUE)
        return WriteProStr(section, key, nullptr);
    const std::string text = isSigned ? std::to_string(value) : std::to_string(static_cast<unsigned>(value));
    return WriteProStr(section, key, text.c_str());
}

BOOL WINAPI WriteProStr(const char* section, const char* key, const char* value)
{
    return WritePrivateProfileStringA(section, key, value, GetProfileFileName().c_str());
}

UINT WINAPI ReadBinary(const char* path, void* buffer, UINT size)
{
    const InputFile file{path};
    if (!file)
        return 0;
    if (!buffer)
        return kReadableAnswer;
    const auto count = static_cast<UINT>(std::min<uint64_t>(size, file.Size()));
    return file.ReadAt(0, buffer, count) ? count : 0;
}

BOOL WINAPI WriteBinary(const char* path, const void* buffer, UINT size)
{
    return WriteWholeFile(path, {static_cast<const uint8_t*>(buffer), size});
}
