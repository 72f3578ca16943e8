// A rectangle of values that knows its place in a larger picture.
#pragma once

#include "common/rect.h"
#include "gdx32/gdx32.h"

#include <span>

// Zero-filled at first. False when there was no memory for it.
template <class Value>
class GridOf {
public:
    GridOf() = default;

    // Right and bottom lie outside.
    explicit GridOf(const RECT& area)
        : area_{area}, values_{ZelAllocArray<Value>(
                           std::max<std::int64_t>(std::int64_t{Width(area)} * Height(area), 1))}
    {
    }

    explicit operator bool() const { return values_ != nullptr; }
    const RECT& Area() const { return area_; }

    Value* At(int x, int y) const
    {
        return values_.get() + static_cast<std::ptrdiff_t>(y - area_.top) * Width(area_) + (x - area_.left);
    }

    std::span<Value> Row(int y) const { return {At(area_.left, y), static_cast<size_t>(Width(area_))}; }
    std::span<Value> All() const
    {
        return {values_.get(), static_cast<size_t>(Width(area_)) * Height(area_)};
    }

private:
    RECT area_{};
    ZelPtr<Value[]> values_;
};
