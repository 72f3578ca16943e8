#include "prof32/prof32.h"

#include "common/export.h"
#include "common/file.h"

#include <shlobj.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace {

constexpr char kPublicFile[] = "WIN.INI";
constexpr char kPrivateFile[] = "ORVLUM.INI";
constexpr char kApplicationFolder[] = "Lumivane";
constexpr UINT kReadableAnswer = 4;
// The system hands each text on as a counted string of at most 65,534 bytes of UTF-16. A longer one is
// dropped, or cut to its length modulo 65,536, while the call still reports success.
constexpr size_t kLongestText = 32766;

BOOL gUsePublicFile = FALSE;

// Where the private file is. It is decided once, at the first call, by looking alone: nothing is created or
// deleted to find out, and a file that can be read is read.
enum class Place {
    Windows,  // the Windows folder's file can be written
    Personal, // application data holds the file of this account
    // The Windows folder's file can be read but not written. It is read until the first write, which copies
    // it to application data, so that its values stay and the account's changes are kept.
    CopyOnWrite,
    // There is no file yet. The first write makes it in the Windows folder, or where that cannot be written.
    FirstWriteDecides,
};

struct PrivateFile {
    Place place;
    std::string windows;
    std::string personal; // empty when the account has no application data
    std::string& Current() { return place == Place::Personal ? personal : windows; }
};

bool CanWrite(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes & FILE_ATTRIBUTE_READONLY)
        return false;
    constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const OwnedFile file{CreateFileA(path.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr)};
    // A file that is merely in use now must not send the settings to another place.
    return file || GetLastError() == ERROR_SHARING_VIOLATION;
}

PrivateFile FindPrivateFile()
{
    char folder[MAX_PATH] = "";
    GetWindowsDirectoryA(folder, MAX_PATH);
    PrivateFile file{Place::Windows, JoinPath(folder, kPrivateFile), {}};
    if (SUCCEEDED(SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder)))
        file.personal = JoinPath(JoinPath(folder, kApplicationFolder), kPrivateFile);

    if (file.personal.empty() || (FileExists(file.windows) && CanWrite(file.windows)))
        file.place = Place::Windows;
    else if (FileExists(file.personal))
        file.place = Place::Personal;
    else if (FileExists(file.windows))
        file.place = Place::CopyOnWrite;
    else
        file.place = Place::FirstWriteDecides;
    return file;
}

PrivateFile& ThePrivateFile()
{
    static PrivateFile file = FindPrivateFile();
    return file;
}

// The file that values are read from.
std::string ProfileFileName()
{
    return gUsePublicFile ? kPublicFile : ThePrivateFile().Current();
}

bool WriteValue(const std::string& file, const char* section, const char* key, const char* value)
{
    return WritePrivateProfileStringA(section, key, value, file.c_str());
}

// From now on the account's own file is used, made from the Windows folder's when there is one.
bool MoveToPersonalFile(PrivateFile& file)
{
    CreateDirectoryA(std::string{FolderOf(file.personal)}.c_str(), nullptr);
    if (file.place == Place::CopyOnWrite) {
        if (!CopyFileA(file.windows.c_str(), file.personal.c_str(), TRUE) && !FileExists(file.personal))
            return false;
        SetFileAttributesA(file.personal.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    file.place = Place::Personal;
    return true;
}

bool WritePrivateValue(const char* section, const char* key, const char* value)
{
    PrivateFile& file = ThePrivateFile();
    if (file.place == Place::FirstWriteDecides) {
        if (WriteValue(file.windows, section, key, value)) {
            file.place = Place::Windows;
            return true;
        }
        if (!MoveToPersonalFile(file))
            return false;
    }
    if (file.place == Place::CopyOnWrite && !MoveToPersonalFile(file))
        return false;
    return WriteValue(file.Current(), section, key, value);
}

// Writes over the file where it is, as programs that know no better do: a failure part way loses the old
// contents, so this is only for a target that cannot be replaced.
bool WriteInPlace(const char* path, ByteSpan bytes)
{
    const OwnedFile file{CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
    return file && WriteAllAt(file.Get(), 0, bytes.data(), bytes.size()) &&
           SetFilePointerEx(file.Get(), LARGE_INTEGER{.QuadPart = static_cast<LONGLONG>(bytes.size())},
                            nullptr, FILE_BEGIN) &&
           SetEndOfFile(file.Get()) && FlushFileBuffers(file.Get());
}

// A text that the file can hold on one line as it is: a line break in a value would start a section or a
// key of its own.
bool FitsOnALine(const char* text)
{
    if (!text)
        return true;
    const std::string_view view{text, strnlen(text, kLongestText + 1)};
    return view.size() <= kLongestText && view.find_first_of("\r\n") == std::string_view::npos;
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
    return Exported(value, {}, [&] {
        // The section or the key may be the previous answer.
        char found[sizeof value];
        const DWORD length =
            GetPrivateProfileStringA(section, key, "", found, sizeof found, ProfileFileName().c_str());
        CopyText(value, {found, length});
        return value;
    });
}

BOOL WINAPI WriteProInt(const char* section, const char* key, int value, BOOL isSigned)
{
    // Without a key the system would delete the whole section.
    return Exported(FALSE, {section, key}, [&] {
        if (value == PRO_NO_VALUE && isSigned == TRUE)
            return WriteProStr(section, key, nullptr);
        const std::string text =
            isSigned ? std::to_string(value) : std::to_string(static_cast<unsigned>(value));
        return WriteProStr(section, key, text.c_str());
    });
}

BOOL WINAPI WriteProStr(const char* section, const char* key, const char* value)
{
    // Without a section the system writes nothing, and without a key it deletes the section.
    if (!key && value)
        return FALSE;
    return Exported(FALSE, {section}, [&] {
        if (!FitsOnALine(section) || !FitsOnALine(key) || !FitsOnALine(value))
            return false;
        if (gUsePublicFile)
            return WriteValue(kPublicFile, section, key, value);
        return WritePrivateValue(section, key, value);
    });
}

UINT WINAPI ReadBinary(const char* path, void* buffer, UINT size)
{
    return Exported(0, {path}, [&] {
        // A backup or a synchronising program may hold the file open for writing; that is no reason to take
        // it for missing.
        const InputFile file{path, WhileReading::OthersMayWrite};
        if (!file)
            return 0u;
        if (!buffer)
            return kReadableAnswer;
        const auto count = static_cast<UINT>(std::min<uint64_t>(size, file.Size()));
        return file.ReadAt(0, buffer, count) ? count : 0;
    });
}

BOOL WINAPI WriteBinary(const char* path, const void* buffer, UINT size)
{
    return Exported(FALSE, {path, buffer}, [&] {
        const ByteSpan bytes{static_cast<const uint8_t*>(buffer), size};
        ReplacingFile file{path};
        if (file.Write(bytes) && file.Commit())
            return TRUE;
        // A file that another program holds open, or one in a folder that takes no new file, can still be
        // written where it is.
        return static_cast<BOOL>(file.ReplaceRefused() && WriteInPlace(path, bytes));
    });
}
