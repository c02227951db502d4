#include "platform/web/download_registry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "platform/runtime/core/temp_folder.h"

namespace krv::web {
namespace {

struct DownloadRegistryTest : ::testing::Test {
    TempFolder folder{"krv-downloads"};
    std::string at(const std::string& name) const { return (folder / name).string(); }
    // Writes `content` over the file `name`, in place as a writer that truncates does, or as a
    // new file put in its place.
    void write(const std::string& name, const std::string& content, bool replaced = false) const {
        if (replaced) std::filesystem::remove(at(name));
        std::ofstream(at(name), std::ios::binary | std::ios::trunc) << content;
    }
    // What the download `id` serves, or its refusal in brackets.
    static std::string read(const DownloadRegistry& downloads, const std::string& id) {
        std::string error;
        auto file = downloads.find(id, &error);
        if (!file) return "(" + error + ")";
        std::ifstream in(file->path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

// A file written again over the same path (the next PDF under the default name, the next
// export to the one export file) is a new offer: every earlier link still serves what it
// offered, under its own name, and no id is given twice.
TEST_F(DownloadRegistryTest, EachOfferKeepsTheFileItWasMadeFor) {
    DownloadRegistry downloads({});
    std::vector<std::string> ids;
    struct Written {
        const char* file;
        const char* content;
        const char* name;
        bool replaced;
    };
    for (const Written& w : {Written{"Stock.pdf", "%PDF first", "Stock.pdf", false},
                             Written{"Stock.pdf", "%PDF second", "Stock.pdf", false},
                             Written{"Stock.pdf", "%PDF third", "Stock.pdf", true},
                             Written{"EXPORT.TXT", "stock rows", "Stock Status Report.txt", false},
                             Written{"EXPORT.TXT", "valuation rows", "Valuation Report.txt", false}}) {
        write(w.file, w.content, w.replaced);
        std::string error;
        auto id = downloads.offer(at(w.file), w.name, &error);
        ASSERT_TRUE(id) << error;
        ids.push_back(*id);
    }
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size()) << "an id given twice";
    EXPECT_EQ(read(downloads, ids[0]), "%PDF first");
    EXPECT_EQ(read(downloads, ids[1]), "%PDF second");
    EXPECT_EQ(read(downloads, ids[2]), "%PDF third");
    EXPECT_EQ(read(downloads, ids[3]), "stock rows");
    EXPECT_EQ(read(downloads, ids[4]), "valuation rows");
    auto listed = downloads.list();
    ASSERT_EQ(listed.size(), 5u);
    EXPECT_EQ(listed[3].name, "Stock Status Report.txt");
    EXPECT_EQ(listed[4].name, "Valuation Report.txt");

    // The same file offered again unchanged (by its writer, then as the file saved) is one offer.
    auto again = downloads.offer(at("EXPORT.TXT"), "Valuation Report.txt");
    EXPECT_EQ(again, ids[4]);
    EXPECT_EQ(downloads.list().size(), 5u);
    // A copy stays when the file offered goes, and it is kept apart from it.
    std::filesystem::remove(at("Stock.pdf"));
    EXPECT_EQ(read(downloads, ids[2]), "%PDF third");
    const std::filesystem::path kept = listed[0].path;
    EXPECT_TRUE(std::filesystem::exists(kept));
    EXPECT_NE(kept.parent_path(), folder.path());
}

TEST_F(DownloadRegistryTest, TheCopiesKeptGoWithTheRegistry) {
    std::filesystem::path kept;
    {
        DownloadRegistry downloads({});
        write("List.txt", "rows");
        ASSERT_TRUE(downloads.offer(at("List.txt"), ""));
        kept = downloads.list().at(0).path;
        EXPECT_TRUE(std::filesystem::exists(kept));
    }
    EXPECT_FALSE(std::filesystem::exists(kept));
    EXPECT_FALSE(std::filesystem::exists(kept.parent_path()));
}

// The copies kept stay within the budget: the oldest go first, and the offer says which went;
// a file larger than the whole budget is refused, and what was kept stays.
TEST_F(DownloadRegistryTest, TheCopiesKeptStayWithinTheBudgetTheOldestGoingFirst) {
    DownloadRegistry downloads({}, 10);
    struct Offered {
        const char* name;
        const char* content;
        std::vector<std::string> dropped;
    };
    std::vector<std::string> ids;
    for (const Offered& o : {Offered{"A.pdf", "aaaa", {}}, Offered{"B.pdf", "bbbb", {}},
                             Offered{"C.pdf", "cccc", {"A.pdf"}}, Offered{"D.pdf", "dddddddd", {"B.pdf", "C.pdf"}}}) {
        write(o.name, o.content);
        std::vector<std::string> dropped;
        std::string error;
        auto id = downloads.offer(at(o.name), "", &error, false, &dropped);
        ASSERT_TRUE(id) << error;
        EXPECT_EQ(dropped, o.dropped) << o.name;
        ids.push_back(*id);
    }
    EXPECT_EQ(read(downloads, ids[0]), "(No such download.)");
    EXPECT_EQ(read(downloads, ids[3]), "dddddddd");
    ASSERT_EQ(downloads.list().size(), 1u);
    const std::string keptCopy = downloads.list()[0].path;

    write("Huge.pdf", "more than ten bytes");
    std::string error;
    EXPECT_FALSE(downloads.offer(at("Huge.pdf"), "", &error));
    EXPECT_NE(error.find("Huge.pdf is larger than"), std::string::npos) << error;
    EXPECT_EQ(read(downloads, ids[3]), "dddddddd");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(std::filesystem::path(keptCopy).parent_path()),
                            std::filesystem::directory_iterator()),
              1)
        << "the copies dropped are gone from the disk";
}

// What a session leaves on disk stays within the budget, the files in its own folder counted
// with the copies kept: each PDF saved there under a new name takes its size twice, so that
// an offer that goes to make room takes its file in the folder with it (never the file being
// offered, nor one a later offer is of); an upload that would pass the budget is refused.
TEST_F(DownloadRegistryTest, TheFilesInTheSessionsFolderCountWithTheCopiesKept) {
    std::filesystem::create_directory(folder / "session");
    DownloadRegistry downloads({}, 20, at("session"));
    auto onDisk = [&] {
        std::int64_t bytes = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder / "session"))
            bytes += static_cast<std::int64_t>(entry.file_size());
        for (const Download& kept : downloads.list()) bytes += kept.size;
        return bytes;
    };
    for (int i = 1; i <= 15; ++i) {
        const std::string name = "session/Report " + std::to_string(i) + ".pdf";
        write(name, "pdf" + std::to_string(i % 10));
        std::string error;
        ASSERT_TRUE(downloads.offer(at(name), "", &error)) << error;
        EXPECT_LE(onDisk(), 20) << "after offer " << i;
    }
    EXPECT_EQ(downloads.list().size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(at("session/Report 15.pdf")));
    EXPECT_FALSE(std::filesystem::exists(at("session/Report 1.pdf"))) << "went with its offer";

