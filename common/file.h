// Reading files, and writing them so that a failure or a crash never costs the previous contents.
#pragma once

#include "common/bytes.h"
#include "common/guards.h"
#include "common/owner.h"
#include "common/path.h"
#include "common/text.h"

#include <memory>
#include <new>
#include <optional>
#include <string>

// How many of the remaining bytes one system call is asked to read or write.
inline DWORD NextTransfer(size_t remaining)
{
    return static_cast<DWORD>(std::min<size_t>(remaining, 16 << 20));
}

inline OVERLAPPED AtOffset(uint64_t offset)
{
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return at;
}

// Writes all the bytes at the offset, in as many calls as it takes. False at the first call that fails or
// writes nothing; what was written before it stays.
inline bool WriteAllAt(HANDLE file, uint64_t offset, const void* data, size_t count)
{
    for (size_t done = 0; done < count;) {
        OVERLAPPED at = AtOffset(offset + done);
        DWORD written = 0;
        if (!WriteFile(file, static_cast<const uint8_t*>(data) + done, NextTransfer(count - done), &written,
                       &at) ||
            written == 0)
            return false;
        done += written;
    }
    return true;
}

inline bool FileExists(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Whether others may write a file while it is read.
enum class WhileReading { NobodyWrites, OthersMayWrite };

// A file open for reading at any offset.
class InputFile {
public:
    explicit InputFile(const std::string& path, WhileReading others = WhileReading::NobodyWrites)
        : file_{CreateFileA(path.c_str(), GENERIC_READ,
                            FILE_SHARE_READ | (others == WhileReading::OthersMayWrite ? FILE_SHARE_WRITE : 0),
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)}
    {
        LARGE_INTEGER size;
        if (file_ && GetFileSizeEx(file_.Get(), &size))
            size_ = size.QuadPart;
        else
            file_.Reset();
    }

    explicit operator bool() const { return static_cast<bool>(file_); }
    uint64_t Size() const { return size_; }

    // False unless all `count` bytes were read.
    bool ReadAt(uint64_t offset, void* data, size_t count) const
    {
        for (size_t done = 0; done < count;) {
            OVERLAPPED at = AtOffset(offset + done);
            const DWORD wanted = NextTransfer(count - done);
            DWORD read = 0;
            if (!ReadFile(file_.Get(), static_cast<uint8_t*>(data) + done, wanted, &read, &at) || read == 0)
                return false;
            done += read;
        }
        return true;
    }

private:
    OwnedFile file_;
    uint64_t size_ = 0;
};

struct FileContents {
    std::unique_ptr<uint8_t[]> data;
    size_t size = 0;

    ByteSpan Bytes() const { return {data.get(), size}; }
};

// Nothing when the file cannot be read, is longer than `limit` or does not fit into memory.
inline std::optional<FileContents> ReadWholeFile(const std::string& path, size_t limit = INT32_MAX)
{
    const InputFile file{path};
    if (!file || file.Size() > limit)
        return std::nullopt;
    const auto size = static_cast<size_t>(file.Size());
    FileContents contents{std::unique_ptr<uint8_t[]>{new (std::nothrow) uint8_t[size]}, size};
    if (!contents.data || !file.ReadAt(0, contents.data.get(), size))
        return std::nullopt;
    return contents;
}

struct NewFile {
    std::string path;
    OwnedFile file; // open for writing, and for nobody else
};

// Creates an empty file named `prefix`, four hex digits and `extension` in the folder, under a name that no
// file had. Nothing when the folder is full of such names or cannot be written.
inline std::optional<NewFile> CreateNewFile(std::string_view folder, std::string_view prefix,
                                            std::string_view extension)
{
    constexpr unsigned kTries = 100;
    const auto first = static_cast<unsigned>(GetTickCount());
    for (unsigned i = 0; i < kTries; ++i) {
        const std::string name =
            Format("%.*s%04X%.*s", static_cast<int>(prefix.size()), prefix.data(), (first + i) & 0xFFFF,
                   static_cast<int>(extension.size()), extension.data());
        std::string path = JoinPath(folder, name);
        const HANDLE file =
            CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE)
            return NewFile{std::move(path), OwnedFile{file}};
        if (GetLastError() != ERROR_FILE_EXISTS)
            break;
    }
    return std::nullopt;
}

