// Little-endian reading and writing of stored records, one field at a time.
#pragma once

#include "common/text.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

static_assert(std::endian::native == std::endian::little);

using ByteSpan = std::span<const uint8_t>;

// Reads outside bytes. A read past the end gives zeros and marks the reader as failed for good, so a
// decoder may read a whole record and ask Ok() once.
class ByteReader {
public:
    explicit ByteReader(ByteSpan bytes) : bytes_{bytes} {}

    bool Ok() const { return ok_; }
    size_t Position() const { return position_; }
    size_t Remaining() const { return bytes_.size() - position_; }
    // Whether `count` items of `size` bytes remain; ask before allocating for a stored count.
    bool Holds(int64_t count, size_t size) const
    {
        return count >= 0 && static_cast<uint64_t>(count) <= Remaining() / size;
    }

    uint8_t U8() { return Scalar<uint8_t>(); }
    uint16_t U16() { return Scalar<uint16_t>(); }
    int16_t I16() { return Scalar<int16_t>(); }
    uint32_t U32() { return Scalar<uint32_t>(); }
    int32_t I32() { return Scalar<int32_t>(); }
    float F32() { return Scalar<float>(); }
    double F64() { return Scalar<double>(); }

    // The next `count` bytes; empty when fewer remain.
    ByteSpan Bytes(uint64_t count)
    {
        if (count > Remaining())
            return Fail();
        const ByteSpan taken = bytes_.subspan(position_, count);
        position_ += count;
        return taken;
    }

    // The text in a field of `width` bytes, up to its terminator if it has one.
    std::string_view Text(size_t width)
    {
        const ByteSpan field = Bytes(width);
        return TextOf({reinterpret_cast<const char*>(field.data()), field.size()});
    }

    void Skip(uint64_t count) { Bytes(count); }

    void Seek(uint64_t position)
    {
        if (ok_ && position <= bytes_.size())
            position_ = position;
        else
            Fail();
    }

private:
    ByteSpan Fail()
    {
        ok_ = false;
        position_ = bytes_.size();
        return {};
    }

    template <class T>
    T Scalar()
    {
        T value{};
        if (const ByteSpan field = Bytes(sizeof value); !field.empty())
            std::memcpy(&value, field.data(), sizeof value);
        return value;
    }

    ByteSpan bytes_;
    size_t position_ = 0;
    bool ok_ = true;
};

// Collects the fields of a stored record.
class ByteWriter {
public:
    ByteSpan Written() const { return bytes_; }
    size_t Size() const { return bytes_.size(); }
    void Clear() { bytes_.clear(); }

    void U8(uint8_t value) { Scalar(value); }
    void U16(uint16_t value) { Scalar(value); }
    void I16(int16_t value) { Scalar(value); }
    void U32(uint32_t value) { Scalar(value); }
    void I32(int32_t value) { Scalar(value); }
    void F32(float value) { Scalar(value); }
    void F64(double value) { Scalar(value); }

    void Bytes(const void* data, size_t count)
    {
        if (count)
            std::memcpy(Grow(count), data, count);
    }
    void Bytes(ByteSpan bytes) { Bytes(bytes.data(), bytes.size()); }
    void Zeros(size_t count) { Grow(count); }

    // A field of `width` bytes: the text, cut to leave room for a terminator, then zeros.
    void Text(std::string_view text, size_t width)
    {
        CopyText({reinterpret_cast<char*>(Grow(width)), width}, text);
    }

private:
    uint8_t* Grow(size_t count)
    {
        const size_t start = bytes_.size();
        bytes_.resize(start + count);
        return bytes_.data() + start;
    }

    template <class T>
    void Scalar(T value)
    {
        Bytes(&value, sizeof value);
    }

    std::vector<uint8_t> bytes_;
};
