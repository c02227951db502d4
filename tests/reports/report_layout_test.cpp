#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "platform/runtime/core/date_time.h"
#include "platform/runtime/core/picture.h"
#include "platform/runtime/core/windows1252.h"
#include "platform/runtime/report/metafile/metafile_reader.h"
#include "platform/runtime/report/metafile/page_text.h"
#include "records/ticket_lines.h"
#include "reports/bom/print_bill_of_materials.h"
#include "reports/history/print_in_history.h"
#include "reports/listing/print_in_loc_list.h"
#include "reports/master/print_in_master_listing.h"
#include "reports/pricelist/print_in_price_list.h"
#include "reports/profit/print_in_profit.h"
#include "reports/purchaselist/print_in_purchase_list.h"
#include "reports/ranking/print_in_ranking.h"
#include "reports/saleslist/print_in_sales_list.h"
#include "reports/serial/print_in_serial.h"
#include "reports/serial/print_in_serial_job.h"
#include "reports/stock/print_in_count_worksheet.h"
#include "reports/stock/print_in_reorder.h"
#include "reports/stock/print_in_stock_status.h"
#include "reports/stock/print_in_valuation.h"
#include "reports/ticketlist/print_in_ticket_list.h"
#include "suite/host/demo_company.h"
#include "tests/reports/report_formats_fixture.h"
#include "tests/support/command_line.h"
#include "transactions/adjustments/print_in_adjust_proof.h"
#include "transactions/tickets/print_in_ticket_proof.h"
#include "transactions/tickets/print_pick_ticket.h"

namespace krv::test {
namespace {

// A box on a page, in points from the page's top left.
struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;
    double middle() const { return (top + bottom) / 2; }
};

// A word of a PDF page as pdftotext places it (pages count from 1).
struct PlacedWord {
    int page = 0;
    Box box;
    std::string text;
};

// The text of a word as pdftotext writes it in its XHTML, with the markup's entities read.
std::string unescaped(std::string text) {
    for (const auto& [entity, character] : {std::pair{"&lt;", "<"}, std::pair{"&gt;", ">"}, std::pair{"&quot;", "\""},
                                            std::pair{"&apos;", "'"}, std::pair{"&amp;", "&"}})
        text = std::regex_replace(text, std::regex(entity), character);
    return text;
}

std::vector<PlacedWord> placedWords(const std::filesystem::path& pdf) {
    const std::string xhtml = runCommand("pdftotext -bbox " + quoted(pdf) + " -").output;
    static const std::regex word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    std::vector<PlacedWord> words;
    int page = 0;
    std::size_t at = 0;
    for (std::sregex_iterator it(xhtml.begin(), xhtml.end(), word), end; it != end; ++it) {
        const std::size_t from = static_cast<std::size_t>(it->position());
        for (std::size_t p = xhtml.find("<page ", at); p != std::string::npos && p < from;
             p = xhtml.find("<page ", p + 1))
            ++page;
        at = from;
        words.push_back({page,
                         {std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])},
                         unescaped((*it)[5])});
    }
    return words;
}

// Words of one line: their middles lie within half a line of each other (the boxes of
// successive lines touch).
bool oneLine(const PlacedWord& a, const PlacedWord& b) {
    const double halfLine = std::min(a.box.bottom - a.box.top, b.box.bottom - b.box.top) / 2;
    return a.page == b.page && std::abs(a.box.middle() - b.box.middle()) < halfLine;
}

bool overlap(const Box& a, const Box& b) { return a.left < b.right && b.left < a.right; }

// Two words of a line that stand closer than this belong to one text: words of two columns
// closer than that read as one.
constexpr double columnGap = 5.0;  // points

// The room between two words of a line, in points (below 0 when they overlap).
double gapBetween(const Box& a, const Box& b) { return std::max(a.left, b.left) - std::min(a.right, b.right); }

struct LayoutCase {
    const char* name;
    const char* reportKey;  // the family of its saved formats; none for a report printed without one
    void (*print)();
    std::function<void()> fill;  // the format's limits, or what the caller leaves for a report without one
    bool asksTitle = false;      // the report asks for its title before it prints
};

void PrintTo(const LayoutCase& report, std::ostream* out) { *out << report.name; }