// The new file is to the user what the old one was, hidden, say, but it has changed and is due for the next
// backup. A read-only one is never replaced.
constexpr DWORD AttributesOfReplacement(DWORD old)
{
    constexpr DWORD kKept =
        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    return (old & kKept) | FILE_ATTRIBUTE_ARCHIVE;
}

// A file that is written beside its target and takes the target's place only in Commit, once every
// write, the flush and the close have succeeded. Without a commit it leaves no trace. The first failure
// sticks, so a writer may leave all checking to Commit.
class ReplacingFile : Pinned {
public:
    explicit ReplacingFile(const std::string& target)
    {
        // By full path: the current directory may move while a long render is written.
        char full[MAX_PATH];
        const DWORD length = GetFullPathNameA(target.c_str(), MAX_PATH, full, nullptr);
        if (length == 0 || length >= MAX_PATH)
            return;
        target_ = full;
        ok_ = MayReplaceTarget() && CreateTemporary();
    }

    ~ReplacingFile()
    {
        file_.Reset();
        if (!temporary_.empty())
            DeleteFileA(temporary_.c_str());
    }

    // True while nothing has failed.
    explicit operator bool() const { return ok_; }
    // After a failed commit: the bytes could have been written, but the folder took no new file or the target
    // could not be replaced, as when another program holds it open.
    bool ReplaceRefused() const { return replaceRefused_; }
    // The offset that the next Write goes to.
    uint64_t Size() const { return flushed_ + pending_.Size(); }

    bool Write(const void* data, size_t count)
    {
        if (pending_.Size() + count > kBufferBytes)
            WritePending();
        if (count >= kBufferBytes)
            Append(data, count);
        else
            pending_.Bytes(data, count);
        return ok_;
    }
    bool Write(ByteSpan bytes) { return Write(bytes.data(), bytes.size()); }

    [[nodiscard]] bool Commit()
    {
        WritePending();
        const bool written = ok_ && FlushFileBuffers(file_.Get()) && CloseHandle(file_.Release());
        const bool replaced = written && TakeAttributesOfTarget() &&
                              MoveFileExA(temporary_.c_str(), target_.c_str(),
                                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        if (replaced)
            temporary_.clear();
        else if (written)
            replaceRefused_ = IsRefusal(GetLastError());
        ok_ = false;
        return replaced;
    }

private:
    static constexpr size_t kBufferBytes = 64 << 10;

    bool MayReplaceTarget() const
    {
        const DWORD attributes = GetFileAttributesA(target_.c_str());
        return attributes == INVALID_FILE_ATTRIBUTES ||
               !(attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY));
    }

    static bool IsRefusal(DWORD error)
    {
        return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION;
    }

    bool TakeAttributesOfTarget() const
    {
        const DWORD attributes = GetFileAttributesA(target_.c_str());
        return attributes == INVALID_FILE_ATTRIBUTES ||
               SetFileAttributesA(temporary_.c_str(), AttributesOfReplacement(attributes));
    }

    bool CreateTemporary()
    {
        std::optional<NewFile> created = CreateNewFile(FolderOf(target_), "~LV", ".TMP");
        if (!created) {
            const DWORD error = GetLastError();
            replaceRefused_ = IsRefusal(error) && FileExists(target_);
            return false;
        }
        file_ = std::move(created->file);
        temporary_ = std::move(created->path);
        return true;
    }

    void WritePending()
    {
        Append(pending_.Written().data(), pending_.Size());
        pending_.Clear();
    }

    void Append(const void* data, size_t count)
    {
        Transfer(flushed_, data, count);
        flushed_ += count;
    }

    void Transfer(uint64_t offset, const void* data, size_t count)
    {
        ok_ = ok_ && WriteAllAt(file_.Get(), offset, data, count);
    }

    std::string target_;
    std::string temporary_;
    OwnedFile file_;
    ByteWriter pending_;
    uint64_t flushed_ = 0;
    bool ok_ = false;
    bool replaceRefused_ = false;
};

[[nodiscard]] inline bool WriteWholeFile(const std::string& path, ByteSpan bytes)
{
    ReplacingFile file{path};
    return file.Write(bytes) && file.Commit();
}
