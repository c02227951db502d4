/*
 * Compiles expression text into a flat node array and evaluates it. Expression::compile hands the
 * text to parseExpression, which fills nodes_ and returns the root's index, and
 * ExpressionEvaluator walks that array recursively from the root on each evaluation. Helpers in
 * the anonymous namespace combine the values: arithmeticKind picks the kind two operands work in,
 * arithmetic falls back from integers to Decimals when a 64-bit result would overflow or not be
 * whole, and compareValues decides whether a text compares as a text or as a number. Name nodes
 * read their binding each time they are evaluated, so one compiled expression sees the current
 * values of the bound variables.
 */
#include "platform/runtime/core/expression.h"

#include <cmath>
#include <limits>

#include "platform/runtime/core/clock.h"
#include "platform/runtime/core/expression_node.h"
#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/core/thread_error.h"

namespace krv {

namespace {

using Kind = ExpressionValue::Kind;

// The kind that arithmetic on two values works in: REAL over Decimal over integer; texts
// are read as Decimals.
Kind arithmeticKind(const ExpressionValue& a, const ExpressionValue& b) {
    // Any Real operand makes the operation Real, and only two integers stay integer. Every other
    // mix, texts included, works in Decimal: integer 2 with Decimal 2.50 works in Decimal.
    if (a.kind() == Kind::Real || b.kind() == Kind::Real) return Kind::Real;
    if (a.kind() == Kind::Integer && b.kind() == Kind::Integer) return Kind::Integer;
    return Kind::Decimal;
}

// Needs only operator< and gives -1, 0 or 1.
template <class T>
int threeWay(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Both sides are converted to the one kind, so integer 3 against the text '3.0' compares as two
// Decimals and is equal.
int compareNumbers(const ExpressionValue& a, const ExpressionValue& b) {
    switch (arithmeticKind(a, b)) {
        case Kind::Real: return threeWay(a.toReal(), b.toReal());
        case Kind::Integer: return threeWay(a.toInteger(), b.toInteger());
        default: return threeWay(a.toDecimal(), b.toDecimal());
    }
}

// A text that is a number and nothing else (blanks around it allowed; blank reads as 0).
bool readsAsNumber(std::string_view text) {
    // An empty text also passes, because find_first_not_of finds nothing in it.
    return text.find_first_not_of(' ') == std::string_view::npos || Decimal::parse(text).has_value();
}

// ignoreCase matters only when both sides are texts. A text against a number is compared by value
// when the text reads as a number. Otherwise it is compared as text with the number's toString:
// 'abc' against 5 compares "abc" with "5".
int compareValues(const ExpressionValue& a, const ExpressionValue& b, bool ignoreCase) {
    const bool aText = a.kind() == Kind::Text, bText = b.kind() == Kind::Text;
    if (aText && bText) {
        return ignoreCase ? compareClippedNoCase(a.textView(), b.textView())
                          : compareClipped(a.textView(), b.textView());
    }
    if (!aText && !bText) return compareNumbers(a, b);
    const ExpressionValue& text = aText ? a : b;
    if (readsAsNumber(text.textView())) return compareNumbers(a, b);
    // The sides stay in their order, so the sign still says whether a is below or above b.
    return aText ? compareClipped(a.textView(), b.toString()) : compareClipped(a.toString(), b.textView());
}

ExpressionValue fromDecimal(const Decimal& value) { return ExpressionValue::decimal(value); }

// A whole number as an integer when it fits, else as a Decimal.
ExpressionValue wholeNumber(const Decimal& value) {
    // The lower bound is -limit rather than the long long minimum, so that minimum itself stays a
    // Decimal.
    constexpr __int128 limit = std::numeric_limits<long long>::max();
    if (value.mantissa() <= limit && value.mantissa() >= -limit) {
        // The caller passes a truncated value with no decimal places, so the mantissa is the
        // number itself.
        return ExpressionValue::integer(static_cast<long long>(value.mantissa()));
    }
    return fromDecimal(value);
}

// Divides the mantissa by ten once for each place. __int128 division drops the fraction toward
// zero, so -7.5 (mantissa -75, one place) gives -7.
Decimal truncated(const Decimal& value) {
    __int128 mantissa = value.mantissa();
    for (int i = 0; i < value.places(); ++i) mantissa /= 10;
    return Decimal::fromParts(mantissa, 0);
}

// The integer case tries the exact 64-bit operation first. On overflow, or on a division that does
// not come out whole, it breaks out and repeats the operation on Decimals: 7/2 gives 7 % 2 == 1,
// so it becomes the Decimal 7 divided by the Decimal 2.
ExpressionValue arithmetic(ExpressionOp op, const ExpressionValue& a, const ExpressionValue& b) {
    switch (arithmeticKind(a, b)) {
        case Kind::Integer: {
            const long long x = a.toInteger(), y = b.toInteger();
            long long result = 0;
            switch (op) {
                case ExpressionOp::Add:
                    if (!__builtin_add_overflow(x, y, &result)) return ExpressionValue::integer(result);
                    break;
                case ExpressionOp::Subtract:
                    if (!__builtin_sub_overflow(x, y, &result)) return ExpressionValue::integer(result);
                    break;
                case ExpressionOp::Multiply:
                    if (!__builtin_mul_overflow(x, y, &result)) return ExpressionValue::integer(result);
                    break;
                case ExpressionOp::Divide:
                    // Dividing by zero gives 0, as it does in the Real case.
                    if (y == 0) return ExpressionValue::integer(0);
                    // Division by -1 is sent to the Decimal path, because the long long minimum
                    // divided by -1 has no long long result.
                    if (y != -1 && x % y == 0) return ExpressionValue::integer(x / y);
                    break;
                default:  // Modulo
                    // x % -1 is 0 for every x, so 0 is returned without evaluating the minimum %
                    // -1, which overflows. A zero divisor also gives 0.
                    if (y == 0 || y == -1) return ExpressionValue::integer(0);
                    return ExpressionValue::integer(x % y);
            }
            // Both operands are now Decimals, so arithmeticKind chooses Decimal and this recursion
            // goes only one level deep.
            return arithmetic(op, ExpressionValue::decimal(Decimal(x)), ExpressionValue::decimal(Decimal(y)));
        }
        case Kind::Real: {
            const double x = a.toReal(), y = b.toReal();
            switch (op) {
                case ExpressionOp::Add: return ExpressionValue::real(x + y);
                case ExpressionOp::Subtract: return ExpressionValue::real(x - y);
                case ExpressionOp::Multiply: return ExpressionValue::real(x * y);
                // Division and fmod by zero give 0 instead of an infinity or NaN.
                case ExpressionOp::Divide: return ExpressionValue::real(y == 0 ? 0 : x / y);
                default: return ExpressionValue::real(y == 0 ? 0 : std::fmod(x, y));
            }
        }
        default: {
            const Decimal x = a.toDecimal(), y = b.toDecimal();
            switch (op) {
                case ExpressionOp::Add: return fromDecimal(x + y);
                case ExpressionOp::Subtract: return fromDecimal(x - y);
                case ExpressionOp::Multiply: return fromDecimal(x * y);
                case ExpressionOp::Divide: return fromDecimal(x / y);
                // The remainder takes the sign of x, as C's % does. For -7.5 % 2, x/y is -3.75 and
                // truncates to -3, giving -7.5 - (-6) = -1.5. A zero divisor gives a default
                // Decimal.
                default: return fromDecimal(y.isZero() ? Decimal() : x - truncated(x / y) * y);
            }
        }
    }
}

ExpressionValue negated(const ExpressionValue& value) {
    switch (value.kind()) {
        case Kind::Integer:
            // Negating the long long minimum has no long long result, so that one value becomes a
            // Decimal.
            if (value.toInteger() != std::numeric_limits<long long>::min()) {
                return ExpressionValue::integer(-value.toInteger());
            }
            return fromDecimal(-value.toDecimal());
        case Kind::Real: return ExpressionValue::real(-value.toReal());
        default: return fromDecimal(-value.toDecimal());
    }
}

ExpressionValue absolute(const ExpressionValue& value) {
    switch (value.kind()) {
        case Kind::Integer:
            // Goes through negated, so the long long minimum also becomes a Decimal here.
            return value.toInteger() < 0 ? negated(value) : value;
        case Kind::Real: return ExpressionValue::real(std::fabs(value.toReal()));
        default: {
            Decimal number = value.toDecimal();
            return fromDecimal(number.isNegative() ? -number : number);
        }
    }
}

ExpressionValue integerPart(const ExpressionValue& value) {
    switch (value.kind()) {
        case Kind::Integer: return value;
        case Kind::Real: return ExpressionValue::real(std::trunc(value.toReal()));
        // Decimals and texts land here. INT('3.9') reads 3.9, truncates it to 3 and returns the
        // integer 3.
        default: return wholeNumber(truncated(value.toDecimal()));
    }
}

// The comparison and logic operators give the integers 1 and 0.
ExpressionValue truth(bool value) { return ExpressionValue::integer(value ? 1 : 0); }

// A value's text, borrowed from it when it is a text.
class TextOf {
public:
    // A text is viewed in place. Any other value is converted with toString and kept in storage_,
    // and view_ points into that copy. The view therefore lasts only as long as both the TextOf
    // and the value it reads.
    explicit TextOf(const ExpressionValue& value) {
        if (value.kind() == Kind::Text) view_ = value.textView();
        else view_ = storage_ = value.toString();
    }
    std::string_view view() const { return view_; }

private:
    std::string storage_;
    std::string_view view_;
};

// Evaluates a node by evaluating its children first. The recursion is as deep as the tree is tall,
// and the parser refuses trees taller than maxHeight.
class ExpressionEvaluator {
public:
    explicit ExpressionEvaluator(const std::vector<ExpressionNode>& nodes) : nodes_(nodes) {}

    ExpressionValue operator()(int index) const {
        const ExpressionNode& node = nodes_[static_cast<std::size_t>(index)];
        // A child is evaluated only when arg is called. Because of that, || and && below skip the
        // second operand once the first decides the result.
        auto arg = [&](int i) { return (*this)(node.args[i]); };
        switch (node.op) {
            case ExpressionOp::Constant:
                // A text constant is handed out as a borrowed view of the node's own text, which
                // lives as long as the node array.
                return node.constant.kind() == Kind::Text ? ExpressionValue::borrowedText(node.constant.textView())
                                                          : node.constant;
            // Reads the binding's current value, not the value it had at compile time.
            case ExpressionOp::Name: return node.binding->get();
            case ExpressionOp::Negate: return negated(arg(0));
            case ExpressionOp::Not: return truth(!arg(0).isTrue());
            case ExpressionOp::Or: return truth(arg(0).isTrue() || arg(1).isTrue());
            case ExpressionOp::And: return truth(arg(0).isTrue() && arg(1).isTrue());
            case ExpressionOp::Equal: return truth(compareValues(arg(0), arg(1), false) == 0);
            case ExpressionOp::NotEqual: return truth(compareValues(arg(0), arg(1), false) != 0);
            case ExpressionOp::Less: return truth(compareValues(arg(0), arg(1), false) < 0);
            case ExpressionOp::Greater: return truth(compareValues(arg(0), arg(1), false) > 0);
            case ExpressionOp::LessEqual: return truth(compareValues(arg(0), arg(1), false) <= 0);
            case ExpressionOp::GreaterEqual: return truth(compareValues(arg(0), arg(1), false) >= 0);
            case ExpressionOp::EqualNoCase: return truth(compareValues(arg(0), arg(1), true) == 0);
            case ExpressionOp::Concat: {
                // The argument values are kept in locals because a TextOf may view into them. The
                // same holds for the cases below.
                ExpressionValue left = arg(0), right = arg(1);
                std::string joined(TextOf(left).view());
                joined += TextOf(right).view();
                return ExpressionValue::text(std::move(joined));
            }
            case ExpressionOp::Add:
            case ExpressionOp::Subtract:
            case ExpressionOp::Multiply:
            case ExpressionOp::Divide:
            case ExpressionOp::Modulo: return arithmetic(node.op, arg(0), arg(1));
            case ExpressionOp::Upper: {
                ExpressionValue value = arg(0);
                return ExpressionValue::text(upper(TextOf(value).view()));
            }
            case ExpressionOp::Lower: {
                ExpressionValue value = arg(0);
                return ExpressionValue::text(lower(TextOf(value).view()));
            }
            case ExpressionOp::Clip: {
                ExpressionValue value = arg(0);
                return ExpressionValue::text(clip(TextOf(value).view()));
            }
            case ExpressionOp::Sub: {
                ExpressionValue value = arg(0);
                return ExpressionValue::text(sub(TextOf(value).view(), static_cast<long>(arg(1).toInteger()),
                                                 static_cast<long>(arg(2).toInteger())));
            }
            case ExpressionOp::Instring: {
                ExpressionValue needle = arg(0), haystack = arg(1);
                // A negative child index means the optional argument was omitted, so step and
                // start both default to 1.
                long step = node.args[2] < 0 ? 1 : static_cast<long>(arg(2).toInteger());
                long start = node.args[3] < 0 ? 1 : static_cast<long>(arg(3).toInteger());
                return ExpressionValue::integer(instring(TextOf(needle).view(), TextOf(haystack).view(), step, start));
            }
            case ExpressionOp::Len: {
                ExpressionValue value = arg(0);
                // The length counts every character of the unclipped text, trailing blanks
                // included. For a number it counts the characters of its toString.
                return ExpressionValue::integer(static_cast<long long>(TextOf(value).view().size()));
            }
            case ExpressionOp::Int: return integerPart(arg(0));
            case ExpressionOp::Abs: return absolute(arg(0));
            case ExpressionOp::Today: return ExpressionValue::integer(clock().today());
        }
        // Reached only for an op that the switch does not handle, and gives a default value.
        return ExpressionValue();
    }

private:
    const std::vector<ExpressionNode>& nodes_;
};

}  // namespace

// These members are defaulted here rather than in the header. The header only declares
// ExpressionNode, and the vector of nodes needs the complete type where these members are
// generated.
Expression::Expression() = default;
Expression::~Expression() = default;
Expression::Expression(const Expression&) = default;
Expression::Expression(Expression&&) noexcept = default;
Expression& Expression::operator=(const Expression&) = default;
Expression& Expression::operator=(Expression&&) noexcept = default;

// Keeps its own copy of the text in text_ and parses that copy.
Expression Expression::compile(std::string_view text, const Bindings& bindings) {
    Expression expression;
    expression.text_ = text;
    expression.root_ = parseExpression(expression.text_, bindings, expression.nodes_, expression.error_);
    // A failed parse may already have added nodes before the fault. They are dropped, so nodes()
    // is empty whenever ok() is false.
    if (expression.root_ < 0) expression.nodes_.clear();
    return expression;
}

ExpressionValue Expression::evaluate() const {
    if (root_ < 0) return ExpressionValue();
    // owned() is applied to the result before it leaves the evaluator.
    return ExpressionEvaluator(nodes_)(root_).owned();
}

// Does not check root_, so `node` must be a valid index into nodes().
ExpressionValue Expression::evaluate(int node) const { return ExpressionEvaluator(nodes_)(node).owned(); }

// Returns false for an expression that failed to compile. The result is tested directly, without
// owned().
bool Expression::isTrue() const { return root_ >= 0 && ExpressionEvaluator(nodes_)(root_).isTrue(); }

// Compiles against the current bindings on every call. On success it clears the thread's error
// before returning the value's text.
std::string evaluate(std::string_view text) {
    Expression expression = Expression::compile(text);
    if (!expression.ok()) {
        setErrorText(expression.error().code, expression.error().message);
        return {};
    }
    clearError();
    return expression.evaluate().toString();
}

}  // namespace krv
