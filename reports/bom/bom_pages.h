#pragma once
// Where the bill of materials' report types send what they print: the report's bands with
// their export rows, or (in the benchmark) nothing but the figures. The report types decide
// what is printed, in which order and with which values; the pages decide how it looks.
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/core/decimal.h"
#include "reports/bom/bom_lines.h"

namespace krv {

// One row of the job scope's summary (BomSummaryQueue).
struct BomSummaryRow {
    FixedString<250> SQDESCRIPTION;
    PackedDecimal<31, 2> SQAMOUNT;  // a sum: wide, as the amounts it adds
    FixedString<15> SQITEMID;
    PackedDecimal<15, 4> SQQUANT;
    PackedDecimal<31, 4> SQUPRICE;
    FixedString<14> SQCOSTCODE;
    std::uint8_t SQCCHEAD = 0;   // 1: the row of a cost code; 0: a bundle nested in it
};

class BomPages {
public:
    virtual ~BomPages() = default;

    // The report type starts: `proposedTitle` offered to the user as the page title, the
    // export's heading rows written (with a "Budget" column when `budgetColumn`).
    virtual void start(std::string_view proposedTitle, bool budgetColumn) = 0;
    // The page header's "Budget" heading and its rule shown or hidden.
    virtual void showBudgetHeading(bool shown) = 0;
    // The subtotal's quantity shown or hidden.
    virtual void showQuantitySubtotal(bool shown) = 0;
    // The description column as wide as the component listing of a job needs.
    virtual void widenDescription() = 0;
    virtual void subtitle(std::string_view text) = 0;

    virtual void bundleHeader(std::string_view title, const std::optional<Decimal>& budget, bool exported) = 0;
    virtual void detail(const BomLine& line, bool exported) = 0;
    virtual void subtotal(std::string_view text, const Decimal& quantity, const Decimal& amount,
                          const std::optional<Decimal>& totalBudget, bool exported) = 0;
    virtual void grandTotal(std::string_view text, const Decimal& amount, bool exported) = 0;
    // A summary row; a cost code's row prints bold with its budget.
    virtual void summary(const BomSummaryRow& row, const std::optional<Decimal>& budget) = 0;
    virtual void space() = 0;
    virtual void pageBreak() = 0;

    // From inside a long step: false once the person cancelled the run.
    virtual bool keepGoing(long long done, long long total) = 0;
};

}  // namespace krv
