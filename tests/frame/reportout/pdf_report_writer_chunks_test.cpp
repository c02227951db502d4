// A plain file of many pages is drawn on several threads and joined: it must read as one
// document drawn page after page would, and a failure or a cancel leaves nothing behind.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "frame/reportout/pdf_page_chunks.h"
#include "frame/reportout/pdf_report_writer.h"
#include "platform/kits/pdf/pdf_error.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/report/metafile/metafile_writer.h"
#include "tests/frame/reportout/pdf_report_writer_fixture.h"
#include "tests/support/pdf_reading.h"
#include "tests/support/scripted_user.h"

namespace krv {
namespace {

using metafile::Orientation;
using test::PdfReportWriterTest;

constexpr int kListingPages = 60;

// The scripted user, also noting the status window's page count each time it waits.
class ProgressWatcher : public test::ScriptedUser {
public:
    void awaitInput(ui::Window& window) override {
        if (window.procedureName == "PdfReportWriter.Generate") shown.push_back(window.control(3).text);
        ScriptedUser::awaitInput(window);
    }
    std::vector<std::string> shown;
};

class PdfChunksTest : public PdfReportWriterTest {
protected:
    // Pages of a listing, every seventh one landscape, each with lines of its own.
    PageFileQueue listing(int pages) {
        PageFileQueue queue;
        for (int page = 1; page <= pages; ++page) {
            const std::vector<std::string> text = {"Listing page " + std::to_string(page),
                                                   "Item " + std::to_string(page * 1000 + 7) + " galvanised fitting"};
            const bool wide = page % 7 == 0;
            queue.buffer().FILENAME = test::writePage(native("list" + std::to_string(page) + ".wmf"), text, 8500, 11000,
                                                      wide ? Orientation::Landscape : Orientation::Portrait);
            queue.add();
        }
        return queue;
    }
    // A page with a picture of noise, which no compression makes small (about 30 kB).
    void addPicturePage(PageFileQueue& queue, int page, std::minstd_rand& noise) {
        std::vector<std::uint8_t> pixels(std::size_t{100} * 100 * 4);
        std::generate(pixels.begin(), pixels.end(), [&] { return static_cast<std::uint8_t>(noise()); });
        for (std::size_t alpha = 3; alpha < pixels.size(); alpha += 4) pixels[alpha] = 255;
        metafile::MetafileWriter picture;
        picture.beginPage(8500, 11000);
        picture.bitmap({500, 500, 4500, 4500}, 100, 100, pixels);
        const std::filesystem::path file = native("picture" + std::to_string(page) + ".wmf");
        std::string error;
        ASSERT_TRUE(picture.finishToFile(file, error)) << error;
        queue.buffer().FILENAME = modulePath(file.string());
        queue.add();
    }
    // PDF files in the temporary folder, at any depth, other than the given ones.
    std::vector<std::string> strayPdfs(const std::vector<std::string>& outputs) {
        std::vector<std::string> stray;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(temp.path())) {
            const std::string name = entry.path().filename().string();
            if (entry.path().extension() != ".pdf" || std::find(outputs.begin(), outputs.end(), name) != outputs.end())
                continue;
            stray.push_back(entry.path().string());
        }
        return stray;
    }
};

TEST_F(PdfChunksTest, ManyPagesReadAsOneDocumentDrawnPageByPage) {
    PageFileQueue pages = listing(kListingPages);
    ProgressWatcher watcher;
    init("Threaded");
    writer.SetTitle("Stock listing");
    writer.SetAuthor("Caf\xE9 Owner");
    ASSERT_EQ(writer.Generate(pages, 1, 0, 0), 1) << pdf::pdfLastErrorText();
    const std::vector<std::string> progress = watcher.shown;
    writer.Reset();
    // One page document of every page, finished afterwards, as a batch of the whole list.
    init("One Document");
    ASSERT_EQ(writer.Generate(pages, 1, kListingPages, 0), 1) << pdf::pdfLastErrorText();

    const std::filesystem::path threaded = native("Threaded.pdf"), single = native("One Document.pdf");
    EXPECT_TRUE(test::qpdfCheckPasses(threaded));
    const std::vector<std::string> texts = test::pageTexts(threaded);
    ASSERT_EQ(texts.size(), static_cast<std::size_t>(kListingPages));
    for (int page = 1; page <= kListingPages; ++page) {
        EXPECT_TRUE(texts[page - 1].starts_with("Listing page " + std::to_string(page))) << texts[page - 1];
    }
    EXPECT_EQ(texts, test::pageTexts(single));
    EXPECT_EQ(test::runCommand("pdftotext -layout " + test::quoted(threaded) + " -").output,
              test::runCommand("pdftotext -layout " + test::quoted(single) + " -").output);
    const std::vector<std::string> sizes = test::pageSizes(threaded);
    EXPECT_EQ(sizes, test::pageSizes(single));
    EXPECT_EQ(sizes.at(6), "792x612");
    EXPECT_EQ(sizes.at(7), "612x792");
    const std::string info = test::runCommand("pdfinfo " + test::quoted(threaded)).output;
    EXPECT_NE(info.find("Title:           Stock listing"), std::string::npos) << info;
    EXPECT_NE(info.find("Author:          Caf\u00e9 Owner"), std::string::npos) << info;

    // The count moves up to every page, never back.
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), "Page 60 of 60");
    int last = 0;
    for (const std::string& text : progress) {
        if (!text.starts_with("Page ")) continue;
        const int done = std::stoi(text.substr(5));
        EXPECT_GE(done, last) << text;
        last = done;
    }
    EXPECT_EQ(strayPdfs({"Threaded.pdf", "One Document.pdf"}), std::vector<std::string>{});
}

