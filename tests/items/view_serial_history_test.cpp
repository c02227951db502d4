#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "items/serial_movements.h"
#include "items/view_serial_history.h"
#include "platform/classlib/levels.h"
#include "tests/items/bundle_fixtures.h"
#include "tests/items/list_watching_user.h"
#include "tests/support/raw_sql.h"
#include "tests/support/temp_data_folder.h"
#include "tests/support/zeroed_page.h"

namespace krv {
namespace {

using Lines = std::vector<std::string>;

constexpr long bought = 80000, moved = 80010, sold = 80020, returned = 80030;

void addSerial(std::int32_t id, const char* number) {
    test::insertRow(AccessINSerial, [&] {
        INS.SerialID = id;
        INS.SerialNo = number;
    });
}

void addTicket(std::uint32_t id, long date, bool posted) {
    test::insertRow(AccessINTicket, [&] {
        INT.TicketID = id;
        INT.Date = date;
        INT.Posted = posted ? 1 : 0;
    });
}

// A line of DRILL on ticket `ticket` carrying serial `serial`; `fill` sets the rest.
template <class Fill>
void addLine(std::uint32_t ticket, std::int32_t serial, Fill fill) {
    test::insertRow(AccessINTkDet, [&] {
        INTD.TicketID = ticket;
        INTD.ItemID = "DRILL";
        INTD.SerialID = serial;
        INTD.Quantity = Decimal(1);
        INTD.NetSalesPrice = Decimal::fromText("150.004");
        fill();
    });
}

void addReceipt(std::int32_t serial, long date, const char* amount, std::int32_t saleLine, bool inBatch) {
    test::insertRow(AccessINPurch, [&] {
        INPU.ItemID = "DRILL";
        INPU.SerialID = serial;
        INPU.Date = date;
        INPU.Amount = Decimal::fromText(amount);
        INPU.TagDetailID = saleLine;
        INPU.QuantityTaken = Decimal(inBatch ? 1 : 0);
    });
}

void addInvoiceLine(std::int32_t detail, std::int32_t invoice, const char* quantity, const char* amount) {
    test::insertRow(AccessARDetail, [&] {
        ARD.DetailID = detail;
        ARD.InvoiceID = invoice;
        ARD.ItemID = "DRILL";
        ARD.Quantity = Decimal::fromText(quantity);
        ARD.ExtendedPrice = Decimal::fromText(amount);
    });
}

void addInvoice(std::int32_t id, bool posted, const char* number, long date) {
    test::insertRow(AccessARInv, [&] {
        ARI.InvoiceID = id;
        ARI.Posted = posted ? 1 : 0;
        ARI.CustomerID = 31;
        ARI.InvoiceNo = number;
        ARI.InvoiceDate = date;
    });
}

// Serial SN-100 bought from Acme, moved to a job and sold on a posted invoice; SN-200 bought
// without an invoice number, sent to an account, returned, and now on an unposted batch
// invoice; lines that must not show: an unposted ticket, a ticket gone, a sale line of the
// receivables side, a line without a serial number, a sale on an unposted invoice.
void addDrillHistory() {
    test::addTypedItem("DRILL", "Cordless drill", 'N');
    test::addVendor(7, "Acme Supply");
    test::insertRow(AccessARCust, [] {
        ARC.CustomerID = 31;
        ARC.CustomerName = "Baker Homes";
    });
    addSerial(1, "SN-100");
    addSerial(2, "SN-200");
    addTicket(10, bought, true);
    addTicket(11, moved, true);
    addTicket(12, moved, false);
    addTicket(13, returned, true);
    addLine(10, 1, [] {
        INTD.Source = "A/P";
        INTD.SourceID = 7;
        INTD.SourceInvoice = "AP-5";
    });
    addLine(10, 2, [] {
        INTD.Source = "A/P";
        INTD.SourceID = 7;
    });
    addLine(11, 1, [] {
        INTD.Type = "Job";
        INTD.LocationFrom = "MAIN";
        INTD.BinFrom = "A1";
        INTD.JobID = "J-9";
        INTD.CostCode = "100-M";
    });
    addLine(11, 2, [] {
        INTD.Type = "GL Account";
        INTD.LocationFrom = "MAIN";
        INTD.BinFrom = "A1";
        INTD.Account = "5000";
    });
    addLine(13, 2, [] {
        INTD.Source = "A/P";
        INTD.SourceID = 7;
        INTD.SourceInvoice = "AP-6";
        INTD.Quantity = Decimal(-1);
    });
    addLine(12, 1, [] { INTD.Type = "Remove"; });    // unposted
    addLine(99, 1, [] { INTD.Type = "Add"; });       // its ticket is gone
    addLine(11, 1, [] { INTD.Source = "A/R"; });     // the receipts tell the sale
    addLine(11, 0, [] { INTD.Type = "Add"; });       // no serial number
    addReceipt(1, bought, "310.5", 500, false);
    addReceipt(2, bought, "305.25", 600, true);
    addInvoiceLine(500, 40, "2", "899.99");          // two units: one is worth half
    addInvoice(40, true, "INV-40", sold);
    test::insertRow(AccessARDetB, [] {
        ARDB.DetailID = 600;
        ARDB.InvoiceID = 41;
        ARDB.Quantity = Decimal(0);                  // no quantity: no value
        ARDB.Amount = Decimal::fromText("12.00");
    });
    test::insertRow(AccessARInvB, [] {
        ARIB.InvoiceID = 41;
        ARIB.CustomerID = 31;
        ARIB.InvoiceDate = returned + 5;
    });
}

class SerialHistory : public ::testing::Test {
protected:
    void SetUp() override { addDrillHistory(); }