    write("session/Again.pdf", "one!");  // offered again as it is rewritten under one name
    ASSERT_TRUE(downloads.offer(at("session/Again.pdf"), ""));
    write("session/Again.pdf", "second one");
    ASSERT_TRUE(downloads.offer(at("session/Again.pdf"), ""));
    EXPECT_EQ(downloads.list().size(), 1u) << "every earlier offer went";
    EXPECT_TRUE(std::filesystem::exists(at("session/Again.pdf"))) << "the file being offered stays";

    std::string error;
    EXPECT_TRUE(downloads.roomFor(20 - onDisk()));
    EXPECT_FALSE(downloads.roomFor(21 - onDisk(), &error));
    EXPECT_NE(error.find("The files of this session take the"), std::string::npos) << error;
}

// A file refused for its size goes at once when it lies in the session's folder, whether it
// is larger than the whole budget or its copy would pass it; a file elsewhere is the module's
// and stays.
TEST_F(DownloadRegistryTest, AFileRefusedForItsSizeGoesFromTheSessionsFolderAtOnce) {
    std::filesystem::create_directory(folder / "session");
    DownloadRegistry downloads({}, 20, at("session"));
    struct Case {
        const char* file;
        std::size_t bytes;
        const char* refusal;
        bool removed;
    };
    for (const Case& c : {Case{"session/Huge.pdf", 21, "Huge.pdf is larger than the", true},
                          Case{"session/Twelve.pdf", 12, "Twelve.pdf cannot be kept for download", true},
                          Case{"Huge.pdf", 21, "Huge.pdf is larger than the", false}}) {
        write(c.file, std::string(c.bytes, 'x'));
        std::string error;
        EXPECT_FALSE(downloads.offer(at(c.file), "", &error)) << c.file;
        EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
        EXPECT_EQ(std::filesystem::exists(at(c.file)), !c.removed) << c.file;
    }
}

