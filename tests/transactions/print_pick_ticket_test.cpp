/*
 * Checks the printed pick ticket for one ticket. It covers the item rows with source, weight, unit
 * and destination, paging at 32 rows with page counts and footers, a destination shrunk to fit its
 * column, the company address block, and the logo's placement and size. Tests add items and lines
 * through the fixture and pass the ticket id through GLO.DECIMALVARIABLE in print(). They read the
 * previewed pages back as text, or as metafile records for the logo.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/runtime/report/font_metrics.h"
#include "platform/runtime/report/metafile/page_text.h"
#include "platform/runtime/report/report.h"
#include "records/globals.h"
#include "records/images.h"
#include "records/systems.h"
#include "suite/call_log.h"
#include "suite/krvmisc.h"
#include "tests/support/test_picture.h"
#include "tests/transactions/ticket_report_fixture.h"
#include "transactions/tickets/pick_ticket_company.h"
#include "transactions/tickets/pick_ticket_report.h"
#include "transactions/tickets/print_pick_ticket.h"

namespace krv {
namespace {

using Lines = std::vector<std::string>;

class PrintPickTicketTest : public test::TicketReportTest {
protected:
    // Images is opened for every test because printing looks up the logo there.
    PrintPickTicketTest() { EXPECT_EQ(openFiles({&Images}), 0); }

    static void item(const char* id, const char* description, const char* weight, const char* unit) {
        INMaster.clear();
        INM.ItemID = id;
        INM.Description = description;
        INM.Weight = Decimal::fromText(weight);
        INM.Unit = unit;
        ASSERT_EQ(INMaster.add(), 0);
    }

    void print(std::uint32_t ticketId) {
        // PrintPickTicket takes no argument; the ticket to print is read from this global.
        GLO.DECIMALVARIABLE = Decimal(static_cast<long long>(ticketId));
        PrintPickTicket();
        user.expectDone();
    }

    // The ticket's rows (they begin with the item in brackets) on each page.
    std::vector<Lines> rowsByPage() const {
        // Keeps one list per page, empty for a page without rows, so row counts line up with pages
        // by index.
        std::vector<Lines> rows;
        for (const Lines& page : previewedPages()) {
            rows.emplace_back();
            std::copy_if(page.begin(), page.end(), std::back_inserter(rows.back()),
                         [](const std::string& line) { return line.starts_with("("); });
        }
        return rows;
    }

    static bool shows(const Lines& page, const std::string& text) {
        return std::any_of(page.begin(), page.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
};

TEST_F(PrintPickTicketTest, ThirtyTwoRowsFillAPageAndTheThirtyThirdStartsTheNext) {
    item("BOLT", "Hex bolt", "0.25", "EA");
    struct Case { int lines; std::vector<std::size_t> rowsPerPage; std::vector<const char*> pageTexts; };
    // No lines still make one page, and 32 lines fill exactly one. The 33rd goes alone to a second
    // page. "Continued on next page." appears on every page but the last, and "Filled by:" only on
    // the last.
    for (const Case& c : {Case{0, {0}, {"1 of 1"}}, Case{32, {32}, {"1 of 1"}}, Case{33, {32, 1}, {"1 of 2", "2 of 2"}}}) {
        const std::uint32_t id = ticket(1, "T", "T-1", "Shop restock");
        for (int n = 1; n <= c.lines; ++n) line(id, "Location", "BOLT", std::to_string(n).c_str(), {"YARD", "B2"});
        // A fresh previewer for each case means only this print's pages are counted; each case
        // also adds its own new ticket.
        previewer = test::PageKeepingPreviewer();
        print(id);

        const auto pages = previewedPages();
        ASSERT_EQ(pages.size(), c.rowsPerPage.size()) << c.lines << " lines";
        const auto rows = rowsByPage();
        for (std::size_t p = 0; p < pages.size(); ++p) {
            EXPECT_EQ(rows[p].size(), c.rowsPerPage[p]) << c.lines << " lines, page " << p + 1;
            EXPECT_TRUE(shows(pages[p], std::string("PAGE: ") + c.pageTexts[p])) << c.lines << " lines, page " << p + 1;
            EXPECT_EQ(shows(pages[p], "Continued on next page."), p + 1 < pages.size()) << c.lines << " lines";
        }
        EXPECT_TRUE(shows(pages.back(), "Filled by:")) << c.lines << " lines";
        if (c.lines == 33) {
            EXPECT_EQ(rows[1][0].find("(BOLT) Hex bolt 33.00"), 0u) << rows[1][0];
        }
    }
}

TEST_F(PrintPickTicketTest, AnAssemblyTicketPrintsEachComponentWithItsAssemblysPlaceAndExtendedQuantity) {
    item("NUT", "Hex nut", "0", "BAG");
    const std::uint32_t id = ticket(1, "A", "A-1", "Build kits");
    const std::uint32_t kit = assembly(id, "KIT", "2", "SHOP", "S1");
    const std::uint32_t rack = assembly(id, "RACK", "3", "YARD", "B2");
    // The fourth argument is what each component row prints: 2n for KIT and 3n for RACK. The 40
    // rows fill 32 on page one and 8 on page two, and the assemblies themselves print no row.
    for (int n = 1; n <= 20; ++n) component(kit, "NUT", "1", std::to_string(2 * n).c_str(), "MAIN", "A1");
    for (int n = 1; n <= 20; ++n) component(rack, "NUT", "1", std::to_string(3 * n).c_str(), "MAIN", "A1");

    print(id);

    const auto pages = previewedPages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(shows(pages[0], "PAGE: 1 of 2"));
    EXPECT_TRUE(shows(pages[1], "PAGE: 2 of 2"));
    const auto rows = rowsByPage();
    ASSERT_EQ(rows[0].size(), 32u);
    ASSERT_EQ(rows[1].size(), 8u);
    // NUT weighs 0, so its row shows the unit BAG with no weight in front, unlike BOLT's "0.25
    // EA".
    EXPECT_EQ(rows[0][0], "(NUT) Hex nut 2.00 Loc: MAIN Area: A1 BAG Asmbly at Loc: SHOP Area: S1");
    // Index 20 is RACK's first component, after KIT's twenty rows; the last row, index 7 on page
    // two, is 3 × 20 = 60.
    EXPECT_EQ(rows[0][20], "(NUT) Hex nut 3.00 Loc: MAIN Area: A1 BAG Asmbly at Loc: YARD Area: B2");
    EXPECT_EQ(rows[1][7], "(NUT) Hex nut 60.00 Loc: MAIN Area: A1 BAG Asmbly at Loc: YARD Area: B2");
}

TEST_F(PrintPickTicketTest, RowsShowTheDestinationByTypeTheSourceAndTheItem) {
    item("BOLT", "Hex bolt", "0.25", "EA");
    const std::uint32_t id = ticket(1, "T", "T-7", "Shop restock");
    line(id, "Location", "BOLT", "2.5", {"YARD", "B2"});
    line(id, "Job", "BOLT", "1", {"J100", "01-100L"});
    line(id, "Equipment", "BOLT", "1", {"EQ7", "FUEL"});
    line(id, "GL Account", "BOLT", "1", {"5000-00"});
    line(id, "Location", "BOLT", "-4", {"YARD", "B2"}, "TRUCK", "");
    line(id, "Location", "GONE", "1", {"YARD", "B2"});

    print(id);

    const auto pages = previewedPages();
    ASSERT_EQ(pages.size(), 1u);
    // Job and Equipment lines print their code, and a GL Account line prints no destination. The
    // line from TRUCK with an empty area prints no source. GONE has no item record, so it prints
    // no description, weight or unit.
    EXPECT_EQ(rowsByPage()[0], (Lines{"(BOLT) Hex bolt 2.50 Loc: MAIN Area: A1 0.25 EA Loc: YARD Area: B2",
                                      "(BOLT) Hex bolt 1.00 Loc: MAIN Area: A1 0.25 EA Job: J100 Code: 01-100L",
                                      "(BOLT) Hex bolt 1.00 Loc: MAIN Area: A1 0.25 EA Equip: EQ7 Code: FUEL",
                                      "(BOLT) Hex bolt 1.00 Loc: MAIN Area: A1 0.25 EA",
                                      "(BOLT) Hex bolt -4.00 0.25 EA Loc: YARD Area: B2",
                                      "(GONE) 1.00 Loc: MAIN Area: A1 Loc: YARD Area: B2"}));
    EXPECT_TRUE(shows(pages[0], "TICKET NUMBER: T-7"));
    EXPECT_TRUE(shows(pages[0], "DESCRIPTION: Shop restock"));
    EXPECT_TRUE(shows(pages[0], "DATE: 12/14/2026"));

    const preview::PreviewArguments& shown = previewer.calls()[0].arguments;
    // An empty export text leaves the preview without an export button.
    EXPECT_EQ(shown.exportText, "") << "no export";
    EXPECT_EQ(shown.textFileName, "~KRVAR.TXT");
    EXPECT_EQ(GLO.PDFFILENAME.clipped(), GLO.DATAPATH.clipped() + "\\Pick Ticket.pdf");
    EXPECT_EQ(GLO.GLOBALRESPONSE, 1);
}

TEST_F(PrintPickTicketTest, ADestinationWiderThanItsColumnPrintsWholeInSmallerType) {
    report::Report report;
    const PickTicketValues values;
    // destination refers to the control inside report, so each fitDestination call shows up in the
    // checks below.
    const PickTicketLayout layout = layOutPickTicket(report, values);
    const report::ReportControl& destination = report.control(layout.destination);
    const int designedHeight = destination.font.height;
    for (const std::string text : {"Asmbly at Loc: MAIN  Area: B2", "Job: J100-WEST Code: 01-100L", "Equip: EQ7 Code: FUEL"}) {
        fitDestination(report, layout, text);
        EXPECT_LE(report::textWidth(destination.font, text), destination.width) << text;
    }
    // A short text after the shrunk ones brings back the designed height, so the type depends only
    // on the text fitted now.
    fitDestination(report, layout, "Loc: YARD Area: B2");
    EXPECT_EQ(destination.font.height, designedHeight) << "a destination that fits keeps the designed type";
}

TEST_F(PrintPickTicketTest, AnUnknownTicketPrintsABlankHeaderAndNoRows) {
    line(ticket(1, "T", "T-1", "Someone else's"), "Location", "BOLT", "1", {"YARD", "B2"});
    component(assembly(ticket(1, "A", "A-2", "Kits"), "KIT", "1", "SHOP", "S1"), "NUT", "1", "1");
    // No ticket has id 999. The page keeps its header blank and has no rows, although the record
    // buffers last held T-1 and A-2's assembly.
    print(999);

    const auto pages = previewedPages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(rowsByPage()[0].empty());
    EXPECT_FALSE(shows(pages[0], "T-1")) << "the ticket read last is not printed";
    EXPECT_FALSE(shows(pages[0], "Someone else's"));
    EXPECT_TRUE(shows(pages[0], "PAGE: 1 of 1"));
}

TEST(PickTicketCompanyBlock, MissingAddressLinesLeaveNoGap) {
    struct Case { const char* address1; const char* address2; bool phone; std::array<std::string, 4> lines; };
    const std::string city = "Springfield, IL  62701";
    // A missing address line moves the later lines up, leaving empty strings at the end. The phone
    // appears only with PrintCompanyPhone set. A 33-character address is cut to its first 30, and
    // the city line reads "Springfield, IL  62701".
    for (const Case& c : {Case{"1 Main St", "Suite 5", true, {"1 Main St", "Suite 5", city, "Phone: 555-0100"}},
                          Case{"", "Suite 5", true, {"Suite 5", city, "Phone: 555-0100", ""}},
                          Case{"1 Main St", "", false, {"1 Main St", city, "", ""}},
                          Case{"", "", true, {city, "Phone: 555-0100", "", ""}},
                          Case{"123456789012345678901234567890123", "", false, {"123456789012345678901234567890", city, "", ""}}}) {
        SystemsRecord system{};
        system.CompanyAddress1 = c.address1;
        system.CompanyAddress2 = c.address2;
        system.CompanyCity = "Springfield";
        system.CompanyState = "IL";
        system.CompanyZip = "62701";
        system.CompanyPhone = "555-0100";
        system.PrintCompanyPhone = c.phone ? 1 : 0;
        EXPECT_EQ(companyBlock(system).lines, c.lines) << c.address1 << "|" << c.address2;
    }
}

// The logo of the company's Images row and where the company's texts go beside it.
class PickTicketLogoTest : public PrintPickTicketTest {
protected:
    PickTicketLogoTest() {
        // This Systems row supplies the company's address, and storeLogo later rewrites the same
        // row.
        Systems.clear();
        SYS.CompanyAddress1 = "1 Main St";
        SYS.CompanyCity = "Springfield";
        EXPECT_EQ(Systems.add(), 0);
    }

    // A picture of 192 by 96 pixels: 2 by 1 inch at its natural size.
    std::string picture() {
        const std::string png = (std::filesystem::path(temp.string()) / "logo.png").string();
        EXPECT_TRUE(test::writeTestPng(png, 192, 96));
        return png;
    }

    void storeLogo(const std::string& file, const char* placement, long size, bool universal = true) {
        // Rewrites the first Systems row to choose the universal logo or the invoice logo with id
        // MAIN. It then adds the Images row that choice looks for: type UniversalLogo with number
        // 1, or ARInvoice under MAIN.
        Systems.clear();
        ASSERT_EQ(Systems.set(), 0);
        ASSERT_EQ(Systems.next(), 0);
        SYS.UseUniversalLogo = universal ? 1 : 0;
        SYS.InvoiceLogoID = "MAIN";
        ASSERT_EQ(Systems.put(), 0);
        Images.clear();
        IMG.Type = universal ? "UniversalLogo" : "ARInvoice";
        IMG.NumericID = universal ? 1 : 0;
        IMG.StringID = universal ? "" : "MAIN";
        IMG.LogoPlacement = placement;
        IMG.LogoSize = static_cast<std::int32_t>(size);
        IMG.FileName = modulePath(file);
        ASSERT_EQ(Images.add(), 0);
        STOREIMAGEFILE();
    }

    struct Placed { bool shown = false; int x = 0, width = 0, height = 0; };

    Placed logoOnFirstPage() const {
        Placed placed;
        // The last StretchDib record on the first page wins, with parameter words 10, 8 and 7 read
        // as x, width and height. With no such record, shown stays false.
        for (const metafile::MetafileRecord& record : previewer.pages.at(0).records) {
            if (record.function != metafile::Function::StretchDib) continue;
            placed = {true, metafile::parameterWord(record, 10), metafile::parameterWord(record, 8),
                      metafile::parameterWord(record, 7)};
        }
        return placed;
    }

    // The left edge of the company's name on the first page, -1 when it is not printed.
    int companyNameX() const {
        for (const metafile::PageText& text : metafile::pageTexts(previewer.pages.at(0)))
            if (text.text.starts_with("Korvale Test Co")) return text.x;
        return -1;
    }

    std::vector<std::string> temporaryCopies() const {
        std::vector<std::string> copies;
        // Copies of the logo taken out for printing end in .TMP in the temp folder, and none may
        // remain after printing.
        for (const auto& entry : std::filesystem::directory_iterator(temp.string()))
            if (entry.path().extension() == ".TMP") copies.push_back(entry.path().filename());
        return copies;
    }
};

TEST_F(PickTicketLogoTest, PlacementAndSizeDecideWhereTheLogoAndTheCompanyTextsGo) {
    const std::string png = picture();
    const std::uint32_t id = ticket(1, "T", "T-1", "Restock");
    // The 2 by 1 inch picture brought to 850 high is 1700 by 850. Size 50 gives 850 by 425 at x
    // 530, with the name moved to 1430. Size 200 gives 3400 by 1700 and drops the company texts.
    // "B" prints neither the logo nor the texts, and "N" prints only the texts.
    struct Case { const char* placement; long size; bool universal; Placed logo; int nameX; };
    // Designed: the logo at 800 on the page, the company texts at 1500; a picture taller than
    // 850 comes down to 850 high, keeping its proportion, before its size applies.
    for (const Case& c : {Case{"", 300, true, {true, 800, 1700, 850}, 1500},
                          Case{"C", 50, false, {true, 530, 850, 425}, 1430},
                          Case{"L", 200, true, {true, 800, 3400, 1700}, -1},
                          Case{"B", 100, true, {}, -1},
                          Case{"N", 100, true, {}, 1500}}) {
        // Every Images row is removed first, so only this case's logo row can be found.
        Images.clear();
        ASSERT_EQ(Images.set(), 0);
        while (Images.next() == 0) ASSERT_EQ(Images.remove(), 0);
        storeLogo(png, c.placement, c.size, c.universal);
        print(id);
        const Placed logo = logoOnFirstPage();
        EXPECT_EQ(logo.shown, c.logo.shown) << c.placement;
        if (c.logo.shown) {
            EXPECT_EQ(logo.x, c.logo.x) << c.placement;
            EXPECT_EQ(logo.width, c.logo.width) << c.placement;
            EXPECT_EQ(logo.height, c.logo.height) << c.placement;
        }
        EXPECT_EQ(companyNameX(), c.nameX) << c.placement;
        // The address is printed exactly when the name is, so a case with no name must also lack
        // "1 Main St".
        EXPECT_EQ(c.nameX < 0, !shows(previewedPages()[0], "1 Main St")) << c.placement << ": the address goes with the name";
        EXPECT_TRUE(temporaryCopies().empty()) << c.placement << ": the extracted copy is deleted";
        previewer = test::PageKeepingPreviewer();
    }
}

TEST_F(PickTicketLogoTest, ALogoThatIsNoPictureShowsTheNoPhotoPicture) {
    const std::string file = (std::filesystem::path(temp.string()) / "logo.png").string();
    // A file holding plain text stands in the logo's place, so the logo file is no picture.
    std::ofstream(file) << "not a picture";
    storeLogo(file, "", 100);
    print(ticket(1, "T", "T-1", "Restock"));
    const Placed logo = logoOnFirstPage();
    EXPECT_TRUE(logo.shown);
    EXPECT_EQ(logo.width, 850) << "the built-in picture, one inch square, brought down to 850";
    EXPECT_EQ(logo.height, 850);
    EXPECT_TRUE(temporaryCopies().empty());
}

}  // namespace
}  // namespace krv
