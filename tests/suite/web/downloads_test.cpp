#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/data_session.h"
#include "platform/runtime/ui/desktop.h"
#include "platform/runtime/ui/dialogs.h"
#include "records/user_file.h"
#include "suite/user_record.h"
#include "tests/platform/web/web_fixture.h"

namespace krv::web::test {
namespace {

// A host whose menu has a procedure that works in the company's database through the data
// runtime, produces a report PDF and an export for the session, and keeps the database open
// until its message is answered.
class DownloadsTest : public WebHostTest {
protected:
    DownloadsTest() {
        extraMenu_.push_back({"Test", "Produce", "Produce a report", [this] { produce(); }});
    }

    void produce() {
        setDataFolder(dataPath("DEMO"));
        bool ready = suite::keepUserRecord("ADM", {}) && UserFile.open() == errors::noError;
        const std::string folder = dataPath("DEMO");
        std::ofstream(folder + "/Stock Status.pdf") << "%PDF-1.4 stock";
        std::ofstream(folder + "/Stock Status.csv") << "BOLT,12\r\n";
        ui::offerFile(folder + "/Stock Status.pdf");
        ui::offerFile(folder + "/Stock Status.csv", "Stock \xE9t\xE9.csv");

        // What must never become a download, whoever offers it.
        std::ofstream(folder + "/.hidden.pdf") << "hidden";
        std::filesystem::create_symlink("/etc/hostname", folder + "/link.pdf");
        std::filesystem::create_hard_link(folder + "/company.db", folder + "/copy.pdf");
        for (const std::string& path : {folder + "/company.db", folder + "/company.db-wal", folder + "/copy.pdf",
                                        folder + "/.hidden.pdf", folder + "/link.pdf", (folder_ / "users.ini").string(),
                                        folder + "/missing.pdf", folder}) {
            std::string error;
            if (WebSession::current()->offerDownload(path, {}, &error)) offeredWrongly_.push_back(path);
            if (error.empty()) offeredWrongly_.push_back(path + " (no reason given)");
        }
        ui::message("Produced");
        // The outside reader has been and gone: the server's own connection still works.
        bool stillWorking = ready && suite::keepUserRecord("ADM", {true, true});
        USR.UserID = "ADM";
        stillWorking = stillWorking && UserFile.get(UserFileRecord::KeyUserID) == errors::noError && USR.ItemRights == 1;
        if (!stillWorking) failure_ = threadError().text;
        databaseWorks_ = stillWorking;
        EXPECT_EQ(UserFile.close(), 0);
    }

    // Reads the company's database with the sqlite3 program, as another tool would: such a tool
    // waits a while for a lock another connection holds for a moment (a write, a checkpoint), so
    // only a database kept locked fails the read.
    int outsideRead() const {
        std::string command = "sqlite3 -cmd '.timeout 10000' '" + dataPath("DEMO") +
                              "/company.db' 'select count(*) from sqlite_master' >/dev/null";
        return std::system(command.c_str());
    }

    std::vector<std::string> offeredWrongly_;
    bool databaseWorks_ = false;
    std::string failure_;
};

std::string field(const std::string& json, std::size_t from, const std::string& name) {
    std::size_t at = json.find("\"" + name + "\":\"", from);
    if (at == std::string::npos) return {};
    at += name.size() + 4;
    return json.substr(at, json.find('"', at) - at);
}

TEST_F(DownloadsTest, OnlyFilesProducedForTheSessionAreServedAndTheDatabaseKeepsWorking) {
    auto adm = signIn("ADM", "DEMO");
    auto bob = signIn("BOB", "ACME");
    ASSERT_TRUE(adm && bob);
    auto s = session(*adm);
    ASSERT_EQ(adm->post("/api/run", {{"name", "Produce"}})->status, 200);
    waitForDialog<ui::MessageRequest>(*s);
    EXPECT_EQ(offeredWrongly_, std::vector<std::string>{});

    std::string list = adm->get("/api/downloads")->body;
    std::size_t pdfAt = list.find("\"name\":\"Stock Status.pdf\""), csvAt = list.find("\"name\":\"Stock \xC3\xA9t\xC3\xA9.csv\"");
    ASSERT_NE(pdfAt, std::string::npos) << list;
    ASSERT_NE(csvAt, std::string::npos) << list;
    EXPECT_EQ(list.find("company.db"), std::string::npos);
    EXPECT_NE(adm->get("/api/state?wait=0")->body.find("Stock Status.pdf"), std::string::npos) << "the page hears of it";

    struct Allowed { std::size_t at; const char* content; const char* type; const char* disposition; };
    for (Allowed a : {Allowed{pdfAt, "%PDF-1.4 stock", "application/pdf", "filename=\"Stock Status.pdf\""},
                      Allowed{csvAt, "BOLT,12\r\n", "text/plain; charset=windows-1252", "\"Stock _t_.csv\"; filename*=UTF-8''Stock \xC3\xA9t\xC3\xA9.csv"}}) {
        // (The client decodes the percent-encoded name it receives.)
        std::string id = field(list, list.rfind('{', a.at), "id");
        auto res = adm->get("/api/download?id=" + id);
        ASSERT_EQ(res->status, 200) << id;
        EXPECT_EQ(res->body, a.content);
        EXPECT_EQ(res->get_header_value("Content-Type"), a.type);
        EXPECT_NE(res->get_header_value("Content-Disposition").find(a.disposition), std::string::npos)
            << res->get_header_value("Content-Disposition");
        EXPECT_EQ(bob->get("/api/download?id=" + id)->status, 404) << "another user's session";
        EXPECT_EQ(outsideRead(), 0);
    }

    // Asked for by name or path, nothing is served.
    for (const char* asked : {"/api/download?id=company.db", "/api/download?id=..%2Fusers.ini",
                              "/api/download?id=%2e%2e%2fusers.ini", "/api/download?name=company.db",
                              "/api/download?id=link.pdf", "/api/files", "/page/..%2F..%2Fusers.ini",
                              "/page/%2e%2e/%2e%2e/users.ini"}) {
        auto res = adm->get(asked);
        ASSERT_TRUE(res) << asked;
        EXPECT_EQ(res->status, 404) << asked;
        EXPECT_EQ(res->body.find("[ADM@DEMO]"), std::string::npos) << asked;
    }
    // A file offered and then swapped for a link: the link is not followed, the download keeps
    // serving what was offered.
    std::string pdfId = field(list, list.rfind('{', pdfAt), "id");
    std::filesystem::remove(folder_ / "DEMO" / "Stock Status.pdf");
    std::filesystem::create_symlink("/etc/hostname", folder_ / "DEMO" / "Stock Status.pdf");
    auto swapped = adm->get("/api/download?id=" + pdfId);
    EXPECT_EQ(swapped->status, 200);
    EXPECT_EQ(swapped->body, "%PDF-1.4 stock");

    ASSERT_EQ(adm->post("/api/answer", {{"choice", "1"}})->status, 200);
    waitUntilIdle(*s);
    EXPECT_TRUE(databaseWorks_) << failure_;
    EXPECT_EQ(outsideRead(), 0);
}

}  // namespace
}  // namespace krv::web::test
