/*
 * Tests what a report frame does once its pass has run. It covers the preview it hands to the
 * previewer, PDFs asked for from that preview, mailing the PDF through a local SMTP sink, export
 * rows, cancelling part way and the message shown when nothing prints. Each test scripts the
 * fixture's previewer with the buttons to press and the fixture's user with the dialogs and
 * messages to answer. It then runs a listing and checks what was shown, written, mailed, exported
 * or printed. Some tests install their own ScriptedPreviewer subclass for one run, to act at the
 * moment the preview appears. Desktop hooks, clock, folders and counters a test changes are put
 * back right after its run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "frame/reportout/export_row.h"
#include "frame/reportout/report_output_flags.h"
#include "platform/kits/preview/mailer.h"
#include "platform/runtime/core/clock.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/session_files.h"
#include "platform/runtime/core/temp_folder.h"
#include "platform/runtime/ui/desktop.h"
#include "platform/runtime/ui/keys.h"
#include "platform/runtime/ui/live_user.h"
#include "records/globals.h"
#include "records/in_master.h"
#include "records/user_file.h"
#include "suite/call_log.h"
#include "suite/report_export.h"
#include "tests/frame/reportout/report_fixture.h"
#include "tests/platform/kits/preview/smtp_sink.h"
#include "tests/support/titled_report.h"

namespace krv {
namespace {

using preview::PreviewButton;

// Fixture of these tests: the report fixture supplies the previewer, user, temporary folder and
// printer, and the helpers read back what the first preview showed.
class ReportOutputTailTest : public ::testing::Test, protected test::ReportFixture {
protected:
    // Joins the lines of every page of the first preview call into one list, in page order; at(0)
    // throws if no preview was made, so only tests that expect a preview call it.
    std::vector<std::string> previewedLines() {
        std::vector<std::string> lines;
        for (const auto& page : previewer.calls().at(0).pageLines) lines.insert(lines.end(), page.begin(), page.end());
        return lines;
    }
    // True when any line holds text as a substring, so "ITEM25" would also match a line holding
    // "ITEM250"; an empty list gives false.
    static bool contains(const std::vector<std::string>& lines, const std::string& text) {
        for (const std::string& line : lines) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }
};

TEST_F(ReportOutputTailTest, GeneratePdfThenClosingWithoutPrintingAsksForTheFileAndWritesIt) {
    addItems(6);
    previewer.press(PreviewButton::GeneratePdf);
    std::string pdf = temp.module("My Items.pdf");
    // The file dialog is answered with the PDF's path and the view question with button 2, which
    // is why ViewPdfFlag is expected to be 0 below.
    user.answerFile(pdf).answerMessage("Do you wish to view the PDF file when it is created?", 2);
    test::ItemListing listing;
    listing.run();
    user.expectDone();

    ASSERT_EQ(previewer.calls().size(), 1u);
    const preview::PreviewArguments& shown = previewer.calls()[0].arguments;
    EXPECT_EQ(shown.pages.size(), 2u);
    EXPECT_EQ(shown.textFileName, "~KRVIN.TXT");
    EXPECT_EQ(shown.pdfText, "Generate PDF File");
    EXPECT_EQ(shown.numbers[1], 76);
    // The transcript must show the PDF file dialog's prompt and the temporary folder it was
    // pointed at.
    EXPECT_NE(user.transcriptText().find("PDF File Name and Location"), std::string::npos) << user.transcriptText();
    EXPECT_NE(user.transcriptText().find(temp.module("")), std::string::npos);

    // The written PDF must pass qpdf's check and hold the first and last item's lines, so both
    // pages reached it.
    std::filesystem::path written = nativePath(pdf);
    EXPECT_TRUE(test::qpdfCheckPasses(written));
    std::string text = test::pdfText(written);
    EXPECT_NE(text.find("ITEM01 Item number 1"), std::string::npos) << text;
    EXPECT_NE(text.find("ITEM06 Item number 6"), std::string::npos) << text;
    EXPECT_TRUE(listing.frame->pdfMade());
    EXPECT_EQ(ViewPdfFlag, 0);
    EXPECT_EQ(GLO.GLOBALRESPONSE, 1);
    EXPECT_TRUE(printer.jobs().empty());
    // Every page file handed to the previewer is gone once the report ends.
    for (const std::string& page : shown.pages) EXPECT_FALSE(std::filesystem::exists(nativePath(page))) << page;
}

// A person in a browser sees the windows the session showed last; the previewer does not wait
// in a window's loop, so the progress window closed before it must be gone by then.
TEST_F(ReportOutputTailTest, ThePreviewIsShownWithoutTheProgressWindowBehindIt) {
    // Records the captions of the windows the live user still sees at the moment the preview is
    // shown; the test expects none to be left.
    class WindowsBehind : public preview::ScriptedPreviewer {
    public:
        explicit WindowsBehind(const ui::LiveUser& person) : person_(person) {}
        long show(const preview::PreviewArguments& arguments, preview::PreviewFlags& flags) override {
            for (const ui::WindowView& view : person_.views()) captions.push_back(view.caption);
            return ScriptedPreviewer::show(arguments, flags);
        }
        std::vector<std::string> captions;

    private:
        const ui::LiveUser& person_;
    };
    addItems(6);
    ui::LiveUser person;
    WindowsBehind looking(person);
    preview::ScopedPreviewer lookingInstalled(looking);
    // The live user replaces the scripted one for this run only.
    ui::Desktop::current().setUser(&person);
    setClock(nullptr);   // the person's waits run on the system clock
    test::ItemListing listing;
    listing.run();
    // Clock and user are put back before the checks, so later tests and the fixture's teardown see
    // the scripted ones again.
    setClock(&user.clock());
    ui::Desktop::current().setUser(&user);

    ASSERT_EQ(looking.calls().size(), 1u);
    // The streamed message is only built when the check fails, so front() is reached only when
    // captions is not empty.
    EXPECT_EQ(looking.captions, std::vector<std::string>{}) << "still shown: " << looking.captions.front();
    const std::vector<ui::Notice> notices = person.takeNotices();
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.front().text, "Generating Report");   // it was shown while the pass ran
}

// A report starts with the keys typed ahead of it discarded: up to the person's input that
// started it (the front end drops those it holds), so that none of them reaches its progress
// window. At its end the report makes the folder that was current at its start current again.
TEST_F(ReportOutputTailTest, AReportDiscardsTheKeysTypedAheadAndLeavesTheCurrentFolderAsItWas) {
    // Notes how many keys the desktop had discarded when the preview appears, then moves the
    // current folder away, so the test can see the report move it back.
    class MovingFolder : public preview::ScriptedPreviewer {
    public:
        explicit MovingFolder(std::filesystem::path elsewhere) : elsewhere_(std::move(elsewhere)) {}
        long show(const preview::PreviewArguments& arguments, preview::PreviewFlags& flags) override {
            discardedWhenShown = ui::Desktop::current().keysDiscarded;
            std::filesystem::current_path(elsewhere_);
            return ScriptedPreviewer::show(arguments, flags);
        }
        std::uint64_t discardedWhenShown = 0;

    private:
        std::filesystem::path elsewhere_;
    };
    addItems(2);
    const std::filesystem::path started = std::filesystem::current_path();
    MovingFolder moving(temp.path());
    preview::ScopedPreviewer movingInstalled(moving);
    ui::Desktop& desktop = ui::Desktop::current();
    // Seven inputs taken by the front end: by the time the preview is shown the report must have
    // discarded keys up to that count.
    desktop.inputTaken = 7;  // the person's Print
    test::ItemListing listing;
    listing.run();
    const std::filesystem::path ended = std::filesystem::current_path();
    // The folder and both desktop counters are restored before the checks, so a failing check
    // leaves nothing changed for later tests.
    std::filesystem::current_path(started);
    desktop.inputTaken = desktop.keysDiscarded = 0;

    ASSERT_EQ(moving.calls().size(), 1u);
    EXPECT_EQ(moving.discardedWhenShown, 7u);
    EXPECT_EQ(ended, started);
}

TEST_F(ReportOutputTailTest, CancellingThePdfDialogWritesNothing) {
    addItems(2);
    previewer.press(PreviewButton::GeneratePdf);
    // Cancelling the file dialog must leave the PDF flag cleared and no file at the name held in
    // GLO.PDFFILENAME.
    user.cancelFile();
    test::ItemListing listing;
    listing.run();
    EXPECT_FALSE(listing.frame->pdfMade());
    EXPECT_EQ(GeneratePdfFlag, 0);
    EXPECT_FALSE(std::filesystem::exists(nativePath(GLO.PDFFILENAME.clipped())));
}

// A PDF that cannot be put where the person named it (its folder is missing, a folder has
// its name) is a failure told with the system's reason; nothing is offered as written.
TEST_F(ReportOutputTailTest, APdfThatCannotBeWrittenIsToldAndNotOffered) {
    // Each case pairs a target name under the temporary folder with the system reason the error
    // message must quote.
    struct Case {
        const char* name;
        const char* reason;
    };
    addItems(2);
    for (const Case& target :
         {Case{"no such folder\\My Items.pdf", "No such file or directory"}, Case{"Taken.pdf", "Is a directory"}}) {
        SCOPED_TRACE(target.name);
        // Made on each pass, so the second case finds a folder already named Taken.pdf; the first
        // case's target folder is never made.
        std::filesystem::create_directories(temp.path() / "Taken.pdf" / "inside");
        std::vector<std::string> offered;
        // Collects each file the desktop would offer for download; it is cleared after the run so
        // it does not outlive the locals it captures.
        ui::Desktop::current().fileProduced = [&](const std::string& file, const std::string&) {
            offered.push_back(file);
        };
        previewer.press(PreviewButton::GeneratePdf);
        // After the view question comes the "could not be created" message, which only the failure
        // path shows.
        user.answerFile(temp.module(target.name))
            .answerMessage("Do you wish to view the PDF file when it is created?", 2)
            .answerMessage("could not be created", 1);
        test::ItemListing listing;
        listing.run();
        user.expectDone();
        ui::Desktop::current().fileProduced = nullptr;

        EXPECT_FALSE(listing.frame->pdfMade());
        EXPECT_TRUE(offered.empty());
        const std::string shown = user.transcriptText();
        EXPECT_NE(shown.find("Generate PDF File"), std::string::npos) << shown;
        EXPECT_NE(shown.find(temp.module(target.name)), std::string::npos) << shown;
        EXPECT_NE(shown.find(target.reason), std::string::npos) << shown;
        // The folder standing at the PDF's name, with its contents, is left in place by the failed
        // write.
        EXPECT_TRUE(std::filesystem::is_directory(temp.path() / "Taken.pdf" / "inside"));
    }
}

// Writes an ini naming the local SMTP sink with no security and points the mail settings at it;
// the destructor restores the default settings file name.
class ReportMailTest : public ReportOutputTailTest {
protected:
    ReportMailTest() {
        std::ofstream(temp.path() / "mail.ini")
            << "[SMTP]\nHost=127.0.0.1\nPort=" << sink.port() << "\nSecurity=none\nFrom=reports@korvale.test\n";
        preview::setMailSettingsFile((temp.path() / "mail.ini").string());
    }
    ~ReportMailTest() override { preview::setMailSettingsFile("KRVMAIL.INI"); }

    // Reads one part of the first message the sink stored, from the file message-1.<part> in the
    // sink's folder.
    std::string sent(const std::string& part) const {
        return preview::testing::readFile(sink.folder() + "/message-1." + part);
    }

    preview::testing::SmtpSink sink;
};

TEST_F(ReportMailTest, EmailWritesThePdfApartMailsItWithTheUsersSignatureAndRemovesIt) {
    ASSERT_TRUE(sink.ready());
    ASSERT_EQ(UserFile.open(), 0);
    // Two users are added, so after close the buffer ends on XYZ's row; the body is still expected
    // to carry ABC's signature, and the buffer must stay on XYZ's.
    for (auto [id, signature] : {std::pair{"ABC", "Regards, Ann"}, std::pair{"XYZ", "Another user"}}) {
        UserFile.clear();
        USR.UserID = id;
        USR.EmailSignature = signature;
        ASSERT_EQ(UserFile.add(), 0);
    }
    EXPECT_EQ(UserFile.close(), 0);  // the buffer holds the other user's row
    MM.TOADDRESS = "buyer@korvale.test";
    MM.SUBJECT = "Item listing";
    addItems(3);
    // The PDF the person made of this report before, under the report's own name.
    const std::string own = clip(GLO.DATAPATH.view()) + "\\Item Listing.pdf";
    std::ofstream(nativePath(own)) << "the person's own PDF";
    previewer.press(PreviewButton::Email);
    user.answerMessage("The report was e-mailed.", 1);

    test::ItemListing listing;
    listing.run();
    user.expectDone();  // no file dialog, no question

    EXPECT_EQ(GLO.PDFFILENAME.clipped(), own);
    EXPECT_EQ(preview::testing::readFile(nativePath(own)), "the person's own PDF") << "neither replaced nor removed";
    // No entry whose name holds "krv-mail" may be left in the temporary folder after the mail is
    // sent.
    for (const auto& left : std::filesystem::directory_iterator(temp.path()))
        EXPECT_EQ(left.path().filename().string().find("krv-mail"), std::string::npos) << "the mailed PDF is gone";
    EXPECT_EQ(sent("rcpt"), "buyer@korvale.test");
    EXPECT_EQ(sent("subject"), "Item listing");
    EXPECT_NE(sent("body").find("Regards, Ann"), std::string::npos);
    // The attachment starts with the PDF signature and carries the report's own file name although
    // it was written elsewhere.
    EXPECT_EQ(sent("attachment").substr(0, 5), "%PDF-");
    EXPECT_EQ(sent("filename"), "Item Listing.pdf");
    EXPECT_EQ(USR.EmailSignature.clipped(), "Another user") << "the user buffer is left as it was";
}

// Without an addressee the person is asked for one, with the subject the report gave; a
// cancel sends nothing and says nothing.
TEST_F(ReportMailTest, WithoutAnAddresseeThePersonIsAskedAndMayCancel) {
    ASSERT_TRUE(sink.ready());
    MM.TOADDRESS = "";
    MM.TONAME = "";
    MM.SUBJECT = "Item listing";
    addItems(3);
    previewer.press(PreviewButton::Email);
    // The first run cancels the addressee window, so nothing reaches the sink; the second run
    // fills the window in and mails.
    user.in("EmailReportAddressee").click("?Cancel");
    test::ItemListing cancelled;
    cancelled.run();
    user.expectDone();
    EXPECT_FALSE(std::filesystem::exists(sink.folder() + "/message-1.rcpt"));

    previewer.press(PreviewButton::Email);
    user.in("EmailReportAddressee")
        .type("?MM:TOADDRESS", "pat@korvale.test")
        .type("?MM:TONAME", "Pat Buyer")
        .click("?OK")
        .answerMessage("The report was e-mailed.", 1);
    test::ItemListing listing;
    listing.run();
    user.expectDone();
    EXPECT_EQ(sent("rcpt"), "pat@korvale.test");
    // The typed name and address become the To header in "name <address>" form, while the envelope
    // recipient is the bare address.
    EXPECT_EQ(sent("to"), "Pat Buyer <pat@korvale.test>");
    EXPECT_EQ(sent("subject"), "Item listing");
}

// The PDF made for the mail goes to the mail alone: a browser user is offered no download of
// it, whether the mail is sent or the person cancels it at the addressee.
TEST_F(ReportMailTest, TheMailsPdfIsNeverOfferedAsADownload) {
    ASSERT_TRUE(sink.ready());
    MM.SUBJECT = "Item listing";
    addItems(3);
    // Each pass clears the addressee so the addressee window is shown; only the sent pass leaves a
    // message in the sink, which is checked after the loop.
    for (const bool sent : {true, false}) {
        SCOPED_TRACE(sent ? "sent" : "cancelled");
        MM.TOADDRESS = "";
        MM.TONAME = "";
        std::vector<std::string> offered;
        ui::Desktop::current().fileProduced = [&](const std::string& file, const std::string&) {
            offered.push_back(file);
        };
        previewer.press(PreviewButton::Email);
        if (sent)
            user.in("EmailReportAddressee")
                .type("?MM:TOADDRESS", "pat@korvale.test")
                .click("?OK")
                .answerMessage("The report was e-mailed.", 1);
        else
            user.in("EmailReportAddressee").click("?Cancel");
        test::ItemListing listing;
        listing.run();
        user.expectDone();
        ui::Desktop::current().fileProduced = nullptr;
        // The PDF is made in both cases, the cancelled one too; it is only never offered as a
        // download.
        EXPECT_TRUE(listing.frame->pdfMade());
        EXPECT_EQ(offered, std::vector<std::string>{});
    }
    EXPECT_TRUE(std::filesystem::exists(sink.folder() + "/message-1.rcpt"));
}

// A PDF mailed from the open preview is written apart; a PDF asked for next is offered under
// the report's own name, and the preview is still the one shown.
TEST_F(ReportMailTest, MailThenPdfFromTheOpenPreview) {
    ASSERT_TRUE(sink.ready());
    MM.TOADDRESS = "buyer@korvale.test";
    MM.SUBJECT = "Item listing";
    addItems(3);
    // Both buttons are pressed while the preview stays shown: the mail first, then a PDF whose
    // file dialog is cancelled.
    previewer.pressWhileShown(PreviewButton::Email).pressWhileShown(PreviewButton::GeneratePdf);
    user.answerMessage("The report was e-mailed.", 1).cancelFile();
    // A session folder already holding a file under the report's name; the mail must leave that
    // file as it was.
    const std::filesystem::path own = temp.path() / "session";
    std::filesystem::create_directories(own);
    std::filesystem::permissions(own, std::filesystem::perms::owner_all);  // a session's folder is its own
    std::ofstream(own / "Item Listing.pdf") << "made before";              // and a download link leads to it
    setSessionFilesFolder(own.string());
    test::ItemListing listing;
    listing.run();
    // Cleared right after the run, so later tests use no session folder.
    setSessionFilesFolder({});
    user.expectDone();
    ASSERT_EQ(previewer.calls().size(), 1u);
    EXPECT_EQ(sent("attachment").substr(0, 5), "%PDF-");
    EXPECT_EQ(preview::testing::readFile((own / "Item Listing.pdf").string()), "made before");
    // The PDF file dialog proposed the report's own name in the data folder, not in the session
    // folder.
    EXPECT_NE(user.transcriptText().find(clip(GLO.DATAPATH.view()) + "\\Item Listing.pdf"), std::string::npos)
        << user.transcriptText();
    EXPECT_EQ(GLO.EMAILME, 0) << "closing the preview mails nothing more";
}

// A page whose file goes while the preview is open cannot be put in the PDF: neither the PDF
// asked for nor the mailed one is made of the other pages, nothing is sent, and the person is
// told which page could not be read.
TEST_F(ReportMailTest, APageGoneUnderTheOpenPreviewMakesNoPdfAndSendsNothing) {
    // Deletes the second page file as the preview appears, so any PDF built from the pages lacks a
    // readable page 2.
    class PageGoes : public preview::ScriptedPreviewer {
    public:
        long show(const preview::PreviewArguments& arguments, preview::PreviewFlags& flags) override {
            std::size_t n = 0;
            // n counts pages from 1; only the second is removed and the later pages are kept.
            for (const std::string& page : arguments.pages)
                if (++n == 2) std::filesystem::remove(nativePath(page));
            return ScriptedPreviewer::show(arguments, flags);
        }
    };
    ASSERT_TRUE(sink.ready());
    MM.TOADDRESS = "buyer@korvale.test";
    MM.SUBJECT = "Item listing";
    addItems(10);
    const std::string pdf = temp.module("My Items.pdf");
    // Runs once for the PDF asked for and once for the mail, each with a fresh PageGoes previewer
    // installed for that pass only.
    for (const PreviewButton button : {PreviewButton::GeneratePdf, PreviewButton::Email}) {
        const bool mailed = button == PreviewButton::Email;
        SCOPED_TRACE(mailed ? "Email Report" : "Generate PDF File");
        PageGoes previewing;
        preview::ScopedPreviewer previewingInstalled(previewing);
        previewing.pressWhileShown(button);
        if (mailed) {
            // The mail path tells the person the PDF was not made and so nothing was mailed,
            // besides the unreadable page.
            user.answerMessage("The PDF file was not created, so the report was not e-mailed.", 1);
        } else {
            user.answerFile(pdf)
                .answerMessage("Do you wish to view the PDF file when it is created?", 2)
                .answerMessage("could not be created", 1);
        }
        test::ItemListing listing;
        listing.run();
        user.expectDone();

        const std::string shown = user.transcriptText();
        EXPECT_NE(shown.find("Page 2 of the report could not be read"), std::string::npos) << shown;
        EXPECT_EQ(shown.find("The report was e-mailed."), std::string::npos) << shown;
        EXPECT_FALSE(listing.frame->pdfMade());
        EXPECT_FALSE(std::filesystem::exists(nativePath(pdf)));
        // The mail's working folder is removed even though its PDF failed.
        for (const auto& left : std::filesystem::directory_iterator(temp.path()))
            EXPECT_EQ(left.path().filename().string().find("krv-mail"), std::string::npos) << "the mail's folder goes";
        // The sink holds no message from either pass.
        EXPECT_FALSE(std::filesystem::exists(sink.folder() + "/message-1.rcpt"));
    }
}

TEST_F(ReportOutputTailTest, NoMailWhenThePdfWasNotWritten) {
    // The temporary folder, where the mailed PDF is made, is a file once the pages are shown.
    class FolderGoes : public preview::ScriptedPreviewer {
    public:
        explicit FolderGoes(std::filesystem::path notAFolder) : notAFolder_(std::move(notAFolder)) {}
        // Puts a plain file where the configured temporary folder was, after the page files are
        // already written, so the mailed PDF has nowhere to go.
        long show(const preview::PreviewArguments& arguments, preview::PreviewFlags& flags) override {
            std::ofstream(notAFolder_) << "a file";
            setTempFolder(notAFolder_.string());
            return ScriptedPreviewer::show(arguments, flags);
        }

    private:
        std::filesystem::path notAFolder_;
    };
    addItems(1);
    FolderGoes previewing(temp.path() / "not a folder");
    preview::ScopedPreviewer previewingInstalled(previewing);
    previewing.press(PreviewButton::Email);
    user.answerMessage("The PDF file was not created", 1);
    test::ItemListing listing;
    listing.run();
    // Restored right after the run, so the rest of the test and later tests use the real temporary
    // folder.
    setTempFolder(temp.path().string());
    user.expectDone();
    EXPECT_FALSE(listing.frame->pdfMade());
}

TEST_F(ReportOutputTailTest, ExportHandsTheHeadingAndOneRowPerLine) {
    addItems(3);
    previewer.press(PreviewButton::Export);
    test::ItemListing listing;
    listing.run();
    suite::ReportExport written = suite::lastReportExport();
    EXPECT_FALSE(written.file.empty());
    // Rows handed to the export: company name, report title, an empty row and the tab-separated
    // heading, then one row per item.
    EXPECT_EQ(written.rows, (std::vector<std::string>{"Korvale Test Co", "Item Listing", "", "Item ID\tDescription",
                                                      "ITEM01\tItem number 1", "ITEM02\tItem number 2",
                                                      "ITEM03\tItem number 3"}));
}

// A long listing's export rows wait in a file in the temporary folder, not in memory, and
// the export writes them as the report made them.
TEST_F(ReportOutputTailTest, ALongListingsExportRowsWaitInAFileAndAreExportedUnchanged) {
    // 99 items make more rows than the queue keeps in memory: fewer than 64 stay in records() and
    // at least 64 are spooled to a file.
    addItems(99);
    previewer.press(PreviewButton::Export);
    test::ItemListing listing;
    listing.run();

    EXPECT_LT(GLO.RXQUEUE.records(), 64u);
    EXPECT_GE(GLO.RXQUEUE.spooledRecords(), 64u);
    std::vector<std::string> spools;
    for (const std::string& name : temp.files())
        if (name.starts_with("krv-rows-")) spools.push_back(name);
    ASSERT_EQ(spools.size(), 1u);
    // More than 20 bytes for each of 64 rows, so the spool file holds the rows themselves.
    EXPECT_GT(std::filesystem::file_size(temp.path() / spools[0]), 64u * 20);

    // The export file is compared byte for byte, with CRLF endings and item IDs ITEM01 to ITEM99
    // from %02d.
    std::string expected = "Korvale Test Co\r\nItem Listing\r\n\r\nItem ID\tDescription\r\n";
    for (int n = 1; n <= 99; ++n) {
        char id[16];
        std::snprintf(id, sizeof id, "ITEM%02d", n);
        expected += std::string(id) + "\tItem number " + std::to_string(n) + "\r\n";
    }
    std::ifstream written(suite::lastReportExport().file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), expected);
}

TEST_F(ReportOutputTailTest, NoExportUnlessAskedFor) {
    addItems(1);
    // The call log is cleared first, so only this run's sibling calls are checked for the export
    // entry.
    suite::clearCallLog();
    test::ItemListing listing;
    listing.run();
    for (const suite::SiblingCall& call : suite::callLog()) EXPECT_NE(call.entry, "KRVMISC:REPORTEXPORT");
}

TEST_F(ReportOutputTailTest, AReportWithoutExportOffersNoExportButtonAndWritesNoExportRows) {
    addItems(1);
    suite::clearCallLog();
    previewer.press(PreviewButton::Export);
    report::Report report;
    // One detail line per print; the pass prints once, then next() returns recordNotAvailable and
    // the pass ends.
    int detail = test::addTitledDetail(report, "Items", 300, [] { return std::string("one line"); });
    ReportSettings settings;
    settings.procedureName = "PrintNoExport";
    settings.pdfName = "No Export";
    settings.countFile = &INMaster;
    settings.offersExport = false;
    // A row left by another report is placed in the queue; afterwards it must be the only row, so
    // no heading rows were added.
    GLO.RXQUEUE.free();
    GLO.RXQUEUE.add(RxQueueRow{std::string("another report's row")});
    bool printed = false;
    ReportPass pass;
    pass.next = [&] { return printed ? errors::recordNotAvailable : 0; };
    pass.print = [&] {
        printed = true;
        report.print(detail);
    };
    ReportFrame(report, settings, pass).run();
    ASSERT_EQ(previewer.calls().size(), 1u);
    // With offersExport false the previewer gets no export text or icon, while the PDF button is
    // still offered.
    EXPECT_EQ(previewer.calls()[0].arguments.exportText, "");
    EXPECT_EQ(previewer.calls()[0].arguments.exportIcon, "");
    EXPECT_EQ(previewer.calls()[0].arguments.pdfText, "Generate PDF File");
    for (const suite::SiblingCall& call : suite::callLog()) EXPECT_NE(call.entry, "KRVMISC:REPORTEXPORT");
    EXPECT_EQ(GLO.RXQUEUE.records(), 1u) << "no heading rows are written";
}

// The preview stays open for a PDF and two exports of one run: each export holds the trailing
// rows once, and closing the preview makes no second PDF.
TEST_F(ReportOutputTailTest, PdfAndExportsFromTheOpenPreviewNeedNoSecondRun) {
    addItems(3);
    suite::clearCallLog();
    // One PDF and two exports are asked for from the same shown preview, so the report runs once.
    previewer.pressWhileShown(PreviewButton::GeneratePdf)
        .pressWhileShown(PreviewButton::Export)
        .pressWhileShown(PreviewButton::Export);
    const std::string pdf = temp.module("Shown.pdf");
    user.answerFile(pdf).answerMessage("Do you wish to view the PDF file when it is created?", 2);
    report::Report report;
    int detail = test::addTitledDetail(report, "Items", 300, [] { return std::string("one line"); });
    ReportSettings settings;
    settings.procedureName = "PrintShown";
    settings.pdfName = "Shown";
    settings.title = "Shown Report";
    settings.countFile = &INMaster;
    int printed = 0;
    std::vector<std::vector<std::string>> exported;
    ReportPass pass;
    // Two records: next() ends the pass after print has run twice, and each print adds "row 1" and
    // then "row 2" to the export.
    pass.next = [&] { return printed == 2 ? errors::recordNotAvailable : 0; };
    pass.print = [&] {
        report.print(detail);
        addExportRow("row " + std::to_string(++printed));
    };
    // Added once after the detail rows; each export must carry it once, as its last row.
    pass.trailingRows = [] { addExportRow("Report Title: Shown"); };
    ReportFrame frame(report, settings, pass);
    frame.run();
    user.expectDone();  // one file dialog and one question: the PDF was made once

    ASSERT_EQ(previewer.calls().size(), 1u);
    EXPECT_TRUE(frame.pdfMade());
    EXPECT_TRUE(test::qpdfCheckPasses(nativePath(pdf)));
    EXPECT_EQ(GeneratePdfFlag, 1) << "stays set until the next report's first tick";
    EXPECT_EQ(GLO.EXPORTME, 0) << "closing the preview exports nothing more";
    const std::vector<std::string> rows = suite::lastReportExport().rows;
    ASSERT_GE(rows.size(), 3u);
    // The last three rows of the latest export are the two detail rows then the trailing row, so
    // the trailing row was not added again by the first export.
    EXPECT_EQ(std::vector<std::string>(rows.end() - 3, rows.end()),
              (std::vector<std::string>{"row 1", "row 2", "Report Title: Shown"}));
    int exports = 0;
    // The export entry is counted across the call log: one per Export press.
    for (const suite::SiblingCall& call : suite::callLog()) exports += call.entry == "KRVMISC:REPORTEXPORT";
    EXPECT_EQ(exports, 2);
}

TEST_F(ReportOutputTailTest, CancelAnsweredNoGoesOnAtItsSpeed) {
    addItems(60);
    // After one tick the Cancel button is clicked and the question answered with button 2, so the
    // report goes on.
    user.in("PrintItemListing").waitTicks(1).click("?Progress:Cancel").answerMessage("CANCEL this Report", 2);
    test::ItemListing listing;
    std::int64_t started = user.clock().milliseconds();
    listing.run();
    user.expectDone();
    // Going on this way keeps 25 records per tick: 60 records take three ticks, under 100 ms on
    // the user's clock.
    EXPECT_EQ(listing.frame->recordsPerTick(), 25);
    EXPECT_LT(user.clock().milliseconds() - started, 100) << "three ticks of 25 records";
    EXPECT_TRUE(contains(previewedLines(), "ITEM60"));
}

TEST_F(ReportOutputTailTest, CancelThenIgnoreGoesOnOneRecordPerTick) {
    addItems(60);
    // Esc then button 1, then button 3 on the partial-preview question; that answer drops the pass
    // to one record per tick.
    user.in("PrintItemListing").waitTicks(1).press(ui::key::esc).answerMessage("CANCEL this Report", 1)
        .answerMessage("Preview Report generated so far?", 3);
    test::ItemListing listing;
    std::int64_t started = user.clock().milliseconds();
    listing.run();
    user.expectDone();
    EXPECT_EQ(listing.frame->recordsPerTick(), 1);
    // The first tick handled 25 records; the other 35 take one tick each, at least 350 ms on the
    // user's clock.
    EXPECT_GE(user.clock().milliseconds() - started, 35 * 10) << "the other 35 records one per tick";
    EXPECT_TRUE(contains(previewedLines(), "ITEM60"));
    // The second message shown is the partial-preview question: three buttons, the second as
    // default.
    const test::ShownMessage& partial = user.messages().at(1);
    EXPECT_EQ(partial.request.buttons, (std::vector<std::string>{"&Yes", "&No", "&Ignore"}));
    EXPECT_EQ(partial.request.defaultButton, 2);
}

TEST_F(ReportOutputTailTest, CancelThenPreviewShowsThePagesSoFar) {
    addItems(60);
    // Cancelled after the first tick, so the pages shown hold records up to ITEM25 and nothing as
    // late as ITEM30.
    user.in("PrintItemListing").waitTicks(1).click("?Progress:Cancel").answerMessage("CANCEL this Report", 1)
        .answerMessage("Preview Report generated so far?", 1);
    test::ItemListing listing;
    listing.run();
    user.expectDone();
    std::vector<std::string> lines = previewedLines();
    EXPECT_TRUE(contains(lines, "ITEM25"));
    EXPECT_FALSE(contains(lines, "ITEM30"));
    EXPECT_EQ(GLO.GLOBALRESPONSE, 1);
}

TEST_F(ReportOutputTailTest, CancelThenNoStopsWithoutOutput) {
    addItems(60);
    user.in("PrintItemListing").waitTicks(1).click("?Progress:Cancel").answerMessage("CANCEL this Report", 1)
        .answerMessage("Preview Report generated so far?", 2);
    test::ItemListing listing;
    listing.run();
    user.expectDone();
    EXPECT_TRUE(previewer.calls().empty());
}

TEST_F(ReportOutputTailTest, DirectPrintStoppedByCancelPrintsThePagesSoFar) {
    addItems(60);
    // Preview is off, so the report goes straight to the printer.
    GLO.PRINTPREVIEW = 0;
    // The Cancel button stops the run and the pages of the first tick are printed as one job.
    user.in("PrintItemListing").waitTicks(1).click("?Progress:Cancel").answerMessage("CANCEL this Report", 1);
    test::ItemListing listing;
    listing.run();
    user.expectDone();
    EXPECT_TRUE(previewer.calls().empty());
    ASSERT_EQ(printer.jobs().size(), 1u);
    std::vector<std::string> printed;
    for (const auto& page : printer.jobs()[0].pageLines) printed.insert(printed.end(), page.begin(), page.end());
    EXPECT_TRUE(contains(printed, "ITEM25"));
    EXPECT_FALSE(contains(printed, "ITEM30"));
    EXPECT_NE(user.transcriptText().find("Printing Report"), std::string::npos);
}

TEST_F(ReportOutputTailTest, DirectPrintStoppedByEscPrintsNothing) {
    addItems(60);
    GLO.PRINTPREVIEW = 0;
    // With Esc instead of the Cancel button, the stopped direct print sends no job.
    user.in("PrintItemListing").waitTicks(1).press(ui::key::esc).answerMessage("CANCEL this Report", 1);
    test::ItemListing listing;
    listing.run();
    user.expectDone();
    EXPECT_TRUE(printer.jobs().empty());
}

TEST_F(ReportOutputTailTest, NothingToPrintNamesTheReason) {
    struct Case {
        int items;
        std::string reason;
    };
    // The message wording depends on the record count: none, one, both, or all n records excluded.
    const Case cases[] = {
        {0, "The primary file has no records!"},
        {1, "Your Limits have excluded the one record!"},
        {2, "Your Limits have excluded both records!"},
        {5, "Your Limits have excluded all 5 records!"},
    };
    // added carries over between cases, so each case adds only the records beyond the previous
    // case's count.
    int added = 0;
    for (const Case& c : cases) {
        ASSERT_EQ(INMaster.open(), 0);
        for (; added < c.items; ++added) {
            INMaster.clear();
            INM.ItemID = "X" + std::to_string(added);
            ASSERT_EQ(INMaster.add(), 0);
        }
        EXPECT_EQ(INMaster.close(), 0);
        user.answerMessage(c.reason, 1);
        // Each listing here is built with false, and each case expects the message that every
        // record was excluded, titled "Nothing to Print..." with one Ok button.
        test::ItemListing listing(false);
        listing.run();
        user.expectDone();
        const test::ShownMessage& shown = user.messages().back();
        EXPECT_EQ(shown.request.title, "Nothing to Print...");
        EXPECT_EQ(shown.request.icon, ui::MessageIcon::Exclamation);
        EXPECT_EQ(shown.request.buttons, std::vector<std::string>{"&Ok"});
    }
    // No case reaches the previewer.
    EXPECT_TRUE(previewer.calls().empty());
}

TEST_F(ReportOutputTailTest, TheReportAfterAPdfNamesItsPagesThroughTheHook) {
    addItems(2);
    previewer.press(PreviewButton::GeneratePdf);
    user.answerFile(temp.module("First.pdf")).answerMessage("view the PDF", 2);
    test::ItemListing first;
    first.run();
    // The first report made a PDF and leaves GeneratePdfFlag set.
    EXPECT_EQ(GeneratePdfFlag, 1) << "stays set until the next report's first tick";

    // The second report runs with a previewer that only closes; it clears the flag and names its
    // page files by the pattern below.
    preview::ScriptedPreviewer closesOnly;
    preview::ScopedPreviewer installed(closesOnly);
    test::ItemListing second;
    second.run();
    user.expectDone();
    EXPECT_EQ(GeneratePdfFlag, 0);
    std::string firstPage = previewer.calls().at(0).arguments.pages.at(0);
    std::string secondPage = closesOnly.calls().at(0).arguments.pages.at(0);
    // A backslash, four digits, then 0001.wmf at the end of the page's path.
    std::regex hookName(R"(\\\d{4}0001\.wmf$)");
    EXPECT_FALSE(std::regex_search(firstPage, hookName)) << firstPage;
    EXPECT_TRUE(std::regex_search(secondPage, hookName)) << secondPage;
    // The second report's page file is removed when that report ends.
    EXPECT_FALSE(std::filesystem::exists(nativePath(secondPage))) << "deleted when the report ended";
}

}  // namespace
}  // namespace krv
