#include "reports/serial/print_in_serial.h"

#include <future>
#include <thread>

#include "platform/runtime/data/data_session.h"
#include "tests/reports/serial/serial_fixture.h"

namespace krv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class PrintINSerialTest : public SerialTest {
protected:
    // Prints the format `fill` sets with the export asked for; the body's export rows.
    std::vector<std::string> printed(const std::function<void()>& fill = {}) {
        previewer.press(preview::PreviewButton::Export);
        print(addFormat(serial, "Serials", fill), ::PrintINSerial);
        user.expectDone();
        return bodyRows();
    }
};

// A serial number bought, sent to a job, sold and taken back lists its events by date under its
// item, its first row naming it; the next serial number follows after a blank line, and so
// does the next item. A purchase whose lot and vendor are not on file shows no date, amount
// or name, never those of the purchase read before it.
TEST_F(PrintINSerialTest, EachSerialNumbersEventsInDateOrderUnderItsItem) {
    addSerialItem("HEATER", "Water heater");
    addSerialItem("ANODE", "Anode rod");
    addVendor(7, "Pipe Supply");
    addCustomer(3, "Lakeside Clinic");
    const long wh1 = addSerial("WH-1");
    const long wh2 = addSerial("WH-2");
    const long an1 = addSerial("AN-1");
    addLot("HEATER", wh1, day(3, 1), "400");
    addLine({.source = "A/P", .item = "HEATER", .sourceId = 7, .invoice = "P-1", .serial = wh1});
    addLine({.source = "A/P", .item = "HEATER", .sourceId = 99, .serial = wh2});
    addLine({.source = "A/P", .item = "HEATER", .quantity = "-1", .sourceId = 99, .serial = wh2});
    // Read in file order, listed in date order.
    addLine({.ticket = addTicket(day(3, 25)), .item = "HEATER", .locationTo = "MAIN", .binTo = "A1", .serial = wh1});
    addJobLine({.ticket = addTicket(day(3, 10)),
                .type = "Job",
                .item = "HEATER",
                .locationFrom = "MAIN",
                .binFrom = "A1",
                .value = "412",
                .serial = wh1},
               "J-1", "100M");
    addLine({.ticket = addTicket(day(3, 12), 0, false), .item = "HEATER", .serial = wh1});
    addLine({.ticket = addTicket(day(3, 5)),
             .item = "ANODE",
             .locationTo = "MAIN",
             .binTo = "B2",
             .value = "12",
             .serial = an1});
    addSale("HEATER", wh1, "649", day(3, 20), 3, "S-9");
    addSale("HEATER", wh1, "649", day(3, 21), 3, "S-10", "", false);

    EXPECT_THAT(
        printed(),
        ElementsAre("(ANODE) Anode rod", "ANODE\tAN-1\tAdjustment\t03/05/2026\t12.00\tAdded to Loc: MAIN Area: B2", "",
                    "(HEATER) Water heater",
                    "HEATER\tWH-1\tOriginal Purchase\t03/01/2026\t400.00\tInv: P-1 Vendor (7)Pipe Supply",
                    "\tWH-1\tPick Ticket\t03/10/2026\t412.00\tMoved from Loc: MAIN Area: A1 to Job: J-1 Code: 100M",
                    "\tWH-1\tA/R Invoice\t03/20/2026\t649.00\tInv: S-9 Customer (3)Lakeside Clinic",
                    "\tWH-1\tAdjustment\t03/25/2026\t0.00\tAdded to Loc: MAIN Area: A1", "",
                    "HEATER\tWH-2\tOriginal Purchase\t\t0.00\tVendor (99)",
                    "\tWH-2\tReturned Purchase\t\t0.00\tVendor (99)"));
    const std::string page = pageText();
    for (const char* shown :
         {"Inventory Serial Number Tracking Report", "Korvale Test Co", "Transaction Type", "(HEATER) Water heater",
          "HEATER WH-1 Original Purchase 03/01/2026 400.00", "Inventory > Reports > Serial Number Tracking Report",
          "Report Title: Serials", "Items: All", "Inactive Items Excluded"})
        EXPECT_THAT(page, HasSubstr(shown));
}