// While the operating system refuses files beyond a size, the pages of pictures cannot be
// written though the text pages around them (about 1 kB a page) can. Whether they are a chunk,
// a batch or the one document of a short report, the whole file fails with the write's reason:
// the parts before and after them are not joined into a file without their pages.
TEST_F(PdfChunksTest, APartThatCannotBeWrittenFailsTheWholeFileAndLeavesNothing) {
    struct Route {
        const char* what;
        int textBefore, pictures, textAfter;
        std::int32_t batch;
    };
    for (const Route& route : {Route{"chunks on several threads, or one document on one", 25, 25, 0, 0},
                               Route{"one document", 10, 10, 10, 0}, Route{"batches of ten pages", 10, 10, 10, 10}}) {
        SCOPED_TRACE(route.what);
        PageFileQueue pages = listing(route.textBefore);
        std::minstd_rand noise(7);
        int page = route.textBefore;
        for (int n = 0; n < route.pictures; ++n) addPicturePage(pages, ++page, noise);
        for (int n = 0; n < route.textAfter; ++n) {
            ++page;
            pages.buffer().FILENAME = test::writePage(native("list" + std::to_string(page) + ".wmf"),
                                                      {"Listing page " + std::to_string(page)}, 8500, 11000);
            pages.add();
        }
        init("Too Big");
        rlimit before{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = before;
        limited.rlim_cur = rlim_t{64} * 1024;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
        const std::uint8_t result = writer.Generate(pages, 1, route.batch, 0);
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, oldHandler);

        EXPECT_EQ(result, 0);
        EXPECT_TRUE(writer.unwrittenFile().ends_with("Too Big.pdf")) << writer.unwrittenFile();
        EXPECT_EQ(writer.unwrittenReason(), "error while writing to output stream");
        EXPECT_FALSE(std::filesystem::exists(native("Too Big.pdf")));
        EXPECT_EQ(writer.GENFILENAMELIST->records(), 0u);
        EXPECT_EQ(strayPdfs({}), std::vector<std::string>{});
        writer.Reset();
    }
}

TEST_F(PdfChunksTest, CancelWhileThePagesAreDrawnLeavesNothing) {
    PageFileQueue pages = listing(kListingPages);
    init("Cancelled");
    user.in("Please Wait...").waitTicks(1).click("?CANCEL").answerMessage("Cancel the PDF Generation?", 1);
    EXPECT_EQ(writer.Generate(pages, 1, 0, 0), 0);
    user.expectDone();
    EXPECT_FALSE(std::filesystem::exists(native("Cancelled.pdf")));
    EXPECT_EQ(strayPdfs({}), std::vector<std::string>{});
}

