#include "platform/runtime/core/decimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ostream>

#include "platform/runtime/core/ascii_text.h"
#include "platform/runtime/core/fixed_string.h"

namespace krv {

namespace {

using u128 = unsigned __int128;
using u64 = std::uint64_t;

// Unsigned 256-bit magnitude: wide enough for the exact product of two mantissas and for
// any two mantissas brought to the same places.
struct U256 {
    u128 hi = 0;
    u128 lo = 0;
};

bool operator<(const U256& a, const U256& b) { return a.hi != b.hi ? a.hi < b.hi : a.lo < b.lo; }
bool operator==(const U256& a, const U256& b) { return a.hi == b.hi && a.lo == b.lo; }

constexpr U256 multiply(u128 a, u128 b) {
    u128 aLow = static_cast<u64>(a), aHigh = a >> 64, bLow = static_cast<u64>(b), bHigh = b >> 64;
    u128 ll = aLow * bLow, lh = aLow * bHigh, hl = aHigh * bLow, hh = aHigh * bHigh;
    u128 mid = (ll >> 64) + static_cast<u64>(lh) + static_cast<u64>(hl);
    return {hh + (lh >> 64) + (hl >> 64) + (mid >> 64), (mid << 64) | static_cast<u64>(ll)};
}

constexpr U256 multiply(const U256& a, u64 m) {
    U256 low = multiply(a.lo, m);
    low.hi += a.hi * m;
    return low;
}

U256 add(const U256& a, const U256& b) {
    U256 r{a.hi + b.hi, a.lo + b.lo};
    if (r.lo < a.lo) ++r.hi;
    return r;
}

U256 subtract(const U256& a, const U256& b) {  // a >= b
    U256 r{a.hi - b.hi, a.lo - b.lo};
    if (a.lo < b.lo) --r.hi;
    return r;
}

// Divides in place by a small divisor, returning the remainder.
u64 divideSmall(U256& a, u64 d) {
    u64 limbs[4] = {static_cast<u64>(a.hi >> 64), static_cast<u64>(a.hi), static_cast<u64>(a.lo >> 64),
                    static_cast<u64>(a.lo)};
    u128 rem = 0;
    for (u64& limb : limbs) {
        u128 cur = (rem << 64) | limb;
        limb = static_cast<u64>(cur / d);
        rem = cur % d;
    }
    a.hi = (static_cast<u128>(limbs[0]) << 64) | limbs[1];
    a.lo = (static_cast<u128>(limbs[2]) << 64) | limbs[3];
    return static_cast<u64>(rem);
}

// Binary long division by a divisor below 2^127; the quotient replaces `a`. A dividend of
// 128 bits (every rounding of a mantissa) takes the processor's own division instead.
u128 divide(U256& a, u128 d) {
    if (a.hi == 0) {
        const u128 rem = a.lo % d;
        a.lo /= d;
        return rem;
    }
    U256 q;
    u128 rem = 0;
    for (int bit = 255; bit >= 0; --bit) {
        u128 word = bit >= 128 ? a.hi : a.lo;
        rem = (rem << 1) | ((word >> (bit & 127)) & 1);
        if (rem >= d) {
            rem -= d;
            (bit >= 128 ? q.hi : q.lo) |= static_cast<u128>(1) << (bit & 127);
        }
    }
    a = q;
    return rem;
}

constexpr int tableSize = 78;  // 10^77 < 2^256

// Made by the compiler: every operation asks for powers, and a table made at first use would
// ask each time whether it was made.
constexpr std::array<U256, tableSize> powersOfTen = [] {
    std::array<U256, tableSize> t{};
    t[0] = {0, 1};
    for (int i = 1; i < tableSize; ++i) t[i] = multiply(t[i - 1], 10);
    return t;
}();

const U256& pow10(int n) { return powersOfTen[static_cast<std::size_t>(n)]; }

U256 scaleUp(U256 a, int n) {
    while (n > 0) {
        int step = std::min(n, 19);
        a = multiply(a, static_cast<u64>(pow10(step).lo));
        n -= step;
    }
    return a;
}

// Drops `n` (at most 38) places, rounding half away from zero.
U256 roundDown(U256 a, int n) {
    if (n <= 0) return a;
    u128 rem = divide(a, pow10(n).lo);
    if (rem * 2 >= pow10(n).lo) a = add(a, U256{0, 1});
    return a;
}

u128 magnitude(__int128 m) { return m < 0 ? static_cast<u128>(-(m + 1)) + 1 : static_cast<u128>(m); }

constexpr int mantissaDigits = 38;  // internal precision: every mantissa stays below 10^38
constexpr int maxPlaces = Decimal::maxDigits;

// A signed wide intermediate result.
struct Wide {
    bool negative = false;
    U256 mag;
    int places = 0;
};

Wide widen(const Decimal& d, int places) {
    return {d.isNegative(), scaleUp(U256{0, magnitude(d.mantissa())}, places - d.places()), places};
}

// Brings a wide result back into a Decimal: excess places are cut (truncation keeps any
// later rounding to fewer places exact); empty when the whole part needs more than 31 digits.
std::optional<Decimal> narrow(Wide w) {
    while (w.places > maxPlaces || !(w.mag < pow10(mantissaDigits))) {
        if (w.places == 0) return std::nullopt;
        divideSmall(w.mag, 10);
        --w.places;
    }
    if (!(w.mag < pow10(Decimal::maxDigits + w.places))) return std::nullopt;
    __int128 m = static_cast<__int128>(w.mag.lo);
    return Decimal::fromParts(w.negative ? -m : m, w.places);
}

Wide addWide(const Decimal& a, const Decimal& b) {
    int places = std::max(a.places(), b.places());
    Wide x = widen(a, places), y = widen(b, places);
    if (x.negative == y.negative) return {x.negative, add(x.mag, y.mag), places};
    if (x.mag < y.mag) return {y.negative, subtract(y.mag, x.mag), places};
    return {x.negative, subtract(x.mag, y.mag), places};
}

int compareWide(const Wide& x, const Wide& y) {
    bool xZero = x.mag == U256{}, yZero = y.mag == U256{};
    bool xNeg = x.negative && !xZero, yNeg = y.negative && !yZero;
    if (xNeg != yNeg) return xNeg ? -1 : 1;
    int c = x.mag == y.mag ? 0 : (x.mag < y.mag ? -1 : 1);
    return xNeg ? -c : c;
}

std::string digitsOf(u128 m) {
    if (m == 0) return "0";
    std::string s;
    while (m > 0) {
        s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(m % 10)));
        m /= 10;
    }
    return s;
}

