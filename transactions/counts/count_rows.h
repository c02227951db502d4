#pragma once
// The rows of a physical count: one per stock row of every tracked item, the counted
// quantity the user types for each, and the questions the count window asks before it turns
// the differences into adjustments (count_adjustments.h). Pure rules over the rows; building
// them reads the item, stock and ticket files.
//
//   CountRows built = buildCountRows();
//   enterCount(built.rows[0], Decimal::fromText("7"));
//   if (auto question = missingCostQuestion(built.rows)) ...
#include <compare>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/runtime/core/decimal.h"
#include "platform/runtime/data/read_status.h"

namespace krv {

struct CountRow {
    std::string mark;          // "*": adds stock without a unit cost
    std::string itemId;
    std::string description;
    std::string location;
    std::string bin;
    std::string category;
    std::string unit;
    Decimal quantity;          // on hand when the rows were built
    Decimal newQuantity;       // counted
    Decimal adjustment;        // counted minus on hand
    Decimal unitCost;          // of an addition
};

struct CountRows {
    std::vector<CountRow> rows;   // by item, location, area
    bool omitted = false;         // places with an unposted adjustment were left out
    ReadStatus read;              // a failure to open or read the files (no rows then)
};

// Every item not exempt: one row per stock row, or one at its default place with nothing on
// hand when it has none; each starting at its count unit cost. A place whose location or area
// is blank gets no row: nobody can count there, and posting moves no stock there. Places with an unposted
// adjustment outside batches are left out (their count would count it twice). Opens the
// files it reads when they are closed; a read that fails leaves no rows.
CountRows buildCountRows();

// The count unit cost of `itemId` under the company's costing method (reads Systems and
// INMaster, opened when closed); 0 when the item is gone, or when a read failed (kept in `read`).
Decimal itemCountUnitCost(const std::string& itemId, ReadStatus& read);

// "" when `value` is a count or cost the rows keep (0 to 9999999.9999), else the message
// naming it as `what` ("The count").
std::string countValueProblem(const std::string& what, const Decimal& value);

// The row the count's small windows edit on this thread: the count window puts a row here
// before it runs one of them and takes it back afterwards.
CountRow& countRowInEdit();

// The count typed for `row`: its new quantity and adjustment. The mark is set apart
// (markRow), after the unit cost has been asked for.
void enterCount(CountRow& row, const Decimal& counted);

// "*" when the row adds stock and has no unit cost, else blank.
void markRow(CountRow& row);

// The columns the rows can be sorted by; each has its further orders (item: location and
// area; description: location, area; location: area, item; area: item; category: item,
// location, area; unit: category, item, location, area).
enum class CountOrder { Item, Description, Location, Area, Category, Unit };

// Sorts ascending or descending by `order` and its further orders.
void sortCountRows(std::vector<CountRow>& rows, CountOrder order, bool descending);

// The places (item, location, area) that unposted adjustments outside batches add to or take
// from, read from the ticket files; a read that fails is kept in `read`.
struct CountPlace {
    std::string itemId, location, bin;
    friend auto operator<=>(const CountPlace&, const CountPlace&) = default;
};
std::set<CountPlace> unpostedAdjustmentPlaces(ReadStatus& read);
CountPlace placeOf(const CountRow& row);

bool anyCountChanged(const std::vector<CountRow>& rows);

struct Question {
    std::string text;
    std::string title;
};

// The question asked when additions have no unit cost: the first 30 of them listed, then
// "etc."; none when every addition has a cost.
std::optional<Question> missingCostQuestion(const std::vector<CountRow>& rows);

}  // namespace krv
