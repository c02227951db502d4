#include "reports/listing/print_in_master.h"

#include <ostream>
#include <string>

#include "tests/reports/report_formats_fixture.h"
#include "tests/support/place_fixtures.h"
#include "tests/support/raw_sql.h"

namespace krv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr const char* question = "Do you wish to PREVIEW this Report?";
constexpr int yes = 1, no = 2, cancel = 3;

class PrintINMasterTest : public ReportFormatsTest {
protected:
    PrintINMasterTest() {
        EXPECT_EQ(openFiles({&INPrice}), 0);
        // Added out of id order: the listing follows the records, not the ids.
        addListed("PIPE", "Copper pipe 3/4", "12.5", "PLUMBING", {"10.4", "1234567.5", "2.5"});
        addListed("BOLT", "Hex bolt", "1234.56", "HARDWARE", {});
        addListed("WIRE", "Copper wire, stranded, twelve gauge, per foot", "-3", "ELECTRIC", {"0.49"});
    }

    static void addListed(const char* id, const char* description, const char* quantity, const char* category,
                          const std::vector<const char*>& prices) {
        addRow(INMaster, [&] {
            INM.ItemID = id;
            INM.Description = description;
            INM.Quantity = Decimal::fromText(quantity);
            INM.Category = category;
        });
        std::uint8_t level = 0;
        for (const char* price : prices) {
            addRow(INPrice, [&] {
                INP.ItemID = id;
                INP.Level = ++level;
                INP.Price = Decimal::fromText(price);
            });
        }
    }

    // Runs the listing with `filter`, answering the question with `answer` and the messages
    // that follow it with OK.
    void run(const std::string& filter, int answer, std::vector<std::string> thenMessages = {}) {
        GLO.REPORTFILTER = filter;
        user.answerMessage(question, answer);
        for (std::string& text : thenMessages) user.answerMessage(std::move(text), 1);
        PrintINMaster();
        reopenFiles();
        EXPECT_EQ(openFiles({&INPrice}), 0);
    }

    // The detail lines of the previewed pages: those between the headings and the footer.
    std::vector<std::string> listedLines() const {
        std::vector<std::string> lines;
        for (const auto& page : previewedPages())
            for (const std::string& line : page)
                if (line.rfind("PIPE", 0) == 0 || line.rfind("BOLT", 0) == 0 || line.rfind("WIRE", 0) == 0 ||
                    line.rfind("HUGE", 0) == 0)
                    lines.push_back(line);
        return lines;
    }
};

// Every item once per price row, or once with a price of 0; whole numbers grouped by spaces;
// descriptions cut at 30 characters.
TEST_F(PrintINMasterTest, ABlankFilterListsEveryItemInRecordOrderOncePerPriceRow) {
    addListed("HUGE", "Dear", "99999999999", "X", {"1234567890123456"});
    // A request of the report before is not this one's: no PDF is asked for, none is mailed.
    GLO.EMAILME = 1;
    GeneratePdfFlag = 1;
    run("", yes);
    user.expectDone();
    EXPECT_THAT(listedLines(), ElementsAre("PIPE Copper pipe 3/4 13 10", "PIPE Copper pipe 3/4 13 1 234 568",
                                           "PIPE Copper pipe 3/4 13 3", "BOLT Hex bolt 1 235 0",
                                           "WIRE Copper wire, stranded, twelve -3 0", "HUGE Dear 99 999 999 999 ##############"));
    const std::string page = ::testing::PrintToString(previewedPages());
    for (const char* shown : {"Inventory Listing", "Korvale Test Co", "Report Date:", "Report Time:", "Item ID",
                              "Description", "Quantity", "Price", "Page: 1"})
        EXPECT_THAT(page, HasSubstr(shown));
    EXPECT_EQ(GLO.GLOBALRESPONSE, 1);
}

TEST_F(PrintINMasterTest, AFilterOverTheItemFieldsChoosesTheItems) {
    run("INM:Category = 'PLUMBING' OR INM:Quantity < 0", yes);
    EXPECT_THAT(listedLines(), ElementsAre("PIPE Copper pipe 3/4 13 10", "PIPE Copper pipe 3/4 13 1 234 568",
                                           "PIPE Copper pipe 3/4 13 3", "WIRE Copper wire, stranded, twelve -3 0"));
}

// The question alone chooses: GLO:PRINTPREVIEW neither decides nor changes; Cancel opens
// nothing and answers 2.
TEST_F(PrintINMasterTest, TheAnswerToItsQuestionChoosesPreviewOrPrint) {
    GLO.PRINTPREVIEW = 0;
    run("", yes);
    EXPECT_EQ(previewer.calls().size(), 1u);
    EXPECT_TRUE(printer.jobs().empty());
    EXPECT_EQ(GLO.PRINTPREVIEW, 0);

    GLO.PRINTPREVIEW = 1;
    run("", no);
    EXPECT_EQ(previewer.calls().size(), 1u);
    ASSERT_EQ(printer.jobs().size(), 1u);
    EXPECT_THAT(::testing::PrintToString(printer.jobs()[0].pageLines), HasSubstr("Hex bolt"));
    EXPECT_EQ(GLO.PRINTPREVIEW, 1);

    run("", cancel);
    user.expectDone();
    EXPECT_EQ(GLO.GLOBALRESPONSE, 2);
    EXPECT_EQ(previewer.calls().size(), 1u);
    EXPECT_EQ(printer.jobs().size(), 1u);
    EXPECT_EQ(user.messages().size(), 3u) << "only the three questions were shown";
}

