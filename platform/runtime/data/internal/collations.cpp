#include "platform/runtime/data/internal/collations.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/core/windows1252.h"
#include "platform/runtime/data/internal/column_codec.h"

namespace krv {
namespace {

// Each byte as itself, or as its upper-case letter, the order of compareKeyText and
// compareKeyTextNoCase (key_order.h).
unsigned char sameByte(unsigned char byte) { return byte; }
const std::array<unsigned char, 256> upperBytes = [] {
    std::array<unsigned char, 256> table{};
    for (std::size_t b = 0; b < table.size(); ++b) table[b] = upperByte(static_cast<unsigned char>(b));
    return table;
}();
unsigned char upperOfByte(unsigned char byte) { return upperBytes[byte]; }

bool continues(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The Windows-1252 byte of the character at `pos` of UTF-8 text, advancing past it.
unsigned char nextCodeByte(std::string_view text, std::size_t& pos) {
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (byte < 0x80) {
        ++pos;
        return byte;
    }
    return windows1252::nextByte(text, pos);
}

std::string_view textOf(int size, const void* text) {
    std::string_view view(static_cast<const char*>(text), static_cast<std::size_t>(size));
    const std::size_t end = view.find_last_not_of(' ');
    return view.substr(0, end == std::string_view::npos ? 0 : end + 1);
}

// Compares two UTF-8 texts in the key order: by the Windows-1252 bytes of their characters,
// each passed through `fold`, trailing blanks ignored. Most ids part within ASCII, so the
// bytes both begin with are passed over undecoded; only from the character where they part
// are characters decoded. Texts that differ only in characters the code page cannot hold
// (written by another program) come in the order of their bytes when `distinct`, so that a
// key that tells values apart still does.
template <unsigned char (*fold)(unsigned char), bool distinct>
int compareUtf8(void*, int sizeA, const void* a, int sizeB, const void* b) {
    const std::string_view ta = textOf(sizeA, a), tb = textOf(sizeB, b);
    const std::size_t na = ta.size(), nb = tb.size();
    std::size_t start = 0;
    const std::size_t common = std::min(na, nb);
    while (start < common && ta[start] == tb[start]) ++start;
    while (start > 0 && ((start < na && continues(ta[start])) || (start < nb && continues(tb[start])))) --start;
    std::size_t ia = start, ib = start;
    while (ia < na && ib < nb) {
        const unsigned char ca = fold(nextCodeByte(ta, ia));
        const unsigned char cb = fold(nextCodeByte(tb, ib));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (ia < na) return 1;
    if (ib < nb) return -1;
    if (!distinct) return 0;
    const int bytes = ta.substr(start).compare(tb.substr(start));
    return (bytes > 0) - (bytes < 0);
}

struct DecimalParts {
    bool negative = false;
    std::string_view whole;     // without leading zeros
    std::string_view fraction;  // without trailing zeros
};

DecimalParts split(std::string_view text) {
    DecimalParts parts;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        parts.negative = text[0] == '-';
        text.remove_prefix(1);
    }
    std::size_t point = text.find('.');
    parts.whole = text.substr(0, point);
    parts.fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    while (!parts.whole.empty() && parts.whole.front() == '0') parts.whole.remove_prefix(1);
    while (!parts.fraction.empty() && parts.fraction.back() == '0') parts.fraction.remove_suffix(1);
    if (parts.whole.empty() && parts.fraction.empty()) parts.negative = false;  // -0 is 0
    return parts;
}

// Texts this program writes are plain ("-12.50"); any other form (blanks, an exponent) is
// brought to its value's plain text first, so that equal values collate together.
std::string_view canonical(std::string_view text, std::string& storage) {
    std::size_t start = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (text.find_first_not_of("0123456789.", start) == std::string_view::npos) return text;
    std::optional<Decimal> value = decimalFromColumnText(text);
    if (!value) return text;
    storage = value->toString();
    return storage;
}

int compareMagnitude(const DecimalParts& a, const DecimalParts& b) {
    if (a.whole.size() != b.whole.size()) return a.whole.size() < b.whole.size() ? -1 : 1;
    if (int c = a.whole.compare(b.whole)) return c < 0 ? -1 : 1;
    std::size_t n = std::max(a.fraction.size(), b.fraction.size());
    for (std::size_t i = 0; i < n; ++i) {
        char da = i < a.fraction.size() ? a.fraction[i] : '0';
        char db = i < b.fraction.size() ? b.fraction[i] : '0';
        if (da != db) return da < db ? -1 : 1;
    }
    return 0;
}

int compareDecimal(void*, int sizeA, const void* a, int sizeB, const void* b) {
    return compareDecimalText(std::string_view(static_cast<const char*>(a), static_cast<std::size_t>(sizeA)),
                              std::string_view(static_cast<const char*>(b), static_cast<std::size_t>(sizeB)));
}

}  // namespace

int compareDecimalText(std::string_view a, std::string_view b) {
    std::string canonicalA, canonicalB;
    a = canonical(a, canonicalA);
    b = canonical(b, canonicalB);
    DecimalParts pa = split(a), pb = split(b);
    if (pa.negative != pb.negative) return pa.negative ? -1 : 1;
    int magnitude = compareMagnitude(pa, pb);
    return pa.negative ? -magnitude : magnitude;
}

int registerCollations(sqlite3* db) {
    int rc = sqlite3_create_collation(db, std::string(noCaseCollation).c_str(), SQLITE_UTF8, nullptr,
                                      compareUtf8<upperOfByte, false>);
    if (rc == SQLITE_OK) {
        rc = sqlite3_create_collation(db, std::string(cp1252Collation).c_str(), SQLITE_UTF8, nullptr,
                                      compareUtf8<sameByte, true>);
    }
    if (rc != SQLITE_OK) return rc;
    return sqlite3_create_collation(db, std::string(decimalCollation).c_str(), SQLITE_UTF8, nullptr, compareDecimal);
}

}  // namespace krv
