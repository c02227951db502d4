/*
 * Reads PDF syntax from raw bytes. Lexer::next classifies the token at a byte offset. skipValue
 * walks one whole value on top of it, recursing into arrays and, through readDictionary, into
 * dictionaries. readDictionary records each entry's key and the byte span of its value, which
 * referenceIn, integerIn, nameIn and referencesIn read again with a lexer whose data ends at that
 * span's end, so nothing after the value can count as part of it. appendRenumbered copies a span
 * while rewriting references. All positions are offsets into one buffer, so entries must be read
 * against the bytes they came from.
 */
#include "platform/kits/pdf/pdf_syntax.h"

#include <charconv>

namespace krv::pdf::syntax {

namespace {

// These ten bytes, together with white space, end a name, number or keyword in next; any other
// byte continues it.
bool isDelimiter(char c) {
    switch (c) {
    case '(':
    case ')':
    case '<':
    case '>':
    case '[':
    case ']':
    case '{':
    case '}':
    case '/':
    case '%': return true;
    default: return false;
    }
}

bool isRegular(char c) { return !isWhiteSpace(c) && !isDelimiter(c); }

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A name's text without the slash, #xx escapes decoded.
std::string decodedName(std::string_view token) {
    std::string name;
    for (std::size_t i = 1; i < token.size(); ++i) {
        // Only a '#' followed by two hex digits becomes one byte: "/A#20B" gives "A B", while
        // "/A#2" stays "A#2" because the escape is cut short.
        if (token[i] == '#' && i + 2 < token.size() && hexDigit(token[i + 1]) >= 0 && hexDigit(token[i + 2]) >= 0) {
            name += static_cast<char>(hexDigit(token[i + 1]) * 16 + hexDigit(token[i + 2]));
            i += 2;
        } else {
            name += token[i];
        }
    }
    return name;
}

// The end of the literal string opened at `position`, or npos when it is not closed.
std::size_t literalStringEnd(std::string_view data, std::size_t position) {
    // The opening '(' at position raises depth to 1, and only the balancing ')' brings it back to
    // 0, so "(a(b)c)" ends after its last byte, not after "b)".
    int depth = 0;
    for (std::size_t i = position; i < data.size(); ++i) {
        switch (data[i]) {
        case '\\': ++i; break;
        case '(': ++depth; break;
        case ')':
            if (--depth == 0) return i + 1;
            break;
        default: break;
        }
    }
    return std::string_view::npos;
}

}  // namespace

bool isWhiteSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }

bool isKeyword(const Token& token, std::string_view word) {
    return token.kind == TokenKind::Keyword && token.text == word;
}

std::optional<std::string> headerVersion(std::string_view firstBytes) {
    constexpr std::string_view header = "%PDF-";
    if (!firstBytes.starts_with(header)) return std::nullopt;
    // The version runs to the first white space or to the end of the given bytes: "%PDF-1.7\n"
    // gives "1.7", and "%PDF-\n" gives an empty string rather than nothing.
    std::size_t end = header.size();
    while (end < firstBytes.size() && !isWhiteSpace(firstBytes[end])) ++end;
    return std::string(firstBytes.substr(header.size(), end - header.size()));
}

