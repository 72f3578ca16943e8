/*
 * Converts queue entries to and from a fixed layout of 1412 bytes: three state words, the job with
 * its printer settings, and the seconds at the very end. Encoding and decoding walk the same
 * fields in the same order, so a change to one needs the same change in the other. A decoded entry
 * is checked as a whole, and one that fails the check comes back as a failed job without file
 * paths. PatchJobState rewrites only the state around the job, while FinalState and FailureNote
 * share one table of failures.
 */
#include "lvdesk/print/stored_queue.h"

#include "common/path.h"
#include "lvdesk/pictures/file_type.h"

#include <algorithm>
#include <cassert>

namespace {

// The code that the file keeps for each way in which a job can fail, and the note that tells of it.
struct StoredFailure {
    Outcome outcome;
    JobError error;
    const char* note;
};

// Searched by outcome in FinalState and by error code in FailureNote; in both, the first match
// wins.
constexpr StoredFailure kStoredFailures[] = {
    {Outcome::NoMemory, JOB_ERROR_MEMORY, "Error: Out of Memory"},
    {Outcome::WriteFailed, JOB_ERROR_WRITE, "Error: Disk Write Error"},
    {Outcome::ReadFailed, JOB_ERROR_READ, "Error: Disk Read Error"},
    {Outcome::Failed, JOB_ERROR_NOT_COMPLETED, "Error: Could not Complete"},
};

constexpr size_t kHandleBytes = 4;
constexpr size_t kReservedBytes = 4;
constexpr size_t kPaddingBytes = 2;

// The Print dialog's record as a 32-bit program has it, without padding.
constexpr size_t kDialogRecordBytes = 66;
constexpr size_t kDialogHandlesBytes = 4 * kHandleBytes;
constexpr size_t kDialogPagesBytes = 4 * sizeof(uint16_t);
constexpr size_t kDialogHooksBytes = 8 * kHandleBytes;
static_assert(4 + kDialogHandlesBytes + 4 + kDialogPagesBytes + 2 + kDialogHooksBytes == kDialogRecordBytes);

constexpr size_t kDevModeBytes = 380;
constexpr size_t kDevNamesBytes = 104;

constexpr size_t kJobOffset = 12;
// A handle, three names, six numbers for bitmap and page, four settings, a reserved field and
// three flags: 4 + 3 * 260 + 24 + 16 + 4 + 12 = 840.
constexpr size_t kPrinterOffset = kJobOffset + 840;
constexpr size_t kFlagsOffset = kJobOffset + 1392;
constexpr size_t kSecondsOffset = 1408;
static_assert(kPrinterOffset + kDialogRecordBytes + kDevModeBytes + kDevNamesBytes + kPaddingBytes ==
              kFlagsOffset);
static_assert(kSecondsOffset + sizeof(int32_t) == kQueueEntryBytes);

// A block that is too wide is not cut: its field becomes all zeros rather than holding part of a
// record.
void EncodeBlock(ByteWriter& out, ByteSpan block, size_t width)
{
    const size_t used = block.size() <= width ? block.size() : 0;
    out.Bytes(block.first(used));
    out.Zeros(width - used);
}

void EncodePrinter(ByteWriter& out, const PrinterSettings& printer)
{
    out.U32(kDialogRecordBytes);
    out.Zeros(kDialogHandlesBytes);
    out.U32(printer.dialogFlags);
    out.Zeros(kDialogPagesBytes);
    out.U16(printer.copies);
    out.Zeros(kDialogHooksBytes);

    const ByteSpan mode = printer.devMode;
    EncodeBlock(out, CopyDevMode(mode.first(std::min(mode.size(), kDevModeBytes))), kDevModeBytes);
    std::vector<uint8_t> names = EncodeDevNames(printer.names);
    // Names that are too long are tried again with the device alone; if that still exceeds 104
    // bytes, EncodeBlock leaves the field zero.
    if (names.size() > kDevNamesBytes)
        names = EncodeDevNames({.device = printer.names.device});
    EncodeBlock(out, names, kDevNamesBytes);
}

PrinterSettings DecodePrinter(ByteReader& in)
{
    PrinterSettings printer;
    in.Skip(sizeof(uint32_t) + kDialogHandlesBytes);
    printer.dialogFlags = in.U32();
    in.Skip(kDialogPagesBytes);
    printer.copies = in.U16();
    in.Skip(kDialogHooksBytes);
    printer.devMode = CopyDevMode(in.Bytes(kDevModeBytes));
    printer.names = DecodeDevNames(in.Bytes(kDevNamesBytes));
    return printer;
}

void EncodeJob(ByteWriter& out, const PrintJob& job)
{
    out.Zeros(kHandleBytes);
    for (const std::string* name : {&job.queueName, &job.sceneName, &job.imageName})
        out.Text(name->size() < MAX_PATH ? *name : "", MAX_PATH); // Cut short, it would name another file.
    const RECT& bitmap = job.outputBitmap;
    for (const LONG value :
         {bitmap.left, bitmap.top, bitmap.right, bitmap.bottom, job.pPage.cx, job.pPage.cy})
        out.I32(value);
    for (const int value : {job.intermediatePercent, job.bitsPerPixel, job.iDPI, int{job.iUnits}})
        out.I32(value);
    out.Zeros(kReservedBytes);
    for (const bool flag : {job.bCompress, job.bBackgroundrender, job.toneWhenDone})
        out.I32(flag);
    // The writer may already hold earlier entries, as in QueueFile::Write, so the position is
    // taken within the current one.
    assert(out.Size() % kQueueEntryBytes == kPrinterOffset);
    EncodePrinter(out, job.printer);
    out.Zeros(kPaddingBytes);
    out.U16(job.flags);
    out.Zeros(kPaddingBytes);
}

// Reads past the end are not checked field by field; DecodeQueueEntry asks in.Ok() once, after the
// last field.
PrintJob DecodeJob(ByteReader& in)
{
    PrintJob job;
    in.Skip(kHandleBytes);
    for (std::string* name : {&job.queueName, &job.sceneName, &job.imageName})
        *name = in.Text(MAX_PATH);
    // Items in braces are evaluated from left to right, so the reads keep the order of the file;
    // function arguments would not promise that.
    job.outputBitmap = {in.I32(), in.I32(), in.I32(), in.I32()};
    job.pPage = {in.I32(), in.I32()};
    job.intermediatePercent = in.I32();
    job.bitsPerPixel = in.I32();
    job.iDPI = in.I32();
    job.iUnits = static_cast<PageUnit>(in.I32());
    in.Skip(kReservedBytes);
    for (bool* flag : {&job.bCompress, &job.bBackgroundrender, &job.toneWhenDone})
        *flag = in.I32() != 0;
    job.printer = DecodePrinter(in);
    in.Skip(kPaddingBytes);
    job.flags = in.U16();
    in.Skip(kPaddingBytes);
    return job;
}

// Any other path would depend on the current directory, which the file dialogs move.
bool IsFullPath(std::string_view path)
{
    // With the drive "C:", "C:\a.bmp" passes and "C:a.bmp" does not; without a drive the path must
    // start with two backslashes.
    const size_t drive = DriveOf(path).size();
    return path.size() < MAX_PATH && path.substr(drive).starts_with(drive ? "\\" : "\\\\");
}

bool NamesPicture(std::string_view path)
{
    return IsFullPath(path) && IsPictureType(GetFileTypeCode(path));
}

// An object file has a page too, and the dialog that adds scenes offers both kinds.
bool NamesScene(std::string_view path)
{
    const FileType type = GetFileTypeCode(path);
    return IsFullPath(path) && (type == FT_WSC || type == FT_WOB);
}

// The picture's size and depth are left to the render, which refuses what it cannot make.
bool IsSound(const PrintJob& job)
{
    // EncodeJob never stores a name of 260 characters, so one that fills its whole field is a sign
    // of damage.
    if (job.queueName.size() >= MAX_PATH || !NamesPicture(job.imageName))
        return false;
    if (job.PrintsPicture())
        return true;
    return (job.flags & (PRINT_TO_FILE | PRINT_TO_DEVICE)) && NamesScene(job.sceneName) &&
           job.iUnits >= UNIT_INCHES && job.iUnits <= UNIT_PIXELS;
}

bool IsSound(const JobState& state)
{
    return state.status >= JOB_DELETED && state.status <= JOB_ERROR && state.percent >= 0 &&
           state.percent <= 100 && state.seconds >= 0;
}

} // namespace

