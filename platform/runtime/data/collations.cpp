/*
 * Registers three SQLite collating sequences and holds the comparers behind them. Two compare
 * UTF-8 texts one Windows-1252 byte at a time, one folding each byte through upperByte and one
 * leaving it as it is. The third orders decimal texts by value: a text that is not plain is
 * rewritten through Decimal, then split into sign, whole digits and fraction digits, and compared
 * by sign and then by magnitude. compareDecimalText is also callable outside SQLite.
 */
#include "platform/runtime/data/collations.h"

#include <sqlite3.h>

#include <algorithm>
#include <optional>
#include <string>

#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/core/windows1252.h"
#include "platform/runtime/data/column_codec.h"

namespace krv {
namespace {

// The identity fold, so that KRV1252 goes through the same comparer as the case-folding sequence
// but compares bytes unchanged.
unsigned char sameByte(unsigned char byte) { return byte; }

// Compares two UTF-8 texts by their Windows-1252 bytes, each passed through `fold`.
template <unsigned char (*fold)(unsigned char)>
int compareCp1252(void*, int sizeA, const void* a, int sizeB, const void* b) {
    std::string_view ta(static_cast<const char*>(a), static_cast<std::size_t>(sizeA));
    std::string_view tb(static_cast<const char*>(b), static_cast<std::size_t>(sizeB));
    std::size_t ia = 0, ib = 0;
    auto na = ta.size(), nb = tb.size();
    // nextByte moves each index past the character it read, so the two texts advance on their own
    // and the loop ends when either is used up.
    while (ia < na && ib < nb) {
        unsigned char ca = fold(windows1252::nextByte(ta, ia));
        unsigned char cb = fold(windows1252::nextByte(tb, ib));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    // A text that is a prefix of the other sorts first: "ab" against "abc" gives -1.
    if (ia < na) return 1;
    if (ib < nb) return -1;
    return 0;
}

struct DecimalParts {
    bool negative = false;
    std::string_view whole;     // without leading zeros
    std::string_view fraction;  // without trailing zeros
};

// Example: "-007.500" gives negative, whole "7" and fraction "5", so it splits the same way as
// "-7.5".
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
    // "-0.00" and "0" both end with empty parts, so dropping the sign makes them compare equal.
    if (parts.whole.empty() && parts.fraction.empty()) parts.negative = false;  // -0 is 0
    return parts;
}

// Texts this program writes are plain ("-12.50"); any other form (blanks, an exponent) is
// brought to its value's plain text first, so that equal values collate together.
std::string_view canonical(std::string_view text, std::string& storage) {
    std::size_t start = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    // Digits and points after an optional sign are taken as written. Any other character sends the
    // text through decimalFromColumnText, and when that fails the text is compared as it is.
    if (text.find_first_not_of("0123456789.", start) == std::string_view::npos) return text;
    std::optional<Decimal> value = decimalFromColumnText(text);
    if (!value) return text;
    // `storage` owns the rewritten text, so the returned view stays valid for as long as the
    // caller keeps `storage`.
    storage = value->toString();
    return storage;
}

int compareMagnitude(const DecimalParts& a, const DecimalParts& b) {
    // Whole parts carry no leading zeros, so more digits means a larger number ("123" above "99").
    // At equal length, comparing the characters gives the numeric order.
    if (a.whole.size() != b.whole.size()) return a.whole.size() < b.whole.size() ? -1 : 1;
    if (int c = a.whole.compare(b.whole)) return c < 0 ? -1 : 1;
    // The shorter fraction is padded with '0': for 0.5 against 0.45, '5' beats '4'.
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
    // When the signs differ, the negative text sorts first, whatever the magnitudes.
    if (pa.negative != pb.negative) return pa.negative ? -1 : 1;
    int magnitude = compareMagnitude(pa, pb);
    // Among negatives the larger magnitude sorts lower: for -12.5 against -3 the magnitude gives
    // 1, so the result is -1.
    return pa.negative ? -magnitude : magnitude;
}

// The names are copied into std::string to get NUL-terminated text. Each sequence is registered
// only if the one before succeeded, and the first failing code is returned.
int registerCollations(sqlite3* db) {
    int rc = sqlite3_create_collation(db, std::string(noCaseCollation).c_str(), SQLITE_UTF8, nullptr,
                                      compareCp1252<upperByte>);
    if (rc == SQLITE_OK) {
        rc = sqlite3_create_collation(db, std::string(cp1252Collation).c_str(), SQLITE_UTF8, nullptr,
                                      compareCp1252<sameByte>);
    }
    if (rc != SQLITE_OK) return rc;
    return sqlite3_create_collation(db, std::string(decimalCollation).c_str(), SQLITE_UTF8, nullptr, compareDecimal);
}

}  // namespace krv
