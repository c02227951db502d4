#include "platform/runtime/core/decimal.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace krv {
namespace {

// Parses text that must be a number, records a test failure otherwise, and carries on with a
// default Decimal.
Decimal dec(const char* text) {
    std::optional<Decimal> value = Decimal::parse(text);
    EXPECT_TRUE(value.has_value()) << text;
    return value.value_or(Decimal());
}

// -0.004 rounds to zero and prints without a minus sign; asking for more places than are held, as
// with 1.2 to 4, pads the text with zeros.
TEST(Decimal, StoringRoundsHalfAwayFromZero) {
    struct Case { const char* value; int places; const char* stored; };
    const std::vector<Case> cases = {
        {"2.345", 2, "2.35"},  {"-2.345", 2, "-2.35"}, {"2.3449", 2, "2.34"}, {"0.5", 0, "1"},
        {"-0.5", 0, "-1"},     {"9.995", 2, "10.00"},  {"-0.004", 2, "0.00"}, {"1.2", 4, "1.2000"},
    };
    for (const Case& c : cases) EXPECT_EQ(dec(c.value).toString(c.places), c.stored) << c.value << " to " << c.places;
}

TEST(Decimal, ArithmeticIsExact) {
    // With binary doubles 0.1 + 0.2 differs from 0.3; here the two sides are exactly equal.
    EXPECT_EQ(dec("0.1") + dec("0.2"), dec("0.3"));
    EXPECT_EQ((dec("1") - dec("0.001")).toString(), "0.999");
    EXPECT_EQ((dec("1.5") * dec("-2.25")).toString(), "-3.375");
    EXPECT_EQ((Decimal(10) / Decimal(4)).toString(), "2.5");
    EXPECT_EQ((Decimal(2) / Decimal(3)).toString(2), "0.67");
    // The quotient 1/3 keeps enough places that multiplying by 3 and rounding to two places gives
    // 1.00, not 0.99.
    EXPECT_EQ((Decimal(1) / Decimal(3) * Decimal(3)).toString(2), "1.00");
    EXPECT_EQ((dec("1234567.891") / dec("3.7")).toString(4), "333666.9976");
    // The exact product is -0.123456789012345987654321098765; its 16th place is 9, so rounding to
    // 15 places ends in 346.
    EXPECT_EQ((dec("-123456789012345.987654321098765") * dec("0.000000000000001")).toString(15),
              "-0.123456789012346");
}

TEST(Decimal, WideProductsRoundOnceWhenStored) {
    // The product has 30 whole digits and 30 places; its digits after the second place are
    // 4999999 6..., so rounding it in steps would wrongly give .99.
    Decimal a = dec("36297398732270.759568977524143");
    Decimal b = dec("987654321098765.432109876543217");
    Decimal product = a * b;
    EXPECT_FALSE(product.overflow());
    EXPECT_EQ(product.toString(2), "35849282702572066100509955881.98");
    // Doubling a value that has 15 places keeps all 15 of them, including the trailing zero.
    EXPECT_EQ((dec("123456789012345.123456789012345") * dec("2")).toString(15), "246913578024690.246913578024690");
}

TEST(Decimal, OverflowIsReportedNotWrapped) {
    Decimal max = dec("9999999999999999999999999999999");
    EXPECT_FALSE(max.overflow());
    // One more than 31 nines needs a 32nd whole digit, so the sum is flagged and its value is
    // zero.
    Decimal sum = max + Decimal(1);
    EXPECT_TRUE(sum.overflow());
    EXPECT_TRUE(sum.isZero());
    Decimal nearTop = dec("9999999999999999999999999999999.9999999");
    EXPECT_TRUE((nearTop + nearTop).overflow());
    EXPECT_TRUE((-nearTop - nearTop).overflow());
    // These addends sum exactly to nearTop, which still fits, so reaching the edge is not an
    // overflow.
    EXPECT_EQ(dec("5000000000000000000000000000000.0000001") + dec("4999999999999999999999999999999.9999998"), nearTop);
    Decimal big = dec("9999999999999999.999999999999999");
    EXPECT_TRUE((big * big).overflow());
    EXPECT_TRUE((sum + Decimal(1)).overflow()) << "overflow carries through later sums";
    // 31 nines plus .5 rounds up to 1 followed by 31 zeros; the negative value ending in .4 rounds
    // toward zero to -max and stays valid.
    EXPECT_TRUE(dec("9999999999999999999999999999999.5").rounded(0).overflow()) << "rounding carries a 32nd digit";
    EXPECT_TRUE(dec("-9999999999999999999999999999999.95").rounded(1).overflow());
    EXPECT_EQ(dec("-9999999999999999999999999999999.4").rounded(0), -max);
    // Division by zero gives a flagged zero instead of failing.
    Decimal byZero = Decimal(5) / Decimal(0);
    EXPECT_TRUE(byZero.overflow());
    EXPECT_TRUE(byZero.isZero());
    // Given 32 digits, parse returns nothing, while fromText flags an overflow instead of keeping
    // part of the digits.
    EXPECT_FALSE(Decimal::parse("12345678901234567890123456789012").has_value());
    EXPECT_TRUE(Decimal::fromText("12345678901234567890123456789012x").overflow());
}

TEST(Decimal, TextInAndOut) {
    // Without places, trailing fractional zeros and a negative zero are dropped; surrounding
    // blanks and a missing leading zero are accepted.
    EXPECT_EQ(dec("12.50").toString(), "12.5");
    EXPECT_EQ(dec("-0.0").toString(), "0");
    EXPECT_EQ(dec(" 42 ").toString(), "42");
    EXPECT_EQ(dec(".25").toString(), "0.25");
    EXPECT_EQ(Decimal(3).toString(2), "3.00");
    EXPECT_EQ(dec("-1234567890123456789012345678901").toString(), "-1234567890123456789012345678901");
    // A trailing letter, a second point or a lone sign makes parse return nothing, while fromText
    // keeps the leading number and gives 0 when none begins the text.
    for (const char* bad : {"", "abc", "1.2.3", "12a", "--1", "-"}) EXPECT_FALSE(Decimal::parse(bad)) << bad;
    EXPECT_EQ(Decimal::fromText("12abc"), Decimal(12));
    EXPECT_EQ(Decimal::fromText("-3.5x"), dec("-3.5"));
    EXPECT_EQ(Decimal::fromText("abc"), Decimal(0));
    // toInteger drops the fraction, so -3.7 becomes -3, not -4.
    EXPECT_EQ(dec("-3.7").toInteger(), -3);
}

TEST(Decimal, BinaryFloatingPoint) {
    // The double nearest 2.675 lies just below it, yet it stores as 2.68 because the shortest text
    // "2.675" is what gets rounded; -0.125 is exact and rounds away from zero.
    EXPECT_EQ(Decimal::fromDouble(2.675, 2).toString(), "2.68");
    EXPECT_EQ(Decimal::fromDouble(-0.125, 2).toString(), "-0.13");
    EXPECT_EQ(Decimal::fromDouble(1e15, 0).toString(), "1000000000000000");
    EXPECT_DOUBLE_EQ(dec("2.5").toDouble(), 2.5);
    // Exactly the double that reading the text gives, short or long, within 53 bits or beyond.
    for (const char* text : {"0.1", "-0.3", "2.675", "5.7143", "1234567.89", "0.0000001", "9007199254740993",
                             "123456789012345678.9012", "-0.000000000000000000000000001"})
        EXPECT_EQ(dec(text).toDouble(), std::strtod(text, nullptr)) << text;
    // 1e300 has far more than 31 whole digits and NaN has no decimal value, so both come back
    // flagged.
    EXPECT_TRUE(Decimal::fromDouble(1e300).overflow());
    EXPECT_TRUE(Decimal::fromDouble(std::numeric_limits<double>::quiet_NaN()).overflow());
}

// fromDouble rounds the shortest text that reads back as the value; sums of cents, halves
// and values a unit of the last binary place off a half are where a shortcut would differ.
TEST(Decimal, BinaryFloatingPointAsItsShortestText) {
    // Builds the expected value another way: std::to_chars without a precision writes the shortest
    // fixed text that reads back as the same double, and Decimal parses and rounds that text.
    const auto asText = [](double value, int places) {
        char text[400];
        const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr;
        return dec(std::string(text, end).c_str()).rounded(places);
    };
    std::vector<double> values = {0.0,  1.005, 2.675,       1.115,        0.125, 20.0,
                                  1e-9, 8.345, 1234567.895, 99999999.995, 5e11,  1099511627.7755};
    double sum = 0;
    // Each lot adds a running sum of cents, multiples of 1.005 and fractions of a thousandth, plus
    // lot * 0.005 and the doubles one step below and above it; for odd lots that value is a half
    // at two places.
    for (int lot = 1; lot <= 5000; ++lot) {
        sum += (lot % 37) * 0.01 + (lot % 7) * 1.005 + lot * 0.0005;
        values.push_back(sum);
        values.push_back(std::nextafter(lot * 0.005, 0.0));
        values.push_back(std::nextafter(lot * 0.005, 1e9));
        values.push_back(lot * 0.005);
    }
    // The 20012 values, ten place counts and two signs give 400240 cases, and each must match in
    // both value and places.
    for (double value : values)
        for (int places = 0; places <= 9; ++places)
            for (double sign : {1.0, -1.0}) {
                const Decimal made = Decimal::fromDouble(sign * value, places);
                const Decimal expected = asText(sign * value, places);
                ASSERT_TRUE(made == expected && made.places() == expected.places())
                    << sign * value << " to " << places << " places: " << made << " against " << expected;
            }
}

TEST(Decimal, OrderAcrossPlaces) {
    // Equality and order compare values, not digits, so 1.50 equals 1.5 and -0.00 equals 0.
    EXPECT_EQ(dec("1.50"), dec("1.5"));
    EXPECT_LT(dec("-1"), dec("0.5"));
    EXPECT_LT(dec("-2.5"), dec("-2.25"));
    EXPECT_GT(dec("1234567890123456789012345678901"), dec("0.0000000000000000000000000000001"));
    EXPECT_EQ(dec("-0.00"), Decimal(0));
}

TEST(PackedDecimal, SizesFollowTheDigitCount) {
    // Each size is digits / 2 + 1 bytes: 15 digits and a sign nibble fill 8 bytes, and 4 digits
    // need a leading zero nibble, so they take 3 bytes.
    EXPECT_EQ(packedSize(15), 8u);
    EXPECT_EQ(packedSize(31), 16u);
    EXPECT_EQ(packedSize(3), 2u);
    EXPECT_EQ(packedSize(11), 6u);
    EXPECT_EQ(packedSize(4), 3u);
}

TEST(PackedDecimal, NibbleLayout) {
    std::uint8_t odd[3];
    // Digits fill the nibbles from the high end and the last nibble is the sign, 0xF for positive
    // and 0xD for negative; the decimal point is implied by places.
    ASSERT_TRUE(packDecimal(dec("123.45"), 5, 2, odd));
    EXPECT_EQ(std::vector<int>(odd, odd + 3), (std::vector<int>{0x12, 0x34, 0x5F}));
    ASSERT_TRUE(packDecimal(dec("-123.45"), 5, 2, odd));
    EXPECT_EQ(odd[2], 0x5D);
    std::uint8_t even[3];
    ASSERT_TRUE(packDecimal(Decimal(1234), 4, 0, even));
    // An even digit count leaves one spare nibble, which becomes a leading zero.
    EXPECT_EQ(std::vector<int>(even, even + 3), (std::vector<int>{0x01, 0x23, 0x4F}));
}

TEST(PackedDecimal, RoundTrips) {
    struct Case { int digits; int places; const char* value; const char* back; };
    // Packing rounds to the field's places, so 1.005 comes back as 1.01 and -0.001 as a plain 0.
    const std::vector<Case> cases = {
        {15, 2, "-1234.56", "-1234.56"},
        {31, 0, "9999999999999999999999999999999", "9999999999999999999999999999999"},
        {31, 0, "-9999999999999999999999999999999", "-9999999999999999999999999999999"},
        {31, 15, "-9999999999999999.999999999999999", "-9999999999999999.999999999999999"},
        {3, 0, "0", "0"},
        {11, 4, "1234567.8901", "1234567.8901"},
        {4, 2, "12.34", "12.34"},
        {5, 2, "1.005", "1.01"},
        {5, 2, "-0.001", "0"},
    };
    for (const Case& c : cases) {
        std::uint8_t bytes[16];
        ASSERT_TRUE(packDecimal(dec(c.value), c.digits, c.places, bytes)) << c.value;
        EXPECT_EQ(unpackDecimal(bytes, c.digits, c.places).toString(), c.back) << c.value;
    }
}

// Mantissas on both sides of 2^64 and up to 38 digits round and pack as the decimal digits say.
TEST(PackedDecimal, RoundingAndPackingOfWideMantissasFollowTheDigits) {
    struct Case {
        const char* value;
        int places;
        const char* rounded;
        bool fits31;
    };
    // 2^64 is 18446744073709551616, so the first three mantissas sit one below it, at it and one
    // above it; fits31 is false only for the last case, whose 31 whole digits leave no room for
    // two places.
    const std::vector<Case> cases = {
        {"184467440737.09551615", 2, "184467440737.10", true},
        {"184467440737.09551616", 3, "184467440737.096", true},
        {"-184467440737.09551617", 4, "-184467440737.0955", true},
        {"1844674407370955161.5", 0, "1844674407370955162", true},
        {"-1844674407370955161.49", 1, "-1844674407370955161.5", true},
        {"99999999999999999999.995", 2, "100000000000000000000.00", true},
        {"-12345678901234567890123.456789012345", 8, "-12345678901234567890123.45678901", true},
        {"0.00000000000000000000000000005", 28, "0.0000000000000000000000000001", true},
        {"3402823669209384634633746074317.68211", 2, "3402823669209384634633746074317.68", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dec(c.value).toString(c.places), c.rounded) << c.value;
        std::uint8_t bytes[16];
        EXPECT_EQ(packDecimal(dec(c.value), 31, c.places, bytes), c.fits31) << c.value;
        if (c.fits31) {
            // Unpacking gives the same text as rounding the Decimal directly.
            EXPECT_EQ(unpackDecimal(bytes, 31, c.places).toString(c.places), c.rounded) << c.value;
        }
    }
}

TEST(PackedDecimal, TooWideValuesAreRefusedAndReadBackAsOverflowNeverAsZero) {
    std::uint8_t bytes[2] = {0x00, 0x1F};
    // The bytes began as a packed 1; after the refused pack they read as overflowed.
    EXPECT_FALSE(packDecimal(Decimal(1000), 3, 0, bytes));
    EXPECT_TRUE(packedOverflowed(bytes, 3));
    EXPECT_TRUE(unpackDecimal(bytes, 3, 0).overflow());
    std::uint8_t fiveDigits[3] = {0x00, 0x00, 0x1F};
    // 999.995 rounds to 1000.00, which needs six digits, so it is refused even though its whole
    // part has only three.
    EXPECT_FALSE(packDecimal(dec("999.995"), 5, 2, fiveDigits)) << "rounds up past the width";
    EXPECT_TRUE(unpackDecimal(fiveDigits, 5, 2).overflow());
    EXPECT_FALSE(packDecimal(Decimal(5) / Decimal(0), 3, 0, bytes));
    EXPECT_TRUE(unpackDecimal(bytes, 3, 0).overflow());
    ASSERT_TRUE(packDecimal(Decimal(999), 3, 0, bytes));
    EXPECT_FALSE(packedOverflowed(bytes, 3));

    // The field starts at zero and rounds what is assigned to two places; set reports whether the
    // value fits in nine whole digits.
    PackedDecimal<11, 2> field;
    EXPECT_TRUE(field.get().isZero());
    field = dec("-12.345");
    EXPECT_EQ(field.get().toString(), "-12.35");
    EXPECT_FALSE(field.set(dec("1000000000")));
    EXPECT_TRUE(field.get().overflow()) << "an overflow is carried, so a sum of it overflows too";
    EXPECT_TRUE((field.get() + Decimal(1)).overflow());
}

TEST(PackedDecimal, ForeignBytesReadAsZero) {
    // Zero bytes and bytes with non-digit nibbles read as zero, unlike the mark that a refused
    // pack leaves.
    const std::uint8_t zeros[2] = {0, 0};
    EXPECT_TRUE(unpackDecimal(zeros, 3, 0).isZero());
    const std::uint8_t garbage[2] = {0xAB, 0xCF};
    EXPECT_TRUE(unpackDecimal(garbage, 3, 0).isZero());
}

}  // namespace
}  // namespace krv
