/*
 * Runs the PDF writer end to end: paper codes and sizes, document information, batches and split
 * output files, cancelling through the status window, handing the result to a program, and the
 * rules of Init, the setters and Reset. Each test makes page files, calls init for the output name
 * and adjusts settings. It then calls Generate, whose third and fourth arguments set batching and
 * pages per file; Generate returns 1 on success and 0 on cancel, failure or nothing to do. The
 * scripted user answers the "Please Wait..." window, and results are read with pdfinfo, qpdf and
 * text extraction.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <fstream>
#include <sys/stat.h>

#include "frame/reportout/pdf_report_writer.h"
#include "platform/kits/os/shell_execute.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/report/report.h"
#include "platform/runtime/ui/desktop.h"
#include "tests/frame/reportout/pdf_report_writer_fixture.h"
#include "tests/support/command_line.h"
#include "tests/support/pdf_reading.h"
#include "tests/support/scripted_user.h"

namespace krv {
namespace {

using metafile::Orientation;

using test::PdfReportWriterTest;

// Paper code 0 lets each page keep its page file's size. For example, 8500 by 11000 thousandths of
// an inch is 8.5 × 72 = 612 by 11 × 72 = 792 points.
TEST_F(PdfReportWriterTest, PagesTakeTheirPageFilesSizesWithPaperCodeZero) {
    PageFileQueue pages = pagesOf({{"Portrait page"}});
    // This second page file is landscape, so its page comes out 792 by 612.
    pages.buffer().FILENAME = test::writePage(native("wide.wmf"), {"Landscape page"}, 8500, 11000,
                                              Orientation::Landscape);
    pages.add();
    init("Stock Status");
    writer.SetPaper(0, 0, std::nullopt, 0, 0);
    ASSERT_EQ(writer.Generate(pages, 1, 0, 0), 1);
    std::filesystem::path pdf = native("Stock Status.pdf");
    EXPECT_EQ(test::pageSizes(pdf), (std::vector<std::string>{"612x792", "792x612"}));
    EXPECT_TRUE(test::qpdfCheckPasses(pdf));
    std::string text = test::pdfText(pdf);
    EXPECT_NE(text.find("Portrait page"), std::string::npos) << text;
    EXPECT_NE(text.find("Landscape page"), std::string::npos) << text;
    // The one output is listed under its module path, and the status window was shown while it was
    // made.
    ASSERT_EQ(writer.GENFILENAMELIST->records(), 1u);
    EXPECT_EQ(writer.GENFILENAMELIST->rows()[0].FILENAME.clipped(), temp.module("Stock Status.pdf"));
    EXPECT_NE(user.transcriptText().find("Please Wait..."), std::string::npos);
}

// A plain report's file is whole as its pages are made; one with bookmarks is finished
// afterwards. Either way it states what the report set about it.
TEST_F(PdfReportWriterTest, DocumentInformationReachesTheFileWithOrWithoutFinishing) {
    // Reset at the end of each pass lets the next init take its own name.
    for (const bool bookmarked : {false, true}) {
        const std::string name = bookmarked ? "Marked" : "Plain";
        PageFileQueue pages = pagesOf({{"One"}, {"Two"}});
        init(name);
        writer.SetTitle("Stock Status");
        // Byte E9 of the code page must appear as é in pdfinfo's UTF-8 output.
        writer.SetAuthor("Caf\xE9 Owner");
        writer.SetSubject("Counts");
        writer.SetKeywords("stock, bins");
        writer.SetCreator("KRVIN");
        if (bookmarked) writer.BOOKMARKS->Add("Second page", 2, 0);
        ASSERT_EQ(writer.Generate(pages, 0, 0, 0), 1) << name;
        const std::filesystem::path pdf = native(name + ".pdf");
        EXPECT_TRUE(test::qpdfCheckPasses(pdf)) << name;
        EXPECT_EQ(test::pageTexts(pdf), (std::vector<std::string>{"One", "Two"})) << name;
        const std::string info = test::runCommand("pdfinfo " + test::quoted(pdf)).output;
        for (const char* line : {"Title:           Stock Status", "Author:          Caf\u00e9 Owner",
                                 "Subject:         Counts", "Keywords:        stock, bins", "Creator:         KRVIN"})
            EXPECT_NE(info.find(line), std::string::npos) << name << ": " << line << "\n" << info;
        writer.Reset();
    }
}

TEST_F(PdfReportWriterTest, PaperCodeWithOrientationSizesEveryPage) {
    PageFileQueue pages = pagesOf({{"First"}, {"Second"}}, Orientation::Landscape);
    init("A4");
    // Code 9 with orientation 1 overrides the page files: both pages are 841.89 by 595.276 points,
    // which is 297 by 210 mm.
    writer.SetPaper(9, 0, 1, 0, 0);
    ASSERT_EQ(writer.Generate(pages, 0, 0, 0), 1);
    EXPECT_EQ(test::pageSizes(native("A4.pdf")), (std::vector<std::string>{"841.89x595.276", "841.89x595.276"}));
}

TEST_F(PdfReportWriterTest, SetPaperTable) {
    struct Case {
        std::int16_t code;
        std::int32_t units;
        double width, height;
        std::int16_t storedCode;
        double storedWidth, storedHeight;
    };
    const Case cases[] = {
        {256, unitsMillimetres, 210, 297, 256, 595.2756, 841.8898},
        {256, unitsThousandths, 8500, 11000, 256, 612, 792},
        {256, unitsPoints, 100, 200, 256, 100, 200},
        {256, 0, 100, 200, 0, 100, 200},   // unknown units: code 0, sizes as they were
        {24, 0, 0, 0, 24, 1224, 1584},     // ANSI C
        {25, 0, 0, 0, 25, 1584, 2448},
        {26, 0, 0, 0, 26, 2448, 3168},
        {100, 0, 0, 0, 0, 0, 0},           // unknown code: as code 0
        {0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Each case starts from code 256 in points at 100 by 200, so the rows with unknown units
        // show that the old sizes are kept. Millimetres convert by 72/25.4, so 210 gives 595.2756;
        // thousandths convert by 72/1000, so 8500 gives 612.
        writer.SetPaper(256, unitsPoints, 1, 100, 200);
        writer.SetPaper(c.code, c.units, 1, c.width, c.height);
        EXPECT_EQ(writer.PAPERCODE, c.storedCode) << c.code << " " << c.units;
        EXPECT_NEAR(writer.PAPERWIDTH, c.storedWidth, 0.001) << c.code << " " << c.units;
        EXPECT_NEAR(writer.PAPERHEIGHT, c.storedHeight, 0.001) << c.code << " " << c.units;
        // Orientation stays at the 1 passed in, except when a code other than 256 ended up stored
        // as 0.
        EXPECT_EQ(writer.ORIENTATION, c.storedCode == 0 && c.code != 256 ? 0u : 1u);
    }
    // Leaving the orientation out stores 0.
    writer.SetPaper(9, 0, std::nullopt, 0, 0);
    EXPECT_EQ(writer.ORIENTATION, 0u);
}

// Each run, in one document or in batches, leaves no temporary file behind: neither a
// batch's PDF nor the file that made its name unique.
TEST_F(PdfReportWriterTest, BatchesAreJoinedInPageOrderAndTheirTemporaryFilesRemoved) {
    for (const std::int32_t batch : {0, 2}) {
        SCOPED_TRACE("batch " + std::to_string(batch));
        PageFileQueue pages = pagesOf({{"Page one"}, {"Page two"}, {"Page three"}});
        init("Batched");
        // Batch 0 makes one document and batch 2 makes batches; either way the pages must come out
        // in order.
        ASSERT_EQ(writer.Generate(pages, 1, batch, 0), 1);
        std::string text = test::pdfText(native("Batched.pdf"));
        std::size_t one = text.find("Page one"), two = text.find("Page two"), three = text.find("Page three");
        ASSERT_NE(three, std::string::npos) << text;
        EXPECT_LT(one, two);
        EXPECT_LT(two, three);
        // Files named pdf*.pdf or pdf*.TMP are this run's temporary ones.
        for (const std::string& name : temp.files())
            EXPECT_FALSE(name.starts_with("pdf") && (name.ends_with(".pdf") || name.ends_with(".TMP")))
                << name << " left behind";
    }
}

TEST_F(PdfReportWriterTest, PagesPerFileSplitsIntoNumberedFiles) {
    PageFileQueue pages = pagesOf({{"P1"}, {"P2"}, {"P3"}, {"P4"}, {"P5"}});
    init("Stock");
    writer.SetRun(1);
    std::vector<std::string> offered;   // each file goes to the user (a browser downloads it)
    // Desktop::current is shared, so the hook is removed right after Generate.
    ui::Desktop::current().fileProduced = [&](const std::string& path, const std::string&) { offered.push_back(path); };
    // Two pages per file over five pages gives three files, the last holding only P5.
    ASSERT_EQ(writer.Generate(pages, 1, 0, 2), 1);
    ui::Desktop::current().fileProduced = nullptr;
    EXPECT_EQ(offered, (std::vector<std::string>{native("Stock_1.pdf"), native("Stock_2.pdf"), native("Stock_3.pdf")}));
    // After several files DORUN is 0 again, even though SetRun(1) set it.
    EXPECT_EQ(writer.DORUN, 0);
    ASSERT_EQ(writer.GENFILENAMELIST->records(), 3u);
    EXPECT_EQ(writer.GENFILENAMELIST->rows()[2].FILENAME.clipped(), temp.module("Stock_3.pdf"));
    EXPECT_EQ(test::pageSizes(native("Stock_1.pdf")).size(), 2u);
    std::string last = test::pdfText(native("Stock_3.pdf"));
    EXPECT_NE(last.find("P5"), std::string::npos) << last;
    EXPECT_EQ(last.find("P4"), std::string::npos) << last;
}

TEST_F(PdfReportWriterTest, NothingToWriteReturnsZeroWithoutAWindow) {
    // An empty queue returns 0 before any window appears.
    PageFileQueue empty;
    init("Empty");
    EXPECT_EQ(writer.Generate(empty, 1, 0, 0), 0);
    PageFileQueue pages = pagesOf({{"Page"}});
    writer.Reset();
    EXPECT_EQ(writer.Generate(pages, 1, 0, 0), 0) << "after Reset there is no file name";
    EXPECT_TRUE(user.transcript().empty()) << user.transcriptText();
}

TEST_F(PdfReportWriterTest, AFailedFinalWriteReturnsZero) {
    PageFileQueue pages = pagesOf({{"Page"}});
    // The named folder does not exist, so the final write fails and nothing is listed.
    writer.Init(report, temp.module("missing folder\\Out.pdf"), std::nullopt, 1, 0);
    EXPECT_EQ(writer.Generate(pages, 1, 0, 0), 0);
    EXPECT_EQ(writer.GENFILENAMELIST->records(), 0u);
}

TEST_F(PdfReportWriterTest, TheStatusWindowShowsInItsOwnSmallFont) {
    PageFileQueue pages = pagesOf({{"One"}, {"Two"}});
    init("Small Font");
    // A person who notes the font of the status window while it waits for them.
    class Looking : public test::ScriptedUser {
    public:
        // Records the status window's font when that window asks for input, then acts as scripted.
        void awaitInput(ui::Window& window) override {
            if (window.caption == "Please Wait...") shown = window.font;
            ScriptedUser::awaitInput(window);
        }
        ui::Font shown;
    } looking;
    // After one tick, cancel is clicked and the question is answered 1, which stops the run with
    // 0.
    looking.in("Please Wait...").waitTicks(1).click("?CANCEL").answerMessage("Cancel the PDF Generation?", 1);
    EXPECT_EQ(writer.Generate(pages, 1, 0, 0), 0);
    looking.expectDone();
    EXPECT_EQ(looking.shown.name, "MS Sans Serif");
    EXPECT_EQ(looking.shown.size, 8);
}

TEST_F(PdfReportWriterTest, CancelAnsweredYesStopsAndNoGoesOn) {
    PageFileQueue pages = pagesOf({{"One"}, {"Two"}, {"Three"}});
    init("Cancelled");
    // Scripts run in order: the first question is answered 2 and generation goes on, then the
    // second is answered 1 and it stops.
    user.in("Please Wait...").waitTicks(1).click("?CANCEL").answerMessage("Cancel the PDF Generation?", 2);
    user.in("Please Wait...").waitTicks(1).click("?CANCEL").answerMessage("Cancel the PDF Generation?", 1);
    EXPECT_EQ(writer.Generate(pages, 1, 0, 0), 0);
    user.expectDone();
    EXPECT_FALSE(std::filesystem::exists(native("Cancelled.pdf")));
    const test::ShownMessage& question = user.messages().at(0);
    EXPECT_EQ(question.request.title, "Cancel PDF?");
    EXPECT_EQ(question.request.icon, ui::MessageIcon::Question);
    // The question's default button is 2, the answer that goes on.
    EXPECT_EQ(question.request.defaultButton, 2);
}

// Cancel after some batches leaves nothing behind: no batch's temporary PDF, no output file.
TEST_F(PdfReportWriterTest, CancelAfterTwoBatchesLeavesNoTemporaryFile) {
    PageFileQueue pages = pagesOf({{"One"}, {"Two"}, {"Three"}, {"Four"}});
    init("Cancelled");
    // With batches of one page, cancel comes two ticks in. Below, any .pdf or .TMP file fails the
    // check, not only names beginning with pdf.
    user.in("Please Wait...").waitTicks(2).click("?CANCEL").answerMessage("Cancel the PDF Generation?", 1);
    EXPECT_EQ(writer.Generate(pages, 1, 1, 0), 0);
    user.expectDone();
    EXPECT_TRUE(writer.cancelled());
    for (const std::string& name : temp.files())
        EXPECT_FALSE(name.ends_with(".pdf") || name.ends_with(".TMP")) << name << " left behind";
}

// The PDF version and the viewer settings asked for are those of every output file, whether
// it is whole as its pages are made or finished afterwards, one file or several.
TEST_F(PdfReportWriterTest, VersionAndDocumentSettingsReachEveryOutputFile) {
    for (const std::int32_t pagesPerFile : {0, 1}) {
        SCOPED_TRACE("pages per file " + std::to_string(pagesPerFile));
        PageFileQueue pages = pagesOf({{"One"}, {"Two"}});
        init("Versioned");
        // 0x17 must appear as PDF version 1.7 in every output file.
        writer.VVERSION = 0x17;
        writer.SetTitle("Stock Status");
        ASSERT_EQ(writer.Generate(pages, 0, 0, pagesPerFile), 1);
        // Pages per file 0 gives one file, and 1 gives one file per page.
        ASSERT_EQ(written().size(), pagesPerFile == 0 ? 1u : 2u);
        for (const std::string& file : written()) {
            // Listed names are module paths; nativePath turns them into paths pdfinfo can open.
            const std::string info = test::runCommand("pdfinfo " + test::quoted(nativePath(file))).output;
            EXPECT_NE(info.find("PDF version:     1.7"), std::string::npos) << file << "\n" << info;
            EXPECT_NE(info.find("Title:           Stock Status"), std::string::npos) << file << "\n" << info;
        }
        writer.Reset();
    }
}

// A name with the code page's own letters is written, listed, offered and opened under one
// spelling, whether the file is whole as made or finished afterwards.
TEST_F(PdfReportWriterTest, ANameWithCodePageLettersIsTheFileWrittenOnEveryRoute) {
    for (const bool finished : {false, true}) {
        SCOPED_TRACE(finished ? "finished" : "as made");
        PageFileQueue pages = pagesOf({{"One"}, {"Two"}});
        // The name holds code page bytes E9 and 80, and the written, listed and offered names must
        // all be the same file.
        init(std::string("Caf\xE9 \x80 ") + (finished ? "finished" : "made") + ".pdf");
        // VLAYOUT 1 sends the file through the route where it is finished afterwards.
        if (finished) writer.VLAYOUT = 1;
        std::vector<std::string> offered;
        ui::Desktop::current().fileProduced = [&](const std::string& path, const std::string&) {
            offered.push_back(path);
        };
        EXPECT_EQ(writer.Generate(pages, 0, 0, 0), 1);
        ui::Desktop::current().fileProduced = nullptr;
        ASSERT_EQ(written().size(), 1u);
        EXPECT_TRUE(std::filesystem::exists(nativePath(written()[0]))) << written()[0];
        ASSERT_EQ(offered.size(), 1u);
        EXPECT_TRUE(std::filesystem::exists(offered[0])) << offered[0];
        EXPECT_EQ(test::pageTexts(offered[0]), (std::vector<std::string>{"One", "Two"}));
        writer.Reset();
    }
}

class OpenResultTest : public PdfReportWriterTest {
protected:
    // A program that writes its arguments, one per line, to args.txt (complete once it exists).
    std::string recorder() {
        std::filesystem::path script = native("record.sh");
        // The script writes args.tmp and then renames it to args.txt, so args.txt is never seen
        // half written.
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                              << native("args.tmp").string() << "'\nmv '" << native("args.tmp").string() << "' '"
                              << native("args.txt").string() << "'\n";
        ::chmod(script.c_str(), 0700);
        return script.string();
    }
    std::string recorded() {
        // A program runs on its own: wait for its output (bounded, never a sleep).
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Yields instead of sleeping and gives up after 20 seconds. Each argument ends with "|",
        // so one argument containing spaces reads back as "path|".
        while (!std::filesystem::exists(native("args.txt")) && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::yield();
        }
        std::ifstream in(native("args.txt"));
        std::string all, line;
        while (std::getline(in, line)) all += line + "|";
        return all;
    }
    // The opener setting outlives the fixture, so it is cleared for the tests that follow.
    ~OpenResultTest() override { setDocumentOpener(""); }
};

TEST_F(OpenResultTest, OpensTheWrittenFileAsOneArgument) {
    setDocumentOpener(recorder());
    PageFileQueue pages = pagesOf({{"Page"}});
    init("Pick Ticket");
    writer.SetRun(1);
    ASSERT_EQ(writer.Generate(pages, 1, 0, 0), 1);
    // The name holds a space, yet the program gets the whole path as one line, which is one
    // argument.
    EXPECT_EQ(recorded(), native("Pick Ticket.pdf").string() + "|");
}

TEST_F(OpenResultTest, GivesTheFileToTheProgramAsOneArgument) {
    std::string program = recorder();
    PageFileQueue pages = pagesOf({{"Page"}});
    init("Pick Ticket");
    writer.SetRun(1, "  " + program + "  ");
    EXPECT_EQ(writer.RUNAPPNAME, program);
    // The program named by SetRun, not the document opener, receives the path.
    ASSERT_EQ(writer.Generate(pages, 1, 0, 0), 1);
    EXPECT_EQ(recorded(), native("Pick Ticket.pdf").string() + "|");
}

TEST_F(OpenResultTest, AnOlderFileIsNotOpenedAfterACancel) {
    setDocumentOpener(recorder());
    // A file with the output name already exists; after a cancel it must not be handed to the
    // opener.
    std::ofstream(native("Old.pdf")) << "an older file";
    PageFileQueue pages = pagesOf({{"One"}, {"Two"}});
    init("Old");
    writer.SetRun(1);
    user.in("Please Wait...").click("?CANCEL").answerMessage("Cancel the PDF Generation?", 1);
    EXPECT_EQ(writer.Generate(pages, 1, 0, 0), 0);
    EXPECT_FALSE(std::filesystem::exists(native("args.txt")));
}

TEST_F(PdfReportWriterTest, InitSettersAndFileNames) {
    // A bare name goes into the temporary folder's module path, with .pdf added.
    init("Report");
    EXPECT_EQ(writer.FILENAME, temp.module("Report.pdf"));
    EXPECT_EQ(writer.DONEINIT, 1);
    writer.Init(report, "Other", std::nullopt, 1, 0);
    EXPECT_EQ(writer.FILENAME, temp.module("Report.pdf")) << "a second Init changes nothing";
    writer.Reset();

    writer.Init(report, "Report.txt", std::nullopt, 1, 0);
    EXPECT_EQ(writer.FILENAME, temp.module("Report.txt")) << "the temporary folder, the extension kept";
    // A leading backslash means the root of drive C; .pdf is added.
    EXPECT_EQ(writer.SetFileName("\\Out\\Stock"), 1);
    EXPECT_EQ(writer.FILENAME, modulePath(nativePath("C:\\Out\\Stock.pdf")));
    EXPECT_EQ(writer.SetFileName("co\\Stock"), 1);
    // A relative name resolves under the current folder, with or without a leading ".\".
    EXPECT_EQ(writer.FILENAME, modulePath(nativePath("co\\Stock.pdf"))) << "in the current folder's own folder co";
    EXPECT_EQ(writer.SetFileName(".\\co\\Stock"), 1);
    EXPECT_EQ(writer.FILENAME, modulePath(nativePath("co\\Stock.pdf")));
    // A blank name still returns 1 and clears the file name.
    EXPECT_EQ(writer.SetFileName("   "), 1);
    EXPECT_EQ(writer.FILENAME, "");

    writer.SetTitle("  Stock  ");
    EXPECT_EQ(writer.TITLE, "Stock");
    writer.SetTitle();
    EXPECT_EQ(writer.TITLE, "");
    writer.SetKeywords(std::string(2000, 'k'));
    // Keywords are cut to 1023 characters.
    EXPECT_EQ(writer.KEYWORDS.size(), 1023u);
    // SetRun with 0 turns running off and drops any program name.
    writer.SetRun(0, "viewer");
    EXPECT_EQ(writer.DORUN, 0);
    EXPECT_EQ(writer.RUNAPPNAME, "");
    writer.SetRun(1);
    EXPECT_EQ(writer.DORUN, 1);
    EXPECT_EQ(writer.RUNAPPNAME, "");

    // The report's landscape property is read by the next Init, which sets ORIENTATION to 1.
    report.setProperty(report::kPropLandscape, 1);
    writer.Reset();
    EXPECT_EQ(writer.DORUN, 0);
    EXPECT_FALSE(writer.GENFILENAMELIST);
    // Reset drops the output list, so the count is 0.
    EXPECT_EQ(writer.OutputFileCount(), 0);
    init("Landscape");
    EXPECT_EQ(writer.ORIENTATION, 1u);
    // After Init, the version is 20 and the colour setting is 0xFFFF.
    EXPECT_EQ(writer.VVERSION, 20);
    EXPECT_EQ(writer.VCOLOR, 0xFFFF);
    // Asking for the name of a file that was never written gives an empty name.
    EXPECT_EQ(writer.OutputFileName(1), "");
}

}  // namespace
}  // namespace krv
