#pragma once
// Exact fixed-point decimal numbers of up to 31 digits on a 128-bit integer, and the packed
// (BCD) layout DECIMAL(d,p) fields have in a record buffer: d/2+1 bytes.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/core/field_types.h"

namespace krv {

class Decimal {
public:
    static constexpr int maxDigits = 31;

    Decimal() = default;
    Decimal(long long value);  // NOLINT: integers convert implicitly, as in the runtime
    Decimal(int value) : Decimal(static_cast<long long>(value)) {}  // NOLINT

    // Exact text: optional sign, digits, optional point and places. Empty on anything else.
    static std::optional<Decimal> parse(std::string_view text);
    // The runtime's lenient reading: the leading numeric part, 0 when there is none.
    static Decimal fromText(std::string_view text);
    // A binary floating-point value rounded half away from zero to `places`.
    static Decimal fromDouble(double value, int places = 15);
    static Decimal fromParts(__int128 mantissa, int places);

    __int128 mantissa() const { return mantissa_; }
    int places() const { return places_; }
    bool isZero() const { return mantissa_ == 0; }
    bool isNegative() const { return mantissa_ < 0; }
    int sign() const { return mantissa_ < 0 ? -1 : (mantissa_ > 0 ? 1 : 0); }

    // Rounds half away from zero to `places` (more places only extends).
    Decimal rounded(int places) const;
    // Digits before the point as they would be stored with `places` places.
    bool fits(int digits, int places) const;

    double toDouble() const;
    long long toInteger() const;  // truncates toward zero
    // Without a picture: integers as digits, fractions without trailing zeros.
    std::string toString() const;
    std::string toString(int places) const;  // exactly `places` places, rounded

    Decimal operator-() const;
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    // Products and quotients keep up to 38 significant digits and at most 31 places; the
    // digits beyond are cut, never rounded, so a result later stored to fewer places rounds
    // exactly. Division by zero gives 0, as the runtime does, and sets overflow().
    friend Decimal operator/(const Decimal& a, const Decimal& b);
    Decimal& operator+=(const Decimal& b) { return *this = *this + b; }
    Decimal& operator-=(const Decimal& b) { return *this = *this - b; }
    Decimal& operator*=(const Decimal& b) { return *this = *this * b; }
    Decimal& operator/=(const Decimal& b) { return *this = *this / b; }

    friend bool operator==(const Decimal& a, const Decimal& b);
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);

    // Set when an operation could not keep the exact result (more than 31 significant
    // digits before the point, or a division by zero); the value is then 0, never wrapped.
    bool overflow() const { return overflow_; }

    // Zero with the overflow flag set.
    static Decimal overflowed();

private:
    __int128 mantissa_ = 0;
    int places_ = 0;
    bool overflow_ = false;
};

// Writes toString(), with " (overflow)" when the flag is set.
std::ostream& operator<<(std::ostream& out, const Decimal& value);

// Packed layout: digits/2+1 bytes, high nibble first, sign in the last low nibble
// (0xF positive, 0xD negative). Stores rounded half away from zero to `places`.
// A value that does not fit `digits`, or one that overflowed already, is stored as the
// overflow mark (every byte 0xFF) and the call returns false: the mark reads back as
// Decimal::overflowed(), never as zero, and the data layer refuses to write it.
std::size_t packedSize(int digits);
bool packDecimal(const Decimal& value, int digits, int places, std::uint8_t* out);
Decimal unpackDecimal(const std::uint8_t* in, int digits, int places);
bool packedOverflowed(const std::uint8_t* in, int digits);

// A DECIMAL(D,P) field inside a record buffer: byte-aligned, exactly D/2+1 bytes.
template <int D, int P>
struct PackedDecimal {
    static_assert(D >= 1 && D <= Decimal::maxDigits && P >= 0 && P <= D);
    static constexpr FieldType fieldType = FieldType::Decimal;
    static constexpr int digits = D;
    static constexpr int places = P;

    std::uint8_t bytes[D / 2 + 1];

    PackedDecimal() { packDecimal(Decimal(), D, P, bytes); }
    PackedDecimal(const Decimal& value) { set(value); }  // NOLINT
    PackedDecimal& operator=(const Decimal& value) { set(value); return *this; }
    bool set(const Decimal& value) { return packDecimal(value, D, P, bytes); }
    Decimal get() const { return unpackDecimal(bytes, D, P); }
    operator Decimal() const { return get(); }  // NOLINT
};

}  // namespace krv
