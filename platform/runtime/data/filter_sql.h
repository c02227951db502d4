#pragma once
// The part of a view's filter that SQLite can apply itself, so that rows the filter turns
// away are never read and decoded: comparisons of a field with a value (a constant, a bound
// variable, anything the filter computes without fields), string prefixes
// (SUB(field, 1, n) = text), joined by AND, OR and NOT. Values are bound parameters,
// evaluated again at every bind; no text of the filter or of a variable enters the
// statement. What cannot be translated is left out in a way that keeps the condition
// true for every row the filter accepts, so the condition may let more rows through but
// never fewer; the view still runs the filter on every row it gets.
//
//   FilterSql sql = FilterSql::translate(filter, fieldOf, 3);   // ?3, ?4, ...
//   "... WHERE " + sql.condition();   then sql.bind(stmt) before each run
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/core/expression.h"
#include "platform/runtime/data/file_decl.h"

struct sqlite3_stmt;

namespace krv {

// A field name of the filter as the statement sees it. `column` is empty for a field the
// statement cannot test (an outer join's, whose missing rows the filter sees as blank).
struct FilterField {
    std::string column;  // t0."OnHand"
    const FieldDecl* field = nullptr;
};
// The field a name of the filter stands for; empty when the name is a variable.
using FilterFieldLookup = std::function<std::optional<FilterField>(std::string_view name)>;

class FilterSql {
public:
    // Translates `filter` (which must outlive the result); parameters are numbered from
    // `firstParam` on.
    static FilterSql translate(const Expression& filter, const FilterFieldLookup& fields, int firstParam);

    // A condition over ?firstParam.., or empty when nothing could be translated.
    const std::string& condition() const { return condition_; }
    // True when the condition alone selects exactly the rows the filter accepts.
    bool exact() const { return exact_; }
    int parameterCount() const { return static_cast<int>(parameters_.size()); }
    // Binds the parameters with the values as they are now; an SQLite result code.
    int bind(sqlite3_stmt* stmt) const;

private:
    friend class FilterTranslator;
    // How a value is bound, by the type of the field it is compared with.
    enum class Form { Text, DecimalText, Number, Real };
    struct Parameter {
        int node;  // the value's node in the filter
        Form form;
    };

    const Expression* filter_ = nullptr;
    std::string condition_;
    bool exact_ = false;
    int firstParam_ = 1;
    std::vector<Parameter> parameters_;
};

}  // namespace krv
