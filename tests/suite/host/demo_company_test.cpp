#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/runtime/data/data_session.h"
#include "records/records.h"
#include "records/short_write.h"
#include "suite/company_setup.h"
#include "suite/host/demo_company.h"
#include "tests/support/temp_data_folder.h"

namespace krv::test {
namespace {

TEST(DemoCompanyTest, MakesTheFolderAndACompanyToWorkIn) {
    TempDataFolder scratch;
    std::string folder = scratch.path() + "/data";
    host::DemoSummary summary;
    ASSERT_TRUE(host::createDemoCompany(folder, summary));

    EXPECT_EQ(summary.folder, folder);
    EXPECT_TRUE(std::filesystem::exists(folder + "/company.db"));
    EXPECT_EQ(summary.items, 6);
    EXPECT_EQ(summary.locations, 2);
    EXPECT_EQ(summary.areas, 3);
    EXPECT_EQ(summary.stockRows, 8);
    EXPECT_EQ(summary.users, 1);
    EXPECT_EQ(suite::companyName(folder), "Demo Contractors");

    // Each item's stock adds up to its on-hand total and it sells at level 1.
    ASSERT_EQ(INMaster.open(), 0);
    ASSERT_EQ(INItem.open(), 0);
    ASSERT_EQ(INPrice.open(), 0);
    ASSERT_EQ(INMaster.setToStart(INMasterRecord::KeyItemID), 0);
    while (INMaster.next() == 0) {
        Decimal stock;
        INI.ItemID = INM.ItemID;
        INI.LocationID.clear();
        INI.BinID.clear();
        ASSERT_EQ(INItem.set(INItemRecord::KeyItemLocBin), 0);
        while (INItem.next() == 0 && INI.ItemID == INM.ItemID) stock += INI.QuantityOnHand.get();
        EXPECT_EQ(stock, INM.OnHand.get()) << INM.ItemID.clipped();
        INP.ItemID = INM.ItemID;
        INP.Level = 1;
        EXPECT_EQ(INPrice.get(INPriceRecord::KeyItemLevel), 0) << INM.ItemID.clipped();
    }
    closeSessionConnections();
}

TEST(DemoCompanyTest, RunningItAgainKeepsWhatIsThere) {
    TempDataFolder folder;
    host::DemoSummary first;
    ASSERT_TRUE(host::createDemoCompany(folder.path(), first));
    ASSERT_EQ(INLoc.open(), 0);
    INL.LocationID = "MAIN";
    ASSERT_EQ(INLoc.get(INLocRecord::KeyLocationID), 0);
    INL.Description = "Renamed by the user";
    ASSERT_EQ(INLoc.put(), 0);
    EXPECT_EQ(INLoc.close(), 0);
    ASSERT_TRUE(suite::setCompanyName(folder.path(), "Renamed Contractors"));

    host::DemoSummary second;
    ASSERT_TRUE(host::createDemoCompany(folder.path(), second));

    EXPECT_EQ(second.items, first.items);
    EXPECT_EQ(second.stockRows, first.stockRows);
    ASSERT_EQ(INLoc.open(), 0);
    INL.LocationID = "MAIN";
    ASSERT_EQ(INLoc.get(INLocRecord::KeyLocationID), 0);
    EXPECT_EQ(INL.Description, "Renamed by the user");
    EXPECT_EQ(INLoc.close(), 0);
    EXPECT_EQ(suite::companyName(folder.path()), "Renamed Contractors");
}

// The year of history: every line the payables and receivables modules left names an invoice
// that is there, every inventory and sale line belongs to a posted ticket, and the
// serial-numbered item was bought in lots of one.
TEST(DemoCompanyTest, TheHistoryHangsTogether) {
    TempDataFolder folder;
    host::DemoSummary summary;
    ASSERT_TRUE(host::createDemoCompany(folder.path(), summary));
    ASSERT_EQ(openFiles({&INTkDet, &INTicket, &APInv, &ARInv, &ARDetail, &INPurch, &POMaster, &PODetail}), 0);
    const long long lines = INTkDet.records();
    int sources[4] = {};  // INV, TIK, A/P, A/R
    ASSERT_EQ(INTkDet.setToStart(INTkDetRecord::KeyDetailID), 0);
    while (INTkDet.next() == 0) {
        const std::string source = INTD.Source.clipped();
        if (source == "A/P") {
            ++sources[2];
            API.VendorID = INTD.SourceID;
            API.InvoiceNo = INTD.SourceInvoice;
            EXPECT_EQ(APInv.get(APInvRecord::KeyVendorInvoiceNo), 0) << INTD.SourceInvoice.clipped();
        } else if (source == "A/R") {
            ++sources[3];
            ARI.CustomerID = INTD.SourceID;
            ARI.InvoiceNo = INTD.SourceInvoice.clipped();
            EXPECT_EQ(ARInv.get(ARInvRecord::KeyCustomerInvoiceNo), 0) << INTD.SourceInvoice.clipped();
        } else {
            ++sources[source == "INV" ? 0 : 1];
        }
        if (source == "A/P") continue;
        INT.TicketID = INTD.TicketID;
        ASSERT_EQ(INTicket.get(INTicketRecord::KeyTicketID), 0) << source;
        EXPECT_EQ(INT.Posted.value, 1);
    }
    for (int count : sources) EXPECT_GT(count, 0);
    EXPECT_GT(ARDetail.records(), 0);
    EXPECT_GT(PODetail.records(), 0);
    INPU.ItemID = "HTR-40";
    INPU.Date = 0;
    ASSERT_EQ(INPurch.set(INPurchRecord::KeyItemDate), 0);
    int lots = 0;
    while (INPurch.next() == 0 && INPU.ItemID == "HTR-40") {
        ++lots;
        EXPECT_NE(INPU.SerialID.get(), 0);
        EXPECT_EQ(INPU.Quantity.get(), Decimal(1));
    }
    EXPECT_EQ(lots, 4);

    // A second run adds nothing to a company that has its history.
    for (File* file : {&INTkDet, &INTicket, &APInv, &ARInv, &ARDetail, &INPurch, &POMaster, &PODetail})
        EXPECT_EQ(file->close(), 0);
    ASSERT_TRUE(host::createDemoCompany(folder.path(), summary));
    ASSERT_EQ(INTkDet.open(), 0);
    EXPECT_EQ(INTkDet.records(), lines);
    EXPECT_EQ(INTkDet.close(), 0);
    closeSessionConnections();
}

TEST(DemoCompanyTest, AFolderThatCannotBeMadeIsReported) {
    TempDataFolder scratch;
    std::string file = scratch.path() + "/plain file";
    { std::ofstream(file) << "x"; }
    host::DemoSummary summary;
    EXPECT_FALSE(host::createDemoCompany(file + "/data", summary));
}

}  // namespace
}  // namespace krv::test