// A text the report drew, in points from the page's top left like pdftotext's words, with
// the box it is cut at (none for a text drawn without one).
struct DrawnText {
    std::string text;  // UTF-8
    std::optional<Box> box;
};

// Keeps every text the report drew, per page, as the page files hold them.
class DrawnTextPreviewer : public preview::ScriptedPreviewer {
public:
    long show(const preview::PreviewArguments& arguments, preview::PreviewFlags& flags) override {
        constexpr double pointsPerUnit = 72.0 / 1000.0;
        for (const std::string& name : arguments.pages) {
            metafile::Metafile page;
            std::string error;
            EXPECT_TRUE(metafile::readMetafile(nativePath(name), page, error)) << error;
            pages.emplace_back();
            for (const metafile::PageText& text : metafile::pageTexts(page)) {
                DrawnText drawn{windows1252::toUtf8(text.text), std::nullopt};
                if (text.options & metafile::kTextClipped)
                    drawn.box = Box{text.clip.left * pointsPerUnit, text.clip.top * pointsPerUnit,
                                    text.clip.right * pointsPerUnit, text.clip.bottom * pointsPerUnit};
                pages.back().push_back(drawn);
            }
        }
        return ScriptedPreviewer::show(arguments, flags);
    }
    std::vector<std::vector<DrawnText>> pages;
};

// What is wrong with a word of the PDF, measured against the texts drawn on its page: it
// runs two texts together, or it reaches past the box its text is cut at (a digit or a
// letter hidden); empty when neither.
std::string wordFault(const std::vector<DrawnText>& drawn, const PlacedWord& word) {
    constexpr double tolerance = 0.5;  // points
    bool inOneText = false;
    bool inItsBox = false;
    for (const DrawnText& text : drawn) {
        if (text.text.find(word.text) == std::string::npos) continue;
        inOneText = true;
        if (!text.box) {
            inItsBox = true;
            continue;
        }
        const Box& box = *text.box;
        const bool itsLine = word.box.middle() >= box.top && word.box.middle() <= box.bottom;
        const bool starts = word.box.left >= box.left - tolerance && word.box.left < box.right;
        if (itsLine && starts && word.box.right <= box.right + tolerance) inItsBox = true;
    }
    if (!inOneText) return "runs two texts together";
    if (!inItsBox) return "is cut at the right edge of its column";
    return {};
}

// The two words stand side by side in one text the report drew.
bool oneText(const std::vector<DrawnText>& drawn, const PlacedWord& a, const PlacedWord& b) {
    const PlacedWord& left = a.box.left <= b.box.left ? a : b;
    const PlacedWord& right = a.box.left <= b.box.left ? b : a;
    return std::any_of(drawn.begin(), drawn.end(), [&](const DrawnText& text) {
        for (std::size_t at = text.text.find(left.text); at != std::string::npos;
             at = text.text.find(left.text, at + 1)) {
            const std::size_t next = text.text.find_first_not_of(' ', at + left.text.size());
            if (next != at + left.text.size() && next != std::string::npos &&
                text.text.compare(next, right.text.size(), right.text) == 0)
                return true;
        }
        return false;
    });
}

// The demo company, and its reports printed to PDF.
class ReportLayoutFixture : public ReportFormatsTest {
protected:
    ReportLayoutFixture() {
        host::DemoSummary summary;
        EXPECT_TRUE(host::createDemoCompany(folder.path(), summary));
        reopenFiles();
    }

    // The words of `report` printed to PDF over the demo company; `drawing` keeps the texts drawn.
    std::vector<PlacedWord> printedWords(const LayoutCase& report, DrawnTextPreviewer& drawing) {
        const std::filesystem::path pdf = temp.path() / (std::string(report.name) + ".pdf");
        preview::ScopedPreviewer installed{drawing};
        GeneratePdfFlag = 1;
        drawing.press(preview::PreviewButton::GeneratePdf);
        if (report.asksTitle) user.in("GetUserReportTitle").click("?OK");
        user.answerFile(pdf.string()).answerMessage("view the PDF", 2);
        if (report.reportKey) {
            print(addFormat(report.reportKey, "Layout", report.fill), report.print);
        } else {
            if (report.fill) report.fill();
            report.print();
            reopenFiles();
        }
        user.expectDone();
        return placedWords(pdf);
    }
};

