/*
 * Tests the posted-ticket listing by printing a new format and checking its exported rows, its
 * previewed page text and the extended quantities it writes back. The fixture adds fiscal periods
 * 3 and 4, named Mar and Apr, which the parameter lines print. `printed` saves a format from a
 * fill callback and presses Export before printing, so the export rows come back. `listedTickets`
 * then reduces those rows to ticket numbers.
 */
#include "reports/ticketlist/print_in_ticket_list.h"

#include "tests/reports/ticketlist/ticket_list_fixture.h"

namespace krv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

class PrintINTicketListTest : public TicketListTest {
protected:
    PrintINTicketListTest() {
        user.clock().setDate(day(12, 15));
        // Gives the period limits the names shown in lines such as "(4)Apr".
        addPeriod(3, "Mar");
        addPeriod(4, "Apr");
    }

    // Export is pressed before the print, so the previewer exports. Each call saves a new format,
    // so the cases of one test do not share limits.
    std::vector<std::string> printed(const std::function<void()>& fill = {}) {
        previewer.press(preview::PreviewButton::Export);
        print(addFormat(ticketList, "Tickets", fill), ::PrintINTicketList);
        user.expectDone();
        return exportRows();
    }

    // The ticket numbers of the export's ticket rows, in order.
    static std::vector<std::string> listedTickets(const std::vector<std::string>& rows) {
        // Row 5 is the first row after the company, title, blank and two heading rows. Rows
        // starting with a tab are detail or total lines, and the loop stops at the parameters.
        std::vector<std::string> numbers;
        for (std::size_t row = 5; row < rows.size() && rows[row] != "Report Parameters:"; ++row)
            if (!rows[row].empty() && rows[row][0] != '\t')
                numbers.push_back(rows[row].substr(0, rows[row].find('\t')));
        return numbers;
    }
};

// A pick ticket's lines go to a location, a job, an account or (a posted adjustment's) nowhere;
// an assembly ticket shows each assembly's own row, which is not counted, above its
// components; an unposted ticket is never listed.
TEST_F(PrintINTicketListTest, ListsPostedTicketsWithTheirRowsTotalsAndExportRows) {
    // Totals add the price column, not price times quantity. T-100 gives 10.005+4.5+1+2=17.505,
    // shown as 17.51, and its quantities give 2+3+1+1=7.
    const std::uint32_t pick = addTicket({.number = "T-100", .date = day(3, 2), .period = 3});
    addLine(
        {.ticket = pick, .item = "PIPE", .quantity = "2", .price = "10.005", .locationTo = "TRUCK", .binTo = "BED"});
    addLine({.ticket = pick,
             .type = "Job",
             .item = "WIRE",
             .quantity = "3",
             .price = "4.5",
             .job = "J-1",
             .costCode = "100M"});
    addLine({.ticket = pick, .type = "GL Account", .item = "GLUE", .quantity = "1", .price = "1", .account = "5100"});
    // A Remove line has no destination, so its To cell is empty.
    addLine({.ticket = pick, .type = "Remove", .item = "BOX", .quantity = "1", .price = "2"});
    // The unposted T-101 must appear nowhere, neither in the export nor on the page.
    addLine({.ticket = addTicket({.number = "T-101", .date = day(3, 3), .posted = false}), .item = "PIPE"});
    const std::uint32_t assembly =
        addTicket({.number = "A-7", .date = day(4, 1), .period = 4, .type = "A", .description = "Heater kits"});
    // Components show "Asmbly at Loc" and the assembly's place. HTR-40-ELECTRIC is cut to 12
    // characters in the item column.
    const std::uint32_t kit = addAssembly(assembly, "HTR-KIT", "2");
    addLine({.assembly = kit, .item = "HTR-40-ELECTRIC", .quantity = "2", .price = "600"});
    addLine({.assembly = kit, .item = "VALVE", .quantity = "4", .price = "40"});
    // An assembly with no components still prints its own row. Its quantity 1 is not counted:
    // A-7's total of 6 is 2+4.
    addAssembly(assembly, "EMPTY-KIT", "1");

    EXPECT_THAT(printed(),
                ElementsAre("Korvale Test Co", "Inventory Pick Ticket Listing", "",
                            "Ticket Information\t\t\tTicket Detail Information",
                            "Ticket #\tDescription\tDate\tItem ID\tFrom\t\tTo\tQuantity\tPrice",
                            "T-100\tRough-in\t03/02/2026\tPIPE\tMAIN\tA1\tLocation: TRUCK BED\t2.00\t10.01",
                            "\t\t\tWIRE\tMAIN\tA1\tJob: J-1 100M\t3.00\t4.50",
                            "\t\t\tGLUE\tMAIN\tA1\tAccount: 5100\t1.00\t1.00", "\t\t\tBOX\tMAIN\tA1\t\t1.00\t2.00",
                            "\t\t\t\t\t\tTicket Totals:\t7.00\t17.51", "",
                            "A-7\tHeater kits\t04/01/2026\tHTR-KIT\tComponents\tBelow\tLocation: TRUCK BED\t2.00\t",
                            "\t\t\tHTR-40-ELECT\tMAIN\tA1\tAsmbly at Loc: TRUCK BED\t2.00\t600.00",
                            "\t\t\tVALVE\tMAIN\tA1\tAsmbly at Loc: TRUCK BED\t4.00\t40.00",
                            "\t\t\tEMPTY-KIT\tComponents\tBelow\tLocation: TRUCK BED\t1.00\t",
                            "\t\t\t\t\t\tTicket Totals:\t6.00\t640.00", "", "\t\t\t\t\t\tGrand Totals:\t13.00\t657.51",
                            "", "Report Parameters:", "Inventory > Reports > Pick Ticket History",
                            "Report Title: Tickets", "Ticket IDs: All", "Fiscal Periods: All", "Dates: All"));
    // The A-7 line ends in a newline right after 2.00 because the assembly row has no price.
    const std::string page = pageText();
    for (const char* shown : {"Inventory Pick Ticket Listing", "Ticket Information", "Ticket Detail Information",
                              "T-100 Rough-in 03/02/2026 PIPE MAIN A1 Location: TRUCK BED 2.00 10.01",
                              "A-7 Heater kits 04/01/2026 HTR-KIT Components Below Location: TRUCK BED 2.00\n",
                              "Ticket Totals: 6.00 640.00", "Grand Totals: 13.00 657.51"})
        EXPECT_THAT(page, HasSubstr(shown));
    EXPECT_THAT(page, Not(HasSubstr("T-101")));
}

