/*
 * Decodes the input as a stored print queue entry. The decoder has no way to refuse, so its result
 * must keep the promises checked here for any input, then survive encoding and a second decoding.
 */
#include "lvdesk/print/stored_queue.h"
#include "tests/fuzz/fuzz.h"

namespace {

Bytes Encode(const PrintQueueEntry& entry)
{
    ByteWriter out;
    EncodeQueueEntry(out, entry);
    return {out.Written().begin(), out.Written().end()};
}

bool HasTrueSizes(const Bytes& devMode)
{
    // dmSize and dmDriverExtra are neighbours, so the second read takes the size of the driver's
    // extra bytes. Their sum must be the length of the block, or a driver would read past its end.
    ByteReader in{devMode};
    in.Seek(offsetof(DEVMODEA, dmSize));
    const size_t fixed = in.U16();
    return fixed + in.U16() == devMode.size();
}

} // namespace

void Fuzz(ByteSpan input)
{
    const auto [state, job] = DecodeQueueEntry(input);
    Check(state.status >= JOB_DELETED && state.status <= JOB_ERROR, "the status has a name");
    Check(HasTrueSizes(job.printer.devMode), "a driver is promised no more bytes than there are");
    // The first backslash is at 2 in C:\SUN.TGA and at 0 in \\HOST\ART; with none, npos fails the
    // test.
    if (state.status != JOB_ERROR)
        Check(job.imageName.size() < MAX_PATH && job.imageName.find('\\') <= 2,
              "the picture has a full path");

    const Bytes stored = Encode({state, job});
    Check(stored.size() == kQueueEntryBytes, "every entry has the same size");
    const PrintQueueEntry again = DecodeQueueEntry(stored);
    Check(again.state == state && again.job.imageName == job.imageName, "an entry survives being stored");
}

std::vector<Bytes> MakeSeeds()
{
    Bytes devMode(sizeof(DEVMODEA) + 20);
    // The size fits in one byte, so the high byte of this little-endian field can stay 0.
    devMode[offsetof(DEVMODEA, dmSize)] = sizeof(DEVMODEA);
    devMode[offsetof(DEVMODEA, dmDriverExtra)] = 20;

    std::vector<Bytes> seeds;
    for (const uint16_t flags : {PRINT_TO_FILE | FROM_SCENE, PRINT_TO_DEVICE | FROM_IMAGE}) {
        seeds.push_back(Encode({{JOB_QUEUED},
                                {.queueName = "C:\\SUN.WSC",
                                 .sceneName = "C:\\SUN.WSC",
                                 .imageName = "\\\\HOST\\ART\\SUN.TGA",
                                 .printer = {{"winspool", "Laser", "LPT1:"}, devMode},
                                 .flags = flags}}));
        Check(DecodeQueueEntry(seeds.back()).state.status == JOB_QUEUED, "the seeds are valid");
    }
    return seeds;
}