// A page file that cannot be read as a page ends the run on every route the pages take: no
// file is made of the report without that page, and the writer names the report's first
// page that could not be read, and why, as printing does (chunks drawn at once included).
TEST_F(PdfChunksTest, APageFileThatCannotBeReadMakesNoFileAndIsNamed) {
    struct Route {
        const char* what;
        int pages;
        std::int32_t batch, pagesPerFile;
        int unreadPage, lastUnread;     // the pages whose files are damaged
        std::vector<std::string> made;  // the files before the unread page's
    };
    struct Damage {
        const char* what;
        void (*apply)(const std::filesystem::path&);
        const char* said;
    };
    const Damage damages[] = {
        {"removed", [](const std::filesystem::path& file) { std::filesystem::remove(file); },
         "No such file or directory"},
        {"that is not a page file", [](const std::filesystem::path& file) { std::ofstream(file) << "not a metafile"; },
         "not a page file"},
        {"with a damaged header",
         [](const std::filesystem::path& file) {
             std::fstream patch(file, std::ios::in | std::ios::out | std::ios::binary);
             patch.seekp(14);
             patch.write("\0\0", 2);
         },
         "damaged page file"},
    };
    // In the last route the chunk of pages 51 to 60 fails at its first page, while the chunk
    // before it reaches its first damaged page, 45, only after twenty pages.
    for (const Route& route :
         {Route{"one document", 5, 0, 0, 4, 4, {}}, Route{"batches of two", 5, 2, 0, 4, 4, {}},
          Route{"files of two pages", 5, 0, 2, 4, 4, {"Report_1.pdf"}},
          Route{"chunks on several threads", kListingPages, 0, 0, 40, 40, {}},
          Route{"chunks on several threads, the report's last pages", kListingPages, 0, 0, 45, kListingPages, {}}}) {
        for (const Damage& damage : damages) {
            SCOPED_TRACE(std::string(route.what) + ", a page file " + damage.what);
            for (const auto& entry : std::filesystem::directory_iterator(temp.path()))
                if (entry.path().extension() == ".pdf") std::filesystem::remove(entry.path());
            PageFileQueue pages = listing(route.pages);
            const std::string unread = "list" + std::to_string(route.unreadPage) + ".wmf";
            for (int page = route.unreadPage; page <= route.lastUnread; ++page)
                damage.apply(native("list" + std::to_string(page) + ".wmf"));
            init("Report");
            EXPECT_EQ(writer.Generate(pages, 1, route.batch, route.pagesPerFile), 0);
            EXPECT_FALSE(writer.cancelled());
            const std::string& why = writer.unwrittenReason();
            EXPECT_TRUE(
                why.starts_with("Page " + std::to_string(route.unreadPage) + " of the report could not be read: "))
                << why;
            EXPECT_NE(why.find(unread), std::string::npos) << why;
            EXPECT_NE(why.find(damage.said), std::string::npos) << why;
            EXPECT_EQ(written().size(), route.made.size());
            EXPECT_EQ(strayPdfs(route.made), std::vector<std::string>{});
            writer.Reset();
        }
    }
}

// A drawing thread that meets an exception (memory past its session's share, say) stops the
// drawing, and the join throws it on the owner's thread, which knows what to tell; the process
// goes on.
TEST_F(PdfChunksTest, AnExceptionOnADrawingThreadIsThrownByTheJoin) {
    // Every document throws as it is set up: which thread gets to one first, and whether a
    // chunk's failure keeps the others from starting theirs, is the machine's to decide.
    PdfPageList pages;
    for (int page = 0; page < 120; ++page) pages.add(PdfPageEntry{});
    PdfPageChunks chunks(pages, [](PdfDocument&) { throw std::bad_alloc(); });
    EXPECT_THROW((void)chunks.join(modulePath(native("thrown.pdf").string())), std::bad_alloc);
    EXPECT_FALSE(std::filesystem::exists(native("thrown.pdf")));
}

}  // namespace
}  // namespace krv
