#include "lvdesk/files/stored/stored_clip.h"

namespace {

constexpr std::string_view kSignature = "MAINCLIP";

} // namespace

void EncodeClipHead(ByteWriter& out, const NameList& names, int elementCount)
{
    out.Bytes(kSignature.data(), kSignature.size());
    out.I32(names.Count());
    out.I32(names.StoredBytes());
    out.I32(elementCount);
    names.Encode(out);
}

DecodeResult DecodeClip(ByteSpan block, StoredElements& stored)
{
    ByteReader in{block};
    const bool isSigned = in.Text(kSignature.size()) == kSignature;
    const StoredCounts counts{in.I32(), in.I32(), in.I32()};
    return isSigned && in.Ok() ? DecodeElements(in, counts, kClipForm, stored) : DecodeResult::Damaged;
}
