#pragma once
// The history company with receivables invoices and their sale lines, customers at a price
// level, item costs and the costing method, each added by a short builder.
#include <string>

#include "tests/reports/history/history_fixture.h"
#include "tests/support/stock_fixtures.h"

namespace krv::test {

struct Sale {
    const char* item = "PIPE";
    const char* quantity = "1";
    const char* unitPrice = "10";
    const char* extended = nullptr;  // nullptr: quantity times unit price
    const char* unitCost = "0";      // 0: none kept, the cost is estimated
    bool text = false;
    bool inventory = true;
};

class ProfitTest : public HistoryTest {
protected:
    ProfitTest() {
        EXPECT_EQ(openFiles({&ARDetail, &Systems, &INPurch, &INPrice, &GLTrans}), 0);
        setCostingMethod('A');
    }

    using HistoryTest::addCustomer;
    static void addCustomer(std::int32_t id, const char* name, int level) {
        addCustomer(id, name);
        ARC.PriceLevel = static_cast<std::uint8_t>(level);
        EXPECT_EQ(ARCust.put(), 0);
    }

    // An item with its three costs (average and standard are kept in floating point).
    static void addCostedItem(const char* id, double average, double standard, const char* last, bool active = true) {
        addItem({.id = id, .active = active, .description = id});
        INM.ItemID = id;
        ASSERT_EQ(INMaster.get(INMasterRecord::KeyItemID), 0);
        INM.AverageCost = average;
        INM.StandardCost = standard;
        INM.LastCost = Decimal::fromText(last);
        ASSERT_EQ(INMaster.put(), 0);
    }

    // An invoice of `customer` with its sale lines; its id.
    static std::int32_t addInvoice(std::int32_t customer, const char* number, long date, int period,
                                   std::initializer_list<Sale> sales) {
        ARInv.clear();
        ARI.Posted = 1;
        ARI.CustomerID = customer;
        ARI.InvoiceNo = number;
        ARI.InvoiceDate = date;
        ARI.FiscalPeriod = static_cast<std::uint16_t>(period);
        EXPECT_EQ(ARInv.add(), 0);
        const std::int32_t invoice = ARI.InvoiceID.get();
        for (const Sale& sale : sales) {
            ARDetail.clear();
            ARD.InvoiceID = invoice;
            ARD.ItemID = sale.item;
            ARD.Quantity = Decimal::fromText(sale.quantity);
            ARD.UnitPrice = Decimal::fromText(sale.unitPrice);
            ARD.ExtendedPrice = sale.extended ? Decimal::fromText(sale.extended)
                                              : Decimal::fromText(sale.quantity) * Decimal::fromText(sale.unitPrice);
            ARD.UnitCost = Decimal::fromText(sale.unitCost);
            ARD.TextFlag = sale.text ? 1 : 0;
            ARD.InventoryFlag = sale.inventory ? 1 : 0;
            EXPECT_EQ(ARDetail.add(), 0);
        }
        return invoice;
    }
};

}  // namespace krv::test