class ReportLayoutTest : public ReportLayoutFixture, public ::testing::WithParamInterface<LayoutCase> {};

// Each report printed to PDF over the demo company: pdftotext finds every word whole inside
// one text the report drew and inside that text's column, and no two words of a line
// overlapping.
TEST_P(ReportLayoutTest, NoTwoTextsOfALineOverlap) {
    DrawnTextPreviewer drawing;
    const std::vector<PlacedWord> words = printedWords(GetParam(), drawing);
    ASSERT_FALSE(words.empty());
    for (const PlacedWord& word : words) {
        ASSERT_LE(static_cast<std::size_t>(word.page), drawing.pages.size());
        const std::string fault = wordFault(drawing.pages[static_cast<std::size_t>(word.page - 1)], word);
        EXPECT_EQ(fault, "") << "page " << word.page << ": \"" << word.text << "\"";
    }
    for (std::size_t i = 0; i < words.size(); ++i)
        for (std::size_t j = i + 1; j < words.size(); ++j) {
            const PlacedWord& a = words[i];
            const PlacedWord& b = words[j];
            if (!oneLine(a, b)) continue;
            if (overlap(a.box, b.box))
                ADD_FAILURE() << "page " << a.page << ": \"" << a.text << "\" overlaps \"" << b.text << "\"";
            else if (gapBetween(a.box, b.box) < columnGap &&
                     !oneText(drawing.pages[static_cast<std::size_t>(a.page - 1)], a, b))
                ADD_FAILURE() << "page " << a.page << ": \"" << a.text << "\" touches \"" << b.text << "\" "
                              << gapBetween(a.box, b.box);
        }
}

const LayoutCase jobScopeDetail{"JobScopeOfSupply", "IN Bill of Materials", ::PrintBillOfMaterials,
                                [] {
                                    POL.Sequence = "3";
                                    POL.SortDetail = "B";
                                    POL.JobFrom = "J-1001";
                                    POL.FullyReconciled = 1;
                                },
                                true};
const LayoutCase jobScopeSummary{"JobScopeSummary", "IN Bill of Materials", ::PrintBillOfMaterials,
                                 [] {
                                     POL.Sequence = "3";
                                     POL.SortDetail = "B";
                                     POL.JobFrom = "J-1001";
                                 },
                                 true};

// The job scope's budget has a column of its own: its heading stands over no other heading,
// and the budgets print under it, never under the supplier's part number.
TEST_F(ReportLayoutTest, TheJobScopesBudgetHasAColumnOfItsOwn) {
    for (const LayoutCase& report : {jobScopeDetail, jobScopeSummary}) {
        SCOPED_TRACE(report.name);
        DrawnTextPreviewer drawing;
        const std::vector<PlacedWord> words = printedWords(report, drawing);
        auto find = [&](const std::string& text) {
            return std::find_if(words.begin(), words.end(), [&](const PlacedWord& word) { return word.text == text; });
        };
        const auto budget = find("Budget");
        const auto partNumber = find("Part");
        ASSERT_NE(budget, words.end());
        ASSERT_NE(partNumber, words.end());
        EXPECT_FALSE(overlap(budget->box, partNumber->box));
        for (const char* amount : {"1,260.00", "8,760.00"}) {
            const auto shown = find(amount);
            ASSERT_NE(shown, words.end()) << amount;
            EXPECT_TRUE(overlap(budget->box, shown->box)) << amount;
            EXPECT_FALSE(overlap(partNumber->box, shown->box)) << amount;
        }
    }
}

