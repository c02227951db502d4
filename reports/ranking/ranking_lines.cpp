/*
 * Gathers one RankRow per item in the limits, with its price and cost targets and what its posted
 * receivables lines sold. run walks two cursors in item id order: the items, and the ticket lines
 * joined to their tickets, so each item's lines are used up as both advance together. For each
 * item taken, targets reads the current INM row and countLine adds each line in range. Periods
 * found through the ledger are only noted in fills_ during the scan; writePeriodFills stores them
 * afterwards, and rankRows orders the finished rows.
 */
#include "reports/ranking/ranking_lines.h"

#include <algorithm>

#include "frame/figure_tests.h"
#include "frame/row_lookup.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/key_order.h"
#include "platform/runtime/data/view.h"
#include "platform/runtime/ui/dialogs.h"
#include "records/records.h"
#include "records/short_write.h"
#include "transactions/lines/cost_rules.h"

namespace krv {
namespace {

// The item columns handed to items.fields: every INM field run and targets read, plus the three
// costs, which reach methodUnitCost through the copy of the item.
constexpr const char* itemFields =
    "INM:ItemID,INM:Description,INM:Category,INM:Active,INM:StandardCost,INM:AverageCost,INM:LastCost";
constexpr const char* lineFields =
    "INTD:ItemID,INTD:TicketID,INTD:Source,INTD:Quantity,INTD:ExtQuantity,INTD:UnitCost,INTD:GLTransID,"
    "INT:TicketID,INT:Posted,INT:Date,INT:FiscalPeriod";

const Decimal hundred(100);

// `part` in per cent of `whole` to two places; 0 when `whole` is 0.
Decimal perCent(const Decimal& part, const Decimal& whole) {
    // E.g. part 17.50 of whole 50.00 gives 35.00; a zero whole returns 0 instead of dividing.
    return whole.isZero() ? Decimal() : (part / whole * hundred).rounded(2);
}

}  // namespace

// Each limit is read from the POL field the form binds to it: items from SelectedPONumbers, POFrom
// and POTo; inactive from Unreconciled; periods from SelectedVendors, VendorFrom and VendorTo;
// price level from FullyReconciled.
RankingLimits RankingLimits::ofFormat() {
    return {.items = TextRange::of(POL.SelectedPONumbers.value, POL.POFrom.view(), POL.POTo.view()),
            .categories = TextRange::of(POL.SelectedCat.value, POL.CatFrom.view(), POL.CatTo.view()),
            .withInactive = POL.Unreconciled.value == 1,
            .periods = NumberRange::of(POL.SelectedVendors.value, POL.VendorFrom.get(), POL.VendorTo.get()),
            .dates = NumberRange::of(POL.SelectedDates.value, static_cast<std::uint32_t>(POL.DateFrom.get()),
                                     static_cast<std::uint32_t>(POL.DateTo.get())),
            .priceLevel = POL.FullyReconciled.value};
}

// Returns a member pointer, so rankRows picks the measure once and each comparison just reads that
// member from both rows.
Decimal RankRow::*rankingMeasure(RankBy measure) {
    switch (measure) {
    case RankBy::UnitPrice: return &RankRow::unitPrice;
    case RankBy::UnitCost: return &RankRow::unitCost;
    case RankBy::TargetProfit: return &RankRow::targetProfit;
    case RankBy::TargetMargin: return &RankRow::targetMargin;
    case RankBy::UnitsSold: return &RankRow::unitsSold;
    case RankBy::GrossRevenue: return &RankRow::grossRevenue;
    case RankBy::CostOfGoodsSold: return &RankRow::costOfGoodsSold;
    case RankBy::GrossProfit: return &RankRow::grossProfit;
    case RankBy::GrossMargin: return &RankRow::grossMargin;
    case RankBy::MarginVariance: return &RankRow::marginVariance;
    }
    // Any value outside the ten named measures ranks by unit price.
    return &RankRow::unitPrice;
}

void rankRows(std::vector<RankRow>& rows, std::optional<RankBy> rankBy, bool byCategory) {
    // With no measure the rows stay in the item id order run built them in.
    if (!rankBy) return;
    Decimal RankRow::*measure = rankingMeasure(*rankBy);
    // stable_sort keeps item id order among rows with equal category and measure, e.g. two items
    // both at 20.00 gross margin stay as read.
    std::stable_sort(rows.begin(), rows.end(), [measure, byCategory](const RankRow& a, const RankRow& b) {
        if (byCategory) {
            // Categories compare as key text, ascending; the measure decides only within one
            // category.
            if (const int categories = compareKeyText(a.category, b.category); categories != 0) return categories < 0;
        }
        // Greater-than puts the highest first: margins 12, 40 and 25 come out 40, 25, 12.
        return a.*measure > b.*measure;
    });
}

// Reads the current INM row, so run calls it only while INM holds the item just taken.
RankRow RankingPass::targets(ReadStatus& status) const {
    RankRow row{
        .itemId = INM.ItemID.clipped(), .description = INM.Description.clipped(), .category = INM.Category.clipped()};
    // The item is copied out of INM before the price lookup, and this copy is what methodUnitCost
    // receives.
    const INMasterRecord item = INM;
    // Clearing INPrice before setting its key leaves nothing from an earlier item's price in the
    // buffer.
    INPrice.clear();
    INP.ItemID = item.ItemID;
    INP.Level = limits_.priceLevel;
    // With no price at this level, unitPrice stays 0.
    if (lookUp(INPrice, INPriceRecord::KeyItemLevel, status)) row.unitPrice = INP.Price.get().rounded(4);
    // The costing method's unit cost arrives as a double and is kept to four places.
    row.unitCost = Decimal::fromDouble(methodUnitCost(method_, item), 4);
    row.targetProfit = (row.unitPrice - row.unitCost).rounded(2);
    // Margin is taken only on a positive price; a zero or negative price gives 0. E.g. price
    // 10.0000 and cost 6.0000 give profit 4.00 and margin 40.00.
    row.targetMargin = row.unitPrice > Decimal() ? perCent(row.targetProfit, row.unitPrice) : Decimal();
    return row;
}

// The period of the ticket in INT: its own, or the one its line's ledger transaction carries,
// noted for the write after the scan. 0 when neither has one.
std::uint16_t RankingPass::ticketPeriod(ReadStatus& status) {
    // A ticket that has its own period never reaches the ledger or fills_.
    if (INT.FiscalPeriod.get() != 0) return INT.FiscalPeriod.get();
    const std::uint32_t ticket = INT.TicketID.get();
    // Later lines of the same ticket reuse the noted period, so each ticket costs at most one
    // ledger lookup.
    if (auto noted = fills_.find(ticket); noted != fills_.end()) return noted->second.period;
    GLT.RecordID = INTD.GLTransID.get();
    if (!lookUp(GLTrans, GLTransRecord::KeyRecordID, status)) return 0;  // no ledger row: the ticket keeps no period
    const auto period = static_cast<std::uint16_t>(GLT.FiscalPeriod.get().toInteger());
    fills_[ticket] = {period, GLT.FiscalPeriodName.clipped()};
    return period;
}

void RankingPass::countLine(RankRow& row, Decimal& revenue, ReadStatus& status) {
    if (!(INTD.Source == "A/R") || INT.Posted.value == 0) return;  // a missing ticket reads as not posted
    const std::uint16_t period = ticketPeriod(status);
    if (status.failed()) return;
    // An extended quantity of zero falls back to the line's plain quantity.
    const Decimal quantity = isZeroFigure(INTD.ExtQuantity.get()) ? INTD.Quantity.get() : INTD.ExtQuantity.get();
    // The period is looked up, and possibly noted for writing, before this test, so a line outside
    // the dates or periods can still fill its ticket's period even though it adds nothing to the
    // row.
    if (!limits_.dates.contains(static_cast<std::uint32_t>(INT.Date.get())) || !limits_.periods.contains(period))
        return;
    row.unitsSold += quantity;
    // The receivables line keeps the sale price in its unit cost.
    revenue = Decimal::fromDouble(revenue.toDouble() + INTD.UnitCost.get() * quantity.toDouble(), 2);
}

// The views are set up before any read; a failure in any setup step returns that status with rows
// empty.
ReadStatus RankingPass::run(std::vector<RankRow>& rows, const std::function<bool(long long, long long)>& progress) {
    rows.clear();
    fills_.clear();
    anyCategory_ = false;
    View items(INMaster);
    View lines(INTkDet);
    ReadStatus status;
    if (!status.took(items.orderBy(INMasterRecord::KeyItemID)) || !status.took(items.fields(itemFields)) ||
        !status.took(lines.join(INTicket, INTicketRecord::KeyTicketID, {"INTD:TicketID"})) ||
        !status.took(lines.orderBy(INTkDetRecord::KeyItemID)) || !status.took(lines.fields(lineFields)))
        return status;
    // Both cursors start at the item range's From, cut to 15 characters, so neither reads an item
    // below the range.
    const std::string from = limits_.items.from().substr(0, 15);
    INMaster.clear();
    INM.ItemID = from;
    INTkDet.clear();
    INTD.ItemID = from;
    if (!status.took(items.setFromBuffers(1)) || !status.took(lines.setFromBuffers(1))) return status;
    // One line is read ahead; lineRead says whether INTD holds a line not yet used.
    bool lineRead = status.took(lines.next());
    // The item count is read only when there is a progress callback to give it to.
    const long long count = progress ? INMaster.records() : 0;
    long long read = 0;
    while (!status.failed() && status.took(items.next())) {
        if (progress && !progress(++read, count)) break;
        // Items come in id order, so the first one past the range's upper end ends the scan.
        if (limits_.items.beyond(INM.ItemID.view())) break;
        // Lines of lower item ids are passed over: those of items skipped below and those with no
        // item between.
        while (lineRead && compareKeyText(INTD.ItemID.view(), INM.ItemID.view()) < 0)
            lineRead = status.took(lines.next());
        if (!limits_.categories.contains(INM.Category.view()) || (!limits_.withInactive && INM.Active.value == 0))
            continue;
        // Set only for items that pass the category and inactive tests.
        anyCategory_ = anyCategory_ || !INM.Category.blank();
        RankRow row = targets(status);
        if (status.failed()) break;
        Decimal revenue;
        // Uses up every line of this item; a failed read turns lineRead false, and the outer loop
        // then stops on status.
        while (lineRead && compareKeyText(INTD.ItemID.view(), row.itemId) == 0) {
            countLine(row, revenue, status);
            lineRead = !status.failed() && status.took(lines.next());
        }
        row.grossRevenue = revenue;
        // E.g. 10 units at unit cost 3.25 cost 32.50; against revenue 50.00 that is profit 17.50
        // and margin 35.00, and with a target margin of 40.00 the variance is -5.00.
        row.costOfGoodsSold = (row.unitsSold * row.unitCost).rounded(2);
        row.grossProfit = row.grossRevenue - row.costOfGoodsSold;
        row.grossMargin = perCent(row.grossProfit, row.grossRevenue);
        row.marginVariance = row.grossMargin - row.targetMargin;
        rows.push_back(std::move(row));
    }
    // On failure the rows gathered so far stay in rows, but the status reports the failure.
    if (status.failed()) return status;
    clearError();  // the end of the items or of the lines
    return {};
}

// Runs as one write transaction on INTicket; a nonzero code from any get or put ends it with that
// result.
bool RankingPass::writePeriodFills() {
    if (fills_.empty()) return true;
    const int result = inWriteTransaction({&INTicket}, [this] {
        for (const auto& [ticket, fill] : fills_) {
            INTicket.clear();
            INT.TicketID = ticket;
            // unlessRowRead yields a value only when the ticket was not read: 0 when it is not on
            // file, any other value being the error.
            if (const std::optional<int> done = unlessRowRead(INTicket.get(INTicketRecord::KeyTicketID))) {
                if (*done != 0) return *done;
                continue;  // gone meanwhile
            }
            if (INT.FiscalPeriod.get() != 0) continue;  // given a period meanwhile: it keeps its own
            // The period's name is written with its number, both taken from the ledger
            // transaction.
            INT.FiscalPeriod = fill.period;
            INT.FiscalPeriodName = fill.name;
            if (const int put = INTicket.put(); put != 0) return put;
        }
        return 0;
    });
    // The notes are dropped whether or not the write succeeded, so periodFillsPending reads 0
    // after any call.
    fills_.clear();
    if (result == 0) return true;
    // The message names the file, after the thread's error text.
    ui::message(threadError().text + " Saving INTicket");
    return false;
}

}  // namespace krv