// The previewer offers the PDF and e-mail but no export; the export rows of the report
// before stay as they were, and the PDF is offered under the listing's own name.
TEST_F(PrintINMasterTest, ThePdfIsOfferedUnderTheListingsNameAndNothingIsExported) {
    GLO.RXQUEUE.locked([](auto& rows) {
        rows.buffer().Text = "kept";
        return rows.add();
    });
    GLO.PDFFILENAME = "C:\\Temp\\photo-4711.jpg";
    GLO.EXPORTME = 1;
    previewer.press(preview::PreviewButton::GeneratePdf);
    GLO.REPORTFILTER = "";
    user.answerMessage(question, yes).cancelFile();
    PrintINMaster();
    user.expectDone();
    ASSERT_EQ(previewer.calls().size(), 1u);
    const preview::PreviewArguments& shown = previewer.calls()[0].arguments;
    EXPECT_EQ(shown.exportText, "");
    EXPECT_EQ(shown.pdfText, "Generate PDF File");
    EXPECT_EQ(shown.emailText, "Email Report (pdf)");
    EXPECT_EQ(shown.textFileName, "");
    EXPECT_EQ(GLO.PDFFILENAME.clipped(), GLO.DATAPATH.clipped() + "\\Inventory Listing.pdf");
    EXPECT_THAT(exportRows(), ElementsAre("kept"));
    EXPECT_EQ(GLO.EXPORTME, 1) << "the export request is not this listing's";
}

// A filter that cannot be read ends the run with the evaluator's reason: nothing is printed
// and the catalogue is not listed in its place. A filter holding SQL is only an expression.
TEST_F(PrintINMasterTest, AFilterThatCannotBeReadEndsTheRunWithItsReason) {
    struct Case {
        const char* filter;
        const char* reason;
    };
    for (const Case& c : {Case{"INM:Colour = 'RED'", "INM:Colour"}, Case{"INM:Category = 'PIPE", "'"},
                          Case{"INM:Category = 'X'; DROP TABLE INMaster", ";"}}) {
        SCOPED_TRACE(c.filter);
        run(c.filter, yes, {"Nothing has been printed."});
        user.expectDone();
        ASSERT_FALSE(user.messages().empty());
        const ui::MessageRequest& shown = user.messages().back().request;
        EXPECT_EQ(shown.title, "View Open Error");
        EXPECT_THAT(shown.text, HasSubstr(c.reason));
        EXPECT_TRUE(previewer.calls().empty());
        EXPECT_EQ(GLO.GLOBALRESPONSE, 2);
    }
    EXPECT_EQ(INMaster.records(), 3);

    run("INM:ItemID = 'x'' OR ''1''=''1'", yes, {"Your Limits have excluded all 3 records!"});
    user.expectDone();
    EXPECT_TRUE(previewer.calls().empty()) << "the quotes are part of the text compared";
}

// A failed read of the items or of their prices ends the listing with the warning and nothing
// else: no page, no item listed without its prices, and no "Nothing to Print" as if the items
// had all been left out.
struct BrokenListingRead {
    const char* table;
    const char* breaking;
};

void PrintTo(const BrokenListingRead& read, std::ostream* out) { *out << read.table; }

class PrintINMasterFailedReadTest : public PrintINMasterTest,
                                    public ::testing::WithParamInterface<BrokenListingRead> {};

TEST_P(PrintINMasterFailedReadTest, PrintsNothing) {
    runSql(folder, GetParam().breaking);
    const std::string warning = "attempting to access a record from the " + std::string(GetParam().table) + " file";
    for (const int answer : {yes, no}) run("", answer, {warning});
    user.expectDone();
    EXPECT_TRUE(previewer.calls().empty());
    EXPECT_TRUE(printer.jobs().empty());
    EXPECT_THAT(user.transcriptText(), HasSubstr("no such column"));
    EXPECT_THAT(user.transcriptText(), ::testing::Not(HasSubstr("View Open Error")));
}

INSTANTIATE_TEST_SUITE_P(
    Files, PrintINMasterFailedReadTest,
    ::testing::Values(BrokenListingRead{"INMaster", "ALTER TABLE INMaster DROP COLUMN Description"},
                      BrokenListingRead{"INPrice", "ALTER TABLE INPrice DROP COLUMN Price"}),
    [](const ::testing::TestParamInfo<BrokenListingRead>& info) { return std::string(info.param.table); });

}  // namespace
}  // namespace krv::test