// The movement, price and serial reports give the company's name its first thirty characters
// in their page header; Pick Ticket History gives it forty.
TEST_F(ReportLayoutTest, TheCompanyNameIsCutToItsHeadersWidth) {
    GLO.COMPANYNAME = "Northern Plumbing and Heating Services";
    const LayoutCase cutToThirty[] = {
        {"History", "IN History List", ::PrintINHistory, [] { POL.SelectedRef = 1; }},
        {"Profitability", "IN Profitability Report", ::PrintINProfit, {}},
        {"Ranking", "IN Ranking Report", ::PrintINRanking, {}},
        {"PriceBySalesLevel", "IN Sales Level List", ::PrintINSalesList, {}},
        {"PurchaseInformation", "IN Purchase List", ::PrintINPurchaseList, {}},
        {"CompleteItemPrices", "IN Price List", ::PrintINPriceList, {}},
        {"SerialNumbers", "IN Serial", ::PrintINSerial, {}},
        {"SerialItemsByJob", "IN Serial", ::PrintINSerialJob, [] { POL.SortDetail = "J"; }},
    };
    auto firstPage = [&](const LayoutCase& report) {
        print(addFormat(report.reportKey, "Header", report.fill), report.print);
        user.expectDone();
        const auto pages = previewedPages();
        return pages.empty() ? std::string() : ::testing::PrintToString(pages[0]);
    };
    for (const LayoutCase& report : cutToThirty) {
        SCOPED_TRACE(report.name);
        const std::string page = firstPage(report);
        EXPECT_THAT(page, ::testing::HasSubstr("Northern Plumbing and Heating"));
        EXPECT_THAT(page, ::testing::Not(::testing::HasSubstr("Services")));
    }
    EXPECT_THAT(firstPage({"PickTicketHistory", "IN Ticket List", ::PrintINTicketList, {}}),
                ::testing::HasSubstr("Northern Plumbing and Heating Services"));
}

