// Moves a stored record's fields in either direction, so that one function per record gives its layout
// and its valid values to both the writer and the reader.
#pragma once

#include "common/bytes.h"
#include "common/numeric.h"
#include "gdx32/gdx32.h"

enum class DecodeResult { Ok, Damaged, OutOfMemory };

// Writing never changes a field and checks nothing. Reading goes on after a fault, with zeros, so ask
// Ok() once at the end and before acting on what was read.
class RecordFields {
public:
    explicit RecordFields(ByteWriter& out) : out_{&out} {}
    explicit RecordFields(ByteReader& in) : in_{&in} {}

    bool Reading() const { return in_ != nullptr; }
    bool Ok() const { return Result() == DecodeResult::Ok; }
    DecodeResult Result() const { return in_ && !in_->Ok() ? DecodeResult::Damaged : result_; }
    size_t Position() const { return in_ ? in_->Position() : out_->Size(); }

    // Stored units per logical unit, for Lengths. At first they are the same.
    void SetLengthFactor(double factor) { factor_ = factor; }

    void Require(bool valid)
    {
        if (in_ && !valid)
            Fail(DecodeResult::Damaged);
    }

    void Fail(DecodeResult why)
    {
        if (Ok())
            result_ = why;
    }

    // 32-bit integers or enumerations.
    void Words(auto&... fields) { (Word(fields), ...); }

    // A word outside whose range the record is damaged.
    void Within(auto& field, int32_t least, int32_t most)
    {
        Word(field);
        Require(static_cast<int32_t>(field) >= least && static_cast<int32_t>(field) <= most);
    }

    // A word that a reader brings to the nearest value in its range: one that is only a matter of degree, or
    // one that a sound writer may have left outside it.
    template <class T>
    void Clamped(T& field, int32_t least, int32_t most)
    {
        Word(field);
        if (in_)
            field = static_cast<T>(std::clamp(static_cast<int32_t>(field), least, most));
    }

    void Flags(auto&... fields) { (Flag(fields), ...); }
    void Percents(auto&... fields) { (Clamped(fields, 0, 100), ...); }
    void Reals(auto&... fields) { (Real(fields), ...); }
    // Lengths that are converted by the length factor, and those that are stored as they are.
    void Lengths(auto&... fields) { (Length(fields, factor_), ...); }
    void Coordinates(auto&... fields) { (Length(fields, 1), ...); }

    void Bytes(void* data, size_t count)
    {
        if (out_)
            out_->Bytes(data, count);
        else
            std::ranges::copy(in_->Bytes(count), static_cast<uint8_t*>(data));
    }

    // Always terminated, with zeros after the text.
    void Text(std::span<char> field)
    {
        if (out_)
            out_->Text(TextOf(field), field.size());
        else
            CopyText(field, in_->Text(field.size()));
    }

    // Spare words and the places of pointers: written as zeros, passed over when read.
    void Unused(size_t bytes)
    {
        if (out_)
            out_->Zeros(bytes);
        else
            in_->Skip(bytes);
    }

    void UnusedUpTo(size_t position) { Unused(position - Position()); }

    // A reader allocates the array, provided that `storedBytes` remain for each element, and otherwise
    // makes `count` 0. So does an earlier fault.
    template <class T>
    void Array(T*& array, int& count, size_t storedBytes)
    {
        if (!in_)
            return;
        Require(in_->Holds(count, storedBytes));
        if (Ok() && count > 0 && !(array = ZelAllocArray<T>(count).release()))
            Fail(DecodeResult::OutOfMemory);
        if (!Ok())
            count = 0;
    }

    // A thousand pages away; it leaves room for the arithmetic that is done on lengths.
    static constexpr int32_t kLongestLength = 1 << 24;

private:
    template <class T>
    void Word(T& field)
    {
        if (out_)
            out_->U32(static_cast<uint32_t>(field));
        else
            field = static_cast<T>(in_->U32());
    }

    void Flag(BOOL& field)
    {
        Word(field);
        if (in_)
            field = field != 0;
    }

    // One number that went astray must not make the whole file unreadable, so none is written.
    void Real(float& field)
    {
        if (out_)
            return out_->F32(std::isfinite(field) ? field : 0);
        field = in_->F32();
        Require(std::isfinite(field));
    }

    void Length(auto& field, double factor)
    {
        if (out_)
            out_->I32(RoundToNearest(field * factor));
        else
            field = std::clamp(RoundToNearest(in_->I32() / factor), -kLongestLength, kLongestLength);
    }

    ByteReader* in_ = nullptr;
    ByteWriter* out_ = nullptr;
    double factor_ = 1;
    DecodeResult result_ = DecodeResult::Ok;
};
