/*
 * Checks that a compiled filter selects the same part rows three ways: by evaluating it on every
 * row, by running its SQL translation in SQLite, and through a View. The fixture adds the sample
 * parts and six tricky ones, then binds the PRT fields and two fixture members so that filter text
 * can name them. When a translation is marked not exact, SQLite only has to let through at least
 * the rows the evaluator accepts. A second test shows that a View reads a bound variable again
 * each time it is set.
 */
#include "platform/runtime/data/filter_sql.h"

#include <sqlite3.h>

#include <algorithm>

#include "platform/runtime/core/bindings.h"
#include "platform/runtime/data/connection.h"
#include "platform/runtime/data/table_layout.h"
#include "platform/runtime/data/view.h"
#include "tests/platform/runtime/data/data_fixture.h"

namespace krv::test {
namespace {

// Parts whose names hold quotes, '%', '_' and letters beyond ASCII, next to the sample ones.
const std::vector<PartRow> trickyParts = {
    {"q1", "O'Brien 50%", "7.25", 0, 4},
    {"q2", "50% off", "7.250", 0, 6},
    {"q3", "O'Brie", "0.10", 0, 8},
    {"q4", "50_ off", "-0.5", 0, 9},
    {"e1", "\xC9" "crou", "3", 0, 2},   // Écrou
    {"e2", "\xE9" "crou", "3.001", 0, 2},  // écrou
};

class FilterTranslation : public DataTest {
protected:
    // The inserts must come before the bindings are used, and each failed add reports the row's
    // code. LOC:MinPrice and LOC:Prefix are bound to the members below, so changing those members
    // changes what a compiled filter reads later.
    void SetUp() override {
        DataTest::SetUp();
        addSampleParts();
        for (const PartRow& row : trickyParts) {
            fillPart(PRT, row);
            ASSERT_EQ(Parts.add(), 0) << row.code;
        }
        weighInOrderAdded();
        bindings.bind("PRT:Code", PRT.Code);
        bindings.bind("PRT:Name", PRT.Name);
        bindings.bind("PRT:Price", PRT.Price);
        bindings.bind("PRT:Rank", PRT.Rank);
        bindings.bind("PRT:Weight", PRT.Weight);
        bindings.bind("PRT:Added", PRT.Added);
        bindings.bind("LOC:MinPrice", minPrice);
        bindings.bind("LOC:Prefix", prefix);
    }

    // Codes of the parts the evaluator alone accepts, reading every row.
    std::vector<std::string> evaluated(const Expression& filter) {
        std::vector<std::string> codes;
        EXPECT_EQ(Parts.set(), 0);
        while (Parts.next() == 0) {
            if (filter.isTrue()) codes.push_back(PRT.Code.clipped());
        }
        std::sort(codes.begin(), codes.end());
        return codes;
    }

    // Codes of the parts the translated condition alone selects.
    std::vector<std::string> selected(const FilterSql& sql) {
        // The table gets the alias t0 to match the "t0." column text from partField. An empty
        // condition adds no WHERE clause, so every row is selected. A statement that fails to
        // prepare gives an empty list after the expectation fails. Values are bound before
        // stepping, and the reset leaves the statement unexecuted once the reading is done.
        const TableLayout& layout = TableLayout::of(PartRecord::declaration());
        std::string text = "SELECT t0.\"Code\" FROM " + layout.table() + " t0";
        if (!sql.condition().empty()) text += " WHERE " + sql.condition();
        sqlite3_stmt* stmt = Parts.connection()->statement(text);
        EXPECT_NE(stmt, nullptr) << text;
        std::vector<std::string> codes;
        if (!stmt) return codes;
        EXPECT_EQ(sql.bind(stmt), SQLITE_OK);
        while (sqlite3_step(stmt) == SQLITE_ROW) codes.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_reset(stmt);
        std::sort(codes.begin(), codes.end());
        return codes;
    }

    // Codes of the parts the view yields with the filter.
    std::vector<std::string> viewed(std::string_view filter) {
        // The same filter text is compiled against the same bindings, this time by View itself.
        View view(Parts);
        EXPECT_EQ(view.filter(filter, bindings), 0);
        EXPECT_EQ(view.set(), 0);
        std::vector<std::string> codes;
        while (view.next() == 0) codes.push_back(PRT.Code.clipped());
        std::sort(codes.begin(), codes.end());
        return codes;
    }

