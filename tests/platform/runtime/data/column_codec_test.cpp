/*
 * Tests the codec that stores fixed-point decimals in the database. Text is packed into a
 * packed-decimal buffer sized by a field's digits and places, then read back as text or as a
 * Decimal, checked for overflow, and compared by value through the decimal collation. Text may
 * come from other programs in plain or exponent form, or from SQLite's own rendering of a double,
 * so parsing must accept all of these and round to the field's places.
 */
#include "platform/runtime/data/internal/column_codec.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/runtime/core/decimal.h"
#include "platform/runtime/data/internal/collations.h"

namespace krv {
namespace {

// Packs into a 16-byte buffer and reports overflow instead of reading a value the field cannot
// hold.
std::string throughColumn(const std::string& text, int digits, int places) {
    std::uint8_t packed[16];
    textToPacked(text.data(), text.size(), digits, places, packed);
    return packedOverflowed(packed, digits) ? "overflow" : packedToText(packed, digits, places);
}

// What SQLite makes of a binary number stored into a text column.
std::string sqliteText(double value) {
    // An in-memory database is used so the text is exactly what SQLite produces for a bound
    // double, which can be in exponent form.
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT CAST(? AS TEXT)", -1, &stmt, nullptr);
    sqlite3_bind_double(stmt, 1, value);
    sqlite3_step(stmt);
    std::string text(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return text;
}

TEST(ColumnCodec, DecimalTextsWrittenByOtherProgramsKeepTheirValue) {
    struct Case { std::string text; int digits; int places; const char* stored; };
    // Halves round away from zero, so 12.345 gives 12.35 and -12.345 gives -12.35; spaces and a
    // plus sign are accepted, negative zero stores as 0.00, an exponent is applied, and text that
    // is not a number stores as zero.
    const std::vector<Case> cases = {
        {"-1234.56", 9, 2, "-1234.56"},
        {"12.345", 9, 2, "12.35"},
        {"-12.345", 9, 2, "-12.35"},
        {" 12.5 ", 9, 2, "12.50"},
        {"+5", 9, 2, "5.00"},
        {"-.5", 9, 2, "-0.50"},
        {"-0.00", 9, 2, "0.00"},
        {"9999999.995", 9, 2, "overflow"},  // too wide for the field: never taken as zero
        {sqliteText(0.00001), 11, 5, "0.00001"},
        {sqliteText(-1e15), 17, 0, "-1000000000000000"},
        {"2.5E3", 9, 2, "2500.00"},
        {"abc", 9, 2, "0.00"},
    };
    // With 9 digits and 2 places the field holds 7 digits before the point, so 9999999.995 rounds
    // up to 10000000.00, which needs 8, and must read as overflow.
    for (const Case& c : cases) EXPECT_EQ(throughColumn(c.text, c.digits, c.places), c.stored) << c.text;
}

TEST(ColumnCodec, DecimalTextsInTheFieldsOwnFormReadBackExactlyAtEveryWidth) {
    struct Case {
        const char* text;
        int digits;
        int places;
    };
    // Odd and even digit counts, the widest field, and the widths around 19 digits where the
    // packed digits stop fitting 64 bits.
    const std::vector<Case> cases = {
        {"0.0000", 15, 4},
        {"-12345678901.2345", 15, 4},
        {"99999999999.9999", 15, 4},
        {"-7.50", 10, 2},
        {"12345678.90", 10, 2},
        {"9999999999999999999", 19, 0},
        {"-99999999999999999999", 20, 0},
        {"12345678901234567.890", 20, 3},
        {"-123456789012345678901.1234567890", 31, 10},
        {"1234567890123456789012345678901", 31, 0},
    };
    // Each text is already in the field's own form, with exactly its number of places, so
    // packedToText must return it character for character and unpackDecimal must equal a fresh
    // parse.
    for (const Case& c : cases) {
        std::uint8_t packed[16];
        textToPacked(c.text, std::strlen(c.text), c.digits, c.places, packed);
        EXPECT_EQ(packedToText(packed, c.digits, c.places), c.text) << c.text;
        EXPECT_EQ(unpackDecimal(packed, c.digits, c.places), *Decimal::parse(c.text)) << c.text;
    }
}

TEST(ColumnCodec, PackedSignNibblesReadAsTheRecordDoes) {
    struct Case { std::uint8_t sign; const char* text; };
    for (Case c : {Case{0x0F, "123.45"}, Case{0x0C, "123.45"}, Case{0x0D, "-123.45"}, Case{0x0B, "-123.45"}}) {
        // The digits 12345 fill the nibbles before the final one, which holds the sign; with 5
        // digits and 2 places they read as 123.45, where 0x0F and 0x0C are positive and 0x0D and
        // 0x0B are negative.
        const std::uint8_t packed[3] = {0x12, 0x34, static_cast<std::uint8_t>(0x50 | c.sign)};
        EXPECT_EQ(packedToText(packed, 5, 2), c.text) << int(c.sign);
        EXPECT_EQ(unpackDecimal(packed, 5, 2).toString(2), c.text) << int(c.sign);
    }
}

// The collation must order by value, not by characters: as plain text, "10" would sort before
// "9.99", and "-1.25" before "-1.5".
TEST(ColumnCodec, DecimalCollationOrdersByValueWhateverTheForm) {
    const std::vector<std::vector<const char*>> ascending = {
        {"-10", "-9.99"}, {"-1.5", "-1.25"}, {"-0.001", "0"}, {"0.09", "0.1"}, {"9.99", "10"}, {"0.5", "1"},
        {"999", "1.0e+15"}, {"-1.0e+15", "-999"}, {"1.0e-05", "0.0001"},
    };
    for (const auto& pair : ascending) {
        // Both directions are checked, so the comparison must have the right sign each way and not
        // just be nonzero.
        EXPECT_LT(compareDecimalText(pair[0], pair[1]), 0) << pair[0] << " < " << pair[1];
        EXPECT_GT(compareDecimalText(pair[1], pair[0]), 0) << pair[1] << " > " << pair[0];
    }
    const std::vector<std::vector<const char*>> equal = {
        {"+1", "1"}, {".5", "0.50"}, {"-0", "0.00"}, {"-.5", "-0.5"}, {"-00.10", "-0.1"}, {"7.", "7"}, {" 12.5", "12.50"}, {"1.0e-05", "0.00001"},
    };
    // Forms that differ only in the sign of zero, leading or trailing zeros, a bare point, a
    // leading space or an exponent must compare equal.
    for (const auto& pair : equal) EXPECT_EQ(compareDecimalText(pair[0], pair[1]), 0) << pair[0] << " = " << pair[1];
}

}  // namespace
}  // namespace krv