// Each limit keeps its bounds, and a blank To (0 for a period) leaves its range open: ticket
// ids far beyond the others, periods and dates years ahead are still listed.
TEST_F(PrintINTicketListTest, TicketPeriodAndDateLimitsWithOpenEnds) {
    struct Case {
        const char* name;
        std::function<void()> fill;
        std::vector<std::string> tickets;
        const char* limitLine;
    };
    addTicket({.number = "ONE", .date = day(3, 2), .period = 3});
    addTicket({.number = "TWO", .date = day(4, 2), .period = 4});
    // FAR is added, read back and re-added under id 4000000000. The record still holds FAR's
    // number, date and period, so only its id changes.
    const std::uint32_t third = addTicket({.number = "FAR", .date = dateFromCivil(2040, 1, 1), .period = 60000});
    INT.TicketID = third;
    ASSERT_EQ(INTicket.get(INTicketRecord::KeyTicketID), 0);
    ASSERT_EQ(INTicket.remove(), 0);
    INT.TicketID = 4000000000u;
    ASSERT_EQ(INTicket.add(), 0);
    // The ids 1 and 2 are those ONE and TWO received.
    for (std::uint32_t ticket : {1u, 2u, 4000000000u}) addLine({.ticket = ticket});

    // The comma operator sets several limit fields in one statement. Ticket ids use the Job fields
    // and periods use the Ref fields. With a From of 2 and no To, 4000000000 still passes, so TWO
    // and FAR are listed.
    const Case cases[] = {
        {"ids from 2, To blank", [] { POL.SelectedJobs = 1, POL.JobFrom = "2"; }, {"TWO", "FAR"}, "Ticket IDs: 2 TO"},
        {"ids 1 to 1", [] { POL.SelectedJobs = 1, POL.JobFrom = "1", POL.JobTo = "1"; }, {"ONE"}, "Ticket IDs: 1 TO 1"},
        {"periods from 4, To 0",
         [] { POL.SelectedRef = 1, POL.RefFrom = 4; },
         {"TWO", "FAR"},
         "Fiscal Periods: (4)Apr to (0)"},
        {"period 3 alone",
         [] { POL.SelectedRef = 1, POL.RefFrom = 3, POL.RefTo = 3; },
         {"ONE"},
         "Fiscal Period (3)Mar"},
        {"dates from 4/1, To blank",
         [] { POL.SelectedDates = 1, POL.DateFrom = day(4, 1); },
         {"TWO", "FAR"},
         "Dates: 04/01/2026 TO"},
        {"dates of March",
         [] { POL.SelectedDates = 1, POL.DateFrom = day(3, 1), POL.DateTo = day(3, 31); },
         {"ONE"},
         "Dates: 03/01/2026 TO 03/31/2026"},
    };
    for (const Case& c : cases) {
        // Labels any failure with the case it came from.
        SCOPED_TRACE(c.name);
        const std::vector<std::string> rows = printed(c.fill);
        EXPECT_THAT(listedTickets(rows), ElementsAreArray(c.tickets));
        EXPECT_THAT(rows, ::testing::Contains(c.limitLine));
    }
}

