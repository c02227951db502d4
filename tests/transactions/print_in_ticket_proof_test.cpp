/*
 * Checks the proof listing of tickets in tagged batches: only unposted tickets of tagged batches
 * appear, each followed by its ticket total and all followed by a grand total. Each test builds
 * tickets through the fixture, tags batch numbers and runs PrintINTicketProof. It then compares
 * the previewed page's listed lines and the export rows, with the export's fixed heading rows
 * prepended through withHeadings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "records/globals.h"
#include "suite/report_export.h"
#include "tests/transactions/ticket_report_fixture.h"
#include "transactions/tickets/print_in_ticket_proof.h"

namespace krv {
namespace {

using test::exportRows;

using preview::PreviewButton;
using Lines = std::vector<std::string>;

// These are the five rows every export begins with: company, report title, a blank row and two
// column heading rows.
const Lines headingRows{"Korvale Test Co", "Inventory Ticket Proof Listing", "",
                        "\tTicket Information\t\t\tTicket Detail Information",
                        "Ticket #\tDescription\tDate\tItem ID\tFrom\t\tTo\tQuantity"};

Lines withHeadings(const Lines& rows) {
    Lines all = headingRows;
    all.insert(all.end(), rows.begin(), rows.end());
    return all;
}

// The lines of a page below its column headings and above its footer.
Lines listedLines(const Lines& page) {
    // The listed lines start after the column heading that begins with "Number" and stop at the
    // footer's "Page:". With no "Number" line the expectation fails and an empty list is returned.
    auto first = std::find_if(page.begin(), page.end(), [](const std::string& l) { return l.starts_with("Number"); });
    EXPECT_NE(first, page.end());
    auto last = std::find_if(page.begin(), page.end(), [](const std::string& l) { return l.starts_with("Page:"); });
    return first == page.end() ? Lines{} : Lines(first + 1, last);
}

class PrintINTicketProofTest : public test::TicketReportTest {};

// One tagged batch with a pick ticket (a line per destination type, and one of a type the
// listing does not know) and an assembly ticket, beside a posted ticket and another batch.
TEST_F(PrintINTicketProofTest, ListsTheTaggedBatchsUnpostedTicketsOnThePageAndInTheExportRows) {
    // ticket takes the batch, type, number and description, and a last argument of true marks it
    // posted; tag({1}) later selects only batch 1.
    const std::uint32_t pick = ticket(1, "T", "T-100", "Shop restock");
    line(pick, "Location", "BOLT", "2.5", {"YARD", "B2"});
    line(pick, "Transfer", "NUT", "1");
    line(pick, "Job", "NUT", "3", {"J100", "01-100L"});
    // This line is sent from TRUCK with an empty area, and it shows TRUCK alone where a location
    // and area would go.
    line(pick, "Equipment", "BOLT", "1", {"EQ7", "FUEL"}, "TRUCK", "");
    line(pick, "GL Account", "WASHER", "4", {"5000-00"});
    const std::uint32_t build = ticket(1, "A", "A-200", "Build kits");
    const std::uint32_t kit = assembly(build, "KIT", "2", "SHOP", "S1");
    component(kit, "BOLT", "2", "4");
    component(kit, "NUT", "3", "6", "MAIN", "A2");
    // Neither the posted ticket in batch 1 nor the ticket in untagged batch 2 appears on the page
    // or in the rows.
    line(ticket(1, "T", "P-300", "Posted already", true), "Location", "BOLT", "50", {"YARD", "B2"});
    line(ticket(2, "T", "U-400", "Batch not tagged"), "Location", "BOLT", "70", {"YARD", "B2"});
    tag({1});
    previewer.press(PreviewButton::Export);

    PrintINTicketProof();
    user.expectDone();

    const auto pages = previewedPages();
    ASSERT_EQ(pages.size(), 1u);
    // The pick ticket totals 2.5 + 1 + 3 + 1 + 4 = 11.50. The assembly ticket totals only its
    // components, 4 + 6 = 10.00, leaving out KIT's 2.00, so the grand total is 21.50. The Transfer
    // line shows no destination.
    EXPECT_EQ(listedLines(pages[0]),
              (Lines{"T-100 12/14/2026 Shop restock BOLT MAIN A1 Location: YARD B2 2.50",
                     "NUT MAIN A1 1.00",
                     "NUT MAIN A1 Job: J100 01-100L 3.00",
                     "BOLT TRUCK Equipment: EQ7 FUEL 1.00",
                     "WASHER MAIN A1 Account: 5000-00 4.00",
                     "Ticket Totals: 11.50",
                     "A-200 12/14/2026 Build kits KIT Components Below Location: SHOP S1 2.00",
                     "BOLT MAIN A1 Asmbly at Loc: SHOP S1 4.00",
                     "NUT MAIN A2 Asmbly at Loc: SHOP S1 6.00",
                     "Ticket Totals: 10.00",
                     "Grand Totals: 21.50"}));
    EXPECT_NE(pages[0][0].find("Korvale Test Co"), std::string::npos) << pages[0][0];
    // The page title names pick tickets, while the export's heading row reads "Inventory Ticket
    // Proof Listing".
    EXPECT_NE(pages[0][1].find("Inventory Pick Ticket Proof Listing"), std::string::npos) << pages[0][1];

    // In the rows, a ticket's number, description and date fill the first three columns only on
    // its first line. Component items are indented by three spaces, and a blank row follows each
    // ticket total.
    const Lines rows = withHeadings({"T-100\tShop restock\t12/14/2026\tBOLT\tMAIN\tA1\tLocation: YARD B2\t2.50",
                                     "\t\t\tNUT\tMAIN\tA1\t\t1.00",
                                     "\t\t\tNUT\tMAIN\tA1\tJob: J100 01-100L\t3.00",
                                     "\t\t\tBOLT\tTRUCK\t\tEquipment: EQ7 FUEL\t1.00",
                                     "\t\t\tWASHER\tMAIN\tA1\tAccount: 5000-00\t4.00",
                                     "\t\t\t\t\t\tTicket Total:\t11.50",
                                     "",
                                     "A-200\tBuild kits\t12/14/2026\tKIT\tComponents\tBelow\tLocation: SHOP S1\t2.00",
                                     "\t\t\t   BOLT\tMAIN\tA1\tAsmbly at Loc: SHOP S1\t4.00",
                                     "\t\t\t   NUT\tMAIN\tA2\tAsmbly at Loc: SHOP S1\t6.00",
                                     "\t\t\t\t\t\tTicket Total:\t10.00",
                                     "",
                                     "\t\t\t\t\t\tGrand Total:\t21.50"});
    EXPECT_EQ(exportRows(), rows);
    // The Export button was pressed before printing, so the export made from the preview holds
    // these same rows.
    EXPECT_EQ(suite::lastReportExport().rows, rows) << "the export button exports the rows";

    const preview::PreviewArguments& shown = previewer.calls()[0].arguments;
    EXPECT_EQ(shown.textFileName, "~KRVAR.TXT");
    EXPECT_EQ(shown.exportText, "Export This Report");
    // The PDF takes the report's name inside the data folder, and GLOBALRESPONSE is left at 1.
    EXPECT_EQ(GLO.PDFFILENAME.clipped(), GLO.DATAPATH.clipped() + "\\Pick Ticket Proof Listing.pdf");
    EXPECT_EQ(GLO.GLOBALRESPONSE, 1);
}

TEST_F(PrintINTicketProofTest, TotalsAddPlainLinesAndComponentsAndAnEmptyTicketShowsOnlyItsZeroTotal) {
    line(ticket(1, "T", "T-1", "Plain"), "Location", "BOLT", "2.5", {"YARD", "B2"});
    // This ticket has no lines, so it prints no line of its own, only "Ticket Totals: 0.00". The
    // grand total is 2.50 + 0 + 4.00 = 6.50, again without the assembly's 2.00.
    ticket(1, "T", "T-2", "Nothing on it");
    const std::uint32_t build = ticket(3, "A", "A-3", "Assembly");
    component(assembly(build, "KIT", "2", "SHOP", "S1"), "NUT", "2", "4");
    tag({1, 3});

    PrintINTicketProof();

    const auto pages = previewedPages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(listedLines(pages[0]), (Lines{"T-1 12/14/2026 Plain BOLT MAIN A1 Location: YARD B2 2.50",
                                            "Ticket Totals: 2.50", "Ticket Totals: 0.00",
                                            "A-3 12/14/2026 Assembly KIT Components Below Location: SHOP S1 2.00",
                                            "NUT MAIN A1 Asmbly at Loc: SHOP S1 4.00", "Ticket Totals: 4.00",
                                            "Grand Totals: 6.50"}));
    const Lines rows = exportRows();
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows.back(), "\t\t\t\t\t\tGrand Total:\t6.50");
}

TEST_F(PrintINTicketProofTest, TagsWithoutUnpostedTicketsStillGiveOnePageOfZeroTotals) {
    line(ticket(4, "T", "P-1", "Posted", true), "Location", "BOLT", "9", {"YARD", "B2"});
    // Batch 4 holds only a posted ticket and batch 5 holds nothing, yet the page still shows one
    // zero ticket total and a zero grand total.
    tag({4, 5});

    PrintINTicketProof();
    user.expectDone();

    const auto pages = previewedPages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(listedLines(pages[0]), (Lines{"Ticket Totals: 0.00", "Grand Totals: 0.00"}));
    EXPECT_EQ(exportRows(), withHeadings({"\t\t\t\t\t\tTicket Total:\t0.00", "", "\t\t\t\t\t\tGrand Total:\t0.00"}));
}

}  // namespace
}  // namespace krv