// A file written for the session asks for its room before it goes into the folder: the
// oldest downloads go to make it, and the next offer tells which went; a file the budget
// cannot take beside the folder's other files is refused and nothing goes for it. A file
// being written is never removed to make its own room.
TEST_F(DownloadRegistryTest, RoomIsMadeForAFileBeforeItIsWritten) {
    std::filesystem::create_directory(folder / "session");
    DownloadRegistry downloads({}, 20, at("session"));
    write("A.pdf", "aaaa");
    write("B.pdf", "bbbb");
    ASSERT_TRUE(downloads.offer(at("A.pdf"), ""));
    ASSERT_TRUE(downloads.offer(at("B.pdf"), ""));
    std::string error;
    ASSERT_TRUE(downloads.makeRoom(at("session/C.pdf"), 14, &error)) << error;
    ASSERT_EQ(downloads.list().size(), 1u);
    write("session/C.pdf", std::string(2, 'c'));
    std::vector<std::string> dropped;
    ASSERT_TRUE(downloads.offer(at("session/C.pdf"), "", &error, false, &dropped)) << error;
    EXPECT_EQ(dropped, std::vector<std::string>{"A.pdf"});

    write("session/upload.txt", std::string(15, 'u'));  // not a download: it stays
    const auto kept = downloads.list();
    EXPECT_FALSE(downloads.makeRoom(at("session/D.pdf"), 6, &error));
    EXPECT_EQ(downloads.list().size(), kept.size()) << "nothing went for a file that cannot be kept";
    EXPECT_NE(error.find("D.pdf cannot be kept for download"), std::string::npos) << error;
    EXPECT_FALSE(downloads.makeRoom(at("session/E.pdf"), 21, &error));
    EXPECT_NE(error.find("E.pdf is larger than the"), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::exists(at("session/upload.txt")));

    // C.pdf written again under its name: its earlier download may go, never the file itself.
    std::filesystem::remove(at("session/upload.txt"));
    ASSERT_TRUE(downloads.makeRoom(at("session/C.pdf"), 17, &error)) << error;
    EXPECT_TRUE(downloads.list().empty());
    EXPECT_TRUE(std::filesystem::exists(at("session/C.pdf")));
}

// What may never be downloaded is refused when offered, copy or not.
TEST_F(DownloadRegistryTest, DataSettingsAndLinksAreNeverOffered) {
    write("company.db", "SQLite");
    write("company.db.", "SQLite");  // "company.db" on a desktop sharing the folder
    write("elsewhere.bin", "secret");
    std::filesystem::create_symlink(at("company.db"), at("link.pdf"));
    std::filesystem::create_hard_link(at("elsewhere.bin"), at("second name.pdf"));
    DownloadRegistry downloads({at("elsewhere.bin")});
    for (const char* name : {"company.db", "company.db.", "link.pdf", "second name.pdf", "missing.pdf"}) {
        std::string error;
        EXPECT_FALSE(downloads.offer(at(name), "", &error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
    EXPECT_TRUE(downloads.list().empty());
}

}  // namespace
}  // namespace krv::web
