#include "tests/support/picture_bombs.h"

#include "common/owner.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

void U16(Bytes& bytes, uint32_t value)
{
    bytes.insert(bytes.end(), {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)});
}

void U32(Bytes& bytes, uint32_t value)
{
    U16(bytes, value & 0xFFFF);
    U16(bytes, value >> 16);
}

// The head, `count` times `repeated` and the tail, then `hole` bytes of nothing, which the system leaves out.
struct Layout {
    Bytes head;
    Bytes repeated;
    int count = 0;
    Bytes tail;
    uint64_t hole = 0;
};

void WriteFile(const std::string& name, const Layout& layout)
{
    const OwnedHandle file{
        CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)};
    ASSERT_TRUE(file) << name;
    Bytes all = layout.head;
    for (int i = 0; i < layout.count; ++i)
        all.insert(all.end(), layout.repeated.begin(), layout.repeated.end());
    all.insert(all.end(), layout.tail.begin(), layout.tail.end());
    DWORD written = 0;
    ASSERT_TRUE(::WriteFile(file.Get(), all.data(), static_cast<DWORD>(all.size()), &written, nullptr));
    LARGE_INTEGER end{};
    end.QuadPart = static_cast<LONGLONG>(all.size() + layout.hole);
    ASSERT_TRUE(SetFilePointerEx(file.Get(), end, nullptr, FILE_BEGIN) && SetEndOfFile(file.Get()));
}

// Runs of `longest` at most, each the code of its length and the value.
Bytes Runs(int length, int longest, uint8_t (*codeOf)(int), const Bytes& value)
{
    Bytes runs;
    for (int left = length; left > 0; left -= longest) {
        runs.push_back(codeOf(std::min(left, longest)));
        runs.insert(runs.end(), value.begin(), value.end());
    }
    return runs;
}

void WriteTarga(const std::string& name, int side)
{
    Bytes head = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    U16(head, side);
    U16(head, side);
    head.insert(head.end(), {24, 0});
    const auto packet = [](int length) { return static_cast<uint8_t>(0x80 | (length - 1)); };
    WriteFile(name, {.head = head, .repeated = Runs(side, 128, packet, {90, 120, 200}), .count = side});
}

void WritePcx(const std::string& name, int side)
{
    const int lineBytes = (side + 1) / 2 * 2;
    Bytes head(128);
    head[0] = 10;
    head[1] = 5;
    head[2] = 1;
    head[3] = 8;
    head[8] = static_cast<uint8_t>(side - 1);
    head[9] = static_cast<uint8_t>((side - 1) >> 8);
    head[10] = head[8];
    head[11] = head[9];
    head[65] = 1;
    head[66] = static_cast<uint8_t>(lineBytes);
    head[67] = static_cast<uint8_t>(lineBytes >> 8);
    const auto run = [](int length) { return static_cast<uint8_t>(0xC0 | length); };
    Bytes palette(769);
    palette[0] = 0x0C; // the palette follows the lines
    WriteFile(name,
              {.head = head, .repeated = Runs(lineBytes, 63, run, {7}), .count = side, .tail = palette});
}

void WriteBmp(const std::string& name, int side)
{
    const uint32_t rowBytes = (side + 31) / 32 * 4;
    const uint32_t offset = 14 + 40 + 8;
    Bytes head = {'B', 'M'};
    U32(head, offset + rowBytes * side);
    U32(head, 0);
    U32(head, offset);
    for (const uint32_t value : {40U, uint32_t(side), uint32_t(side)})
        U32(head, value);
    U16(head, 1);
    U16(head, 1);
    for (const uint32_t value : {0U, rowBytes * side, 0U, 0U, 2U, 0U})
        U32(head, value);
    head.insert(head.end(), {0, 0, 0, 0, 255, 255, 255, 0});
    WriteFile(name, {.head = head, .hole = uint64_t{rowBytes} * side});
}

void WriteTiff(const std::string& name, int side)
{
    constexpr uint32_t kPixels = 4096;
    struct Entry {
        uint16_t tag, type;
        uint32_t count, value;
    };
    const auto width = static_cast<uint32_t>(side);
    const Entry entries[] = {{256, 4, 1, width}, {257, 4, 1, width},   {258, 3, 3, 110}, {259, 3, 1, 1},
                             {262, 3, 1, 2},     {273, 4, 1, kPixels}, {277, 3, 1, 3},   {278, 4, 1, width}};
    Bytes head = {'I', 'I'};
    U16(head, 42);
    U32(head, 8);
    U16(head, std::size(entries));
    for (const Entry& entry : entries) {
        U16(head, entry.tag);
        U16(head, entry.type);
        U32(head, entry.count);
        U32(head, entry.value);
    }
    U32(head, 0);
    for (int sample = 0; sample < 3; ++sample)
        U16(head, 8);
    head.resize(kPixels);
    WriteFile(name, {.head = head, .hole = uint64_t{3} * width * width});
}

uint64_t gBytesRead = 0;

BOOL WINAPI CountingReadFile(HANDLE file, void* data, DWORD size, DWORD* read, OVERLAPPED* at)
{
    DWORD done = 0;
    const BOOL ok = ORIGINAL("kernel32", ReadFile)(file, data, size, &done, at);
    gBytesRead += done;
    if (read)
        *read = done;
    return ok;
}

} // namespace

void WritePictureBomb(const std::string& name, int side)
{
    const std::string extension = name.substr(name.size() - 4);
    if (extension == ".tga")
        WriteTarga(name, side);
    else if (extension == ".pcx")
        WritePcx(name, side);
    else if (extension == ".bmp")
        WriteBmp(name, side);
    else
        WriteTiff(name, side);
}

ReadCounter::ReadCounter() : read_{"ReadFile", CountingReadFile}
{
    gBytesRead = 0;
}

ReadCounter::~ReadCounter() = default;

uint64_t ReadCounter::Bytes() const
{
    return gBytesRead;
}
