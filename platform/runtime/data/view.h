#pragma once
// A view: rows of a primary file with joined files, in an order, limited by ranges and a
// filter. Joins and orders are built from the declarations only. A filter is an
// expression over bound names: what SQLite can test of it goes into the statement with
// its values as bound parameters (see filter_sql.h), and the view evaluates the whole
// filter on every row it reads, so no text of a user ever becomes part of a statement.
//
//   View v(INMaster);
//   v.join(INPrice, INP.KeyItemLevel, {"INM:ItemID"}, JoinKind::Outer);
//   v.orderBy("+INM:Category,-INM:ItemID");
//   v.rangeBetween("INM:ItemID", "A", "M");
//   if (v.filter("INM:OnHand > LOC:Limit")) ...   // 800 when malformed
//   v.fields("INM:ItemID,INM:Description");      // read only these (and what the rest needs)
//   v.set(); while (!v.next()) ...
//   INM.ItemID = "M"; v.setFromBuffers(1); v.next();   // the first item from M on
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/runtime/core/bindings.h"
#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/expression.h"
#include "platform/runtime/data/file_decl.h"

namespace krv {

class Cursor;
class File;
class FilterSql;

enum class JoinKind { Inner, Outer };

// A value to compare a field with: texts for strings, numbers for numbers, day counts for
// dates and TIME values for times.
using RangeValue = std::variant<long long, double, Decimal, std::string>;

class View {
public:
    explicit View(File& primary);
    ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // Joins `file` through `key`: the key's leading fields equal the named fields
    // ("INM:ItemID") of files already in the view. An outer join clears the joined buffer
    // where it finds nothing; an inner join leaves such rows out.
    [[nodiscard]] int join(File& file, const KeyRef& key, std::initializer_list<std::string_view> linkFields,
                           JoinKind kind = JoinKind::Outer);
    // Order by a key of the primary file, or by fields ("+INM:Category,-INM:ItemID").
    [[nodiscard]] int orderBy(const KeyRef& key);
    [[nodiscard]] int orderBy(std::string_view fields);
    // Only rows whose field equals `value`, or lies between `low` and `high`.
    [[nodiscard]] int rangeEquals(std::string_view field, const RangeValue& value);
    [[nodiscard]] int rangeBetween(std::string_view field, const RangeValue& low, const RangeValue& high);
    // Only rows for which the expression is true; 800/801 with the evaluator's message
    // when it is malformed (the view then keeps the filter it had). Takes effect at set().
    [[nodiscard]] int filter(std::string_view expression, const Bindings& bindings = Bindings::current());

    // Reads only these fields ("INM:ItemID,INM:OnHand") and those the order, ranges, joins
    // and filter need; every other field of the buffers is handed out blank. Rows read so
    // cannot be rewritten or deleted through their files (33): get them by key first.
    // An empty list reads whole records again.
    [[nodiscard]] int fields(std::string_view names);

    // Starts at the beginning (next) or end (previous) of the result.
    [[nodiscard]] int set();
    // Starts at the first row whose leading `terms` order values (all of them when 0) are at
    // or after those in the buffers (next), or at the last row whose are at or before them
    // (previous): a browse positions on a row or a locator's text without reading the rows
    // before it.
    [[nodiscard]] int setFromBuffers(int terms = 0);
    [[nodiscard]] int next();
    [[nodiscard]] int previous();

private:
    struct FieldRef {
        int slot = -1;
        int field = -1;
    };
    struct Member {
        File* file;
        JoinKind kind;
        std::string on;               // join condition
        std::vector<FieldRef> links;  // the fields of earlier files it names
        bool oneRow = false;          // joined through all of a unique key: one row at most
    };
    struct Range {
        FieldRef field;
        std::vector<std::uint8_t> low, high;  // records holding the bounds
        bool between;
    };
    struct Order {
        FieldRef field;
        bool descending;
    };

    FieldRef resolve(std::string_view name) const;
    std::string_view collationOf(FieldRef ref) const;
    std::string expressionOf(FieldRef ref) const;
    std::string columnOf(FieldRef ref) const;
    int unknownField(std::string_view name) const;
    int invalidate();
    int build(int startTerms = 0);
    int step(bool forward);
    // The fields each slot must read, or empty lists for whole records.
    std::vector<std::vector<int>> fieldsRead() const;

    std::vector<Member> members_;
    std::vector<Order> order_;
    std::vector<Range> ranges_;
    std::vector<FieldRef> wanted_;  // fields() named; empty: whole records
    Expression filter_;
    bool filtered_ = false;
    std::unique_ptr<FilterSql> filterSql_;  // the part of the filter the statement tests
    std::unique_ptr<Cursor> cursor_;
    std::uint64_t cursorConnection_ = 0;  // serial of the connection the cursor reads
};

}  // namespace krv
