/*
 * Stores one expression value in a five-way variant and converts it on demand. kind() folds the
 * borrowed and owned text alternatives into one Text kind, and every conversion switches on that
 * kind, parsing texts through Decimal::fromText or leadingNumber. owned() detaches a borrowed text
 * from the bytes it points into.
 */
#include "platform/runtime/core/expression_value.h"

#include <charconv>

#include "platform/runtime/core/fixed_string.h"  // leadingNumber
#include "platform/runtime/core/real_number.h"

namespace krv {

// Maps by variant position, so the cases must follow the order of value_'s alternatives; positions
// 3 and 4, borrowed and owned text, both give Text.
ExpressionValue::Kind ExpressionValue::kind() const {
    switch (value_.index()) {
        case 0: return Kind::Integer;
        case 1: return Kind::Decimal;
        case 2: return Kind::Real;
        default: return Kind::Text;
    }
}

std::string_view ExpressionValue::textView() const {
    if (auto view = std::get_if<std::string_view>(&value_)) return *view;
    if (auto text = std::get_if<std::string>(&value_)) return *text;
    return {};
}

long long ExpressionValue::toInteger() const {
    switch (kind()) {
        case Kind::Integer: return std::get<long long>(value_);
        case Kind::Decimal: return std::get<Decimal>(value_).toInteger();
        case Kind::Real: return realToInteger(std::get<double>(value_));
        // A text goes through Decimal::fromText, the same parse toDecimal uses, before truncation.
        case Kind::Text: return Decimal::fromText(textView()).toInteger();
    }
    // Reached only for a Kind outside the four enumerators; gives a defined result instead of
    // falling off the end.
    return 0;
}

Decimal ExpressionValue::toDecimal() const {
    switch (kind()) {
        case Kind::Integer: return Decimal(std::get<long long>(value_));
        case Kind::Decimal: return std::get<Decimal>(value_);
        case Kind::Real: return Decimal::fromDouble(std::get<double>(value_));
        case Kind::Text: return Decimal::fromText(textView());
    }
    return Decimal();
}

double ExpressionValue::toReal() const {
    switch (kind()) {
        case Kind::Integer: return static_cast<double>(std::get<long long>(value_));
        case Kind::Decimal: return std::get<Decimal>(value_).toDouble();
        case Kind::Real: return std::get<double>(value_);
        case Kind::Text: return leadingNumber(textView());
    }
    return 0;
}

std::string ExpressionValue::toString() const {
    switch (kind()) {
        case Kind::Integer: return std::to_string(std::get<long long>(value_));
        case Kind::Decimal: return std::get<Decimal>(value_).toString();
        case Kind::Real: {
            char text[32];
            // to_chars without a format writes the shortest text that reads back as the same
            // double, e.g. 2.5 gives "2.5".
            auto result = std::to_chars(text, text + sizeof text, std::get<double>(value_));
            return std::string(text, result.ptr);
        }
        case Kind::Text: return std::string(textView());
    }
    return {};
}

bool ExpressionValue::isTrue() const {
    switch (kind()) {
        case Kind::Integer: return std::get<long long>(value_) != 0;
        case Kind::Decimal: return !std::get<Decimal>(value_).isZero();
        case Kind::Real: return std::get<double>(value_) != 0;
        // A text is true when it holds any byte other than a space, so an empty text and "   " are
        // both false.
        case Kind::Text: return textView().find_first_not_of(' ') != std::string_view::npos;
    }
    return false;
}

ExpressionValue ExpressionValue::owned() const {
    // Only a borrowed text needs copying; an owned string and the numbers already hold their own
    // data.
    if (std::holds_alternative<std::string_view>(value_)) return text(std::string(textView()));
    return *this;
}

}  // namespace krv
