// Inside the library: working storage that stays off the heap for shapes of ordinary size.
#pragma once

#include "common/guards.h"
#include "gdx32/gdx32.h"

// `count` elements, not initialised. Converts to a null pointer when memory runs out.
template <class T, size_t kInlineCount>
class ScratchArray : Pinned {
public:
    explicit ScratchArray(std::uint64_t count)
    {
        if (count > kInlineCount) {
            heap_ = ZelAllocArray<T>(count);
            data_ = heap_.get();
        }
    }

    operator T*() const { return data_; }

private:
    T inline_[kInlineCount];
    ZelPtr<T[]> heap_;
    T* data_ = inline_;
};

using ScratchPoints = ScratchArray<POINT, 2048>;