INSTANTIATE_TEST_SUITE_P(
    EveryReport, ReportLayoutTest,
    ::testing::Values(LayoutCase{"BillOfMaterials", "IN Bill of Materials", ::PrintBillOfMaterials,
                                 [] {
                                     POL.Sequence = "1";
                                     POL.SortDetail = "B";
                                 },
                                 true},
                      jobScopeDetail, jobScopeSummary,
                      LayoutCase{"CountWorksheet", "IN Count", ::PrintINCountWorksheet, {}},
                      LayoutCase{"LocationListing", "IN Location", ::PrintINLocList, {}},
                      LayoutCase{"ItemMasterListing", "IN Master", ::PrintINMasterListing, {}},
                      LayoutCase{"Reorder", "IN Reorder", ::PrintINReorder, {}},
                      LayoutCase{"StockStatus", "IN Stock", ::PrintINStockStatus, {}},
                      LayoutCase{"Valuation", "IN Value", ::PrintINValuation, {}},
                      LayoutCase{"History", "IN History List", ::PrintINHistory,
                                 [] {
                                     POL.FullyReconciled = 1;
                                     POL.SelectedCostCodes = 1;
                                     POL.SelectedEquipment = 1;
                                     POL.SelectedRef = 1;
                                     POL.PartiallyReconciled = 1;
                                 }},
                      LayoutCase{"Profitability", "IN Profitability Report", ::PrintINProfit, {}},
                      LayoutCase{"Ranking", "IN Ranking Report", ::PrintINRanking, {}},
                      LayoutCase{"PickTicketHistory", "IN Ticket List", ::PrintINTicketList, {}},
                      LayoutCase{"PriceBySalesLevel", "IN Sales Level List", ::PrintINSalesList, {}},
                      LayoutCase{"PurchaseInformation", "IN Purchase List", ::PrintINPurchaseList, {}},
                      LayoutCase{"CompleteItemPrices", "IN Price List", ::PrintINPriceList, {}},
                      LayoutCase{"SerialNumbers", "IN Serial", ::PrintINSerial, {}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// The widest figure `picture` prints whole that a field of `digits` digits, `places` of them
// places, holds: nines in every place both keep, negative where the picture takes a sign.
Decimal widestFigure(const char* picture, int digits, int places) {
    const Picture shown(picture);
    const int kept = std::min(places, shown.places());
    const bool takesSign = shown.format(Decimal(-1)).find('-') != std::string::npos;
    for (int whole = digits - places; whole > 0; --whole) {
        std::string text = (takesSign ? "-" : "") + std::string(static_cast<std::size_t>(whole), '9');
        if (kept > 0) text += "." + std::string(static_cast<std::size_t>(kept), '9');
        const Decimal figure = Decimal::fromText(text);
        if (shown.format(figure).find('#') == std::string::npos) return figure;
    }
    return {};
}

template <int D, int P>
void fillToPicture(PackedDecimal<D, P>& field, const char* picture) {
    field = widestFigure(picture, D, P);
}

// A REAL holds fifteen significant digits.
void fillToPicture(Real& field, const char* picture) {
    const int places = Picture(picture).places();
    field = widestFigure(picture, 15, places).toDouble();
}

// Every row of `file` (read into `buffer`) with its `field` at the widest figure `picture` prints.
template <class Record, class Field>
void widenEvery(File& file, Record& buffer, Field Record::*field, const char* picture) {
    ASSERT_EQ(openFiles({&file}), 0);
    ASSERT_EQ(file.set(), 0);
    int widened = 0;
    while (file.next() == 0) {
        fillToPicture(buffer.*field, picture);
        ASSERT_EQ(file.put(), 0);
        ++widened;
    }
    ASSERT_GT(widened, 0) << "the company has rows to widen";
}

// A line of `type` in `ticket` moving CU-075 from and to MAIN / A1, its figures as `fill` sets them.
void addTicketLine(std::uint32_t ticket, const char* type, const std::function<void()>& fill) {
    INTkDet.clear();
    INTD.TicketID = ticket;
    INTD.Type = type;
    INTD.ItemID = "CU-075";
    INTD.LocationFrom = "MAIN";
    INTD.BinFrom = "A1";
    INTD.LocationTo = "MAIN";
    INTD.BinTo = "A1";
    fill();
    ASSERT_EQ(INTkDet.add(), 0);
}

// A ticket of `batch` dated 3 March 2026; its TicketID.
std::uint32_t addWideTicket(std::uint16_t batch, const char* type, bool posted) {
    EXPECT_EQ(openFiles({&INTicket, &INTkDet}), 0);
    INTicket.clear();
    INT.BatchID = batch;
    INT.Type = type;
    INT.Posted = posted ? 1 : 0;
    INT.TicketNumber = "T-WIDE";
    INT.Date = dateFromCivil(2026, 3, 3);
    INT.Description = "Wide";
    EXPECT_EQ(INTicket.add(), 0);
    return INT.TicketID.get();
}

// Posted moves of CU-075 in and out, their quantities and amounts at the full width of
// History's pictures.
void historyAtFullWidth() {
    const std::uint32_t ticket = addWideTicket(0, "", true);
    for (const char* type : {"Add", "Add", "Remove"})
        addTicketLine(ticket, type, [] {
            INTD.Source = "INV";
            fillToPicture(INTD.Quantity, "@n-15_.4");
            fillToPicture(INTD.ExtQuantity, "@n-15_.4");
            fillToPicture(INTD.NetSalesPrice, "@n-15_.2");
        });
}

// An unposted adjustment outside any batch, its quantity, unit value and value at the full
// width of the proof's pictures.
void adjustmentAtFullWidth() {
    addTicketLine(addWideTicket(adjustmentBatchID, "", false), "Add", [] {
        fillToPicture(INTD.Quantity, "@n-14_.4");
        fillToPicture(INTD.UnitCost, "@n-15_.4");
        fillToPicture(INTD.NetSalesPrice, "@n-15_.2");
    });
}

// An unposted pick ticket of batch 7, tagged and left for the printed ticket, with a line at
// the full width of the printed ticket's quantity and one at the full width of the proof's,
// its item's weight at the full width of its picture.
void pickTicketAtFullWidth() {
    constexpr std::uint16_t batch = 7;
    const std::uint32_t ticket = addWideTicket(batch, "T", false);
    for (const char* picture : {"@n-14.2", "@n-24.2"})
        addTicketLine(ticket, "Location", [picture] { fillToPicture(INTD.Quantity, picture); });
    GLO.DECIMALVARIABLE = Decimal(static_cast<long long>(ticket));
    GLO.TAGQUE.free();
    GLO.TAGQUE.add(TagQueueRow{batch});
    widenEvery(INMaster, INM, &INMasterRecord::Weight, "@n10.2b");
}

// A line of vendor 1 for every item, its price at the widest figure `picture` prints.
void vendorPricesAtFullWidth(const char* picture) {
    ASSERT_EQ(openFiles({&INVendor}), 0);
    std::vector<std::string> items;
    ASSERT_EQ(INMaster.set(), 0);
    while (INMaster.next() == 0) items.push_back(INM.ItemID.clipped());
    for (const std::string& item : items) {
        INVendor.clear();
        INV.ItemID = item;
        INV.VendorID = 1;
        INV.Priority.value = 1;
        INV.Catalog = "WIDE";
        INV.PurchaseUnit = "EA";
        fillToPicture(INV.Price, picture);
        ASSERT_EQ(INVendor.add(), 0);
    }
}

struct FullWidthCase {
    LayoutCase report;
    void (*widen)();  // the company's figures at the full width of the report's pictures
    int wideFigures;  // figures of nines, or overflow marks, that its pages show at least
};

void PrintTo(const FullWidthCase& row, std::ostream* out) { *out << row.report.name; }

class FullWidthFiguresTest : public ReportLayoutFixture, public ::testing::WithParamInterface<FullWidthCase> {
protected:
    ~FullWidthFiguresTest() override { GLO.TAGQUE.free(); }
};

// Each report whose figure columns are narrower than their pictures, over figures at the full
// width of each picture: every figure prints whole inside its column, in smaller type where
// the column is narrower than the figure, or as the overflow mark; none is cut.
TEST_P(FullWidthFiguresTest, PrintWholeOrMarked) {
    ASSERT_NO_FATAL_FAILURE(GetParam().widen());
    DrawnTextPreviewer drawing;
    const std::vector<PlacedWord> words = printedWords(GetParam().report, drawing);
    static const std::regex wideFigure(R"(^[-(]?[0-9,]*9\.99+\)?$|^##+$)");
    int wideFigures = 0;
    for (const PlacedWord& word : words) {
        if (std::regex_match(word.text, wideFigure)) ++wideFigures;
        const std::string fault = wordFault(drawing.pages[static_cast<std::size_t>(word.page - 1)], word);
        EXPECT_EQ(fault, "") << "page " << word.page << ": \"" << word.text << "\"";
    }
    EXPECT_GE(wideFigures, GetParam().wideFigures) << "the figures at full width are printed";
}

INSTANTIATE_TEST_SUITE_P(
    NarrowFigureColumns, FullWidthFiguresTest,
    ::testing::Values(
        FullWidthCase{
            {"History", "IN History List", ::PrintINHistory, [] { POL.SelectedRef = 1; }}, historyAtFullWidth, 6},
        FullWidthCase{{"BillOfMaterials", "IN Bill of Materials", ::PrintBillOfMaterials,
                       [] {
                           POL.Sequence = "1";
                           POL.SortDetail = "B";
                       },
                       true},
                      [] {
                          vendorPricesAtFullWidth("@n-15.4b");
                          widenEvery(INAsmbly, INA, &INAsmblyRecord::Quantity, "@n-15.2b");
                      },
                      8},
        FullWidthCase{{"JobScopeOfSupply", "IN Bill of Materials", ::PrintBillOfMaterials,
                       [] {
                           POL.Sequence = "3";
                           POL.SortDetail = "B";
                           POL.JobFrom = "J-1001";
                           POL.FullyReconciled = 1;
                       },
                       true},
                      [] {
                          widenEvery(JCCost, JCC, &JCCostRecord::CURRENTBUDGET, "@n-21.2b");
                          widenEvery(JCCost, JCC, &JCCostRecord::Quantity, "@n-15.2b");
                      },
                      6},
        FullWidthCase{{"ItemMasterListing", "IN Master", ::PrintINMasterListing, [] { POL.SelectedEquipment = 2; }},
                      [] { vendorPricesAtFullWidth("@n-21.2b"); },
                      4},
        FullWidthCase{{"Profitability", "IN Profitability Report", ::PrintINProfit, {}},
                      [] { widenEvery(ARDetail, ARD, &ARDetailRecord::Quantity, "@n-15_.2b"); },
                      4},
        FullWidthCase{{"Ranking", "IN Ranking Report", ::PrintINRanking, [] { POL.FullyReconciled = 1; }},
                      [] { widenEvery(INPrice, INP, &INPriceRecord::Price, "@n-15_.4b"); },
                      4},
        FullWidthCase{{"AdjustmentProof", nullptr, ::PrintINAdjustProof, {}}, adjustmentAtFullWidth, 5},
        FullWidthCase{{"TicketProof", nullptr, ::PrintINTicketProof, {}}, pickTicketAtFullWidth, 2},
        FullWidthCase{{"PickTicket", nullptr, ::PrintPickTicket, {}}, pickTicketAtFullWidth, 4}),
    [](const ::testing::TestParamInfo<FullWidthCase>& info) { return std::string(info.param.report.name); });

}  // namespace
}  // namespace krv::test