void EncodeQueueEntry(ByteWriter& out, const PrintQueueEntry& entry)
{
    out.I32(entry.state.status);
    out.I32(entry.state.error);
    out.I32(entry.state.percent);
    EncodeJob(out, entry.job);
    out.I32(entry.state.seconds);
}

PrintQueueEntry DecodeQueueEntry(ByteSpan bytes)
{
    ByteReader in{bytes};
    PrintQueueEntry entry;
    entry.state.status = static_cast<JobStatus>(in.I32());
    entry.state.error = static_cast<JobError>(in.I32());
    entry.state.percent = in.I32();
    entry.job = DecodeJob(in);
    entry.state.seconds = in.I32();
    if (in.Ok() && IsSound(entry.state) && IsSound(entry.job))
        return entry;
    // The paths stay empty and PRINT_TO_FILE is the only flag that can survive, so the result
    // names no file to write or delete. The queue name is cut to 259 characters, which EncodeJob
    // can store again.
    return {{JOB_ERROR, JOB_ERROR_NOT_COMPLETED},
            {.queueName = entry.job.queueName.substr(0, MAX_PATH - 1),
             .flags = static_cast<uint16_t>(entry.job.flags & PRINT_TO_FILE)}};
}

void PatchJobState(std::span<uint8_t> bytes, const JobState& state)
{
    // A default job is encoded just to get the state into its places. Bytes 0 to 11 and 1408 to
    // 1411 are copied, and the job between them stays as it was, even if damaged. `bytes` must
    // hold a whole entry.
    ByteWriter out;
    EncodeQueueEntry(out, {state, {}});
    std::ranges::copy(out.Written().first(kJobOffset), bytes.begin());
    std::ranges::copy(out.Written().subspan(kSecondsOffset), bytes.begin() + kSecondsOffset);
}

JobState FinalState(Outcome outcome)
{
    if (outcome == Outcome::Done)
        return {JOB_DONE, JOB_ERROR_NONE, 100};
    if (outcome == Outcome::Stopped)
        return {JOB_STOPPED};
    const StoredFailure* failure = std::ranges::find(kStoredFailures, outcome, &StoredFailure::outcome);
    // An outcome without a row of its own counts as not completed.
    return {JOB_ERROR, failure == std::end(kStoredFailures) ? JOB_ERROR_NOT_COMPLETED : failure->error};
}

const char* FailureNote(const JobState& state)
{
    if (state.status != JOB_ERROR || state.error == JOB_ERROR_NONE)
        return "";
    const StoredFailure* failure = std::ranges::find(kStoredFailures, state.error, &StoredFailure::error);
    return failure == std::end(kStoredFailures) ? "Error" : failure->note;
}
