#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "frame/reportout/report_display_strings.h"
#include "frame/reportout/report_output_flags.h"
#include "frame/reportout/report_page_file_name.h"
#include "frame/reportout/report_page_queues.h"
#include "platform/runtime/core/ini_file.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/report/report.h"
#include "records/globals.h"
#include "records/in_master.h"
#include "records/user_file.h"
#include "tests/frame/reportout/report_fixture.h"
#include "tests/frame/reportout/reportout_test_support.h"

namespace krv {
namespace {

TEST(LoadReportDisplayStrings, ReadsWinIniForABlankNameAndKeepsDefaultsOfMissingKeys) {
    test::ConfiguredTempFolder temp;
    IniFile::setIniFolder(modulePath(temp.path().string()));
    std::ofstream(temp.path() / "WIN.INI") << "[DISPLAY STRINGS 2.0]\nButtonOk=&Fine\nCancelPrvwPartialText="
                                           << std::string(200, 'p') << "\n";
    LoadReportDisplayStrings("  ", "Stock report", "Preview", "Do you wish to PREVIEW this Report?");
    ReportDisplayStrings texts = reportDisplayStrings();
    EXPECT_EQ(texts.ButtonOk.clipped(), "&Fine");
    EXPECT_EQ(texts.CancelPrvwPartialText.clipped(), std::string(128, 'p')) << "cut to its capacity";
    EXPECT_EQ(texts.ButtonYesNoIgnore.clipped(), "&Yes|&No|&Ignore");
    EXPECT_EQ(texts.ProgWinUsrText.clipped(), "Stock report");
    EXPECT_EQ(texts.AskPrvwDialogText.clipped(), "Do you wish to PREVIEW this Report?");
    EXPECT_EQ(texts.NothingToPrntText.clipped(), "Nothing to Print.");

    LoadReportDisplayStrings("DUDORODA.INI", "", "Preview", "");
    EXPECT_EQ(reportDisplayStrings().ButtonOk.clipped(), "&Ok") << "another file without the key";
    IniFile::setIniFolder("");
}

TEST(ReportPageFileName, CreatesANewFileAndNeverTakesAnExistingName) {
    FakeClock clock(82531, 4317001);  // 11:59:30.00: digits 5 to 8 are "7001"
    ScopedClock scoped(clock);
    report::Report report;
    std::string folder = report.temporaryFolder();
    std::string first = ReportPageFileName(report, 1);
    EXPECT_EQ(first, folder + "\\70010001.wmf");
    EXPECT_TRUE(std::filesystem::is_empty(nativePath(first)));

    // Someone else's page with the next name stays as it is.
    std::ofstream(nativePath(folder + "\\70010002.wmf")) << "another report's page";
    std::string second = ReportPageFileName(report, 2);
    EXPECT_EQ(second, folder + "\\70020002.wmf");
    std::ifstream kept(nativePath(folder + "\\70010002.wmf"));
    std::string content((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "another report's page");
}

TEST(ReportPageQueues, CopiesThePagesAndDeletesOnlyTheirFiles) {
    report::Report report;
    ReportPageQueues queues;
    queues.SetNamingHook(report);
    report::ReportControl band;
    band.type = report::ControlType::DetailBand;
    band.width = 7500;
    band.height = 8000;
    int detail = report.add(band);
    report.print(detail);
    report.print(detail);
    report.endPage();
    ASSERT_EQ(report.pageQueue().size(), 2u);
    queues.Copy(report);
    EXPECT_EQ(queues.NEWPREVIEWQUEUE.records(), 2u);
    ASSERT_TRUE(queues.NEWPREVIEWQUEUE.get(2));
    EXPECT_TRUE(queues.NEWPREVIEWQUEUE.buffer().FILENAME.ends_with("0002.wmf"));
    std::string other = report.temporaryFolder() + "\\keep.wmf";
    std::ofstream(nativePath(other)) << "x";
    queues.Destroy();
    for (const std::string& page : report.pageQueue()) EXPECT_FALSE(std::filesystem::exists(nativePath(page)));
    EXPECT_TRUE(std::filesystem::exists(nativePath(other)));
    EXPECT_EQ(queues.NEWPREVIEWQUEUE.records(), 0u);
}

TEST(ReportOutputFlags, EachThreadHasItsOwn) {
    GeneratePdfFlag = 1;
    ViewPdfFlag = 1;
    int seenGenerate = -1, seenView = -1;
    std::thread other([&] {
        seenGenerate = GeneratePdfFlag;
        seenView = ViewPdfFlag;
        GeneratePdfFlag = 1;
    });
    other.join();
    EXPECT_EQ(seenGenerate, 0);
    EXPECT_EQ(seenView, 0);
    GeneratePdfFlag = 0;
    ViewPdfFlag = 0;
}

class ReportFrameFailures : public ::testing::Test, protected test::ReportFixture {
protected:
    // A pass that prints every item as `listing` does; a test changes the steps it is about.
    static ReportPass passOf(test::ItemListing& listing) {
        ReportPass pass;
        pass.open = [] {
            EXPECT_EQ(INMaster.open(), 0);
            EXPECT_EQ(INMaster.setToStart(INM.KeyItemID), 0);
        };
        pass.next = [] { return INMaster.next(); };
        pass.print = [&listing] { listing.report.print(listing.detailBand); };
        pass.close = [] { EXPECT_EQ(INMaster.close(), 0); };
        return pass;
    }
    static ReportSettings settingsOf(const char* procedure) {
        return {.procedureName = procedure, .drivingFile = &INMaster, .countFile = &INMaster};
    }
};

// A failed read of the driving file after some pages ends the run with the warning: what was
// printed before it, and the closing totals, are not the report and go nowhere.
TEST_F(ReportFrameFailures, AReadErrorIsShownAndEndsTheRunWithNothingOutput) {
    addItems(10);
    for (const bool preview : {true, false}) {
        GLO.PRINTPREVIEW = preview ? 1 : 0;
        test::ItemListing listing;
        int reads = 0;
        bool finished = false;
        ReportPass pass = passOf(listing);
        pass.next = [&] {
            if (++reads == 7) {
                setError(errors::recordNotFound, "INMaster");
                return errors::recordNotFound;
            }
            return INMaster.next();
        };
        pass.finish = [&] {
            finished = true;
            return ReadStatus();
        };
        ReportFrame frame(listing.report, settingsOf("PrintBroken"), pass);
        user.answerMessage("attempting to access a record from the INMaster file", 1);
        frame.run();
        user.expectDone();
        EXPECT_EQ(reads, 7) << preview;
        EXPECT_FALSE(finished) << "no totals after a failed read";
    }
    EXPECT_TRUE(previewer.calls().empty());
    EXPECT_TRUE(printer.jobs().empty());
}

// A report that reads its own rows in its closing step answers a read that failed there: the
// run stops the same way, the warning naming the file that failed with the driver's reason,
// and "Nothing to Print" is not shown in its place.
TEST_F(ReportFrameFailures, AFailedReadTheClosingStepAnswersEndsTheRunWithNothingOutput) {
    addItems(2);
    for (const bool preview : {true, false}) {
        GLO.PRINTPREVIEW = preview ? 1 : 0;
        test::ItemListing listing;
        user.answerMessage("Error: (no such column: Weight (1)) attempting to access a record from the INAsHd file", 1);
        ReportFrame(listing.report, {.procedureName = "PrintInOneStep", .countFile = &INMaster, .files = {&INMaster}},
                    {.finish =
                         [&] {
                             listing.report.print(listing.detailBand);
                             setDriverError(1, "no such column: Weight", "INAsHd");
                             return ReadStatus::of(errors::fileSystemError);
                         }})
            .run();
    }
    user.expectDone();
    EXPECT_THAT(user.transcriptText(), ::testing::Not(::testing::HasSubstr("Nothing to Print")));
    EXPECT_TRUE(previewer.calls().empty());
    EXPECT_TRUE(printer.jobs().empty());
}

// A page file that cannot be written (its folder gone, the disk full) stops the run with the
// system's reason, wherever it happens: before the first page, in the middle of the pass or
// at the last page. Nothing is previewed or printed as if it were the whole report, and an
// empty report is not claimed.
TEST_F(ReportFrameFailures, APageThatCannotBeWrittenStopsTheRunAndNothingIsOutput) {
    addItems(10);  // four per page: pages end at the 4th and 8th item, the last holds two
    enum class Gone { BeforeTheFirstPage, AfterTheFirstPage, AtTheLastPage };
    for (const Gone gone : {Gone::BeforeTheFirstPage, Gone::AfterTheFirstPage, Gone::AtTheLastPage}) {
        for (const bool preview : {true, false}) {
            SCOPED_TRACE(::testing::Message() << "case " << static_cast<int>(gone) << " preview " << preview);
            GLO.PRINTPREVIEW = preview ? 1 : 0;
            GeneratePdfFlag = preview ? 1 : 0;  // after a PDF the pages are named by the frame's hook
            test::ItemListing listing;
            const std::filesystem::path pages = nativePath(listing.report.temporaryFolder());
            auto removePages = [&] { std::filesystem::remove_all(pages); };
            int printed = 0;
            if (gone == Gone::BeforeTheFirstPage) removePages();
            ReportPass pass = passOf(listing);
            pass.print = [&] {
                listing.report.print(listing.detailBand);
                if (++printed == 5 && gone == Gone::AfterTheFirstPage) removePages();
            };
            pass.finish = [&] {
                if (gone == Gone::AtTheLastPage) removePages();
                return ReadStatus();
            };
            ReportFrame frame(listing.report, settingsOf("PrintItemListing"), pass);
            user.answerMessage("No such file or directory", 1);
            frame.run();
            user.expectDone();
            EXPECT_THAT(user.transcriptText(), ::testing::HasSubstr("could not be written"));
            EXPECT_EQ(printed, gone == Gone::BeforeTheFirstPage  ? 5
                               : gone == Gone::AfterTheFirstPage ? 9
                                                                 : 10)
                << "the pass stops at the page that was lost";
        }
    }
    EXPECT_TRUE(previewer.calls().empty());
    EXPECT_TRUE(printer.jobs().empty());
}

// A report's page files keep within the budget of its session's page files, counted with the
// pages its other windows hold: a preview that would pass it stops at that page with a message
// saying why, and nothing of it is shown; within it every page is.
TEST_F(ReportFrameFailures, APreviewStopsAtThePageFilesBudgetWithTheSessionsOtherPages) {
    addItems(10);  // pages of four, four and two items, each ended as the next item comes
    struct Case {
        const char* what;
        double pages;         // the budget, in pages as large as the first
        bool otherHeld;       // another window holds a page
        std::string message;  // empty: the report is previewed
        int printed;          // items printed when the run ended
    };
    const std::vector<Case> cases{
        {"its own pages pass it", 1.5, false, "The report was stopped at page 2: its pages would take more than", 9},
        {"with another window's page they pass it", 3.2, true,
         "The report was stopped at page 3: with the reports open in your other windows, their pages would take", 10},
        {"the other window closed", 3.2, false, "", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<test::ItemListing> other(std::in_place);  // a page printed in another window
        ASSERT_EQ(INMaster.open(), 0);
        ASSERT_EQ(INMaster.setToStart(INM.KeyItemID), 0);
        for (int n = 0; n < 5; ++n) other->report.print(other->detailBand);
        ASSERT_EQ(INMaster.close(), 0);
        ASSERT_EQ(other->report.pageQueue().size(), 1u);
        const auto page = std::filesystem::file_size(nativePath(other->report.pageQueue()[0]));
        if (!c.otherHeld) other.reset();

        test::ItemListing listing;
        listing.report.setPageFilesBudget(static_cast<std::uint64_t>(static_cast<double>(page) * c.pages));
        int printed = 0;
        ReportPass pass = passOf(listing);
        pass.print = [&] {
            ++printed;
            listing.report.print(listing.detailBand);
        };
        const std::size_t previews = previewer.calls().size();
        if (!c.message.empty()) user.answerMessage(c.message, 1);
        ReportFrame(listing.report, settingsOf("PrintItemListing"), pass).run();
        user.expectDone();
        EXPECT_EQ(printed, c.printed);
        EXPECT_EQ(previewer.calls().size(), previews + (c.message.empty() ? 1 : 0));
    }
    EXPECT_TRUE(printer.jobs().empty());
}

TEST_F(ReportFrameFailures, ClosingBandsPrintOnceAtTheEndAlsoWhenNoRecordWasWithinTheLimits) {
    addItems(2);
    for (bool within : {true, false}) {
        test::ItemListing listing(within);
        int finished = 0;
        ReportPass pass = passOf(listing);
        pass.accept = [within] { return within; };
        pass.finish = [&] {
            ++finished;
            listing.report.print(listing.detailBand);
            return ReadStatus();
        };
        ReportFrame frame(listing.report, settingsOf("PrintWithTotals"), pass);
        frame.run();
        EXPECT_EQ(finished, 1) << within;
    }
    user.expectDone();
    ASSERT_EQ(previewer.calls().size(), 2u) << "no 'Nothing to Print' when only the closing bands printed";
}

// A report that reads its own rows prints everything in its closing step; the frame opens the
// report's files for the run and closes again only those it opened.
TEST_F(ReportFrameFailures, AReportWithoutARecordLoopPrintsInItsClosingStepWithItsFilesOpen) {
    addItems(2);
    ASSERT_EQ(UserFile.open(), 0);
    test::ItemListing listing;
    bool filesOpen = false;
    ReportFrame(listing.report,
                {.procedureName = "PrintInOneStep", .countFile = &INMaster, .files = {&INMaster, &UserFile}},
                {.finish = [&] {
                    filesOpen = INMaster.isOpen() && UserFile.isOpen();
                    listing.report.print(listing.detailBand);
                    return ReadStatus();
                }})
        .run();
    user.expectDone();

    EXPECT_TRUE(filesOpen);
    EXPECT_FALSE(INMaster.isOpen());
    EXPECT_TRUE(UserFile.isOpen()) << "a file open before the report stays open";
    ASSERT_EQ(previewer.calls().size(), 1u);
    EXPECT_EQ(previewer.calls()[0].arguments.pages.size(), 1u);
    EXPECT_EQ(UserFile.close(), 0);
}

}  // namespace
}  // namespace krv
