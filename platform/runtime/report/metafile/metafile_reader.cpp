/*
 * Turns the bytes of a page file into a Metafile. parseMetafile checks the 22-byte placeable
 * header and its checksum, reads the page box and units per inch, checks the 18-byte metafile
 * header, then walks the records up to the end record. Each record's parameters are kept as a span
 * into the byte buffer, so the buffer is moved into the result and copy assignment rebuilds the
 * spans. readMetafile loads a whole file and hands it to parseMetafile. parameterWord reads a
 * record's parameters one signed word at a time.
 */
#include "platform/runtime/report/metafile/metafile_reader.h"

#include <fstream>
#include <iterator>

#include "platform/runtime/report/metafile/little_endian.h"

namespace krv::metafile {

namespace {

constexpr std::size_t kPlaceableSize = 22;
constexpr std::size_t kHeaderSize = 18;

}  // namespace

// A member-wise copy would leave each span pointing into other's buffer. Instead, each record's
// offset from the start of other.bytes is found, and the span is rebuilt at the same offset in
// this object's own copy.
Metafile& Metafile::operator=(const Metafile& other) {
    if (this == &other) return *this;
    box = other.box;
    unitsPerInch = other.unitsPerInch;
    version = other.version;
    fileWords = other.fileWords;
    objectCount = other.objectCount;
    maxRecordWords = other.maxRecordWords;
    bytes = other.bytes;
    records.clear();
    for (const MetafileRecord& r : other.records) {
        std::size_t at = static_cast<std::size_t>(r.parameters.data() - other.bytes.data());
        records.push_back({r.function, std::span<const std::uint8_t>(bytes).subspan(at, r.parameters.size())});
    }
    return *this;
}

bool parseMetafile(std::vector<std::uint8_t> bytes, Metafile& out, std::string& error) {
    std::span<const std::uint8_t> in(bytes);
    // The file must hold both headers, 40 bytes, before any field is read.
    if (in.size() < kPlaceableSize + kHeaderSize || get32(in, 0) != kPlaceableKey) {
        error = "not a page file (no placeable metafile header)";
        return false;
    }
    std::uint16_t checksum = 0;
    // The checksum is the XOR of the first ten 16-bit words, which is everything before the
    // checksum word at byte 20.
    for (std::size_t i = 0; i < 20; i += 2) checksum ^= get16(in, i);
    if (checksum != get16(in, 20)) {
        error = "damaged page file (header checksum does not match)";
        return false;
    }
    Metafile mf;
    mf.box = {getSigned16(in, 6), getSigned16(in, 8), getSigned16(in, 10), getSigned16(in, 12)};
    mf.unitsPerInch = get16(in, 14);
    if (mf.unitsPerInch == 0) {
        error = "page file has 0 units per inch";
        return false;
    }
    // A box whose right edge is at or left of its left edge, or whose bottom is at or above its
    // top, is refused. Together with the nonzero units per inch, this keeps widthInches and
    // heightInches positive for a parsed page.
    if (mf.box.right <= mf.box.left || mf.box.bottom <= mf.box.top) {
        error = "page file has an empty page box";
        return false;
    }
    std::size_t h = kPlaceableSize;
    // The metafile header's first word must be 2 or less, and its second must be 9, matching the
    // 18-byte header.
    if (get16(in, h) > 2 || get16(in, h + 2) != 9) {
        error = "not a page file (bad metafile header)";
        return false;
    }
    mf.version = get16(in, h + 4);
    mf.fileWords = get32(in, h + 6);
    mf.objectCount = get16(in, h + 10);
    mf.maxRecordWords = get32(in, h + 12);

    std::size_t at = kPlaceableSize + kHeaderSize;
    bool ended = false;
    // Each record starts with a 32-bit size in words and a 16-bit function, so six bytes must
    // remain to read them.
    while (at + 6 <= in.size()) {
        std::uint32_t words = get32(in, at);
        std::uint16_t function = get16(in, at + 4);
        // A size under three words cannot hold its own prefix, and the upper bound keeps the
        // record inside the buffer. Example: at byte 40 of a 46-byte file only 3 words remain, so
        // a size of 4 is refused.
        if (words < 3 || words > (in.size() - at) / 2) {
            error = "damaged page file (record at byte " + std::to_string(at) + " runs past the end)";
            return false;
        }
        // Records after the end record are never read, and the end record itself is not kept.
        if (function == Function::End) {
            ended = true;
            break;
        }
        mf.records.push_back({function, in.subspan(at + 6, words * 2 - 6)});
        at += words * 2;
    }
    if (!ended) {
        error = "damaged page file (no end record)";
        return false;
    }
    mf.bytes = std::move(bytes);  // the vector's buffer moves, spans stay valid
    out = std::move(mf);
    return true;
}

bool readMetafile(const std::filesystem::path& path, Metafile& out, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open page file " + path.string();
        return false;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Only bad() counts as a read failure, since the iterator loop stops by reaching end of file.
    if (file.bad()) {
        error = "cannot read page file " + path.string();
        return false;
    }
    if (!parseMetafile(std::move(bytes), out, error)) {
        error = path.string() + ": " + error;
        return false;
    }
    return true;
}

int parameterWord(const MetafileRecord& record, std::size_t i) {
    // Word i needs bytes 2i and 2i+1. Example: with three parameter bytes, word 0 is read but word
    // 1 gives 0.
    if (2 * i + 2 > record.parameters.size()) return 0;
    return getSigned16(record.parameters, 2 * i);
}

}  // namespace krv::metafile
