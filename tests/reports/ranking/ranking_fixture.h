#pragma once
// The sales company of the profitability tests with what the ranking reads besides: prices
// by level, ledger transactions, and the receivables lines that the receivables module
// leaves in the ticket lines (the sale price in the unit cost).
#include "tests/reports/profit/profit_fixture.h"

namespace krv::test {

class RankingTest : public ProfitTest {
protected:
    RankingTest() { setCostingMethod('S'); }

    static void addPrice(const char* item, int level, const char* price) {
        INPrice.clear();
        INP.ItemID = item;
        INP.Level = static_cast<std::uint8_t>(level);
        INP.Price = Decimal::fromText(price);
        EXPECT_EQ(INPrice.add(), 0);
    }

    static std::int32_t addLedgerTransaction(int period, const char* name) {
        GLTrans.clear();
        GLT.FiscalPeriod = Decimal(period);
        GLT.FiscalPeriodName = name;
        EXPECT_EQ(GLTrans.add(), 0);
        return GLT.RecordID.get();
    }

    // A receivables line of `ticket` selling `quantity` of `item` at `price` each, naming the
    // ledger transaction `ledger`.
    static std::uint32_t addSale(std::uint32_t ticket, const char* item, const char* quantity, double price,
                                 std::int32_t ledger = 0, const char* extended = nullptr) {
        const std::uint32_t detail = addLine({.ticket = ticket,
                                              .source = "A/R",
                                              .type = "Job",
                                              .item = item,
                                              .quantity = quantity,
                                              .extended = extended,
                                              .unitCost = price});
        INTD.GLTransID = ledger;
        EXPECT_EQ(INTkDet.put(), 0);
        return detail;
    }
};

}  // namespace krv::test