// Reads [sign] digits [. digits]; places beyond 31 are rounded half away from zero.
// Empty on anything else, and when the whole part needs more than 31 digits.
std::optional<Decimal> parseNumber(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    Wide w{negative, {}, 0};
    int wholeDigits = 0, digits = 0;
    bool point = false, roundUp = false, dropping = false, overflow = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (!isAsciiDigit(c)) return std::nullopt;
        ++digits;
        if (point && w.places == maxPlaces) {
            if (!dropping) roundUp = c >= '5';
            dropping = true;
            continue;
        }
        if (!point && (wholeDigits > 0 || c != '0') && ++wholeDigits > Decimal::maxDigits) overflow = true;
        if (overflow) continue;
        w.mag = add(multiply(w.mag, 10), U256{0, static_cast<u128>(c - '0')});
        if (point) ++w.places;
    }
    if (digits == 0 || overflow) return std::nullopt;
    if (roundUp) w.mag = add(w.mag, U256{0, 1});
    return narrow(w);
}

// fromDouble without the text, where that gives the same: the value in tenths of the last
// place, cut, then rounded half away from zero. Below 2^40 tenths, the shortest text that
// reads back as the value has the same whole tenths as the value itself, unless a whole
// tenth lies within a few units of the value's last binary place: the value is then that
// tenth when the product is exact, and otherwise the text decides (empty).
std::optional<Decimal> roundedWithoutText(double value, int places) {
    static constexpr double powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    if (places + 1 >= static_cast<int>(std::size(powers))) return std::nullopt;
    const double magnitude = std::fabs(value);
    const double tenths = magnitude * powers[places + 1];
    if (!(tenths < 0x1p40)) return std::nullopt;
    const double whole = std::floor(tenths);
    const double margin = std::max(tenths, 1.0) * 0x1p-50;
    const bool exact = tenths == whole && std::fma(magnitude, powers[places + 1], -tenths) == 0;
    if (!exact && (tenths - whole <= margin || whole + 1 - tenths <= margin)) return std::nullopt;
    const long long units = (static_cast<long long>(whole) + 5) / 10;
    return Decimal::fromParts(value < 0 ? -units : units, places);
}

Decimal fromWide(const Wide& w, bool overflow) {
    std::optional<Decimal> n = overflow ? std::nullopt : narrow(w);
    return n ? *n : Decimal::overflowed();
}

}  // namespace

Decimal::Decimal(long long value) : mantissa_(value) {}

Decimal Decimal::overflowed() {
    Decimal d;
    d.overflow_ = true;
    return d;
}

std::optional<Decimal> Decimal::parse(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return parseNumber(text);
}

Decimal Decimal::fromText(std::string_view text) {
    std::string_view number = numericPrefix(text);
    if (number.empty()) return Decimal();
    std::optional<Decimal> value = parseNumber(number);  // a numeric prefix fails only by overflow
    return value ? *value : overflowed();
}