// A line whose extended quantity was never filled shows, totals and is written back with its
// quantity; a filled one and the lines of an unposted ticket are left alone.
TEST_F(PrintINTicketListTest, RepairsOnlyTheUnfilledLinesOfPostedTickets) {
    // The unfilled line's 0 extended quantity is shown and repaired as its quantity 5. The filled
    // line shows 3. Ticket totals are 5+3=8 for quantity and 1+1=2 for price.
    const std::uint32_t posted = addTicket({.number = "T-1", .date = day(3, 2)});
    const std::uint32_t unfilled =
        addLine({.ticket = posted, .type = "Add", .quantity = "5", .extended = "0", .price = "1"});
    const std::uint32_t filled = addLine({.ticket = posted, .quantity = "5", .extended = "3", .price = "1"});
    // The assembly component is also repaired, from 0 to 2, and its 2 brings the grand total to
    // 10.
    const std::uint32_t component =
        addLine({.assembly = addAssembly(addTicket({.number = "A-1", .date = day(3, 2), .type = "A"}), "KIT", "1"),
                 .quantity = "2",
                 .extended = "0"});
    // The unposted line keeps its 0 because unposted tickets are not read.
    const std::uint32_t unposted =
        addLine({.ticket = addTicket({.number = "T-2", .posted = false}), .quantity = "5", .extended = "0"});

    const std::vector<std::string> rows = printed();
    EXPECT_THAT(rows, ::testing::Contains("T-1\tRough-in\t03/02/2026\tPIPE\tMAIN\tA1\t\t5.00\t1.00"));
    EXPECT_THAT(rows, ::testing::Contains("\t\t\t\t\t\tTicket Totals:\t8.00\t2.00"));
    EXPECT_THAT(rows, ::testing::Contains("\t\t\t\t\t\tGrand Totals:\t10.00\t2.00"));
    EXPECT_EQ(extendedQuantity(unfilled), "5.0000");
    EXPECT_EQ(extendedQuantity(filled), "3.0000");
    EXPECT_EQ(extendedQuantity(component), "2.0000");
    EXPECT_EQ(extendedQuantity(unposted), "0.0000");
    // Repairs are made without any message to the user.
    EXPECT_THAT(user.messages(), IsEmpty());
}

// Nothing within the limits still prints the page with the grand totals; totals too wide for
// their picture print its overflow text, never a cut number.
TEST_F(PrintINTicketListTest, NoTicketPrintsZeroGrandTotalsAndTooWideTotalsOverflow) {
    // Only an unposted ticket exists, so no row is listed, yet one page still prints with zero
    // grand totals.
    addLine({.ticket = addTicket({.number = "T-1", .posted = false})});
    EXPECT_THAT(printed(), ::testing::Contains("\t\t\t\t\t\tGrand Totals:\t0.00\t0.00"));
    ASSERT_EQ(previewedPages().size(), 1u);
    EXPECT_THAT(pageText(), HasSubstr("Grand Totals: 0.00 0.00"));

    const std::uint32_t big = addTicket({.number = "BIG", .date = day(3, 2)});
    // Two prices of 99999999999 total 199999999998.00, wider than the price picture, so the
    // picture's fill of # signs prints instead.
    for (int n = 0; n < 2; ++n) addLine({.ticket = big, .quantity = "1", .price = "99999999999"});
    printed();
    EXPECT_THAT(pageText(), HasSubstr("Grand Totals: 2.00 ##############"));
}

}  // namespace
}  // namespace krv::test