// Which items and serial numbers a format lists: open ends have no bound, so an item id after
// 'Z' is not left out, and the parameter lines show the bounds as stored.
TEST_F(PrintINSerialTest, LimitsChooseTheItemsAndSerialNumbers) {
    addSerialItem("HEATER", "Water heater", "PLUMBING");
    addSerialItem("zinc", "Zinc anode", "PLUMBING");
    addSerialItem("LAMP", "Lamp", "ELECTRIC");
    addSerialItem("OLD", "Old heater", "PLUMBING", false);
    addItem({.id = "PLAIN"});
    const std::uint32_t ticket = addTicket(day(3, 3));
    for (auto [item, number] :
         {std::pair{"HEATER", "A100"}, std::pair{"HEATER", "A200"}, std::pair{"HEATER", "B300"},
          std::pair{"zinc", "Z9"}, std::pair{"LAMP", "L1"}, std::pair{"OLD", "O1"}, std::pair{"PLAIN", "P1"}})
        addLine({.ticket = ticket, .item = item, .serial = addSerial(number)});
    // A serial number longer than the bounds compares with them padded.
    addLine({.ticket = ticket, .item = "HEATER", .serial = addSerial("A200000000000000000077")});

    struct Case {
        const char* name;
        std::function<void()> fill;
        std::vector<std::string> listed;  // item and serial number of each first row
        std::vector<std::string> parameters;
    };
    const Case cases[] = {
        {"no limits",
         {},
         {"HEATER A100", "HEATER A200", "HEATER B300", "HEATER A200000000000000000077", "LAMP L1", "zinc Z9"},
         {"Items: All", "Inactive Items Excluded"}},
        {"serial numbers from A200 on",
         [] {
             POL.SelectedCostCodes = 1;
             POL.CostCodeFrom = "A200";
         },
         {"HEATER A200", "HEATER B300", "HEATER A200000000000000000077", "LAMP L1", "zinc Z9"},
         {"Items: All", "Serial Numbers From: A200  To:", "Inactive Items Excluded"}},
        {"one serial number",
         [] {
             POL.SelectedCostCodes = 1;
             POL.CostCodeFrom = POL.CostCodeTo = "A200";
         },
         {"HEATER A200"},
         {"Items: All", "Serial Number: A200", "Inactive Items Excluded"}},
        {"items from H on, inactive ones too",
         [] {
             POL.SelectedPONumbers = 1;
             POL.POFrom = "H";
             POL.Unreconciled = 1;
         },
         {"HEATER A100", "HEATER A200", "HEATER B300", "HEATER A200000000000000000077", "LAMP L1", "OLD O1", "zinc Z9"},
         {"Selected Items: H TO"}},
        {"one category",
         [] {
             POL.SelectedCat = 1;
             POL.CatFrom = POL.CatTo = "ELECTRIC";
         },
         {"LAMP L1"},
         {"Items: All", "Selected Category: ELECTRIC", "Inactive Items Excluded"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> listed;
        for (const std::string& row : printed(c.fill)) {
            const auto tab = row.find('\t');
            if (tab != std::string::npos && tab != 0)
                listed.push_back(row.substr(0, tab) + " " + row.substr(tab + 1, row.find('\t', tab + 1) - tab - 1));
        }
        EXPECT_EQ(listed, c.listed);
        std::vector<std::string> parameters;
        for (const std::string& line : parameterRows()) parameters.push_back(clip(line));
        EXPECT_EQ(parameters, c.parameters);
        GLO.RXQUEUE.free();
    }
}

// The report gives a posted line whose extended quantity was never filled its quantity once it
// has read everything. A line of a ticket still open is left alone: another user who has it in
// a form meanwhile saves it as typed.
TEST_F(PrintINSerialTest, OnlyPostedLinesAreRepairedAndAnotherUsersOpenLineStillSaves) {
    addSerialItem("HEATER", "Water heater");
    const long wh1 = addSerial("WH-1");
    const std::uint32_t posted = addLine({.ticket = addTicket(day(3, 3)),
                                          .item = "HEATER",
                                          .quantity = "1",
                                          .extended = "0",
                                          .locationTo = "MAIN",
                                          .serial = wh1});
    // The open ticket lies in a batch another user works in.
    ASSERT_EQ(openFiles({&INBatch}), 0);
    INBatch.clear();
    INB.BatchID = 7;
    INB.InUseBy = "BOB";
    INB.SortID = 7;
    ASSERT_EQ(INBatch.add(), 0);
    const std::uint32_t openTicket = addTicket(day(3, 4), 0, false);
    INT.TicketID = openTicket;
    ASSERT_EQ(INTicket.get(INTicketRecord::KeyTicketID), 0);
    INT.BatchID = 7;
    ASSERT_EQ(INTicket.put(), 0);
    const std::uint32_t open = addLine(
        {.ticket = openTicket, .type = "Job", .item = "HEATER", .quantity = "1", .extended = "0", .serial = wh1});

    std::promise<void> lineRead, reportPrinted;
    int saved = -1;
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): a copy for the other thread
    const std::string folderPath = dataFolder();
    std::thread station([&, printed = reportPrinted.get_future()]() mutable {
        setDataFolder(folderPath);
        int result = INTkDet.open();
        INTD.DetailID = open;
        if (result == 0) result = INTkDet.get(INTkDetRecord::KeyDetailID);
        lineRead.set_value();
        printed.wait();
        INTD.Quantity = Decimal(2);
        if (result == 0) result = INTkDet.put();
        EXPECT_EQ(INTkDet.close(), 0);
        closeSessionConnections();
        saved = result;
    });
    lineRead.get_future().wait();
    EXPECT_THAT(printed(), ElementsAre("(HEATER) Water heater",
                                       "HEATER\tWH-1\tAdjustment\t03/03/2026\t0.00\tAdded to Loc: MAIN Area:"));
    reportPrinted.set_value();
    station.join();
    EXPECT_EQ(saved, 0) << "the other user's change was not refused";
    // This session reads on in its read burst until it next waits for input; closing the file
    // ends it as that wait would.
    ASSERT_EQ(INTkDet.close(), 0);
    ASSERT_EQ(INTkDet.open(), 0);
    for (auto [detail, quantity, extended] :
         {std::tuple{posted, "1.0000", "1.0000"}, std::tuple{open, "2.0000", "0.0000"}}) {
        INTD.DetailID = detail;
        ASSERT_EQ(INTkDet.get(INTkDetRecord::KeyDetailID), 0);
        EXPECT_EQ(INTD.Quantity.get().toString(4), quantity);
        EXPECT_EQ(INTD.ExtQuantity.get().toString(4), extended);
    }
    EXPECT_THAT(user.messages(), ::testing::IsEmpty());
}

// Lines no one holds are repaired too: a payables line (which has no ticket) and an unposted
// ticket's line in a batch nobody works in or that is not on file; a ticket of a batch in use, an adjustment outside
// any batch and a component (a line without a ticket of its own) may be open elsewhere.
TEST_F(PrintINSerialTest, LinesNoOneHoldsAreRepairedAndHeldOnesAreLeft) {
    ASSERT_EQ(openFiles({&INBatch}), 0);
    addSerialItem("HEATER", "Water heater");
    const long wh1 = addSerial("WH-1");
    for (auto [batch, holder] : {std::pair{1, ""}, std::pair{2, "BOB"}}) {
        INBatch.clear();
        INB.BatchID = static_cast<std::uint16_t>(batch);
        INB.InUseBy = holder;
        INB.SortID = static_cast<std::uint32_t>(batch);
        ASSERT_EQ(INBatch.add(), 0);
    }
    auto unpostedIn = [](int batch) {
        const std::uint32_t ticket = addTicket(day(3, 4), 0, false);
        INT.TicketID = ticket;
        EXPECT_EQ(INTicket.get(INTicketRecord::KeyTicketID), 0);
        INT.BatchID = static_cast<std::uint16_t>(batch);
        EXPECT_EQ(INTicket.put(), 0);
        return ticket;
    };
    const Movement unfilled{.item = "HEATER", .quantity = "1", .extended = "0", .serial = wh1};
    auto line = [&](std::uint32_t ticket, const char* source) {
        Movement m = unfilled;
        m.ticket = ticket;
        m.source = source;
        return addLine(m);
    };
    const std::uint32_t payable = line(0, "A/P");
    const std::uint32_t freeBatch = line(unpostedIn(1), "TIK");
    const std::uint32_t heldBatch = line(unpostedIn(2), "TIK");
    const std::uint32_t goneBatch = line(unpostedIn(3), "TIK");
    const std::uint32_t adjustment = line(unpostedIn(65534), "INV");
    const std::uint32_t component = line(0, "TIK");
    (void)printed();
    ASSERT_EQ(INTkDet.close(), 0);
    ASSERT_EQ(INTkDet.open(), 0);
    for (auto [detail, extended] :
         {std::pair{payable, "1.0000"}, std::pair{freeBatch, "1.0000"}, std::pair{goneBatch, "1.0000"},
          std::pair{heldBatch, "0.0000"}, std::pair{adjustment, "0.0000"}, std::pair{component, "0.0000"}}) {
        INTD.DetailID = detail;
        ASSERT_EQ(INTkDet.get(INTkDetRecord::KeyDetailID), 0);
        EXPECT_EQ(INTD.ExtQuantity.get().toString(4), extended) << detail;
    }
}

}  // namespace
}  // namespace krv::test
