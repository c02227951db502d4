/*
 * Tests joinPdfFiles on PDFs made in three ways: by hand with nested page nodes and inherited
 * attributes, by the kit's own writer from page files, and by qpdf in forms the joiner must
 * refuse. The results are read back with qpdf, pdfinfo, pdffonts and a Python walk of the page
 * tree. The tests cover page order, sizes and fonts, refusals that set an error text and leave no
 * output, a page tree of bounded width for thousands of pages, and temporary files that are gone
 * whether the join ends or fails.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/kits/pdf/pdf_error.h"
#include "platform/kits/pdf/pdf_join.h"
#include "platform/kits/pdf/pdf_sdk_types.h"
#include "platform/runtime/core/temp_folder.h"
#include "tests/platform/kits/pdf/pdf_test_support.h"

namespace krv::pdf {
namespace {

using metafile::Orientation;
using test::quoted;
using test::run;

// A PDF written by hand: object n + 1 is objects[n], the cross-reference table is counted
// out, and the trailer ends with `trailerEntries`.
std::filesystem::path handMadePdf(const std::filesystem::path& path, const std::vector<std::string>& objects,
                                  const std::string& trailerEntries) {
    // The header is 9 bytes long, so the first object starts at offset 9.
    std::string file = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t n = 0; n < objects.size(); ++n) {
        // Each object's byte offset is recorded before the object is written, for use in its
        // cross-reference entry.
        offsets.push_back(file.size());
        file += std::to_string(n + 1) + " 0 obj\n" + objects[n] + "\nendobj\n";
    }
    const std::size_t table = file.size();
    // The table starts at object 0, the head of the free list with generation 65535, so it has one
    // more entry than there are objects; /Size counts the same way.
    file += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t offset : offsets) {
        std::string number = std::to_string(offset);
        // Every entry is exactly 20 bytes: the offset padded to ten digits (9 becomes 0000000009),
        // then the generation, the flag, a space and a newline.
        file += std::string(10 - number.size(), '0') + number + " 00000 n \n";
    }
    file += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " " + trailerEntries + " >>\nstartxref\n" +
            std::to_string(table) + "\n%%EOF\n";
    // Binary mode keeps the recorded offsets exact, because no line ending is translated.
    std::ofstream(path, std::ios::binary) << file;
    return path;
}

// One page of 300 by 400 points that takes its size and fonts from the nodes above it, a
// stream whose length is an object of its own, and a title with a reference-like text.
std::vector<std::string> inheritingPage(const std::string& contentLength = "") {
    // By default object 7 holds this text's byte count. Passing contentLength replaces it, as the
    // test of a stream longer than the file does with 99999.
    const std::string content = "BT /F1 12 Tf 20 300 Td (Inherited page) Tj ET";
    // Page 4 sits under inner node 3, which sits under root node 2; only the root node carries
    // MediaBox and the font resources (font 5). Page 4's dictionary holds a PDF comment, content
    // stream 6 takes its length from object 7, and the title in object 8 escapes its parentheses.
    return {
        "<< /Type /Catalog /Pages 2 0 R >>",
        std::string("<< /Type /Pages /Kids [3 0 R] /Count 1 /MediaBox [0 0 300 400]\n") +
            "   /Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Type /Pages /Parent 2 0 R /Kids [ 4 0 R ] /Count 1 >>",
        "<< /Type /Page % the page\n /Parent 3 0 R /Contents 6 0 R >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        "<< /Length 7 0 R >>\nstream\n" + content + "\nendstream",
        contentLength.empty() ? std::to_string(content.size()) : contentLength,
        "<< /Title (Joined \\(1 0 R\\) file) /Producer (by hand) >>",
    };
}

// A PDF of one page per text, the pages under one node that gives them their size and font.
std::filesystem::path textPages(const std::filesystem::path& path, const std::vector<std::string>& texts) {
    // Object 2 stays empty until the kids are known, and object 3 is the shared font.
    std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>", "",
                                        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
    std::string kids;
    for (const std::string& text : texts) {
        // Object n + 1 is objects[n], so the page about to be pushed gets number size + 1 and its
        // content stream the next number. The first text gives page 4 and content 5; the second
        // gives page 6 and content 7.
        const std::size_t page = objects.size() + 1;
        const std::string content = "BT /F1 12 Tf 20 300 Td (" + text + ") Tj ET";
        kids += " " + std::to_string(page) + " 0 R";
        objects.push_back("<< /Type /Page /Parent 2 0 R /Contents " + std::to_string(page + 1) + " 0 R >>");
        objects.push_back("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream");
    }
    // The root node now lists every page and gives them their MediaBox and font.
    objects[1] = "<< /Type /Pages /Kids [" + kids + " ] /Count " + std::to_string(texts.size()) +
                 " /MediaBox [0 0 300 400] /Resources << /Font << /F1 3 0 R >> >> >>";
    return handMadePdf(path, objects, "/Root 1 0 R");
}

// The page tree read back: the most kids one node lists, and whether every node counts the
// pages under it and every kid names its node as its parent.
std::string pageTreeShape(const std::filesystem::path& pdf) {
    // The script walks down from the catalogue's /Pages. Each node returns its page count and
    // whether its subtree is sound, meaning its /Count matches and every kid's /Parent points back
    // to it. The printed line reads like "5 pages, sound most kids 5".
    return test::inspect(pdf,
                         "most=0\n"
                         "def walk(ref):\n"
                         "    global most\n"
                         "    node=get(ref)\n"
                         "    if node['/Type']=='/Page': return 1,True\n"
                         "    kids=node['/Kids']\n"
                         "    most=max(most,len(kids))\n"
                         "    pages,whole=0,True\n"
                         "    for kid in kids:\n"
                         "        under,fits=walk(kid)\n"
                         "        pages+=under\n"
                         "        whole=whole and fits and get(kid)['/Parent']==ref\n"
                         "    return pages,whole and node['/Count']==pages\n"
                         "pages,whole=walk(root['/Pages'])\n"
                         "print(pages,'pages,','sound' if whole else 'broken,','most kids',most)\n");
}

class PdfJoin : public ::testing::Test {
protected:
    // Writes a page file holding a single text, in the given orientation, for the kit's own PDF
    // writer.
    std::filesystem::path pageFile(const std::string& name, const std::string& text,
                                   Orientation orientation = Orientation::Portrait) {
        return test::writePageFile(folder.path() / (name + ".wmf"), {text}, orientation);
    }
    // Builds a PDF from page files, and adds the kit's last error text to the message of a failed
    // expectation.
    std::filesystem::path made(const std::string& name, const std::vector<std::filesystem::path>& pages) {
        std::filesystem::path pdf = folder.path() / (name + ".pdf");
        EXPECT_EQ(test::makePdf(pages, pdf), 0) << pdfLastErrorText();
        return pdf;
    }

    TempFolder folder{"krv-pdf-join"};
    // This member is declared after folder, so folder is initialized first and its path() is valid
    // here.
    std::filesystem::path joined = folder.path() / "joined.pdf";
};

TEST_F(PdfJoin, PagesKeepTheirOrderTextSizesAndEachFilesFonts) {
    // The Info entry points at object 8, the title that holds the reference-like text.
    std::filesystem::path byHand = handMadePdf(folder.path() / "hand.pdf", inheritingPage(), "/Root 1 0 R /Info 8 0 R");
    // Different letters in each file give each its own font subset.
    std::filesystem::path first = made("first", {pageFile("a1", "Alpha one"), pageFile("a2", "Alpha two")});
    std::filesystem::path second =
        made("second", {pageFile("b1", "ZEBRA WIDE", Orientation::Landscape), pageFile("b2", "Quiz 789")});

    ASSERT_EQ(joinPdfFiles({byHand, first, second}, joined), kPdfOk) << pdfLastErrorText();

    EXPECT_TRUE(run("qpdf --check " + quoted(joined)).output.find("No syntax or stream encoding errors") !=
                std::string::npos);
    EXPECT_EQ(test::pageTexts(joined),
              (std::vector<std::string>{"Inherited page", "Alpha one", "Alpha two", "ZEBRA WIDE", "Quiz 789"}));
    // The hand-made page keeps its inherited 300 by 400 box. The others are letter size, and the
    // landscape page is turned.
    EXPECT_EQ(test::pageSizes(joined),
              (std::vector<std::string>{"300x400", "612x792", "612x792", "792x612", "612x792"}));
    // The first file's information is the joined file's, its text untouched.
    EXPECT_NE(run("pdfinfo " + quoted(joined)).output.find("Joined (1 0 R) file"), std::string::npos);
    std::string fonts = run("pdffonts " + quoted(joined)).output;
    std::size_t subsets = 0;
    // Counts how often the embedded font name appears in the pdffonts listing; a count of two
    // means one subset for each generated file.
    for (std::size_t at = fonts.find("LiberationSans"); at != std::string::npos;
         at = fonts.find("LiberationSans", at + 1)) {
        ++subsets;
    }
    EXPECT_EQ(subsets, 2u) << fonts;
}

TEST_F(PdfJoin, WhatItCannotReadIsRefusedAndNothingIsLeft) {
    std::filesystem::path good = made("good", {pageFile("g", "Good page")});
    std::ofstream(folder.path() / "text.pdf") << "not a PDF at all";
    std::vector<std::string> extraCatalogue = inheritingPage();
    extraCatalogue[0] = "<< /Type /Catalog /Pages 2 0 R /Outlines 8 0 R >>";
    // qpdf writes copies of the good file in forms the joiner refuses: one with object and
    // cross-reference streams, and one encrypted.
    run("qpdf --object-streams=generate " + quoted(good) + " " + quoted(folder.path() / "streams.pdf"));
    run("qpdf --encrypt user owner 256 -- " + quoted(good) + " " + quoted(folder.path() / "locked.pdf"));
    {
        // A copy cut at half its length loses the cross-reference table and trailer at its end.
        std::ifstream in(good, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream(folder.path() / "cut.pdf", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    }
    struct Case {
        const char* what;
        std::filesystem::path file;
        std::int32_t code;
    };
    const Case cases[] = {
        {"a missing file", folder.path() / "missing.pdf", kPdfErrorFileRead},
        {"not a PDF", folder.path() / "text.pdf", kPdfErrorFileRead},
        {"cut short", folder.path() / "cut.pdf", kPdfErrorFileRead},
        {"a cross-reference stream", folder.path() / "streams.pdf", kPdfErrorFileRead},
        {"encrypted", folder.path() / "locked.pdf", kPdfErrorFileRead},
        {"a stream longer than the file",
         handMadePdf(folder.path() / "long.pdf", inheritingPage("99999"), "/Root 1 0 R"), kPdfErrorFileRead},
        {"a catalogue with outlines", handMadePdf(folder.path() / "outlines.pdf", extraCatalogue, "/Root 1 0 R"),
         kPdfErrorNotSupported},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every input except the missing one must exist, so a failure to build it is not mistaken
        // for a refusal.
        ASSERT_TRUE(c.what == std::string("a missing file") || std::filesystem::exists(c.file));
        EXPECT_EQ(joinPdfFiles({good, c.file}, joined), c.code);
        EXPECT_FALSE(pdfLastErrorText().empty());
        EXPECT_FALSE(std::filesystem::exists(joined)) << "a partial file is left";
    }
    // An empty list is an argument error, a different code from unreadable input.
    EXPECT_EQ(joinPdfFiles({}, joined), kPdfErrorArgument);
}

TEST_F(PdfJoin, ManyPagesGoUnderATreeOfSmallNodesInTheirOrder) {
    struct Case {
        const char* what;
        std::size_t parts, pagesEach;
    };
    // One page alone; a power of two, which fills every node it starts; a long report of
    // one-page files, more than a few nodes hold.
    const Case cases[] = {{"one page", 1, 1}, {"1,024 pages in one file", 1, 1024}, {"2,500 one-page files", 2500, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::filesystem::path> parts;
        std::vector<std::string> expected;
        for (std::size_t part = 0; part < c.parts; ++part) {
            std::vector<std::string> texts;
            // Texts are numbered across all parts, counting on from the pages already expected; in
            // the 2,500-file case, part 0 holds Page 1 and part 1 holds Page 2.
            for (std::size_t page = 0; page < c.pagesEach; ++page)
                texts.push_back("Page " + std::to_string(expected.size() + texts.size() + 1));
            expected.insert(expected.end(), texts.begin(), texts.end());
            parts.push_back(textPages(folder.path() / ("part" + std::to_string(part) + ".pdf"), texts));
        }

        ASSERT_EQ(joinPdfFiles(parts, joined), kPdfOk) << pdfLastErrorText();

        EXPECT_NE(run("qpdf --check " + quoted(joined)).output.find("No syntax or stream encoding errors"),
                  std::string::npos);
        EXPECT_EQ(test::pageTexts(joined), expected);
        // No node lists every page, as a tree kept whole until the end would.
        const std::string shape = pageTreeShape(joined);
        EXPECT_NE(shape.find(std::to_string(expected.size()) + " pages, sound"), std::string::npos) << shape;
        // "most kids" is 9 characters long, so adding 10 also skips the space before the number.
        // No node may list more than 64 kids.
        EXPECT_LE(std::stoi(shape.substr(shape.find("most kids") + 10)), 64) << shape;
        for (const std::filesystem::path& part : parts) std::filesystem::remove(part);
    }
}

TEST_F(PdfJoin, NoTemporaryFileIsLeftWhenTheJoinEndsOrFails) {
    std::vector<std::string> outlines = inheritingPage();
    outlines[0] = "<< /Type /Catalog /Pages 2 0 R /Outlines 8 0 R >>";
    const std::filesystem::path good = textPages(folder.path() / "good.pdf", {"One", "Two"});
    const std::filesystem::path refused = handMadePdf(folder.path() / "refused.pdf", outlines, "/Root 1 0 R");
    const std::filesystem::path out = folder.path() / "out", temp = folder.path() / "temp";
    std::filesystem::create_directory(out);
    std::filesystem::create_directory(temp);
    // Lists file names only. Each expected list holds at most one name, so the order of the
    // directory listing cannot matter.
    const auto contents = [](const std::filesystem::path& where) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(where)) names.push_back(entry.path().filename());
        return names;
    };
    struct Case {
        const char* what;
        std::filesystem::path tempFolder;
        std::vector<std::filesystem::path> parts;
        std::vector<std::string> left;
    };
    // A temporary folder that is not there leaves the table beside the target.
    const Case cases[] = {
        {"joined", temp, {good, good, good}, {"joined.pdf"}},
        {"refused midway", temp, {good, good, refused, good}, {}},
        {"joined, no temporary folder", folder.path() / "gone", {good, good}, {"joined.pdf"}},
        {"refused, no temporary folder", folder.path() / "gone", {good, refused}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The temporary folder is set only around the join and reset right after it, so no other
        // test sees it.
        setTempFolder(c.tempFolder.string());
        const std::int32_t result = joinPdfFiles(c.parts, out / "joined.pdf");
        setTempFolder("");
        // Only the cases that include the file with outlines fail, and they fail as not supported.
        EXPECT_EQ(result, c.left.empty() ? kPdfErrorNotSupported : kPdfOk) << pdfLastErrorText();
        EXPECT_EQ(contents(out), c.left);
        EXPECT_TRUE(contents(temp).empty());
        // The joined file is removed so the next case starts from an empty output folder; removing
        // a file that is not there is not an error.
        std::filesystem::remove(out / "joined.pdf");
    }
}

}  // namespace
}  // namespace krv::pdf