Decimal Decimal::fromDouble(double value, int places) {
    places = std::clamp(places, 0, maxPlaces);
    if (!std::isfinite(value)) return overflowed();
    if (std::optional<Decimal> quick = roundedWithoutText(value, places)) return *quick;
    char buffer[400];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (ec != std::errc()) return overflowed();
    std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    // Round the shortest text that reads back as `value`, so that 2.675 gives 2.68.
    std::size_t point = text.find('.');
    if (point != std::string_view::npos && text.size() - point - 1 > static_cast<std::size_t>(places) + 1)
        text = text.substr(0, point + 1 + static_cast<std::size_t>(places) + 1);
    std::optional<Decimal> parsed = parseNumber(text);
    return parsed ? parsed->rounded(places) : overflowed();
}

Decimal Decimal::fromParts(__int128 mantissa, int places) {
    if (places >= 0 && places <= maxPlaces && magnitude(mantissa) < pow10(mantissaDigits).lo) {
        Decimal d;
        d.mantissa_ = mantissa;
        d.places_ = places;
        return d;
    }
    Wide w{mantissa < 0, U256{0, magnitude(mantissa)}, 0};
    w.mag = scaleUp(w.mag, -places);
    w.places = std::max(places, 0);
    return fromWide(w, false);
}

Decimal Decimal::rounded(int places) const {
    places = std::clamp(places, 0, maxPlaces);
    Decimal r = *this;
    if (places > places_) {
        U256 wide = scaleUp(U256{0, magnitude(mantissa_)}, places - places_);
        if (!(wide < pow10(mantissaDigits))) return r;
        r.mantissa_ = isNegative() ? -static_cast<__int128>(wide.lo) : static_cast<__int128>(wide.lo);
    } else if (places < places_) {
        U256 wide = roundDown(U256{0, magnitude(mantissa_)}, places_ - places);
        if (!(wide < pow10(maxDigits + places))) return overflowed();  // the carry took a 32nd digit
        r.mantissa_ = isNegative() ? -static_cast<__int128>(wide.lo) : static_cast<__int128>(wide.lo);
    }
    r.places_ = places;
    return r;
}

bool Decimal::fits(int digits, int places) const {
    if (overflow_) return false;
    places = std::clamp(places, 0, maxPlaces);
    U256 m{0, magnitude(mantissa_)};
    m = places >= places_ ? scaleUp(m, places - places_) : roundDown(m, places_ - places);
    return m < pow10(std::clamp(digits, 0, tableSize - 1));
}

double Decimal::toDouble() const {
    // Both the digits and the power of ten are exact doubles here, and a division of exact
    // doubles is rounded once: the nearest double to the value, as reading its text gives.
    constexpr __int128 exactDigits = __int128(1) << 53;
    if (places_ <= 22 && mantissa_ < exactDigits && mantissa_ > -exactDigits) {
        static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        return static_cast<double>(mantissa_) / powers[places_];
    }
    return std::strtod(toString().c_str(), nullptr);
}

long long Decimal::toInteger() const {
    __int128 whole = mantissa_ / static_cast<__int128>(pow10(places_).lo);
    constexpr __int128 top = 0x7fffffffffffffffLL;
    return static_cast<long long>(std::clamp<__int128>(whole, -top - 1, top));
}

std::string Decimal::toString() const {
    std::string text = toString(places_);
    if (places_ > 0) {
        std::size_t end = text.find_last_not_of('0');
        if (text[end] == '.') --end;
        text.erase(end + 1);
    }
    return text;
}

std::string Decimal::toString(int places) const {
    places = std::clamp(places, 0, maxPlaces);
    Decimal r = rounded(places);
    std::string digits = digitsOf(magnitude(r.mantissa_));
    int shown = std::min(places, r.places_);
    if (static_cast<int>(digits.size()) <= shown) digits.insert(0, static_cast<std::size_t>(shown + 1) - digits.size(), '0');
    std::string text = r.mantissa_ < 0 ? "-" : "";
    text += digits.substr(0, digits.size() - static_cast<std::size_t>(shown));
    if (places > 0) {
        text += '.';
        text += digits.substr(digits.size() - static_cast<std::size_t>(shown));
        text.append(static_cast<std::size_t>(places - shown), '0');
    }
    return text;
}

Decimal Decimal::operator-() const {
    Decimal r = *this;
    r.mantissa_ = -mantissa_;
    return r;
}

Decimal operator+(const Decimal& a, const Decimal& b) {
    const u128 small = pow10(mantissaDigits - 1).lo;
    if (a.places_ == b.places_ && !a.overflow_ && !b.overflow_ && magnitude(a.mantissa_) < small &&
        magnitude(b.mantissa_) < small) {
        __int128 sum = a.mantissa_ + b.mantissa_;
        if (U256{0, magnitude(sum)} < pow10(Decimal::maxDigits + a.places_)) return Decimal::fromParts(sum, a.places_);
    }
    return fromWide(addWide(a, b), a.overflow_ || b.overflow_);
}

