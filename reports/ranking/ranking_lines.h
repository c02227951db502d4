#pragma once
// The Inventory Ranking's data pass, apart from its pages: every item of a format's limits
// with its price at one level and its unit cost under the costing method (the targets), and
// what its posted receivables lines sold in the dates and fiscal periods asked for (the
// actuals), ranked by one of ten measures, optionally within categories.
//
// A posted ticket that has no fiscal period yet takes its ledger transaction's period for the
// run; the pass only notes it, and the periods are written after the scan in one short write,
// so that no other user waits on the report.
//
//     RankingPass pass(RankingLimits::ofFormat(), companyCostingMethod(read));
//     std::vector<RankRow> rows;
//     const ReadStatus read = pass.run(rows, progress);
//     if (!read.failed()) pass.writePeriodFills();   // after a sound scan; a failure has been shown
//     rankRows(rows, RankBy::GrossMargin, true);   // by category, then gross margin, highest first
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/core/decimal.h"
#include "platform/runtime/data/read_status.h"
#include "records/vocabularies.h"
#include "reports/formats/limit_range.h"

namespace krv {

struct RankingLimits {
    TextRange items = {};
    TextRange categories = {};
    bool withInactive = false;
    NumberRange periods = {};  // of the tickets; a To of 0 has no upper bound
    NumberRange dates = {};    // of the tickets; a To of 0 has no upper bound
    std::uint8_t priceLevel = 1;

    // The limits of the format in POL.
    static RankingLimits ofFormat();
};

// One item's measures; margins are per cent, kept wide (a picture shows what does not fit).
struct RankRow {
    std::string itemId = {};
    std::string description = {};
    std::string category = {};
    Decimal unitPrice = {};     // four places
    Decimal unitCost = {};      // four places
    Decimal targetProfit = {};  // two places, as every measure below
    Decimal targetMargin = {};
    Decimal unitsSold = {};  // four places
    Decimal grossRevenue = {};
    Decimal costOfGoodsSold = {};
    Decimal grossProfit = {};
    Decimal grossMargin = {};
    Decimal marginVariance = {};
};

// The row's value of a ranking measure.
Decimal RankRow::*rankingMeasure(RankBy measure);

// Orders `rows` by `measure`, highest first; `byCategory` puts the categories in ascending
// order first. No measure (a format's letter that names none) leaves the rows in item order.
void rankRows(std::vector<RankRow>& rows, std::optional<RankBy> measure, bool byCategory);

class RankingPass {
public:
    RankingPass(RankingLimits limits, std::optional<CostingMethod> costingMethod)
        : limits_(std::move(limits)), method_(costingMethod) {}

    // Reads the items of the limits with their prices, lots and sales lines (INMaster,
    // INPrice, INPurch, INTkDet, INTicket and GLTrans open) into `rows`, in item order.
    // `progress(itemsRead, items)` is asked after each item and stops the pass on false; a
    // failed read ends it.
    ReadStatus run(std::vector<RankRow>& rows, const std::function<bool(long long, long long)>& progress = {});

    // Some item taken has a category.
    bool anyCategory() const { return anyCategory_; }

    // Writes the periods the scan gave the tickets that had none, in one short write; a
    // ticket another station gave a period meanwhile keeps its own. False when the write
    // failed; the failure has been shown once.
    bool writePeriodFills();
    std::size_t periodFillsPending() const { return fills_.size(); }

private:
    struct PeriodFill {
        std::uint16_t period = 0;
        std::string name = {};
    };

    // The lookups of these add a failed read to `status`; a row not on file reads as blank.
    RankRow targets(ReadStatus& status) const;
    void countLine(RankRow& row, Decimal& revenue, ReadStatus& status);
    std::uint16_t ticketPeriod(ReadStatus& status);

    RankingLimits limits_;
    std::optional<CostingMethod> method_;
    bool anyCategory_ = false;
    std::map<std::uint32_t, PeriodFill> fills_;  // by ticket
};

}  // namespace krv
