// Ids holding every byte of the code page through each report family's walk over a bounded
// range (the stock and item walks, the valuation's lot passes, the location and area merge,
// the price and purchase merges, the serial numbers' items): every id in the range comes out,
// once, in the order the module compares ids in, and each meets its rows of the other file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/runtime/data/key_order.h"
#include "platform/runtime/data/transaction.h"
#include "records/records.h"
#include "reports/listing/location_list_rows.h"
#include "reports/pricelist/price_entries.h"
#include "reports/purchaselist/purchase_rows.h"
#include "reports/serial/serial_events.h"
#include "reports/stock/valuation_lines.h"
#include "tests/support/code_page_ids.h"
#include "tests/support/stock_fixtures.h"
#include "tests/support/temp_data_folder.h"

namespace krv::test {
namespace {

constexpr std::uint32_t vendorId = 7;
constexpr const char* stockPlace = "1";  // a location before the range

class CodePageIdWalks : public ::testing::Test {
protected:
    void SetUp() override {
        openStockFiles();
        ASSERT_EQ(openFiles({&INPrice, &INVendor, &APVendor}), 0);
        ASSERT_EQ(beginTransaction(1, {&INMaster, &INItem, &INPurch, &INLoc, &INBin, &INPrice, &INVendor, &APVendor}),
                  0);
        APVendor.clear();
        APV.VendorID = vendorId;
        APV.VendorName = "Supply House";
        ASSERT_EQ(APVendor.add(), 0);
        // Each id is an item with stock, a lot, a price and a vendor line, and a location with two areas.
        for (const std::string& id : ids) {
            addStock(id.c_str(), stockPlace, "A1", "4");
            addLot({.item = id.c_str(), .date = 80000, .quantity = "4", .unitCost = 2.5});
            INPrice.clear();
            INP.ItemID = id;
            INP.Level = 1;
            INP.Price = Decimal(3);
            ASSERT_EQ(INPrice.add(), 0);
            INVendor.clear();
            INV.ItemID = id;
            INV.VendorID = vendorId;
            ASSERT_EQ(INVendor.add(), 0);
            for (const char* area : {"A1", "B2"}) knownPlace(id.c_str(), id.c_str(), area);
        }
        ASSERT_EQ(commitTransaction(), 0);
    }

    // The ids from "A" to "ŠZZ" in the order the module compares them: "ÚX", which UTF-8
    // puts before "Š", lies beyond.
    std::vector<std::string> idsInRange() const {
        std::vector<std::string> in;
        std::copy_if(ids.begin(), ids.end(), std::back_inserter(in),
                     [&](const std::string& id) { return range.contains(id); });
        std::stable_sort(in.begin(), in.end(), KeyTextLess{});
        return in;
    }

