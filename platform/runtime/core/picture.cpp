/*
 * Parses a picture's text once, in the constructor, into fields such as kind, width, places, sign,
 * fill, grouping, prefix and suffix; every format and deformat call then works from those fields
 * alone. Each format overload turns its value into what the kind needs (a Decimal for numbers, an
 * integer for dates, times and pages, text for strings) and goes through the matching private
 * formatter. deformat reads typed text back for number, date and time pictures, and deformatNumber
 * reuses formatNumber to refuse values too wide to show. Text that does not parse leaves a Plain,
 * invalid picture that shows values unchanged.
 */
#include "platform/runtime/core/picture.h"

#include <charconv>
#include <cstdio>

#include "platform/runtime/core/ascii_text.h"
#include "platform/runtime/core/date_time.h"
#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/core/real_number.h"

namespace krv {

namespace {

// readCount refuses any count above this, so no picture can ask for a huge width, number of places
// or variant.
constexpr int maxWidth = 4096;

// Only ASCII capitals are lowered, so picture letters match whatever the locale.
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// Reads a run of digits into `out`; false when there is none or it is absurdly large.
bool readCount(std::string_view& rest, int& out) {
    std::size_t n = 0;
    while (n < rest.size() && isAsciiDigit(rest[n])) ++n;
    // At most five digits keeps from_chars within an int; values from 4097 to 99999 are refused
    // after it by the maxWidth test.
    if (n == 0 || n > 5) return false;
    std::from_chars(rest.data(), rest.data() + n, out);
    rest.remove_prefix(n);
    // The digits are consumed even when too large; the caller then fails the whole picture.
    return out <= maxWidth;
}

// Reads `~text~` when `rest` starts with it.
bool readLiteral(std::string_view& rest, std::string& out) {
    // Having no literal is no error: true, with `out` left unchanged.
    if (rest.empty() || rest.front() != '~') return true;
    std::size_t close = rest.find('~', 1);
    // An opening `~` without a closing one fails the picture.
    if (close == std::string_view::npos) return false;
    out = std::string(rest.substr(1, close - 1));
    rest.remove_prefix(close + 1);
    return true;
}

// Consumes one `b` or `B` and reports whether it was there.
bool readBlankFlag(std::string_view& rest) {
    if (rest.empty() || lowerAscii(rest.front()) != 'b') return false;
    rest.remove_prefix(1);
    return true;
}

// Commas in typed number text stand only between groups of three digits of its whole part
// ("1,500.25"); a comma anywhere else (a decimal comma, "1,5") makes the text no number.
bool commasGroupThousands(std::string_view text) {
    // The whole part stops at the first '.', so "1,500.25" gives "1,500".
    const std::string_view whole = text.substr(0, text.find('.'));
    if (text.find(',', whole.size()) != std::string_view::npos) return false;
    std::size_t digitsSince = 0;
    bool seenComma = false;
    for (char c : whole) {
        if (c == ',') {
            // For "1,500": '1' counts 1, the first comma allows up to 3, then "500" counts 3, so
            // the end test passes; "1,5" ends with 1 and "1234,567" fails at the first comma.
            // Blanks are skipped without being counted.
            if (digitsSince == 0 || (seenComma && digitsSince != 3) || (!seenComma && digitsSince > 3)) return false;
            seenComma = true;
            digitsSince = 0;
        } else if (c != ' ') {
            ++digitsSince;
        }
    }
    return !seenComma || digitsSince == 3;
}

// A separator goes before each digit that leaves a multiple of three after it: "1234567" gives
// "1,234,567".
std::string group(std::string_view digits, char separator) {
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return out;
}

std::string plainDouble(double value) {
    char buffer[64];
    // The shortest text that reads back as the same double; 64 characters hold any such text.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Splits "12/14/2026" (or with '-' or '.') into its three numbers; a year of one or two
// digits is in the century window ("26" is 2026, "50" is 1950).
bool readDateParts(std::string_view text, int parts[3]) {
    // The parts are taken in the order typed, month, day, year; the separators may be mixed
    // ("12-14.2026").
    for (int i = 0; i < 3; ++i) {
        std::size_t n = 0;
        while (n < text.size() && isAsciiDigit(text[n])) ++n;
        if (n == 0 || n > 4) return false;
        std::from_chars(text.data(), text.data() + n, parts[i]);
        // "26" becomes 2026, "50" 1950 and "7" 2007; a year of three or four digits is kept as
        // typed.
        if (i == 2 && n <= 2) parts[i] += parts[i] < 50 ? 2000 : 1900;
        text.remove_prefix(n);
        if (i < 2) {
            if (text.empty() || (text.front() != '/' && text.front() != '-' && text.front() != '.')) return false;
            text.remove_prefix(1);
        }
    }
    // Anything after the year makes the text no date.
    return text.empty();
}

// Reads "5:30PM", "5:30 pm", "17:30", "17:30:15" into a TIME value; 0 when invalid.
long readTime(std::string_view text) {
    int fields[3] = {0, 0, 0};
    int count = 0;
    while (count < 3) {
        std::size_t n = 0;
        while (n < text.size() && isAsciiDigit(text[n])) ++n;
        // Each field has one or two digits; fields not typed stay 0, so "5PM" is 5:00:00.
        if (n == 0 || n > 2) return 0;
        std::from_chars(text.data(), text.data() + n, fields[count++]);
        text.remove_prefix(n);
        if (text.empty() || text.front() != ':') break;
        text.remove_prefix(1);
    }
    text = trimBlanks(text);
    int hours = fields[0];
    if (!text.empty()) {
        char half = lowerAscii(text.front());
        // After the digits only "a", "p", "am" or "pm" in any case may follow, with a 12-hour
        // clock from 1 to 12.
        if ((half != 'a' && half != 'p') || text.size() > 2 || (text.size() == 2 && lowerAscii(text[1]) != 'm'))
            return 0;
        if (hours < 1 || hours > 12) return 0;
        // 12AM becomes 0, 12PM stays 12 and 5PM becomes 17.
        hours = hours % 12 + (half == 'p' ? 12 : 0);
    }
    return timeFromClock(hours, fields[1], fields[2]);
}

}  // namespace

Picture::Picture(std::string_view text) : text_(text) {
    std::string_view body = text;
    // The `@` is optional; "@" alone leaves an empty body and is no valid picture, while empty
    // text is a valid plain one.
    if (!body.empty() && body.front() == '@') body.remove_prefix(1);
    if (body.empty()) {
        valid_ = text.empty();
        return;
    }
    std::string_view rest = body.substr(1);
    bool ok = false;
    switch (lowerAscii(body.front())) {
        case 's':
            kind_ = Kind::String;
            // A string picture is only `s` and its width.
            ok = readCount(rest, width_) && rest.empty();
            break;
        case 'n':
            kind_ = Kind::Number;
            ok = parseNumber(rest);
            break;
        case 'd':
            kind_ = Kind::Date;
            width_ = 10;
            // Only variant 1 is a date picture; its width is that of mm/dd/yyyy.
            ok = readCount(rest, variant_) && variant_ == 1;
            // The `b` is consumed even when the variant failed, so that `ok` alone decides.
            blankZero_ = readBlankFlag(rest);
            ok = ok && rest.empty();
            break;
        case 't':
            kind_ = Kind::Time;
            width_ = 7;
            // Only variant 3 is a time picture; 7 is the width of "12:30PM".
            ok = readCount(rest, variant_) && variant_ == 3;
            blankZero_ = readBlankFlag(rest);
            ok = ok && rest.empty();
            break;
        case 'p':
            kind_ = Kind::Page;
            ok = parsePage(rest);
            break;
        default:
            break;
    }
    // Every failure falls back to a plain picture of width 0; fields already read stay set, and
    // the plain path never uses them.
    if (!ok) {
        kind_ = Kind::Plain;
        valid_ = false;
        width_ = 0;
    }
}

// For "-_14.2b": `-` allows a sign, `_` turns grouping off, 14 is the width, 2 the places and `b`
// blanks zero.
bool Picture::parseNumber(std::string_view rest) {
    if (!readLiteral(rest, prefix_)) return false;
    for (; !rest.empty(); rest.remove_prefix(1)) {
        if (rest.front() == '-') {
            sign_ = true;
        } else if (rest.front() == '_') {
            grouping_ = 0;
        } else if (rest.front() == '0' && rest.size() > 1 && isAsciiDigit(rest[1])) {
            fill_ = '0';
            grouping_ = 0;
        } else {
            break;
        }
    }
    if (!readCount(rest, width_)) return false;
    if (!rest.empty() && rest.front() == '_') {
        grouping_ = ' ';
        rest.remove_prefix(1);
    }
    if (!rest.empty() && rest.front() == '.') {
        rest.remove_prefix(1);
        // A '.' with no digits after it leaves 0 places.
        if (!rest.empty() && isAsciiDigit(rest.front()) && !readCount(rest, places_)) return false;
        if (places_ > Decimal::maxDigits) return false;
    }
    blankZero_ = readBlankFlag(rest);
    // The suffix literal must end the picture.
    return readLiteral(rest, suffix_) && rest.empty();
}

// For "Page: <<<#p": the final `p` is dropped, the run "<<<#" gives 4 positions, "Page: " is the
// prefix, the suffix is empty and the width is 10.
bool Picture::parsePage(std::string_view rest) {
    if (rest.empty() || lowerAscii(rest.back()) != 'p') return false;
    rest.remove_suffix(1);
    // Only the first run of `<` and `#` holds the number; any later ones are part of the suffix.
    std::size_t start = rest.find_first_of("<#");
    if (start == std::string_view::npos) return false;
    std::size_t end = rest.find_first_not_of("<#", start);
    if (end == std::string_view::npos) end = rest.size();
    prefix_ = std::string(rest.substr(0, start));
    suffix_ = std::string(rest.substr(end));
    pageDigits_ = static_cast<int>(end - start);
    width_ = static_cast<int>(rest.size());
    return true;
}

std::string Picture::format(const Decimal& value) const {
    switch (kind_) {
        case Kind::Plain: return value.toString();
        case Kind::String: return formatString(value.toString());
        case Kind::Number: return formatNumber(value);
        // Date, time and page pictures show only the value's integer part.
        default: return formatInteger(value.toInteger());
    }
}

std::string Picture::format(double value) const {
    switch (kind_) {
        case Kind::Plain: return plainDouble(value);
        case Kind::String: return formatString(plainDouble(value));
        // The double becomes a Decimal at the picture's places before it is formatted.
        case Kind::Number: return formatNumber(Decimal::fromDouble(value, places_));
        default: return formatInteger(realToInteger(value));
    }
}

std::string Picture::format(std::string_view value) const {
    switch (kind_) {
        case Kind::Plain: return std::string(value);
        case Kind::String: return formatString(value);
        case Kind::Number: return formatNumber(Decimal::fromText(value));
        default: return formatInteger(Decimal::fromText(value).toInteger());
    }
}

std::string Picture::formatInteger(long long value) const {
    switch (kind_) {
        case Kind::Plain: return std::to_string(value);
        case Kind::String: return formatString(std::to_string(value));
        case Kind::Number: return formatNumber(Decimal(value));
        case Kind::Date: return formatDate(static_cast<long>(value));
        case Kind::Time: return formatTime(static_cast<long>(value));
        case Kind::Page: return formatPage(value);
    }
    return {};
}

std::string Picture::formatString(std::string_view text) const {
    // Cut to the width, then padded with blanks: "@s5" shows "abcdefg" as "abcde" and "ab" as "ab
    // ".
    std::string out(text.substr(0, static_cast<std::size_t>(width_)));
    out.resize(static_cast<std::size_t>(width_), ' ');
    return out;
}

std::string Picture::formatNumber(const Decimal& value) const {
    Decimal r = value.rounded(places_);
    if (r.overflow()) return overflowText();
    if (r.isZero() && blankZero_) return {};
    // Without `-` in the picture a negative value shows its magnitude.
    bool negative = r.isNegative() && sign_;
    std::string digits = (r.isNegative() ? -r : r).toString(places_);
    std::size_t point = digits.find('.');
    std::string whole = digits.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : digits.substr(point);
    if (grouping_) whole = group(whole, grouping_);
    // For "@n-14.2" and -1234.5: sign 1 + "1,234" 5 + ".50" 3 = 9 characters, so the text is 5
    // blanks and "-1,234.50".
    std::size_t fixedPart = prefix_.size() + (negative ? 1 : 0) + whole.size() + fraction.size() + suffix_.size();
    // Any value with more characters than the width shows as all '#'.
    if (fixedPart > static_cast<std::size_t>(width_)) return overflowText();
    std::size_t pad = static_cast<std::size_t>(width_) - fixedPart;
    std::string sign = negative ? "-" : "";
    // With zeros the sign and prefix come first: "@n-05" shows -42 as "-0042".
    if (fill_ == '0') return sign + prefix_ + std::string(pad, '0') + whole + fraction + suffix_;
    return std::string(pad, ' ') + sign + prefix_ + whole + fraction + suffix_;
}

std::string Picture::formatDate(long date) const {
    // No date shows as empty text, with or without `b`.
    if (date <= 0) return {};
    if (date > lastDate()) return overflowText();
    CivilDate c = civilFromDate(date);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d", c.month, c.day, c.year);
    return buffer;
}

std::string Picture::formatTime(long time) const {
    if (time <= 0) return {};
    ClockTime c = clockFromTime(time);
    char buffer[48];
    // The hours of the day map to 12-hour time: 0 gives 12AM, 12 gives 12PM and 13 gives 1PM.
    std::snprintf(buffer, sizeof buffer, "%d:%02d%s", (c.hours + 11) % 12 + 1, c.minutes, c.hours < 12 ? "AM" : "PM");
    return buffer;
}

std::string Picture::formatPage(long long page) const {
    std::string digits = std::to_string(page);
    std::size_t positions = static_cast<std::size_t>(pageDigits_);
    // A page number with more digits than positions shows as '#' in each of them.
    if (digits.size() > positions) digits = std::string(positions, '#');
    // The number is right-aligned between prefix and suffix: 4 positions show page 7 as "   7".
    return prefix_ + std::string(positions - digits.size(), ' ') + digits + suffix_;
}

std::optional<Decimal> Picture::deformatNumber(std::string_view typed) const {
    std::string_view text = trimBlanks(typed);
    // Only a '-' typed before the prefix counts as the sign.
    bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    // Prefix and suffix are removed only when they are typed exactly, along with the blanks beside
    // them.
    if (!prefix_.empty() && text.substr(0, prefix_.size()) == prefix_) text = trimBlanks(text.substr(prefix_.size()));
    if (!suffix_.empty() && text.size() >= suffix_.size() && text.substr(text.size() - suffix_.size()) == suffix_)
        text = trimBlanks(text.substr(0, text.size() - suffix_.size()));
    // Blank text, or only the prefix and suffix, reads as zero.
    if (text.empty()) return Decimal();
    if (!commasGroupThousands(text)) return std::nullopt;   // "1,5" is no 15, nor one and a half
    std::string number = negative ? "-" : "";
    for (char c : text) {
        // Grouping by blanks ("1 500") passes the comma check, which skips blanks, and is dropped
        // here as well.
        if (c == ',' || c == ' ') continue;  // grouping of either kind
        number += c;
    }
    // Any '-', the leading one included, makes the text no number when the picture has no `-`.
    if (!sign_ && number.find('-') != std::string::npos) return std::nullopt;
    std::optional<Decimal> value = Decimal::parse(number);
    if (!value) return std::nullopt;
    const Decimal rounded = value->rounded(places_);
    // A value that formats as all '#' is refused. At width 0 that text is empty and could equal a
    // blank-for-zero result, so the test runs only for a positive width.
    if (width_ > 0 && formatNumber(rounded) == overflowText()) return std::nullopt;   // wider than the picture shows
    return rounded;
}

std::optional<std::string> Picture::deformat(std::string_view typed) const {
    switch (kind_) {
        case Kind::Plain:
        case Kind::String:
            return std::string(typed);
        case Kind::Number: {
            std::optional<Decimal> value = deformatNumber(typed);
            if (!value) return std::nullopt;
            // The value comes back as its plain text, with no grouping.
            return value->toString();
        }
        case Kind::Date: {
            std::string_view text = trimBlanks(typed);
            if (text.empty()) return "0";
            int parts[3];
            if (!readDateParts(text, parts)) return std::nullopt;
            // The typed order month, day, year is passed as year, month, day; a result of 0 makes
            // the text no date.
            long date = dateFromCivil(parts[2], parts[0], parts[1]);
            if (date == 0) return std::nullopt;
            return std::to_string(date);
        }
        case Kind::Time: {
            std::string_view text = trimBlanks(typed);
            if (text.empty()) return "0";
            long time = readTime(text);
            if (time == 0) return std::nullopt;
            return std::to_string(time);
        }
        case Kind::Page:
            // Page pictures only show; nothing typed reads back.
            return std::nullopt;
    }
    return std::nullopt;
}

// Each call parses the picture again; code that formats many values with one picture can build one
// Picture and reuse it.
std::string formatPicture(const Decimal& value, std::string_view picture) { return Picture(picture).format(value); }
std::string formatPicture(double value, std::string_view picture) { return Picture(picture).format(value); }
std::string formatPicture(std::string_view value, std::string_view picture) {
    return Picture(picture).format(value);
}
std::optional<std::string> deformatPicture(std::string_view typed, std::string_view picture) {
    return Picture(picture).deformat(typed);
}

}  // namespace krv
