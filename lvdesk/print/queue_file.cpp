/*
 * Loads the whole queue file once at construction, lets states be patched in memory, and replaces
 * the file in one commit when written.
 */
#include "lvdesk/print/queue_file.h"

#include "lvdesk/base/app.h"
#include "lvdesk/base/debug_log.h"

namespace {

std::string QueuePath()
{
    return StartupFile("PQUEUE.ZEL");
}

} // namespace

QueueFile::QueueFile()
{
    if (auto contents = ReadWholeFile(QueuePath())) {
        contents_ = std::move(*contents);
    } else if (FileExists(QueuePath())) {
        unreadable_ = true;
        AuxDebugPrint("Unable to read print queue. \n");
    }
}

bool QueueFile::Write(std::span<const PrintJob> added) const
{
    if (unreadable_)
        return false;
    ByteWriter out;
    for (const PrintJob& job : added)
        EncodeQueueEntry(out, {{JOB_QUEUED}, job});
    ReplacingFile file{QueuePath()};
    // Count() rounds down, so a partial entry at the end is dropped here and added jobs start on
    // an entry boundary.
    file.Write(contents_.Bytes().first(Count() * kQueueEntryBytes));
    file.Write(out.Written());
    return file.Commit();
}
