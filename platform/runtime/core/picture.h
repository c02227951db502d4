#pragma once
// Display pictures: how a value is turned into text for a control, a list cell or a report,
// and how text typed into an entry with a picture is read back.
//
//   @s15         15 characters, blank padded or cut
//   @n-_14.2b    number: `-` allows a sign; `_` before the width fills with blanks and does
//                not group, `0` before it fills with zeros (N08), otherwise thousands are
//                grouped with "," or, with `_` after the width, with blanks; `.p` places;
//                `b` blank for zero; `~text~` after the letter is a prefix, at the end a
//                suffix. The width is the whole text; a value too wide gives all `#`.
//   @d1          date as mm/dd/yyyy (12/14/2026); `b` blank for no date
//   @t3          time as h:mmAM / h:mmPM (5:30PM)
//                No date or time (0) shows blank, with or without `b`.
//   pPage: <<<#p page number right-aligned in the `<` and `#` positions
// The `@` may be left out and the letters may be capitals.
#include <concepts>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/core/decimal.h"

namespace krv {

class Picture {
public:
    enum class Kind { Plain, String, Number, Date, Time, Page };

    Picture() = default;  // no picture: values are shown as plain text
    explicit Picture(std::string_view text);

    Kind kind() const { return kind_; }
    bool valid() const { return valid_; }  // false for text that is not a picture (shown plain)
    const std::string& text() const { return text_; }
    int width() const { return width_; }  // characters of a formatted value (0 when plain)
    int places() const { return places_; }

    std::string format(const Decimal& value) const;
    std::string format(double value) const;
    std::string format(std::string_view value) const;  // read as the picture's kind of value
    template <std::integral T>
    std::string format(T value) const { return formatInteger(static_cast<long long>(value)); }

    // Text typed with this picture back into a plain value text: a number without grouping
    // ("-1234.5"), a day count for dates, a TIME value for times, the text itself for
    // strings. Blank text is "0" (no date, no time) for numbers, dates and times.
    // Empty when the text does not read as a value of the picture.
    std::optional<std::string> deformat(std::string_view typed) const;
    // The same for number pictures, as a value rounded to the picture's places.
    std::optional<Decimal> deformatNumber(std::string_view typed) const;

private:
    std::string formatInteger(long long value) const;
    std::string formatNumber(const Decimal& value) const;
    std::string formatDate(long date) const;
    std::string formatTime(long time) const;
    std::string formatPage(long long page) const;
    std::string formatString(std::string_view text) const;
    std::string overflowText() const { return std::string(static_cast<std::size_t>(width_), '#'); }
    std::string blankText() const { return std::string(static_cast<std::size_t>(width_), ' '); }
    bool parseNumber(std::string_view rest);
    bool parsePage(std::string_view rest);

    std::string text_;
    Kind kind_ = Kind::Plain;
    bool valid_ = true;
    int width_ = 0;
    int places_ = 0;
    int variant_ = 0;           // date and time pictures: the number after the letter
    bool sign_ = false;         // `-`
    bool blankZero_ = false;    // `b`
    char fill_ = ' ';           // `0` pads with zeros
    char grouping_ = ',';       // 0 for none
    std::string prefix_;        // number prefix; page text before the number
    std::string suffix_;        // number suffix; page text after the number
    int pageDigits_ = 0;        // the `<` and `#` positions of a page picture
};

// One-off forms of Picture(picture).format(value) / deformat(text).
std::string formatPicture(const Decimal& value, std::string_view picture);
std::string formatPicture(double value, std::string_view picture);
std::string formatPicture(std::string_view value, std::string_view picture);
template <std::integral T>
std::string formatPicture(T value, std::string_view picture) { return Picture(picture).format(value); }
std::optional<std::string> deformatPicture(std::string_view typed, std::string_view picture);

}  // namespace krv