    TempDataFolder folder;
    // The fixtures take ids as C strings: the three ids that hold a NUL are left out.
    const std::vector<std::string> ids = [] {
        std::vector<std::string> all = idsOfEveryByte();
        std::erase_if(all, [](const std::string& id) { return id.find('\0') != std::string::npos; });
        return all;
    }();
    const TextRange range = TextRange::of(1, "A", "\x8aZZ");
};

TEST_F(CodePageIdWalks, TheStockAndItemWalksReadEveryIdInTheRangeOnce) {
    const std::vector<std::string> expected = idsInRange();
    ASSERT_THAT(expected, ::testing::Contains("\x8a"
                                              "X"));
    const StockLimits limits{.items = range, .withInactive = true};
    std::vector<std::string> seen;
    ASSERT_FALSE(forEachStockRow(limits, [&](bool itemFound) {
                     EXPECT_TRUE(itemFound) << INI.ItemID.clipped();
                     seen.push_back(INI.ItemID.clipped());
                     return true;
                 }).failed());
    EXPECT_EQ(seen, expected);

    seen.clear();
    ASSERT_FALSE(forEachItem(range, [&] {
                     seen.push_back(INM.ItemID.clipped());
                     return true;
                 }).failed());
    EXPECT_EQ(seen, expected);
}

TEST_F(CodePageIdWalks, TheValuationCostsEveryItemInTheRangeFromItsLots) {
    std::vector<ValuationRow> rows;
    ASSERT_FALSE(valuationRows(StockLimits{.items = range, .withInactive = true}, rows).failed());
    std::vector<std::string> seen;
    for (const ValuationRow& row : rows) {
        seen.push_back(row.itemId);
        EXPECT_EQ(row.averageCost.toString(4), "2.5000") << row.itemId;
    }
    EXPECT_EQ(seen, idsInRange());
}

TEST_F(CodePageIdWalks, EveryLocationInTheRangeMeetsItsAreas) {
    std::vector<std::string> expected, seen;
    for (const std::string& id : idsInRange())
        for (const char* area : {"", "A1", "B2"}) expected.push_back(id + "/" + area);
    LocationListRowQ rows;
    ASSERT_FALSE(gatherLocationRows({.locations = range, .withAreas = true}, rows, {}).failed());
    for (const LocationListRow& row : rows) seen.push_back(row.locationId + "/" + row.areaId);
    EXPECT_EQ(seen, expected);
}

TEST_F(CodePageIdWalks, EveryPriceAndVendorLineInTheRangeMeetsItsItem) {
    std::vector<std::string> seen;
    PriceEntryQ entries;
    ASSERT_FALSE(gatherPriceEntries({.items = range, .withInactive = true}, entries, {}).failed());
    for (const PriceEntry& entry : entries) {
        EXPECT_NE(entry.description, noItemRecord) << entry.itemId;
        seen.push_back(entry.itemId);
    }
    EXPECT_EQ(seen, idsInRange());

    seen.clear();
    ASSERT_FALSE(forEachPurchaseItem({.items = range, .withInactive = true}, [&](const PurchaseRowQ& rows) {
                     seen.push_back(INM.ItemID.clipped());
                     EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const PurchaseRow& row) {
                         return row.vendorId == vendorId;
                     })) << INM.ItemID.clipped();
                     return true;
                 }).failed());
    EXPECT_EQ(seen, idsInRange());
}

TEST_F(CodePageIdWalks, EverySerialNumberedItemInTheRangeMeetsItsSales) {
    ASSERT_EQ(openFiles({&ARInv, &ARDetail, &ARCust}), 0);
    ASSERT_EQ(beginTransaction(1, {&INMaster, &INSerial, &ARInv, &ARDetail}), 0);
    INSerial.clear();
    INS.SerialNo = "SN-1";
    ASSERT_EQ(INSerial.add(), 0);
    // Every item is serial-numbered and sold once; the lines name the items as stored.
    for (const std::string& id : ids) {
        INM.ItemID = id;
        ASSERT_EQ(INMaster.get(INMasterRecord::KeyItemID), 0) << id;
        INM.Serialized = 1;
        ASSERT_EQ(INMaster.put(), 0);
        ARInv.clear();
        ARI.Posted = 1;
        ASSERT_EQ(ARInv.add(), 0);
        ARDetail.clear();
        ARD.InvoiceID = ARI.InvoiceID;
        ARD.ItemID = id;
        ARD.ExtendedPrice = Decimal(5);
        ARD.SerialID = INS.SerialID;
        ASSERT_EQ(ARDetail.add(), 0);
    }
    ASSERT_EQ(commitTransaction(), 0);

    SerialEventPass pass(SerialLimits{.items = range, .withInactive = true});
    ASSERT_FALSE(pass.run().failed());
    std::vector<std::string> seen;
    const auto items = pass.jobs().find("");
    ASSERT_NE(items, pass.jobs().end());
    pass.forEachListed(items->second, [&](const std::string& serialNo, const SerialEvent& event) {
        EXPECT_EQ(serialNo, "SN-1");
        EXPECT_EQ(event.type, "A/R Invoice");
        seen.push_back(INM.ItemID.clipped());
    });
    EXPECT_EQ(seen, idsInRange());
}

}  // namespace
}  // namespace krv::test
