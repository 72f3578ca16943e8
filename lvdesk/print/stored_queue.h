// The bytes of the print queue's file: entries of one size, back to back. No window or GDI calls.
#pragma once

#include "common/bytes.h"
#include "lvdesk/base/outcome.h"
#include "lvdesk/print/print_job.h"

constexpr size_t kQueueEntryBytes = 1412;

enum JobStatus : int32_t { JOB_DELETED, JOB_QUEUED, JOB_STOPPED, JOB_ACTIVE, JOB_DONE, JOB_ERROR };

enum JobError : int32_t {
    JOB_ERROR_NONE = 0,
    JOB_ERROR_MEMORY = 14,
    JOB_ERROR_WRITE = 29,
    JOB_ERROR_READ = 30,
    JOB_ERROR_NOT_COMPLETED = 1003,
};

// The part of an entry that changes while its job runs.
struct JobState {
    JobStatus status = JOB_QUEUED;
    JobError error = JOB_ERROR_NONE;
    int percent = 0;
    int seconds = 0;

    bool operator==(const JobState&) const = default;
};

struct PrintQueueEntry {
    JobState state;
    PrintJob job;
};

// Printer settings that do not fit lose the driver's own bytes, and then the names of driver and port.
void EncodeQueueEntry(ByteWriter& out, const PrintQueueEntry& entry);

// Jobs write and delete files, so an entry that is damaged in any way reads as one that has failed, with
// nothing but its name. Any other names its files by full path and with the extensions of their kinds.
PrintQueueEntry DecodeQueueEntry(ByteSpan bytes);

// Changes the state in the bytes of an entry, and nothing else.
void PatchJobState(std::span<uint8_t> bytes, const JobState& state);

// The state of a job that has ended so. The seconds it took are left to the caller.
JobState FinalState(Outcome outcome);

// What Print Status notes of a job: empty unless it failed, and "Error" for a code that no failure stores.
const char* FailureNote(const JobState& state);
