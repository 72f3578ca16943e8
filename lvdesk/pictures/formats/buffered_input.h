// A moving window on a file, so that a picture of any size is decoded in little memory.
#pragma once

#include "common/file.h"
#include "gdx32/gdx32.h"

// The spans that it hands out are valid until the next Peek or Take.
class BufferedInput {
public:
    explicit BufferedInput(const InputFile& file) : file_{file}, end_{file.Size()} {}

    uint64_t Size() const { return end_; }
    // Whether a read failed for want of memory rather than for the file.
    bool RanOutOfMemory() const { return outOfMemory_; }
    // Hides everything from `end` on.
    void EndAt(uint64_t end);

    void Seek(uint64_t position) { position_ = position; }
    void Skip(uint64_t count) { position_ += count; }

    // The next `count` bytes, or as many as there are; none when they cannot be read.
    ByteSpan Peek(size_t count)
    {
        if (position_ < windowStart_ || position_ + count > windowStart_ + windowBytes_)
            return MoveWindow(count);
        return {window_.get() + (position_ - windowStart_), count};
    }

    // The next `count` bytes, or none.
    ByteSpan Take(size_t count)
    {
        const ByteSpan bytes = Peek(count);
        position_ += count;
        return bytes.size() == count ? bytes : ByteSpan{};
    }

    ByteSpan TakeAt(uint64_t position, size_t count)
    {
        Seek(position);
        return Take(count);
    }

private:
    ByteSpan MoveWindow(size_t count);

    const InputFile& file_;
    uint64_t end_;
    uint64_t position_ = 0;
    ZelPtr<uint8_t[]> window_;
    size_t capacity_ = 0;
    uint64_t windowStart_ = 0;
    size_t windowBytes_ = 0;
    bool outOfMemory_ = false;
};
