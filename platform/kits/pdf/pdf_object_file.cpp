/*
 * Loads a PDF file whole into memory and indexes its objects through the classic cross-reference
 * table that the last startxref near the end points at. Encrypted files and files with /Prev or
 * /XRefStm are refused. The other methods use that index to reach an object, check its "N G obj"
 * header and read a dictionary or an integer from the text after it. Every offset kept points into
 * the one string the object holds.
 */
#include "platform/kits/pdf/pdf_object_file.h"

#include <fstream>
#include <system_error>

namespace krv::pdf {

using syntax::Entry;
using syntax::isKeyword;
using syntax::Lexer;
using syntax::Token;
using syntax::TokenKind;

namespace {

constexpr std::size_t kTailBytes = 2048;  // where "startxref" must be found, from the end

}  // namespace

std::optional<ObjectFile> ObjectFile::read(const std::filesystem::path& path, std::string& error) {
    ObjectFile file;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path.string();
        return std::nullopt;
    }
    // Read in one go into a string of the file's size: no copies while it grows.
    std::error_code notAFile;
    // file_size fails for a path that is not a regular file. Both that and a short read are
    // reported as an unreadable file.
    const std::uintmax_t size = std::filesystem::file_size(path, notAFile);
    if (!notAFile) file.bytes_.resize(size);
    if (notAFile || !in.read(file.bytes_.data(), static_cast<std::streamsize>(size))) {
        error = "cannot read " + path.string();
        return std::nullopt;
    }
    if (!syntax::headerVersion(file.bytes_)) {
        error = path.string() + " is not a PDF file";
        return std::nullopt;
    }
    if (!file.readCrossReference(error)) {
        error = path.string() + ": " + error;
        return std::nullopt;
    }
    return file;
}

bool ObjectFile::readCrossReference(std::string& error) {
    const std::string_view all = bytes_;
    // Only the last startxref counts, and it must lie in the final 2048 bytes. For a 10,000-byte
    // file, tail is 7,952, so a startxref found at 7,000 is refused.
    const std::size_t tail = all.size() > kTailBytes ? all.size() - kTailBytes : 0;
    const std::size_t startxref = all.rfind("startxref");
    if (startxref == std::string_view::npos || startxref < tail) {
        error = "no cross-reference table at the end";
        return false;
    }
    // 9 is the length of "startxref"; the table's offset is the token after it.
    Lexer lexer(all, startxref + 9);
    const Token offset = lexer.next();
    // Zero is refused, and so is any offset at or past the end, before the lexer seeks there.
    if (offset.kind != TokenKind::Integer || offset.integer <= 0 ||
        static_cast<std::uint64_t>(offset.integer) >= all.size()) {
        error = "the cross-reference offset is out of range";
        return false;
    }
    lexer.seek(static_cast<std::size_t>(offset.integer));
    // Any token other than the xref keyword at that offset is taken as a cross-reference stream.
    if (!isKeyword(lexer.next(), "xref")) {
        error = "the cross-reference is a stream, which is not read here";
        return false;
    }
    // Each subsection is "first count" followed by count entries of "offset generation n|f". The
    // loop stops at the trailer keyword.
    for (;;) {
        const Token first = lexer.next();
        if (isKeyword(first, "trailer")) break;
        const Token count = lexer.next();
        // Each object takes more than a byte of the file: larger counts are damage.
        const auto limit = static_cast<std::int64_t>(all.size());
        // Keeps first + count from overflowing and within the file size. With a 5,000-byte file,
        // first 10 and count 4,991 give 5,001, which is refused.
        if (first.kind != TokenKind::Integer || count.kind != TokenKind::Integer || first.integer < 0 ||
            count.integer < 0 || first.integer > limit || count.integer > limit - first.integer) {
            error = "the cross-reference table is damaged";
            return false;
        }
        const auto end = static_cast<std::size_t>(first.integer + count.integer);
        // A later subsection may reach past earlier ones, so the vector grows to the highest end;
        // numbers no entry lists stay 0.
        if (offsets_.size() < end) offsets_.resize(end, 0);
        for (auto number = static_cast<std::size_t>(first.integer); number < end; ++number) {
            const Token at = lexer.next();
            const Token generation = lexer.next();
            const Token kind = lexer.next();
            if (at.kind != TokenKind::Integer || generation.kind != TokenKind::Integer ||
                !(isKeyword(kind, "n") || isKeyword(kind, "f"))) {
                error = "the cross-reference table is damaged";
                return false;
            }
            // Free entries, and entries marked n whose offset is 0 or past the end, are stored as
            // 0, so inUse() treats them as absent.
            const bool used = kind.text == "n" && at.integer > 0 && static_cast<std::uint64_t>(at.integer) < all.size();
            offsets_[number] = used ? static_cast<std::size_t>(at.integer) : 0;
        }
    }
    std::optional<std::vector<Entry>> trailer = syntax::readDictionary(lexer);
    if (!trailer) {
        error = "the trailer is damaged";
        return false;
    }
    trailer_ = std::move(*trailer);
    if (syntax::findEntry(trailer_, "Encrypt")) {
        error = "the file is encrypted";
        return false;
    }
    // /Prev points at an earlier table and /XRefStm at a stream of entries; either one means this
    // table is not the whole index.
    if (syntax::findEntry(trailer_, "Prev") || syntax::findEntry(trailer_, "XRefStm")) {
        error = "the file was updated after it was written, which is not read here";
        return false;
    }
    return true;
}

std::optional<std::size_t> ObjectFile::objectBody(std::uint32_t number) const {
    if (!inUse(number)) return std::nullopt;
    Lexer lexer(bytes_, offsets_[number]);
    const Token object = lexer.next();
    const Token generation = lexer.next();
    // The object found at the listed offset must carry the same number, though any generation is
    // accepted. A mismatch means the table is wrong, and nothing is returned.
    if (object.kind != TokenKind::Integer || object.integer != number || generation.kind != TokenKind::Integer ||
        !isKeyword(lexer.next(), "obj")) {
        return std::nullopt;
    }
    return lexer.position();
}

std::optional<std::vector<Entry>> ObjectFile::dictionary(std::uint32_t number) const {
    std::optional<std::size_t> body = objectBody(number);
    if (!body) return std::nullopt;
    Lexer lexer(bytes_, *body);
    return syntax::readDictionary(lexer);
}

std::optional<std::int64_t> ObjectFile::integer(const Entry& entry) const {
    // A direct integer is taken first. Otherwise one reference is followed to an object that holds
    // only an integer and then endobj; "12 0 obj 3400 endobj" gives 3400.
    if (std::optional<std::int64_t> direct = syntax::integerIn(bytes_, entry)) return direct;
    std::optional<syntax::Reference> reference = syntax::referenceIn(bytes_, entry);
    if (!reference) return std::nullopt;
    std::optional<std::size_t> body = objectBody(reference->number);
    if (!body) return std::nullopt;
    Lexer lexer(bytes_, *body);
    const Token value = lexer.next();
    if (value.kind != TokenKind::Integer || !isKeyword(lexer.next(), "endobj")) return std::nullopt;
    return value.integer;
}

}  // namespace krv::pdf