Token Lexer::next() {
    while (position_ < data_.size()) {
        // A '%' comment runs up to the line break, which the next turn of the loop skips as white
        // space; a '%' inside a string never reaches this loop, because strings are taken whole
        // below.
        if (isWhiteSpace(data_[position_])) {
            ++position_;
        } else if (data_[position_] == '%') {
            while (position_ < data_.size() && data_[position_] != '\n' && data_[position_] != '\r') ++position_;
        } else {
            break;
        }
    }
    Token token;
    token.begin = position_;
    if (position_ >= data_.size()) {
        token.end = position_;
        return token;
    }
    const char c = data_[position_];
    std::size_t end = position_ + 1;
    switch (c) {
    case '(':
        end = literalStringEnd(data_, position_);
        token.kind = end == std::string_view::npos ? TokenKind::Bad : TokenKind::String;
        break;
    case '<':
        if (end < data_.size() && data_[end] == '<') {
            token.kind = TokenKind::OpenDictionary;
            ++end;
        } else {
            // A hexadecimal string ends at the first '>' and its contents are not checked, so
            // "<zz>" is still a String.
            end = data_.find('>', position_);
            token.kind = end == std::string_view::npos ? TokenKind::Bad : TokenKind::String;
            if (end != std::string_view::npos) ++end;
        }
        break;
    case '>':
        token.kind = end < data_.size() && data_[end] == '>' ? TokenKind::CloseDictionary : TokenKind::Bad;
        ++end;
        break;
    case '[': token.kind = TokenKind::OpenArray; break;
    case ']': token.kind = TokenKind::CloseArray; break;
    case ')':
    case '{':
    case '}': token.kind = TokenKind::Bad; break;
    case '/':
        while (end < data_.size() && isRegular(data_[end])) ++end;
        token.kind = TokenKind::Name;
        break;
    default: {
        while (end < data_.size() && isRegular(data_[end])) ++end;
        std::string_view text = data_.substr(position_, end - position_);
        const char first = text[0];
        // A digit, sign or dot makes the token numeric; any '.' makes it Real without further
        // checks, so "1.2.3" is Real.
        const bool numeric = (first >= '0' && first <= '9') || first == '+' || first == '-' || first == '.';
        if (!numeric) {
            token.kind = TokenKind::Keyword;
        } else if (text.find('.') != std::string_view::npos) {
            token.kind = TokenKind::Real;
        } else {
            // from_chars takes no leading '+', so it is skipped; the whole text must parse, so
            // "12a", a lone "-" and values beyond 64 bits are Bad.
            const char* from = text.data() + (first == '+' ? 1 : 0);
            auto [stop, error] = std::from_chars(from, text.data() + text.size(), token.integer);
            token.kind =
                error == std::errc() && stop == text.data() + text.size() ? TokenKind::Integer : TokenKind::Bad;
        }
        break;
    }
    }
    if (token.kind == TokenKind::Bad && end == std::string_view::npos) end = data_.size();
    token.end = end;
    token.text = data_.substr(token.begin, token.end - token.begin);
    // Every token except End moves the position by at least one byte, which the loops over next
    // depend on to finish.
    position_ = end;
    return token;
}

bool skipValue(Lexer& lexer) {
    const Token token = lexer.next();
    switch (token.kind) {
    case TokenKind::OpenDictionary: {
        lexer.seek(token.begin);
        return readDictionary(lexer).has_value();
    }
    case TokenKind::OpenArray:
        // Each element is peeked: a "]" ends the array, End or Bad fails it, and anything else is
        // put back and skipped whole, recursing once per level of nesting.
        for (;;) {
            const std::size_t at = lexer.position();
            const Token inside = lexer.next();
            if (inside.kind == TokenKind::CloseArray) return true;
            if (inside.kind == TokenKind::End || inside.kind == TokenKind::Bad) return false;
            lexer.seek(at);
            if (!skipValue(lexer)) return false;
        }
    case TokenKind::Integer: {
        // "N G R" is one value; otherwise the integer stands alone.
        const std::size_t after = lexer.position();
        const Token generation = lexer.next();
        if (generation.kind == TokenKind::Integer && isKeyword(lexer.next(), "R")) return true;
        lexer.seek(after);
        return true;
    }
    case TokenKind::Real:
    case TokenKind::Name:
    case TokenKind::String:
    case TokenKind::Keyword: return true;
    default: return false;
    }
}

std::optional<std::vector<Entry>> readDictionary(Lexer& lexer) {
    if (lexer.next().kind != TokenKind::OpenDictionary) return std::nullopt;
    std::vector<Entry> entries;
    for (;;) {
        const Token key = lexer.next();
        if (key.kind == TokenKind::CloseDictionary) return entries;
        if (key.kind != TokenKind::Name) return std::nullopt;
        Entry entry{decodedName(key.text), 0, 0, key.begin};
        // The first token is read only to learn where the value starts past white space and
        // comments; the lexer then goes back so that skipValue reads the value whole.
        const Token first = lexer.next();
        lexer.seek(first.begin);
        if (!skipValue(lexer)) return std::nullopt;
        entry.begin = first.begin;
        // For "5 0 R" the end falls after the R, and for a lone 5 just after the 5, because
        // skipValue gives back what it read ahead.
        entry.end = lexer.position();
        entries.push_back(std::move(entry));
    }
}

