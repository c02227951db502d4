#pragma once
// A value inside an expression: an integer, a Decimal, a binary floating-point number or a
// text. A text may borrow its bytes (from a bound variable or from the compiled expression)
// so that evaluating a filter row by row copies no strings; `owned()` makes a value that
// keeps its own bytes.
#include <string>
#include <string_view>
#include <variant>

#include "platform/runtime/core/decimal.h"

namespace krv {

class ExpressionValue {
public:
    enum class Kind { Integer, Decimal, Real, Text };

    ExpressionValue() : value_(0LL) {}
    static ExpressionValue integer(long long value) { return ExpressionValue(value); }
    static ExpressionValue decimal(const Decimal& value) { return ExpressionValue(value); }
    static ExpressionValue real(double value) { return ExpressionValue(value); }
    static ExpressionValue borrowedText(std::string_view text) { return ExpressionValue(text); }
    static ExpressionValue text(std::string text) { return ExpressionValue(std::move(text)); }

    Kind kind() const;
    bool isNumber() const { return kind() != Kind::Text; }

    // Conversions as the runtime makes them; a text reads as its leading numeric part.
    long long toInteger() const;  // truncates toward zero
    Decimal toDecimal() const;
    double toReal() const;
    std::string toString() const;  // numbers without a picture: "12", "2.5"
    std::string_view textView() const;  // a text's bytes; empty for numbers

    // Numbers: not zero. Texts: not blank.
    bool isTrue() const;

    ExpressionValue owned() const;

private:
    template <class V>
    explicit ExpressionValue(V value) : value_(std::move(value)) {}

    std::variant<long long, Decimal, double, std::string_view, std::string> value_;
};

}  // namespace krv
