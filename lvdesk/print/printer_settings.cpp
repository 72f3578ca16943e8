/*
 * Copies a DEVMODEA out of a block and converts DEVNAMES blocks in both directions, checking
 * stored sizes and offsets against the block's length.
 */
#include "lvdesk/print/printer_settings.h"

#include <cstddef>

namespace {

// Every version of the record reaches at least to the mask that tells which fields follow.
constexpr size_t kLeastDevModeBytes = offsetof(DEVMODEA, dmFields) + sizeof(DWORD);
constexpr size_t kDevNamesHeadBytes = 4 * sizeof(uint16_t);

} // namespace

std::vector<uint8_t> CopyDevMode(ByteSpan block)
{
    ByteReader in{block};
    in.Seek(offsetof(DEVMODEA, dmSize));
    const size_t fixed = in.U16();
    const size_t extra = in.U16();
    if (fixed < kLeastDevModeBytes || fixed > block.size())
        return {};

    // With 156 bytes fixed, 100 extra and a block of 200, the copy has 156 and its dmDriverExtra
    // becomes 0.
    const bool whole = fixed + extra <= block.size();
    std::vector<uint8_t> copy{block.begin(), block.begin() + fixed + (whole ? extra : 0)};
    // A name that fills the whole field would otherwise have no end.
    copy[CCHDEVICENAME - 1] = '\0';
    if (!whole)
        std::fill_n(&copy[offsetof(DEVMODEA, dmDriverExtra)], sizeof(WORD), 0);
    return copy;
}

std::vector<uint8_t> EncodeDevNames(const PrinterNames& names)
{
    const std::string* const texts[] = {&names.driver, &names.device, &names.port};
    ByteWriter out;
    // Offsets count from the start of the block: a driver name of 8 letters lies at 8, and the
    // device name follows its terminator at 17.
    size_t offset = kDevNamesHeadBytes;
    for (const std::string* text : texts) {
        out.U16(static_cast<uint16_t>(offset));
        offset += text->size() + 1;
    }
    out.U16(0); // Not "the default printer": the dialog would refuse to open once another is.
    for (const std::string* text : texts)
        out.Text(*text, text->size() + 1);
    return {out.Written().begin(), out.Written().end()};
}

PrinterNames DecodeDevNames(ByteSpan block)
{
    ByteReader head{block};
    PrinterNames names;
    for (std::string* text : {&names.driver, &names.device, &names.port}) {
        const size_t offset = head.U16();
        ByteReader in{block};
        in.Seek(offset);
        const size_t room = in.Remaining();
        // A name that takes all the room has no terminator inside the block, and an offset below
        // the head points into the head itself. Both leave the text empty.
        if (const std::string_view name = in.Text(room); offset >= kDevNamesHeadBytes && name.size() < room)
            *text = name;
    }
    return names;
}
