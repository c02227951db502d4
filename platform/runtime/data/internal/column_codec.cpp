/*
 * Converts records between their declared byte layout and SQLite columns. bindRecord, bindField
 * and bindReserved turn each field into a statement parameter: strings as UTF-8 text, packed
 * decimals as plain decimal text, dates and times as text or NULL, and reserved bytes as one blob.
 * readRecord, readFields and readField decode a result row in the other direction. A row read
 * always starts with a row id and a revision, followed by the field columns in layout.columns()
 * order and then the reserved blob. packedToText and textToPacked carry decimals between packed
 * nibbles and text, and decimalFromColumnText handles text in any other form.
 */
#include "platform/runtime/data/internal/column_codec.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/windows1252.h"
#include "platform/runtime/data/text_encoding.h"

namespace krv {
namespace {

// One buffer per thread, reused by bindField and bindReserved. SQLITE_TRANSIENT makes SQLite copy
// the value at bind, so reusing the buffer later cannot change a value already bound.
std::string& scratch() {
    thread_local std::string text;
    return text;
}

// Fields are byte-aligned, so values are copied with memcpy rather than read through a cast
// pointer that could be misaligned.
template <class T>
T load(const std::uint8_t* p) {
    T v;
    std::memcpy(&v, p, sizeof(T));
    return v;
}

template <class T>
void store(std::uint8_t* p, T v) {
    std::memcpy(p, &v, sizeof(T));
}

// A nibble above 9 is not a digit and comes out as '0'.
char digitChar(int nibble) { return static_cast<char>('0' + (nibble <= 9 ? nibble : 0)); }

// "YYYY-MM-DD" from day, month, year bytes; "HH:MM:SS.hh" from hundredths, seconds, minutes, hours.
int formatDate(const std::uint8_t* p, char* out) {
    // Each part is reduced modulo its printed width, so the text is at most "9999-99-99" and fits
    // the 16-byte buffer.
    unsigned year = load<std::uint16_t>(p + 2);
    return std::snprintf(out, 16, "%04u-%02u-%02u", year % 10000, p[1] % 100u, p[0] % 100u);
}
int formatTime(const std::uint8_t* p, char* out) {
    // Hours come from the fourth byte and hundredths from the first; the text is at most 11
    // characters.
    return std::snprintf(out, 16, "%02u:%02u:%02u.%02u", p[3] % 100u, p[2] % 100u, p[1] % 100u, p[0] % 100u);
}

// Reads up to `count` unsigned numbers separated by any non-digit.
int scanNumbers(const unsigned char* text, int size, unsigned* values, int count) {
    // Example: "12:30:05.50" gives 12, 30, 5, 50. Digits run on into one number, and a very long
    // run wraps around as unsigned.
    int found = 0;
    int i = 0;
    while (i < size && found < count) {
        while (i < size && (text[i] < '0' || text[i] > '9')) ++i;
        if (i >= size) break;
        unsigned v = 0;
        while (i < size && text[i] >= '0' && text[i] <= '9') v = v * 10 + (text[i++] - '0');
        values[found++] = v;
    }
    return found;
}

}  // namespace

// Plain decimal text is taken exactly. Anything else must parse as a finite double that uses the
// whole trimmed text, and is then rounded to the most digits a Decimal holds.
std::optional<Decimal> decimalFromColumnText(std::string_view text) {
    if (std::optional<Decimal> exact = Decimal::parse(text)) return exact;
    // A double another program stored: SQLite keeps it as "%!.15g" text, no more exact than the double.
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return Decimal::fromDouble(value, Decimal::maxDigits);
}

// A field takes digits/2+1 bytes of two nibbles each, and the low nibble of the last byte is the
// sign. Example with digits 5, places 2: bytes 0x01 0x25 0x0D give nibbles 0,1,2,5,0 and whole is
// 3, so the leading 0 is skipped and the result is "-12.50".
std::string packedToText(const std::uint8_t* packed, int digits, int places) {
    const int bytes = digits / 2 + 1;
    const int nibbles = bytes * 2 - 1;  // digit nibbles; the last one is the sign
    const int whole = nibbles - places;
    char text[48];
    int size = 0;
    // The minus sign is written first and dropped at the end for a non-negative value, so size 1
    // means no digit has been written yet.
    text[size++] = '-';
    bool anyDigit = false;
    for (int n = 0; n < nibbles; ++n) {
        int nibble = (n % 2 == 0) ? packed[n / 2] >> 4 : packed[n / 2] & 0x0F;
        if (n == whole) {
            // A value below one gets a zero before its point: ".05" becomes "0.05".
            if (size == 1) text[size++] = '0';
            text[size++] = '.';
        }
        if (n < whole && size == 1 && nibble == 0) continue;  // leading zeros
        if (nibble != 0) anyDigit = true;
        text[size++] = digitChar(nibble);
    }
    if (size == 1) text[size++] = '0';
    const int sign = packed[bytes - 1] & 0x0F;
    // 0x0D and 0x0B mark a negative value. A zero with either sign nibble is written without its
    // minus.
    const bool negative = (sign == 0x0D || sign == 0x0B) && anyDigit;
    return negative ? std::string(text, static_cast<std::size_t>(size)) : std::string(text + 1, static_cast<std::size_t>(size - 1));
}

// Only text already in the field's own form is packed digit by digit: a sign, a whole part that
// fits, and exactly `places` fraction digits with nothing after them. Any other text, "12.5" for
// two places included, is parsed and rounded by packDecimal.
void textToPacked(const char* text, std::size_t size, int digits, int places, std::uint8_t* packed) {
    const int bytes = digits / 2 + 1;
    const int nibbles = bytes * 2 - 1;
    std::size_t pos = 0;
    bool negative = false;
    if (pos < size && (text[pos] == '-' || text[pos] == '+')) negative = text[pos++] == '-';
    std::size_t wholeStart = pos;
    while (pos < size && text[pos] >= '0' && text[pos] <= '9') ++pos;
    std::size_t wholeEnd = pos;
    std::size_t fracStart = pos, fracEnd = pos;
    if (pos < size && text[pos] == '.') {
        fracStart = ++pos;
        while (pos < size && text[pos] >= '0' && text[pos] <= '9') ++pos;
        fracEnd = pos;
    }
    const int wholeRoom = nibbles - places;
    while (wholeStart < wholeEnd && text[wholeStart] == '0') ++wholeStart;
    // The nibbles of the widest field a declaration can have, the sign's included.
    constexpr int mostNibbles = 2 * (Decimal::maxDigits / 2 + 1);
    // The nibble count must stay below mostNibbles so that the local array below can hold every
    // digit nibble plus the sign at index nibbles.
    bool canonical = pos == size && static_cast<int>(fracEnd - fracStart) == places &&
                     static_cast<int>(wholeEnd - wholeStart) <= wholeRoom && nibbles < mostNibbles;
    if (!canonical) {
        // Written by another program: take the value exactly and round it to the field.
        std::optional<Decimal> value = decimalFromColumnText(std::string_view(text, size));
        packDecimal(value ? *value : Decimal(), digits, places, packed);
        return;
    }
    // The digits are laid out a nibble a byte, right-aligned before the places, then paired.
    std::uint8_t nibble[mostNibbles] = {};
    // The whole digits are right-aligned before the places. Example: "12.50" with digits 5, places
    // 2 has wholeRoom 3, so n starts at 1. The nibbles are 0,1,2,5,0, the sign 0x0F goes at index
    // 5, and the bytes are 0x01 0x25 0x0F.
    int n = wholeRoom - static_cast<int>(wholeEnd - wholeStart);
    for (std::size_t i = wholeStart; i < wholeEnd; ++i) nibble[n++] = static_cast<std::uint8_t>(text[i] - '0');
    for (std::size_t i = fracStart; i < fracEnd; ++i) nibble[n++] = static_cast<std::uint8_t>(text[i] - '0');
    nibble[nibbles] = negative ? 0x0D : 0x0F;
    for (std::size_t b = 0; b < static_cast<std::size_t>(bytes); ++b)
        packed[b] = static_cast<std::uint8_t>(nibble[2 * b] << 4 | nibble[2 * b + 1]);
}

// Binds field f of `record` as parameter `index` and returns the SQLite result code.
int bindField(sqlite3_stmt* stmt, int index, const FieldDecl& f, const std::uint8_t* record) {
    const std::uint8_t* p = record + f.offset;
    switch (f.type) {
        case FieldType::String: {
            auto* text = reinterpret_cast<const char*>(p);
            std::size_t size = f.size;
            while (size > 0 && (text[size - 1] == ' ' || text[size - 1] == '\0')) --size;
            // Pure ASCII is bound straight from the record. Other bytes are converted from
            // Windows-1252 into the thread's scratch buffer first.
            if (windows1252::isAscii({text, size})) return sqlite3_bind_text(stmt, index, text, static_cast<int>(size), SQLITE_TRANSIENT);
            std::string& out = scratch();
            out.clear();
            windows1252::appendUtf8({text, size}, out);
            return sqlite3_bind_text(stmt, index, out.data(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
        }
        case FieldType::Decimal: {
            // The decimal is bound as text, not as a number, so every digit of the field reaches
            // the column.
            std::string text = packedToText(p, f.digits, f.places);
            return sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        }
        case FieldType::Real: return sqlite3_bind_double(stmt, index, load<double>(p));
        case FieldType::Byte: return sqlite3_bind_int64(stmt, index, *p);
        case FieldType::Short: return sqlite3_bind_int64(stmt, index, load<std::int16_t>(p));
        case FieldType::UShort: return sqlite3_bind_int64(stmt, index, load<std::uint16_t>(p));
        case FieldType::Long: return sqlite3_bind_int64(stmt, index, load<std::int32_t>(p));
        case FieldType::ULong: return sqlite3_bind_int64(stmt, index, load<std::uint32_t>(p));
        case FieldType::Date:
        case FieldType::Time: {
            // Four zero bytes mean no value and bind as NULL. readField turns NULL back into four
            // zero bytes.
            if (load<std::uint32_t>(p) == 0) return sqlite3_bind_null(stmt, index);
            char text[16];
            int size = f.type == FieldType::Date ? formatDate(p, text) : formatTime(p, text);
            return sqlite3_bind_text(stmt, index, text, size, SQLITE_TRANSIENT);
        }
        // A reserved field binds as NULL here; its bytes travel in the blob built by bindReserved.
        case FieldType::Reserved: break;
    }
    return sqlite3_bind_null(stmt, index);
}

// The reserved ranges are joined in the layout's order into one blob. A single range binds
// directly from the record without copying.
int bindReserved(sqlite3_stmt* stmt, int index, const TableLayout& layout, const std::uint8_t* record) {
    const auto& ranges = layout.reservedRanges();
    if (ranges.size() == 1) {
        return sqlite3_bind_blob(stmt, index, record + ranges[0].first, static_cast<int>(ranges[0].second),
                                 SQLITE_TRANSIENT);
    }
    std::string& out = scratch();
    out.clear();
    for (auto [offset, size] : ranges) out.append(reinterpret_cast<const char*>(record + offset), size);
    return sqlite3_bind_blob(stmt, index, out.data(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
}

// Parameters are numbered from `first` in layout.columns() order, and the reserved blob takes the
// number after the last field.
int bindRecord(sqlite3_stmt* stmt, int first, const TableLayout& layout, const std::uint8_t* record) {
    int index = first;
    for (int i : layout.columns()) {
        // A statement may leave a field out (the numbered insert does); its parameter is then out of range.
        int rc = bindField(stmt, index++, layout.decl().fields[static_cast<std::size_t>(i)], record);
        if (rc != SQLITE_OK && rc != SQLITE_RANGE) return rc;
    }
    if (layout.hasReserved()) return bindReserved(stmt, index, layout, record);
    return SQLITE_OK;
}

// Blanks for a string; zero digits with the sign nibble 0x0F in the last byte for a decimal; zero
// bytes for the other types. Reserved bytes are left as they were.
void clearField(const FieldDecl& f, std::uint8_t* record) {
    std::uint8_t* p = record + f.offset;
    if (f.type == FieldType::Reserved) return;
    if (f.type == FieldType::String) {
        std::memset(p, ' ', f.size);
    } else if (f.type == FieldType::Decimal) {
        std::memset(p, 0, f.size);
        p[f.size - 1] = 0x0F;
    } else {
        std::memset(p, 0, f.size);
    }
}

namespace {

// Stores whole number `value` in the field of type T at `p`; false when it does not fit.
template <class T>
bool storeWhole(std::uint8_t* p, std::int64_t value) {
    // The value is stored anyway, and the round trip reports whether it was cut. Example: 300 in a
    // Byte stores 44 and returns false.
    store(p, static_cast<T>(value));
    return static_cast<std::int64_t>(static_cast<T>(value)) == value;
}

// Decodes `value`, the text of string field `f`, into `p`, as readField below does.
inline bool readText(sqlite3_value* value, const FieldDecl& f, std::uint8_t* p) {
    // The text is asked for before its byte count, so the count is that of the UTF-8 text just
    // returned.
    const unsigned char* text = sqlite3_value_text(value);
    auto size = static_cast<std::size_t>(sqlite3_value_bytes(value));
    auto* out = reinterpret_cast<char*>(p);
    // Plain ASCII that fits is copied as it is, tested on the way, and padded with blanks;
    // anything else is converted from UTF-8 over what the copy wrote.
    if (size <= f.size) {
        // `bits` collects every byte with OR, so it stays below 0x80 only when all bytes are
        // ASCII.
        unsigned char bits = 0;
        for (std::size_t i = 0; i < size; ++i) {
            bits |= text[i];
            out[i] = static_cast<char>(text[i]);
        }
        if (bits < 0x80) {
            for (std::size_t i = size; i < f.size; ++i) out[i] = ' ';
            return true;
        }
    }
    // Reached for text that is too long or not ASCII. fillFromUtf8 decides the field's bytes and
    // whether the text fit.
    return fillFromUtf8(text, size, out, f.size);
}

// Decodes `value`, a column of the current row, into `p`, the place of field `f`; false when
// a text or whole number was too wide for the field and reads cut. The runtime's connections
// are opened without SQLite's mutex (one thread at a time uses each), so the column's value
// is asked once and read as the column itself would be, without a call per question.
bool readField(sqlite3_value* value, const FieldDecl& f, std::uint8_t* p) {
    switch (f.type) {
    case FieldType::String: return readText(value, f, p);
    case FieldType::Decimal: {
        const int type = sqlite3_value_type(value);
        // Integers and doubles written by another program also become decimals. An integer is
        // exact, a double is rounded to the field's places, and text goes through textToPacked.
        if (type == SQLITE_INTEGER) {
            packDecimal(Decimal(static_cast<long long>(sqlite3_value_int64(value))), f.digits, f.places, p);
        } else if (type == SQLITE_FLOAT) {
            packDecimal(Decimal::fromDouble(sqlite3_value_double(value), f.places), f.digits, f.places, p);
        } else {
            const unsigned char* text = sqlite3_value_text(value);
            textToPacked(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_value_bytes(value)),
                         f.digits, f.places, p);
        }
        break;
    }
    // A Real never reports a cut.
    case FieldType::Real: store(p, sqlite3_value_double(value)); break;
    case FieldType::Byte: return storeWhole<std::uint8_t>(p, sqlite3_value_int64(value));
    case FieldType::Short: return storeWhole<std::int16_t>(p, sqlite3_value_int64(value));
    case FieldType::UShort: return storeWhole<std::uint16_t>(p, sqlite3_value_int64(value));
    case FieldType::Long: return storeWhole<std::int32_t>(p, sqlite3_value_int64(value));
    case FieldType::ULong: return storeWhole<std::uint32_t>(p, sqlite3_value_int64(value));
    case FieldType::Date:
    case FieldType::Time: {
        // The four bytes are cleared first, so NULL, or text with too few numbers, leaves the zero
        // value that bindField writes as NULL.
        std::memset(p, 0, 4);
        if (sqlite3_value_type(value) == SQLITE_NULL) break;
        unsigned v[4] = {0, 0, 0, 0};
        int n = scanNumbers(sqlite3_value_text(value), sqlite3_value_bytes(value), v, 4);
        // A date needs year, month and day in that order. A time needs at least hours and minutes,
        // with missing seconds and hundredths left at zero. Numbers too big for their byte wrap
        // around without being reported.
        if (f.type == FieldType::Date && n >= 3) {
            store(p + 2, static_cast<std::uint16_t>(v[0]));
            p[1] = static_cast<std::uint8_t>(v[1]);
            p[0] = static_cast<std::uint8_t>(v[2]);
        } else if (f.type == FieldType::Time && n >= 2) {
            p[3] = static_cast<std::uint8_t>(v[0]);
            p[2] = static_cast<std::uint8_t>(v[1]);
            p[1] = static_cast<std::uint8_t>(v[2]);
            p[0] = static_cast<std::uint8_t>(v[3]);
        }
        break;
    }
    case FieldType::Reserved: break;
    }
    return true;
}

}  // namespace

// Returns the row id and sets `revision`. `whole` is false when any field was cut.
std::int64_t readRecord(sqlite3_stmt* stmt, int first, const TableLayout& layout, std::uint8_t* record,
                        std::int64_t& revision, bool& whole) {
    std::int64_t rowid = sqlite3_column_int64(stmt, first);
    revision = sqlite3_column_int64(stmt, first + 1);
    int col = first + 2;
    const auto& fields = layout.decl().fields;
    whole = true;
    for (int i : layout.columns()) {
        const FieldDecl& f = fields[static_cast<std::size_t>(i)];
        // readField is called before the && test, so every field is decoded even after a cut.
        whole = readField(sqlite3_column_value(stmt, col++), f, record + f.offset) && whole;
    }
    if (layout.hasReserved()) {
        auto* blob = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt, col));
        auto size = static_cast<std::uint32_t>(sqlite3_column_bytes(stmt, col));
        std::uint32_t at = 0;
        for (auto [offset, length] : layout.reservedRanges()) {
            // A short blob leaves the rest of the ranges zero, and the extra bytes of a long blob
            // are ignored. Example: ranges of 4 and 6 bytes with a blob of 7 bytes: the first
            // range gets 4 bytes, the second gets 3 bytes and then 3 zero bytes.
            std::uint32_t take = at < size ? std::min(length, size - at) : 0;
            if (take) std::memcpy(record + offset, blob + at, take);
            if (take < length) std::memset(record + offset + take, 0, length - take);
            at += length;
        }
    }
    return rowid;
}

// Returns null for a sound row, otherwise a message. A NULL row id means the rows did not come
// from a table. A row id below 1, or every one of at least one field column being NULL, gives
// SQLite's corruption text.
const char* unsoundRow(sqlite3_stmt* stmt, int first, int columns) {
    sqlite3_value* rowid = sqlite3_column_value(stmt, first);
    if (sqlite3_value_type(rowid) == SQLITE_NULL) return "the rows read have no row id: not a table";
    bool anyValue = columns == 0;
    for (int c = first + 2; c < first + 2 + columns && !anyValue; ++c)
        anyValue = sqlite3_value_type(sqlite3_column_value(stmt, c)) != SQLITE_NULL;
    return sqlite3_value_int64(rowid) < 1 || !anyValue ? sqlite3_errstr(SQLITE_CORRUPT) : nullptr;
}

// Decodes only the listed fields, taking column first+2+i for fields[i] and writing it at
// out+offsets[i] instead of at the field's record offset. Cut values are not reported.
std::int64_t readFields(sqlite3_stmt* stmt, int first, const TableLayout& layout, const std::vector<int>& fields,
                        std::uint8_t* out, const std::vector<std::size_t>& offsets, std::int64_t& revision) {
    std::int64_t rowid = sqlite3_column_int64(stmt, first);
    revision = sqlite3_column_int64(stmt, first + 1);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        sqlite3_value* value = sqlite3_column_value(stmt, first + 2 + static_cast<int>(i));
        const FieldDecl& f = layout.decl().fields[static_cast<std::size_t>(fields[i])];
        // Texts, the most of most records, are read here without a call of their own.
        (void)(f.type == FieldType::String ? readText(value, f, out + offsets[i])
                                           : readField(value, f, out + offsets[i]));
    }
    return rowid;
}

}  // namespace krv