const Entry* findEntry(const std::vector<Entry>& entries, std::string_view key) {
    for (const Entry& entry : entries)
        if (entry.key == key) return &entry;
    return nullptr;
}

std::optional<Reference> referenceIn(std::string_view data, const Entry& entry) {
    // The data is cut at the entry's end, so the lexer sees End after the value; the object number
    // must fit in 32 bits, and neither number may be negative.
    Lexer lexer(data.substr(0, entry.end), entry.begin);
    const Token number = lexer.next();
    const Token generation = lexer.next();
    if (number.kind != TokenKind::Integer || generation.kind != TokenKind::Integer || !isKeyword(lexer.next(), "R") ||
        number.integer < 0 || number.integer > UINT32_MAX || generation.integer < 0) {
        return std::nullopt;
    }
    return Reference{static_cast<std::uint32_t>(number.integer), static_cast<std::uint32_t>(generation.integer)};
}

std::optional<std::int64_t> integerIn(std::string_view data, const Entry& entry) {
    Lexer lexer(data.substr(0, entry.end), entry.begin);
    const Token number = lexer.next();
    if (number.kind != TokenKind::Integer || lexer.next().kind != TokenKind::End) return std::nullopt;
    return number.integer;
}

std::optional<std::string> nameIn(std::string_view data, const Entry& entry) {
    Lexer lexer(data.substr(0, entry.end), entry.begin);
    const Token name = lexer.next();
    if (name.kind != TokenKind::Name) return std::nullopt;
    return decodedName(name.text);
}

std::optional<std::vector<Reference>> referencesIn(std::string_view data, const Entry& entry) {
    const std::string_view value = data.substr(0, entry.end);
    Lexer lexer(value, entry.begin);
    if (lexer.next().kind != TokenKind::OpenArray) return std::nullopt;
    std::vector<Reference> references;
    for (;;) {
        const std::size_t at = lexer.position();
        if (lexer.next().kind == TokenKind::CloseArray) return references;
        lexer.seek(at);
        if (!skipValue(lexer)) return std::nullopt;
        // Each element's span, from just after the previous element to the end of what skipValue
        // took, is read as a reference: "[1 0 R 2]" gives nothing because "2" is not a reference,
        // and "[]" gives an empty list.
        std::optional<Reference> reference = referenceIn(value, Entry{{}, at, lexer.position(), at});
        if (!reference) return std::nullopt;
        references.push_back(*reference);
    }
}

bool appendRenumbered(std::string_view data, std::size_t begin, std::size_t end,
                      std::span<const std::uint32_t> newNumbers, std::string& out) {
    Lexer lexer(data.substr(0, end), begin);
    std::size_t copied = begin;
    // The two tokens before the current one, which a keyword R makes a reference.
    Token older, old;
    for (;;) {
        const Token token = lexer.next();
        if (token.kind == TokenKind::End) break;
        if (token.kind == TokenKind::Bad) return false;
        // The replaced span runs from the object number through the R, so a comment between them
        // is dropped; older.end > copied keeps bytes that are already written from being written
        // again.
        if (isKeyword(token, "R") && older.kind == TokenKind::Integer && old.kind == TokenKind::Integer &&
            older.end > copied) {
            out.append(data.substr(copied, older.begin - copied));
            // With newNumbers {0, 0, 0, 7}, "/P 3 0 R /Q 9 0 R" becomes "/P 7 0 R /Q null": 9 is
            // out of range, and the generation always becomes 0.
            const std::uint32_t number =
                older.integer >= 0 && static_cast<std::uint64_t>(older.integer) < newNumbers.size()
                    ? newNumbers[static_cast<std::size_t>(older.integer)]
                    : 0;
            if (number == 0) {
                out.append("null");
            } else {
                out.append(std::to_string(number)).append(" 0 R");
            }
            copied = token.end;
        }
        older = old;
        old = token;
    }
    out.append(data.substr(copied, end - copied));
    return true;
}

}  // namespace krv::pdf::syntax
