/*
 * Loads the window from which Peek and Take serve their bytes. Each load reads well past the
 * request, so that small steps forward seldom reach the file.
 */
#include "lvdesk/pictures/formats/buffered_input.h"

namespace {

constexpr size_t kReadAheadBytes = 128 << 10;

} // namespace

void BufferedInput::EndAt(uint64_t end)
{
    end_ = std::min(end, end_);
    // Peek serves from the window without looking at the end, so bytes now hidden must be dropped.
    windowBytes_ = 0;
}

ByteSpan BufferedInput::MoveWindow(size_t count)
{
    if (position_ >= end_)
        return {};
    // The window already reaches the end: hand out the short rest instead of reading it again.
    if (position_ >= windowStart_ && windowStart_ + windowBytes_ == end_ && windowBytes_ != 0)
        return {window_.get() + (position_ - windowStart_), static_cast<size_t>(end_ - position_)};

    const auto wanted = static_cast<size_t>(std::min<uint64_t>(count + kReadAheadBytes, end_ - position_));
    // Emptied first, so a failed read leaves no stale bytes to serve.
    windowBytes_ = 0;
    if (wanted > capacity_) {
        window_ = ZelAllocArray<uint8_t>(wanted);
        capacity_ = window_ ? wanted : 0;
        outOfMemory_ |= !window_;
    }
    if (!window_ || !file_.ReadAt(position_, window_.get(), wanted))
        return {};
    windowStart_ = position_;
    windowBytes_ = wanted;
    return {window_.get(), std::min(count, wanted)};
}
