/*
 * Decodes the input as a clipboard block; whatever is accepted must pass the element checks,
 * encode again and decode once more. The seeds come from the same Encode, so a change of its
 * layout carries over to them.
 */
#include "lvdesk/files/stored/stored_clip.h"
#include "tests/fuzz/element_checks.h"

namespace {

Bytes Encode(const StoredElements& stored)
{
    ByteWriter out;
    EncodeClipHead(out, stored.names, static_cast<int>(stored.elements.size()));
    CheckAndEncode(stored, kClipForm, out);
    return {out.Written().begin(), out.Written().end()};
}

} // namespace

void Fuzz(ByteSpan input)
{
    StoredElements stored;
    // Encode returns its own copy of the bytes before the outer call overwrites `stored`.
    if (DecodeClip(input, stored) == DecodeResult::Ok)
        Check(DecodeClip(Encode(stored), stored) == DecodeResult::Ok,
              "what was pasted can be copied and pasted");
}

std::vector<Bytes> MakeSeeds()
{
    std::vector<Bytes> seeds;
    for (int type = 0; type < kGETypeCount; ++type)
        seeds.push_back(Encode(SampleElements(static_cast<GEType>(type))));
    for (const auto& [type, length] : kLongSamples)
        seeds.push_back(Encode(SampleElements(type, length)));
    for (const Bytes& seed : seeds) {
        StoredElements stored;
        Check(DecodeClip(seed, stored) == DecodeResult::Ok, "the seeds are valid");
    }
    return seeds;
}
