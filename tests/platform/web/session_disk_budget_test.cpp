#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/temp_folder.h"
#include "platform/runtime/report/metafile/file_output.h"
#include "platform/runtime/ui/desktop.h"
#include "platform/runtime/ui/dialogs.h"
#include "tests/platform/web/web_fixture.h"

namespace krv::web::test {
namespace {

constexpr std::int64_t budget = 1 << 20;  // DownloadsMB=1

// A host whose sessions may leave 1 MB on disk, and a report that saves a PDF of
// `pdfBytes_` as the PDF writer does: made whole outside the session's folder, moved in under
// the name the person gives, offered for download.
class SessionDiskBudgetTest : public WebHostTest {
protected:
    SessionDiskBudgetTest() {
        downloadsMB_ = 1;
        extraMenu_.push_back({"Test", "SavePdf", "Save a PDF", [this] {
                                  const std::string chosen =
                                      ui::askFileName("PDF File Name and Location", dataPath("DEMO") + "\\Listing.pdf",
                                                      "PDF Files|*.pdf", true)
                                          .value_or("");
                                  const TempFolder made("krv-made");
                                  std::ofstream(made / "Listing.pdf", std::ios::binary)
                                      << std::string(static_cast<std::size_t>(pdfBytes_), '%');
                                  std::string error;
                                  if (metafile::moveFileInto(made / "Listing.pdf", nativePath(chosen), error))
                                      ui::offerFile(nativePath(chosen));
                                  else
                                      ui::message("The PDF file could not be created.||" + error, "Generate PDF File",
                                                  ui::MessageIcon::Exclamation);
                              }});
    }

    // Runs SavePdf saving as `name` until its thread is done; the messages it showed.
    std::vector<std::string> savePdf(Browser& browser, WebSession& s, const std::string& name) {
        EXPECT_EQ(browser.post("/api/run", {{"name", "SavePdf"}})->status, 200);
        waitForDialog<ui::FileRequest>(s);
        EXPECT_EQ(browser.post("/api/answer", {{"file", name}})->status, 200);
        std::vector<std::string> shown;
        std::uint64_t seen = 0;
        for (int i = 0; i < 200 && s.busy(); ++i) {
            if (auto d = s.live().dialog(); d && std::holds_alternative<ui::MessageRequest>(*d)) {
                shown.push_back(std::get<ui::MessageRequest>(*d).text);
                EXPECT_EQ(browser.post("/api/answer", {{"choice", "1"}})->status, 200);
            }
            seen = s.waitForChange(seen, 50);
        }
        EXPECT_FALSE(s.busy());
        return shown;
    }

    // What the session leaves on disk: its folder's files and the copies of its downloads.
    static std::int64_t onDisk(WebSession& s) {
        std::int64_t bytes = 0;
        std::error_code none;  // a folder not made yet holds nothing
        for (const auto& entry : std::filesystem::directory_iterator(nativePath(s.privateFolder()), none))
            bytes += static_cast<std::int64_t>(entry.file_size());
        for (const Download& kept : s.downloads().list()) bytes += kept.size;
        return bytes;
    }

    std::int64_t pdfBytes_ = 0;
};

// A PDF the session's budget cannot take never stays in the session's folder: one larger than
// the whole budget is never written there, one whose download copy would pass it goes again
// at once, each told once; one that fits makes room by dropping the oldest download, and the
// note of its download says so. The session never leaves more than its budget on disk.
TEST_F(SessionDiskBudgetTest, APdfTheBudgetCannotTakeIsRefusedOnceAndGoneFromDisk) {
    auto adm = signIn("ADM", "DEMO");
    ASSERT_TRUE(adm);
    auto s = session(*adm);
    struct Case {
        const char* name;
        std::int64_t bytes;
        std::string refusal;  // empty: it is offered for download
        std::vector<std::string> downloads;
    };
    const std::vector<Case> cases{
        {"Whole.pdf",
         budget + budget / 2,
         "Whole.pdf is larger than the 1 MB the downloads of a session may take.",
         {}},
        {"Copied.pdf",
         budget * 7 / 10,
         "Copied.pdf cannot be kept for download: with the other files of this session it would take more than the 1 "
         "MB",
         {}},
        {"First.pdf", budget * 3 / 10, "", {"First.pdf"}},
        {"Second.pdf", budget * 3 / 10, "", {"Second.pdf"}},  // First.pdf goes to make room
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pdfBytes_ = c.bytes;
        const std::vector<std::string> shown = savePdf(*adm, *s, c.name);
        if (c.refusal.empty()) {
            EXPECT_TRUE(shown.empty()) << shown.front();
        } else {
            ASSERT_EQ(shown.size(), 1u) << "told once";
            EXPECT_NE(shown[0].find(c.refusal), std::string::npos) << shown[0];
        }
        const std::filesystem::path saved = std::filesystem::path(nativePath(s->privateFolder())) / c.name;
        EXPECT_EQ(std::filesystem::exists(saved), c.refusal.empty());
        std::vector<std::string> names;
        for (const Download& d : s->downloads().list()) names.push_back(d.name);
        EXPECT_EQ(names, c.downloads);
        EXPECT_LE(onDisk(*s), budget);
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(nativePath(s->privateFolder())) / "First.pdf"));
    const std::string state = adm->get("/api/state?wait=0")->body;
    EXPECT_NE(state.find("\"dropped\":[\"First.pdf\"]"), std::string::npos) << state;
}

}  // namespace
}  // namespace krv::web::test
