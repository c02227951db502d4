/*
 * Translates a filter expression into an SQLite condition and later binds its values.
 * FilterTranslator walks the expression tree from the root and gives each node a Part: SQL text
 * with bare "?" placeholders, the parameters in the order those placeholders appear, and whether
 * the text accepts exactly the filter's rows or possibly more. FilterSql::translate numbers the
 * placeholders from firstParam. FilterSql::bind evaluates each parameter's node at bind time and
 * binds the values in the same order, so the statement sees a variable's current value.
 */
#include "platform/runtime/data/internal/filter_sql.h"

#include <sqlite3.h>

#include "platform/runtime/core/expression_node.h"
#include "platform/runtime/core/windows1252.h"
#include "platform/runtime/data/internal/collations.h"

namespace krv {

using Kind = ExpressionValue::Kind;

namespace {

// Only spaces are dropped, so "AB  " becomes "AB" while a trailing tab stays.
std::string_view withoutTrailingBlanks(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace

class FilterTranslator {
public:
    struct Part {
        std::string sql;  // with "?" for each parameter in order; empty: true for every row
        // True when the condition accepts the same rows as the filter; when false it may accept
        // rows the filter rejects, but never drops one the filter keeps.
        bool exact = false;
        std::vector<FilterSql::Parameter> parameters;
    };

    FilterTranslator(const Expression& filter, const FilterFieldLookup& fields) : filter_(filter), fields_(fields) {}

    // And, Or and Not recurse into their operands and comparisons translate themselves; any other
    // node gives an empty Part, which restricts nothing.
    Part translate(int index) const {
        const ExpressionNode& n = node(index);
        switch (n.op) {
            case ExpressionOp::And: {
                Part left = translate(n.args[0]), right = translate(n.args[1]);
                // The translated side alone still admits every row the AND accepts, plus possibly
                // more, so the result is inexact; e.g. "A = ?" AND an untranslatable call keeps
                // just "A = ?".
                if (left.sql.empty()) return {std::move(right.sql), false, std::move(right.parameters)};
                if (right.sql.empty()) return {std::move(left.sql), false, std::move(left.parameters)};
                return joined(std::move(left), " AND ", std::move(right));
            }
            case ExpressionOp::Or: {
                Part left = translate(n.args[0]), right = translate(n.args[1]);
                // If either side may be true for any row, so may the OR, so no restriction can be
                // kept.
                if (left.sql.empty() || right.sql.empty()) return {};
                return joined(std::move(left), " OR ", std::move(right));
            }
            case ExpressionOp::Not: {
                // Only an exact condition can be turned around.
                Part inner = translate(n.args[0]);
                // Negating a wider set would give a narrower one that drops rows the filter keeps,
                // so an inexact inner part yields no restriction.
                if (!inner.exact) return {};
                inner.sql = "NOT (" + inner.sql + ")";
                return inner;
            }
            case ExpressionOp::Equal:
            case ExpressionOp::NotEqual:
            case ExpressionOp::Less:
            case ExpressionOp::Greater:
            case ExpressionOp::LessEqual:
            case ExpressionOp::GreaterEqual:
            case ExpressionOp::EqualNoCase: return comparison(n);
            default: return {};
        }
    }

private:
    const ExpressionNode& node(int index) const { return filter_.nodes()[static_cast<std::size_t>(index)]; }

    // Exact only when both sides are; the left's parameters come before the right's, matching the
    // order of the placeholders in the joined text.
    static Part joined(Part left, const char* op, Part right) {
        Part part{"(" + left.sql + op + right.sql + ")", left.exact && right.exact, std::move(left.parameters)};
        part.parameters.insert(part.parameters.end(), right.parameters.begin(), right.parameters.end());
        return part;
    }

    // The field a name node stands for: nullopt for a variable, an empty column for a field
    // the statement cannot test.
    std::optional<FilterField> fieldAt(int index) const {
        const ExpressionNode& n = node(index);
        if (n.op != ExpressionOp::Name) return std::nullopt;
        return fields_(n.name);
    }

    // True when the sub-expression reads no field of the view: its value is the same for
    // every row and can be bound.
    bool isValue(int index) const {
        const ExpressionNode& n = node(index);
        // A name the lookup does not know is a variable, the same for every row; a node without
        // operands, such as a constant, counts as a value, and negative operand indexes are
        // skipped.
        if (n.op == ExpressionOp::Name) return !fields_(n.name).has_value();
        for (int arg : n.args) {
            if (arg >= 0 && !isValue(arg)) return false;
        }
        return true;
    }

    // SUB(field, 1, n) with a constant n > 0: the field's first n characters.
    std::optional<FilterField> prefixAt(int index, int& lengthNode) const {
        const ExpressionNode& n = node(index);
        if (n.op != ExpressionOp::Sub) return std::nullopt;
        const ExpressionNode& start = node(n.args[1]);
        const ExpressionNode& length = node(n.args[2]);
        // Start must be the number 1 and length a positive constant so that substr covers the same
        // leading characters; e.g. SUB(Name, 1, 3) = "ABC" binds 3 and "ABC".
        if (start.op != ExpressionOp::Constant || !start.constant.isNumber() || start.constant.toDecimal() != Decimal(1) ||
            length.op != ExpressionOp::Constant || !length.constant.isNumber() || length.constant.toInteger() <= 0) {
            return std::nullopt;
        }
        std::optional<FilterField> field = fieldAt(n.args[0]);
        // Only a String field qualifies; its column may still be empty here, which comparison then
        // rejects.
        if (!field || !field->field || field->field->type != FieldType::String) return std::nullopt;
        lengthNode = n.args[2];
        return field;
    }

    // Used when the sides are swapped: 5 < Qty becomes Qty > 5.
    static ExpressionOp mirrored(ExpressionOp op) {
        switch (op) {
            case ExpressionOp::Less: return ExpressionOp::Greater;
            case ExpressionOp::Greater: return ExpressionOp::Less;
            case ExpressionOp::LessEqual: return ExpressionOp::GreaterEqual;
            case ExpressionOp::GreaterEqual: return ExpressionOp::LessEqual;
            default: return op;
        }
    }

    static const char* sqlOperator(ExpressionOp op) {
        switch (op) {
            case ExpressionOp::NotEqual: return " <> ";
            case ExpressionOp::Less: return " < ";
            case ExpressionOp::Greater: return " > ";
            case ExpressionOp::LessEqual: return " <= ";
            case ExpressionOp::GreaterEqual: return " >= ";
            default: return " = ";
        }
    }

    static bool isInteger(FieldType type) {
        switch (type) {
            case FieldType::Byte:
            case FieldType::Short:
            case FieldType::UShort:
            case FieldType::Long:
            case FieldType::ULong: return true;
            default: return false;
        }
    }

    Part comparison(const ExpressionNode& n) const {
        ExpressionOp op = n.op;
        int fieldSide = n.args[0], valueSide = n.args[1];
        // The field is expected on the left; when the left is the value, the sides swap and the
        // operator mirrors; when neither side is a value, as with two fields compared, nothing is
        // translated.
        if (!isValue(valueSide)) {
            std::swap(fieldSide, valueSide);
            op = mirrored(op);
            if (!isValue(valueSide)) return {};
        }
        // The value's kind as it is now; a variable keeps its type.
        const Kind kind = filter_.evaluate(valueSide).kind();
        int lengthNode = -1;
        if (std::optional<FilterField> prefix = prefixAt(fieldSide, lengthNode)) {
            // A prefix is only compared with a text value; rtrim drops the prefix's trailing
            // blanks, as bind drops them from the text.
            if (prefix->column.empty() || kind != Kind::Text) return {};
            if (op == ExpressionOp::EqualNoCase) {
                return {"rtrim(substr(" + prefix->column + ", 1, ?)) = ? COLLATE " + std::string(noCaseCollation), true,
                        {{lengthNode, FilterSql::Form::Number}, {valueSide, FilterSql::Form::Text}}};
            }
            // Besides case-insensitive equality, only = and <> are translated for a prefix.
            if (op != ExpressionOp::Equal && op != ExpressionOp::NotEqual) return {};
            // The length placeholder comes before the value's, so the parameters are listed in
            // that order.
            return {"rtrim(substr(" + prefix->column + ", 1, ?))" + sqlOperator(op) + "?", true,
                    {{lengthNode, FilterSql::Form::Number}, {valueSide, FilterSql::Form::Text}}};
        }
        std::optional<FilterField> field = fieldAt(fieldSide);
        if (!field || field->column.empty() || !field->field) return {};
        const FieldType type = field->field->type;
        const char* sqlOp = sqlOperator(op);
        if (type == FieldType::String) {
            // Texts compare with texts only: a number against a text follows other rules.
            if (kind != Kind::Text) return {};
            std::string collation =
                op == ExpressionOp::EqualNoCase ? std::string(noCaseCollation) : std::string(cp1252Collation);
            // Equality ignoring case uses the no-case collation, every other operator the cp1252
            // collation.
            return {field->column + " COLLATE " + collation + sqlOp + "?", true, {{valueSide, FilterSql::Form::Text}}};
        }
        // A text value against a numeric field is left untranslated.
        if (kind == Kind::Text) return {};
        if (type == FieldType::Decimal) {
            // A REAL value makes the filter compare in floating point.
            if (kind == Kind::Real) return {};
            // The decimal is bound as its text and compared through the decimal collation.
            return {field->column + " COLLATE " + std::string(decimalCollation) + sqlOp + "?", true,
                    {{valueSide, FilterSql::Form::DecimalText}}};
        }
        if (type == FieldType::Real) return {field->column + sqlOp + "?", true, {{valueSide, FilterSql::Form::Real}}};
        // Byte, Short, UShort, Long and ULong fields bind the value as a number.
        if (isInteger(type)) return {field->column + sqlOp + "?", true, {{valueSide, FilterSql::Form::Number}}};
        return {};  // dates and times: the filter sees day counts, the table ISO texts
    }

    const Expression& filter_;
    const FilterFieldLookup& fields_;
};

// A filter that is not ok returns before any condition is built, so it restricts nothing. With
// firstParam 3, "(A = ? AND B > ?)" becomes "(A = ?3 AND B > ?4)".
FilterSql FilterSql::translate(const Expression& filter, const FilterFieldLookup& fields, int firstParam) {
    FilterSql result;
    result.filter_ = &filter;
    result.firstParam_ = firstParam;
    if (!filter.ok()) return result;
    FilterTranslator::Part part = FilterTranslator(filter, fields).translate(filter.root());
    // Number the parameters in the order they appear.
    int number = firstParam;
    for (char c : part.sql) {
        if (c == '?') result.condition_ += "?" + std::to_string(number++);
        else result.condition_ += c;
    }
    result.exact_ = part.exact;
    result.parameters_ = std::move(part.parameters);
    return result;
}

// Binds from firstParam_ on in the order translate numbered the placeholders; the first failing
// bind's code is returned and the later parameters stay unbound.
int FilterSql::bind(sqlite3_stmt* stmt) const {
    int index = firstParam_;
    for (const Parameter& p : parameters_) {
        const ExpressionValue value = filter_->evaluate(p.node);
        int rc = SQLITE_OK;
        switch (p.form) {
            case Form::Text: {
                std::string utf8 = windows1252::toUtf8(withoutTrailingBlanks(value.textView()));
                // SQLITE_TRANSIENT makes SQLite copy the text, which is needed because utf8 is
                // destroyed at the end of this case.
                rc = sqlite3_bind_text(stmt, index, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
                break;
            }
            case Form::DecimalText: {
                std::string text = value.toDecimal().toString();
                rc = sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
                break;
            }
            case Form::Number: {
                if (value.kind() == Kind::Integer) {
                    rc = sqlite3_bind_int64(stmt, index, value.toInteger());
                } else {
                    const Decimal number = value.toDecimal();
                    // A Decimal without fraction binds as an integer: 12.00 binds 12, while 12.5,
                    // or a Real 12.0, binds as a double.
                    rc = value.kind() == Kind::Decimal && number == Decimal(number.toInteger())
                             ? sqlite3_bind_int64(stmt, index, number.toInteger())
                             : sqlite3_bind_double(stmt, index, value.toReal());
                }
                break;
            }
            case Form::Real: rc = sqlite3_bind_double(stmt, index, value.toReal()); break;
        }
        if (rc != SQLITE_OK) return rc;
        ++index;
    }
    return SQLITE_OK;
}

}  // namespace krv
