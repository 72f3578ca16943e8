// "PQUEUE.ZEL" in the start-up directory. It is read and written whole, and keeps every entry for good.
#pragma once

#include "common/file.h"
#include "lvdesk/print/stored_queue.h"

// The entries as the file holds them at one moment. A part of an entry at its end is ignored.
class QueueFile {
public:
    // A file that is missing has no entries; so has one that cannot be read, but that is never written over.
    QueueFile();

    size_t Count() const { return contents_.size / kQueueEntryBytes; }
    PrintQueueEntry Entry(size_t index) const { return DecodeQueueEntry(BytesOf(index)); }
    void SetState(size_t index, const JobState& state) { PatchJobState(BytesOf(index), state); }

    // Writes the entries back, and the jobs behind them as waiting ones.
    [[nodiscard]] bool Write(std::span<const PrintJob> added = {}) const;

private:
    std::span<uint8_t> BytesOf(size_t index) const
    {
        return {contents_.data.get() + index * kQueueEntryBytes, kQueueEntryBytes};
    }

    FileContents contents_;
    bool unreadable_ = false;
};
