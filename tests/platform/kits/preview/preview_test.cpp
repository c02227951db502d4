/*
 * Tests PRINTPREVIEW with two kinds of viewer. One is a ScriptedPreviewer installed by
 * ScopedPreviewer, which records each call and answers with scripted buttons. The other is a
 * function set by setPreviewViewer, which receives a PreviewPictures list of PNG paths. Pictures
 * after the first are drawn when previewPicture asks for them, no more than picturesKept stay on
 * disk, and when the preview ends its pictures are forgotten and its folder is removed, even when
 * the viewer throws. Each test that sets a viewer clears it with nullptr afterwards so the next
 * test starts without one.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/kits/preview/print_preview.h"
#include "platform/kits/preview/scripted_previewer.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/temp_folder.h"
#include "platform/runtime/report/metafile/metafile_reader.h"
#include "platform/runtime/report/metafile/page_png.h"
#include "report_pages.h"

namespace krv::preview {
namespace {

// Builds the same arguments for every test from the report's page queue; the scripted tests check
// that they reach the previewer unchanged.
PreviewArguments argumentsFor(const testing::ReportPages& pages) {
    return {.pages = pages.report().pageQueue(),
            .report = &pages.report(),
            .iniName = "DUDORODA.INI",
            .emailIcon = "eml.ico",
            .pdfIcon = "pdf.ico",
            .exportIcon = "export.ico",
            .exportText = "Export This Report",
            .pdfText = "Generate PDF File",
            .emailText = "Email Report (pdf)",
            .textFileName = "~KRVAR.TXT",
            .numbers = {0, 76, 0},
            .zoomBits = 16};
}

TEST(ScriptedPreviewer, PressedButtonsSetTheirFlagsAndPrintAnswersOne) {
    testing::ReportPages pages(2);
    struct Case { std::vector<PreviewButton> buttons; bool prints; long result; PreviewFlags flags; };
    // Each case lists the buttons pressed, whether print is chosen, and the result and flags
    // PRINTPREVIEW must give; only print makes the result 1.
    for (const Case& c : std::vector<Case>{
             {{}, false, 0, {}},
             {{PreviewButton::GeneratePdf}, false, 0, {false, true, false}},
             {{PreviewButton::Email, PreviewButton::Export}, true, 1, {true, false, true}},
         }) {
        // A new previewer for each case keeps that case's call count at one.
        ScriptedPreviewer scripted;
        for (PreviewButton button : c.buttons) scripted.press(button);
        scripted.print(c.prints);
        // While installed lives, PRINTPREVIEW hands its work to scripted.
        ScopedPreviewer installed(scripted);
        PreviewFlags flags;
        EXPECT_EQ(PRINTPREVIEW(argumentsFor(pages), flags), c.result);
        EXPECT_EQ(flags.exportReport, c.flags.exportReport);
        EXPECT_EQ(flags.generatePdf, c.flags.generatePdf);
        EXPECT_EQ(flags.emailPdf, c.flags.emailPdf);
        ASSERT_EQ(scripted.calls().size(), 1u);
    }
}

TEST(ScriptedPreviewer, KeepsTheArgumentsAndThePagesItWasShown) {
    testing::ReportPages pages(2);
    ScriptedPreviewer scripted;
    ScopedPreviewer installed(scripted);
    PreviewFlags flags{true, false, false};  // a flag set before stays set
    PRINTPREVIEW(argumentsFor(pages), flags);
    EXPECT_TRUE(flags.exportReport);
    ASSERT_EQ(scripted.calls().size(), 1u);
    const ScriptedPreviewer::Call& call = scripted.calls()[0];
    EXPECT_EQ(call.arguments.pages.toVector(), pages.pages());
    EXPECT_EQ(call.arguments.report, &pages.report());
    // The previewer sees a zoom of 100, though argumentsFor sets only zoomBits.
    EXPECT_EQ(call.arguments.zoom, 100);
    EXPECT_EQ(call.arguments.iniName, "DUDORODA.INI");
    EXPECT_EQ(call.arguments.textFileName, "~KRVAR.TXT");
    EXPECT_EQ(call.arguments.numbers[1], 76);
    // The previewer also keeps the text lines of each page it was shown, in page order.
    EXPECT_EQ(call.pageLines, (std::vector<std::vector<std::string>>{
                                  {"Item Reorder Report", "Detail of page 1"},
                                  {"Item Reorder Report", "Detail of page 2"}}));
}

TEST(PagePreviewer, DrawsThePictureOfEachPageWhenItIsFirstLookedAt) {
    testing::ReportPages pages(2);
    PreviewFlags flags;
    EXPECT_EQ(PRINTPREVIEW(argumentsFor(pages), flags), 0);  // no viewer: nothing to show

    std::vector<std::string> seen;
    // The viewer receives the pictures, the arguments and the flags to set, and its return value
    // becomes PRINTPREVIEW's result.
    setPreviewViewer([&](const PreviewPictures& pictures, const PreviewArguments&, PreviewFlags& buttons) {
        EXPECT_EQ(pictures.size(), 2u);
        EXPECT_TRUE(std::filesystem::exists(pictures[0])) << "the first page shows at once";
        EXPECT_FALSE(std::filesystem::exists(pictures[1])) << "the second is drawn when looked at";
        for (std::size_t page = 0; page < pictures.size(); ++page) {
            const std::string picture = pictures[page];
            // pageOf maps a picture's path back to its 1-based page number.
            EXPECT_EQ(pictures.pageOf(picture), page + 1);
            // previewPicture draws the asked page if it is not on disk yet.
            EXPECT_TRUE(previewPicture(picture));
            EXPECT_TRUE(previewPicture(picture)) << "kept once drawn";
            std::ifstream in(picture, std::ios::binary);
            std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            // A PNG file starts with one byte followed by "PNG", so bytes 1 to 3 are checked.
            EXPECT_EQ(bytes.substr(1, 3), "PNG");
            // Width and height of the image header: letter paper at 96 pixels per inch.
            auto big = [&](std::size_t at) {
                // Reads four bytes at the given offset as one big-endian number, the byte order
                // PNG uses.
                return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
                       (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
            };
            // The width lies at byte 16, after the 8-byte signature and the header chunk's length
            // and type; 8.5 inches times 96 gives 816, and 11 inches gives 1056.
            EXPECT_EQ(big(16), 816);
            EXPECT_EQ(big(20), 1056);
            seen.push_back(picture);
        }
        // The flag set here comes back in flags after the call.
        buttons.generatePdf = true;
        return 1L;
    });
    EXPECT_EQ(PRINTPREVIEW(argumentsFor(pages), flags), 1);
    setPreviewViewer(nullptr);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_TRUE(flags.generatePdf);
    for (const std::string& picture : seen) {
        // Once the preview has closed, asking for one of its old pictures still answers true but
        // draws nothing.
        EXPECT_TRUE(previewPicture(picture));
        EXPECT_FALSE(std::filesystem::exists(picture)) << "removed afterwards, and not drawn again";
    }
}

// Reads the whole file as bytes; a file that cannot be opened gives an empty string.
std::string fileBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A preview of more pages than the report's page list holds in memory: a picture asked for
// far from the first is drawn from its own page file, and a name that is not one of the
// preview's pictures is left alone.
TEST(PagePreviewer, ALongPreviewDrawsEachAskedPageFromItsOwnPageFile) {
    testing::ReportPages pages(150);
    const std::vector<std::string> pageFiles = pages.pages();
    TempFolder expected("krv-preview-test");
    // Renders a 1-based page straight from its page file at 96 pixels per inch into a separate
    // folder, giving the bytes the preview's picture must match.
    const auto drawnDirectly = [&](std::size_t page) {
        metafile::Metafile metafile;
        std::string error;
        const std::string png = (expected.path() / ("direct" + std::to_string(page) + ".png")).string();
        EXPECT_TRUE(metafile::readMetafile(nativePath(pageFiles[page - 1]), metafile, error)) << error;
        EXPECT_TRUE(metafile::renderPagePng(metafile, 96, png, error)) << error;
        return fileBytes(png);
    };
    setPreviewViewer([&](const PreviewPictures& pictures, const PreviewArguments&, PreviewFlags&) {
        EXPECT_EQ(pictures.size(), 150u);
        // Pages are asked for out of order and far from the first, so each must be drawn from its
        // own page file.
        for (std::size_t page : {std::size_t{149}, std::size_t{150}, std::size_t{70}}) {
            EXPECT_TRUE(previewPicture(pictures[page - 1]));
            EXPECT_EQ(fileBytes(pictures[page - 1]), drawnDirectly(page)) << "page " << page;
        }
        // The last two pages render differently, so the comparisons above could not pass with a
        // neighbouring page's picture.
        EXPECT_NE(drawnDirectly(149), drawnDirectly(150));
        // One past the last page is not one of this preview's pictures: pageOf gives 0, and
        // previewPicture answers true without creating the file.
        const std::string beyond = pictures.folder() + "/page00151.png";
        EXPECT_EQ(pictures.pageOf(beyond), 0u);
        EXPECT_TRUE(previewPicture(beyond));
        EXPECT_FALSE(std::filesystem::exists(beyond));
        return 0L;
    });
    PreviewFlags flags;
    EXPECT_EQ(PRINTPREVIEW(argumentsFor(pages), flags), 0);
    setPreviewViewer(nullptr);
}

// Looking at every page of a long preview, one after another and several at once, leaves on
// disk only the pictures of the pages looked at last; a page looked at again long after is
// drawn again, the same as before.
TEST(PagePreviewer, ALongPreviewKeepsOnlyThePicturesOfThePagesLookedAtLast) {
    // Twice the kept count plus eight pages, so the pages looked at overflow the kept number more
    // than twice.
    const std::size_t pageCount = 2 * picturesKept + 8;
    testing::ReportPages pages(static_cast<int>(pageCount));
    // Counts the PNG files now in the preview's folder.
    const auto picturesOnDisk = [](const PreviewPictures& pictures) {
        std::size_t count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(pictures.folder()))
            count += entry.path().extension() == ".png" ? 1 : 0;
        return count;
    };
    setPreviewViewer([&](const PreviewPictures& pictures, const PreviewArguments&, PreviewFlags&) {
        std::string first;
        // The second argument receives the picture's bytes, so the first page can be compared when
        // it is drawn again.
        EXPECT_TRUE(previewPicture(pictures[0], &first));
        EXPECT_EQ(first.substr(1, 3), "PNG");
        for (std::size_t page = 1; page < pictures.size(); page += 4) {
            // Four threads ask at once, so previewPicture must draw and drop pictures with several
            // callers at the same time.
            std::vector<std::thread> lookers;  // a page and the three after it at once
            for (std::size_t p = page; p < std::min(page + 4, pictures.size()); ++p) {
                // pictures is captured by reference, and it stays valid because every thread is
                // joined before the viewer returns.
                lookers.emplace_back([&pictures, p] {
                    std::string png;
                    EXPECT_TRUE(previewPicture(pictures[p], &png)) << "page " << p + 1;
                    EXPECT_EQ(png.substr(1, 3), "PNG") << "page " << p + 1;
                });
            }
            for (std::thread& looker : lookers) looker.join();
            // Checked after every group, so the limit must hold throughout and not only at the
            // end.
            EXPECT_LE(picturesOnDisk(pictures), picturesKept) << "after page " << page + 4;
        }
        // The first page, looked at longest ago, has been dropped, while the last page is still
        // kept.
        EXPECT_FALSE(std::filesystem::exists(pictures[0]));
        EXPECT_TRUE(std::filesystem::exists(pictures[pictures.size() - 1]));
        std::string again;
        EXPECT_TRUE(previewPicture(pictures[0], &again));
        EXPECT_EQ(again, first) << "drawn again the same";
        EXPECT_LE(picturesOnDisk(pictures), picturesKept);
        return 0L;
    });
    PreviewFlags flags;
    EXPECT_EQ(PRINTPREVIEW(argumentsFor(pages), flags), 0);
    setPreviewViewer(nullptr);
}

// A preview left by unwinding (its session ended while it was shown) forgets its pictures
// as one closed by a button does: nothing is drawn for it afterwards, and its folder goes.
TEST(PagePreviewer, APreviewLeftByUnwindingForgetsItsPictures) {
    testing::ReportPages pages(3);
    std::string second, folder;
    // The viewer throws instead of returning, standing for a session that ends while the preview
    // is shown.
    setPreviewViewer([&](const PreviewPictures& pictures, const PreviewArguments&, PreviewFlags&) -> long {
        second = pictures[1];
        folder = pictures.folder();
        throw std::runtime_error("the session ended");
    });
    PreviewFlags flags;
    // The exception leaves PRINTPREVIEW with its type unchanged.
    EXPECT_THROW(PRINTPREVIEW(argumentsFor(pages), flags), std::runtime_error);
    setPreviewViewer(nullptr);
    EXPECT_TRUE(previewPicture(second)) << "no longer one of a preview's pictures";
    // The pictures' folder is removed too, so the cleanup runs during unwinding as well.
    EXPECT_FALSE(std::filesystem::exists(folder));
}

}  // namespace
}  // namespace krv::preview
