// PDF syntax read straight from a file's bytes, for the file joiner: tokens, whole values
// (skipped, or a dictionary taken apart into its entries), and copies of values with their
// indirect references renumbered. Nothing is decoded that a copy does not need: strings
// and stream bodies stay as they are.
//
//     Lexer lexer(bytes, offset);
//     std::optional<std::vector<Entry>> page = readDictionary(lexer);
//     const Entry* parent = findEntry(*page, "Parent");
//     appendRenumbered(bytes, parent->begin, parent->end, newNumbers, out);
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace krv::pdf::syntax {

enum class TokenKind {
    End,  // no more bytes
    Integer,
    Real,
    Name,
    String,  // literal or hexadecimal
    OpenDictionary,
    CloseDictionary,
    OpenArray,
    CloseArray,
    Keyword,  // obj, R, stream, true, null, and the like
    Bad,      // bytes that are no token (an unclosed string, a lone '>')
};

struct Token {
    TokenKind kind = TokenKind::End;
    std::size_t begin = 0, end = 0;  // the token's bytes
    std::int64_t integer = 0;        // the value of an Integer
    std::string_view text;
};

class Lexer {
public:
    Lexer(std::string_view data, std::size_t position) : data_(data), position_(position) {}

    // The next token, past white space and comments.
    Token next();
    std::size_t position() const { return position_; }
    void seek(std::size_t position) { position_ = position; }

private:
    std::string_view data_;
    std::size_t position_;
};

bool isWhiteSpace(char c);
bool isKeyword(const Token& token, std::string_view word);
// The version a file's first bytes state ("1.5" of "%PDF-1.5"); nothing without that header.
std::optional<std::string> headerVersion(std::string_view firstBytes);

// Skips one whole value at the lexer's position; a reference "N G R" is one value. False
// when the bytes there are no value.
bool skipValue(Lexer& lexer);

// An entry of a dictionary: its key (without the slash, #xx escapes decoded) and its
// value's bytes, which the key's own bytes precede from keyBegin on.
struct Entry {
    std::string key;
    std::size_t begin = 0, end = 0;
    std::size_t keyBegin = 0;
};

// The entries of the dictionary at the lexer's position, which is left after its closing
// ">>"; nothing when no well-formed dictionary is there.
std::optional<std::vector<Entry>> readDictionary(Lexer& lexer);
const Entry* findEntry(const std::vector<Entry>& entries, std::string_view key);

struct Reference {
    std::uint32_t number = 0;
    std::uint32_t generation = 0;
};

// The value of an entry when it is a reference, or an integer; nothing otherwise.
std::optional<Reference> referenceIn(std::string_view data, const Entry& entry);
std::optional<std::int64_t> integerIn(std::string_view data, const Entry& entry);
// The value of an entry when it is a name (without the slash, escapes decoded).
std::optional<std::string> nameIn(std::string_view data, const Entry& entry);
// The references of an entry whose value is an array of references; nothing when it holds
// anything else.
std::optional<std::vector<Reference>> referencesIn(std::string_view data, const Entry& entry);

// Appends data[begin, end) to out with every reference "N G R" replaced by "M 0 R", where
// M = newNumbers[N], or by "null" when N has no new number (0 or out of range). False when
// the bytes do not read as PDF tokens.
bool appendRenumbered(std::string_view data, std::size_t begin, std::size_t end,
                      std::span<const std::uint32_t> newNumbers, std::string& out);

}  // namespace krv::pdf::syntax