Decimal operator-(const Decimal& a, const Decimal& b) { return a + -b; }

Decimal operator*(const Decimal& a, const Decimal& b) {
    Wide w{a.isNegative() != b.isNegative(), multiply(magnitude(a.mantissa_), magnitude(b.mantissa_)),
           a.places_ + b.places_};
    return fromWide(w, a.overflow_ || b.overflow_);
}

Decimal operator/(const Decimal& a, const Decimal& b) {
    if (b.mantissa_ == 0 || a.overflow_ || b.overflow_) return Decimal::overflowed();
    // Scale the dividend so the quotient carries 31 places where the width allows it.
    U256 dividend{0, magnitude(a.mantissa_)};
    int wanted = maxPlaces + b.places_ - a.places_;
    int room = 0;
    while (room < wanted && multiply(dividend, 10) < pow10(tableSize - 1)) {
        dividend = multiply(dividend, 10);
        ++room;
    }
    divide(dividend, magnitude(b.mantissa_));
    int places = a.places_ + room - b.places_;
    return fromWide(Wide{a.isNegative() != b.isNegative(), dividend, places}, false);
}

bool operator==(const Decimal& a, const Decimal& b) { return (a <=> b) == 0; }

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
    if (a.places_ == b.places_) return a.mantissa_ <=> b.mantissa_;
    int places = std::max(a.places_, b.places_);
    int c = compareWide(widen(a, places), widen(b, places));
    return c <=> 0;
}

std::ostream& operator<<(std::ostream& out, const Decimal& value) {
    return out << value.toString() << (value.overflow() ? " (overflow)" : "");
}

std::size_t packedSize(int digits) { return static_cast<std::size_t>(digits / 2) + 1; }

bool packDecimal(const Decimal& value, int digits, int places, std::uint8_t* out) {
    std::size_t size = packedSize(digits);
    // Rounded once: a value that keeps its places only when it cannot take more (rounded()
    // leaves it as it is), or that the rounding carried past the digits, does not fit.
    const Decimal r = value.rounded(places);
    const int wanted = std::clamp(places, 0, maxPlaces);
    if (value.overflow() || r.overflow() || r.places() != wanted ||
        !(U256{0, magnitude(r.mantissa())} < pow10(std::clamp(digits, 0, tableSize - 1)))) {
        std::fill_n(out, size, std::uint8_t{0xFF});
        return false;
    }
    u128 m = magnitude(r.mantissa());
    const bool negative = r.mantissa() < 0;
    // Two digits a byte from the end; the last byte holds the lowest digit and the sign.
    out[size - 1] = static_cast<std::uint8_t>((static_cast<unsigned>(m % 10) << 4) | (negative ? 0x0D : 0x0F));
    m /= 10;
    for (std::size_t byte = size - 1; byte-- > 0;) {
        unsigned pair = 0;
        if (const u64 low = static_cast<u64>(m); m == low) {  // the 64-bit division where it is enough
            pair = static_cast<unsigned>(low % 100);
            m = low / 100;
        } else {
            pair = static_cast<unsigned>(m % 100);
            m /= 100;
        }
        out[byte] = static_cast<std::uint8_t>(((pair / 10) << 4) | (pair % 10));
    }
    return true;
}

bool packedOverflowed(const std::uint8_t* in, int digits) {
    return std::all_of(in, in + packedSize(digits), [](std::uint8_t b) { return b == 0xFF; });
}

Decimal unpackDecimal(const std::uint8_t* in, int digits, int places) {
    if (packedOverflowed(in, digits)) return Decimal::overflowed();
    std::size_t size = packedSize(digits);
    // Up to 19 digits add up in 64 bits, the wider fields' in 128.
    auto digitsOf = [&](auto m) {
        for (std::size_t nibble = 0; nibble < 2 * size - 1; ++nibble) {
            std::uint8_t byte = in[nibble / 2];
            std::uint8_t digit = nibble % 2 == 0 ? byte >> 4 : byte & 0x0F;
            if (digit > 9) return std::optional<u128>();  // not a packed number
            m = m * 10 + digit;
        }
        return std::optional<u128>(m);
    };
    const std::optional<u128> m = 2 * size - 1 <= 19 ? digitsOf(u64{0}) : digitsOf(u128{0});
    if (!m) return Decimal();
    std::uint8_t sign = in[size - 1] & 0x0F;
    __int128 v = static_cast<__int128>(*m);
    return Decimal::fromParts(sign == 0x0D || sign == 0x0B ? -v : v, places);
}

}  // namespace krv