    // Turns a bound name into a column for translation. Only "PRT:" names qualify, for example
    // "PRT:Price" becomes field "Price" and column t0."Price". An unknown field gives nullopt. The
    // FieldDecl pointer stays valid because the declaration is a function-local static.
    static std::optional<FilterField> partField(std::string_view name) {
        if (!name.starts_with("PRT:")) return std::nullopt;
        const FileDecl& decl = PartRecord::declaration();
        int index = TableLayout::of(decl).fieldIndex(name.substr(4));
        if (index < 0) return std::nullopt;
        const FieldDecl& f = decl.fields[static_cast<std::size_t>(index)];
        return FilterField{"t0." + quoteName(f.name), &f};
    }

    Bindings bindings;
    Decimal minPrice = Decimal(0);
    // Holds a quote, so a comparison with it shows whether the value is bound rather than spliced
    // into the SQL text.
    std::string prefix = "O'";
};

TEST_F(FilterTranslation, SqlAndTheEvaluatorAcceptTheSameRows) {
    struct Case {
        const char* filter;
        bool exact;  // false: SQLite tests part of it (or none), the evaluator the rest
    };
    const Case cases[] = {
        {"PRT:Price >= 0 AND PRT:Price <= 12.5", true},
        {"PRT:Price > -3 OR PRT:Rank = 5", true},
        {"5 < PRT:Rank", true},
        {"PRT:Weight > 2.5 AND PRT:Rank <> 3", true},
        {"NOT (PRT:Name = 'bolt')", true},
        {"NOT (PRT:Price < 7.25 OR PRT:Rank >= 8)", true},
        {"PRT:Code = 'B1'", true},
        {"PRT:Name ~= 'BOLT' OR PRT:Name ~= '\xC9" "CROU'", true},
        {"PRT:Name < 'Widget' AND PRT:Name >= '50'", true},
        {"PRT:Name > '\xC9'", true},
        {"PRT:Name = 'O''Brien 50%'", true},
        {"SUB(PRT:Name, 1, 2) = 'O'''", true},
        {"SUB(PRT:Name, 1, 3) = '50%'", true},
        {"SUB(PRT:Name, 1, 3) <> '50_'", true},
        {"SUB(PRT:Name, 1, 2) = LOC:Prefix", true},
        {"SUB(PRT:Name, 1, 40) = 'bolt'", true},
        {"PRT:Price >= LOC:MinPrice", true},
        {"PRT:Price >= LOC:MinPrice + 0.5 AND PRT:Price < 100", true},
        {"LEN(CLIP(PRT:Name)) > 4", false},
        {"PRT:Rank > 1 AND LEN(CLIP(PRT:Name)) > 4", false},
        {"PRT:Rank > 8 OR UPPER(PRT:Name) = 'BOLT'", false},
        {"NOT (PRT:Rank > 1 AND LEN(CLIP(PRT:Name)) > 4)", false},
        {"PRT:Price = '12.5'", false},
        {"PRT:Added > 81500", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        Expression filter = Expression::compile(c.filter, bindings);
        ASSERT_TRUE(filter.ok()) << filter.error().message;
        const std::vector<std::string> expected = evaluated(filter);
        EXPECT_EQ(viewed(c.filter), expected);

        FilterSql sql = FilterSql::translate(filter, partField, 1);
        EXPECT_EQ(sql.exact(), c.exact) << sql.condition();
        // Literals such as 'O''Brien 50%' hold quotes, so any quote found in the condition means a
        // value went into the SQL text instead of being bound.
        EXPECT_EQ(sql.condition().find('\''), std::string::npos) << "values are bound, never in the text";
        const std::vector<std::string> chosen = selected(sql);
        if (c.exact) {
            EXPECT_EQ(chosen, expected) << sql.condition();
        } else {
            // What SQLite lets through holds every row the filter accepts.
            EXPECT_TRUE(std::includes(chosen.begin(), chosen.end(), expected.begin(), expected.end()))
                << sql.condition();
        }
    }
}

// The filter is compiled once, and each count calls set again. With 11 parts and MinPrice 0, the
// rule Price > 0 drops A2 (-3.00), q4 (-0.5) and B0 (0.00), leaving 8.
TEST_F(FilterTranslation, ABoundVariableIsReadAgainAtEverySet) {
    View view(Parts);
    ASSERT_EQ(view.filter("PRT:Price > LOC:MinPrice", bindings), 0);
    auto count = [&] {
        int rows = 0;
        EXPECT_EQ(view.set(), 0);
        while (view.next() == 0) ++rows;
        return rows;
    };
    EXPECT_EQ(count(), 8);
    minPrice = Decimal(12);
    EXPECT_EQ(count(), 3);  // 12.50 twice and 100.00
    minPrice = Decimal::fromParts(-1, 0);
    EXPECT_EQ(count(), 10);
}

}  // namespace
}  // namespace krv::test
