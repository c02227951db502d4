#include "reports/ticketlist/ticket_list_rows.h"

#include "tests/reports/ticketlist/ticket_list_fixture.h"
#include "tests/support/raw_sql.h"

namespace krv::test {
namespace {

// A line another station fills between the pass and the repair keeps that station's value;
// the other line is repaired, and the person is told once.
TEST_F(TicketListTest, ALineChangedAfterThePassIsNotOverwritten) {
    const std::uint32_t ticket = addTicket({.number = "T-1", .date = day(3, 2)});
    const std::uint32_t changed = addLine({.ticket = ticket, .quantity = "5", .extended = "0"});
    const std::uint32_t other = addLine({.ticket = ticket, .quantity = "4", .extended = "0"});
    TicketListPass pass({});
    std::vector<std::string> shown;
    EXPECT_FALSE(pass.run([] {}, [&](const TicketLine& line, TicketRow) { shown.push_back(line.quantity.toString(2)); })
                     .failed());
    EXPECT_EQ(shown, (std::vector<std::string>{"5.00", "4.00"}));
    ASSERT_EQ(pass.repairsPending(), 2u);

    INTkDet.clear();
    INTD.DetailID = changed;
    ASSERT_EQ(INTkDet.get(INTkDetRecord::KeyDetailID), 0);
    INTD.ExtQuantity = Decimal(9);
    ASSERT_EQ(INTkDet.put(), 0);
    user.answerMessage("Record Changed By Another Station Saving INTkDet", 1);
    EXPECT_FALSE(pass.repairExtendedQuantities());
    user.expectDone();
    EXPECT_EQ(extendedQuantity(changed), "9.0000");
    EXPECT_EQ(extendedQuantity(other), "4.0000");
}

// The line read ahead of a ticket comes through what reads other lines meanwhile: the start of
// a ticket, the progress, an assembly ticket's components before it.
TEST_F(TicketListTest, TheLineReadAheadOutlivesOtherReadsOfTheLines) {
    const std::uint32_t first = addTicket({.number = "T-1", .date = day(3, 2)});
    addLine({.ticket = first, .item = "PIPE"});
    const std::uint32_t assembly = addTicket({.number = "A-1", .date = day(3, 2), .type = "A"});
    addLine({.assembly = addAssembly(assembly, "PUMP", "1"), .item = "VALVE", .quantity = "2"});
    const std::uint32_t last = addTicket({.number = "T-2", .date = day(3, 3)});
    addLine({.ticket = last, .item = "ELBOW", .locationTo = "YARD", .binTo = "B2"});
    addLine({.ticket = last, .type = "Job", .item = "TEE", .job = "J-7", .costCode = "100"});
    auto clobber = [] {
        INTkDet.clear();
        INTD.ItemID = "CLOBBERED";
    };
    TicketListPass pass({});
    std::vector<std::string> shown;
    const ReadStatus read = pass.run(
        clobber, [&](const TicketLine& line, TicketRow) { shown.push_back(line.item + "|" + line.destination); },
        [&](long long, long long) {
            clobber();
            return true;
        });
    EXPECT_FALSE(read.failed());
    EXPECT_EQ(shown, (std::vector<std::string>{"PIPE|Location:  ", "PUMP|Location: TRUCK BED",
                                               "   VALVE|Asmbly at Loc: TRUCK BED", "ELBOW|Location: YARD B2",
                                               "TEE|Job: J-7 100"}));
}

// An assembly that cannot be read stops the pass with its error: the ticket's totals would
// leave it out.
TEST_F(TicketListTest, AnAssemblyThatCannotBeReadStopsThePass) {
    const std::uint32_t ticket = addTicket({.number = "A-1", .date = day(3, 2), .type = "A"});
    addLine({.assembly = addAssembly(ticket, "PUMP", "1"), .item = "VALVE", .quantity = "2"});
    // Closed while the table is changed: a file kept open reads on from what it saw.
    (void)INAsHd.close();
    runSql(folder, "ALTER TABLE INAsHd DROP COLUMN Quantity");
    EXPECT_EQ(openFiles({&INAsHd}), 0);
    TicketListPass pass({});
    const ReadStatus read = pass.run([] {}, [](const TicketLine&, TicketRow) {});
    ASSERT_TRUE(read.failed());
    EXPECT_EQ(read.failure().fileName, "INAsHd");
}

}  // namespace
}  // namespace krv::test