    // The files the history reads, open as its window has them.
    static void openHistoryFiles() {
        for (FileManager* file : {&AccessINTkDet, &AccessINTicket, &AccessINPurch, &AccessINSerial, &AccessAPVendor,
                                  &AccessARDetail, &AccessARInv, &AccessARDetB, &AccessARInvB, &AccessARCust}) {
            file->Open();
            EXPECT_EQ(file->UseFile(), Level::Benign);
        }
    }

    test::TempDataFolder folder;
};

TEST_F(SerialHistory, PurchasesPicksAndSalesNewestFirstWithoutUnpostedLines) {
    openHistoryFiles();
    ReadStatus read;
    const krv::SerialHistory history = serialHistoryOf("DRILL", read);
    EXPECT_FALSE(read.failed()) << read.failure().text;
    Lines shown;
    for (const SerialMovement& m : history.movements)
        shown.push_back(std::to_string(m.serialId) + " " + m.type + " " + std::to_string(m.date) + " " +
                        m.amount.toString(2) + " " + m.description);
    EXPECT_EQ(shown, (Lines{
                         "2 Unposted A/R Invoice 80035 0.00 Customer (31)Baker Homes",
                         "1 A/R Invoice 80020 450.00 Inv: INV-40 Customer (31)Baker Homes",
                         "1 Pick Ticket 80010 150.00 Moved from Loc: MAIN Area: A1 to Job: J-9 Code: 100-M",
                         "2 Pick Ticket 80010 150.00 Moved from Loc: MAIN Area: A1 to Account: 5000",
                         "1 Original Purchase 80000 310.50 Inv: AP-5 Vendor (7)Acme Supply",
                         "2 Original Purchase 80000 305.25 Vendor (7)Acme Supply",
                         // a return is dated and valued as the receipt of the serial number
                         "2 Returned Purchase 80000 305.25 Inv: AP-6 Vendor (7)Acme Supply",
                     }));
    ASSERT_EQ(history.numbers.size(), 2u);
    EXPECT_EQ(history.numbers[0].number, "SN-100");
    EXPECT_EQ(history.numbers[1].number, "SN-200");
}

// A quantity too wide for its field reads back as an overflow, which is a quantity, not none:
// SN-200's receipt stays taken by its batch invoice, so that its sale still shows, and SN-100's
// sale is valued with the overflow mark, never at 0.00.
TEST_F(SerialHistory, AnOverflowedQuantityIsNeverTakenForNone) {
    test::runSql(folder,
                 "UPDATE INPurch SET QuantityTaken = '12345678901234567890' WHERE SerialID = 2;"
                 "UPDATE ARDetail SET Quantity = '12345678901234567890' WHERE DetailID = 500");
    openHistoryFiles();
    ReadStatus read;
    const krv::SerialHistory history = serialHistoryOf("DRILL", read);
    EXPECT_FALSE(read.failed()) << read.failure().text;
    ASSERT_GE(history.movements.size(), 2u);
    EXPECT_EQ(history.movements[0].type, "Unposted A/R Invoice");
    EXPECT_EQ(history.movements[0].serialId, 2u);
    EXPECT_EQ(history.movements[1].type, "A/R Invoice");
    EXPECT_TRUE(history.movements[1].amount.overflow());
}

TEST_F(SerialHistory, TheWindowListsTheSerialNumbersAndTheLinesOfTheOneSelected) {
    test::loadItem("DRILL");
    test::ListWatchingUser user{"?LIST2"};
    user.in("ViewSerialHistory").clickRow("?LIST1", 2).click("?CLOSE");
    ::ViewSerialHistory();
    EXPECT_EQ(user.caption(), "Serial Number History for (DRILL)Cordless drill");
    EXPECT_EQ(user.texts(), (Lines{"Unposted A/R Invoice|02/13/2020|0.00|Customer (31)Baker Homes",
                                   "Pick Ticket|01/19/2020|150.00|Moved from Loc: MAIN Area: A1 to Account: 5000",
                                   "Original Purchase|01/09/2020|305.25|Vendor (7)Acme Supply",
                                   "Returned Purchase|01/09/2020|305.25|Inv: AP-6 Vendor (7)Acme Supply"}))
        << user.transcriptText();
    EXPECT_EQ(INM.ItemID.clipped(), "DRILL");

    // An item without serial-tracked movements shows two empty lists.
    test::addTypedItem("HAMMER", "Claw hammer", 'N');
    test::loadItem("HAMMER");
    test::ListWatchingUser other{"?LIST2"};
    other.in("ViewSerialHistory").click("?CLOSE");
    ::ViewSerialHistory();
    EXPECT_TRUE(other.texts().empty());
}

// A history that cannot be read whole is told once, naming the file that failed, and its window
// does not open: a serial number's movements are never shown short. Each damage is met by
// connections opened after it, as by a host started on the company.
TEST(SerialHistoryDamaged, IsToldOnceNamingTheFileAndNotShown) {
    struct Case {
        const char* file;
        std::function<void(const test::TempDataFolder& folder)> damage;
    };
    const Case cases[] = {
        {"INTkDet", [](const test::TempDataFolder& folder) { test::zeroFirstPageOf(folder, "INTkDet"); }},
        {"INPurch",
         [](const test::TempDataFolder& folder) {
             closeSessionConnections();
             test::runSql(folder, "ALTER TABLE INPurch DROP COLUMN Amount");
         }},
        {"INSerial",
         [](const test::TempDataFolder& folder) {
             closeSessionConnections();
             test::runSql(folder,
                          "ALTER TABLE INSerial RENAME TO Kept;"
                          "CREATE VIEW INSerial AS SELECT rowid AS rowid, _Revision, SerialID FROM Kept");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        closeSessionConnections();
        const test::TempDataFolder folder;
        addDrillHistory();
        c.damage(folder);
        test::loadItem("DRILL");
        test::ScriptedUser user;
        user.answerMessage(c.file, 1);
        ::ViewSerialHistory();
        user.expectDone();
        EXPECT_EQ(user.messages().size(), 1u) << user.transcriptText();
        EXPECT_THAT(user.transcriptText(), ::testing::Not(::testing::HasSubstr("open ViewSerialHistory")));
    }
    closeSessionConnections();
}

}  // namespace
}  // namespace krv
