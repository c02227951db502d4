// A report run on the real clock with a person at a live front end: the data pass runs
// flat out, and the Cancel button still stops it before the next batch of records.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "frame/reportout/report_frame.h"
#include "frame/reportout/report_output_flags.h"
#include "platform/runtime/core/ini_file.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/ui/desktop.h"
#include "platform/runtime/ui/live_user.h"
#include "platform/runtime/ui/user_seam.h"
#include "records/globals.h"
#include "tests/frame/reportout/reportout_test_support.h"
#include "tests/support/titled_report.h"

namespace krv {
namespace {

using ui::LiveUser;
using ui::WindowView;

// What happened, in order, from both threads.
class EventLog {
public:
    void add(std::string event) {
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
    }
    std::vector<std::string> events() const {
        std::lock_guard lock(mutex_);
        return events_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> events_;
};

const ui::ControlView* control(const WindowView& view, const std::string& useName) {
    for (const ui::ControlView& c : view.controls) {
        if (c.useName == useName) return &c;
    }
    return nullptr;
}

// The text of the question waiting for an answer; blank when none waits.
std::string questionText(const LiveUser& user) {
    const std::optional<ui::DialogRequest> dialog = user.dialog();
    const auto* question = dialog ? std::get_if<ui::MessageRequest>(&*dialog) : nullptr;
    return question ? question->text : std::string();
}

// The front end: waits until the progress window shows and records are being read,
// presses Cancel, says Yes to "are you sure" and No to the partial preview.
void pressCancel(LiveUser& user, const std::atomic<int>& recordsRead, EventLog& log) {
    std::uint64_t seen = 0;
    const WindowView* progress = nullptr;
    std::vector<ui::ThreadWindowView> views;
    while (!progress || recordsRead.load() < 100) {
        seen = user.waitForViews(seen, 10000);
        views = user.views();
        progress = nullptr;
        for (const WindowView& v : views) {
            if (control(v, "?Progress:Cancel")) progress = &v;
        }
    }
    ui::UserAction click;
    click.kind = ui::UserAction::Kind::Click;
    click.control = control(*progress, "?Progress:Cancel")->number;
    EXPECT_TRUE(user.send(progress->id, click));
    // Read after sending: the session can only have read more records by then.
    log.add("cancel pressed after " + std::to_string(recordsRead.load()));
    std::string answered;
    for (int answer : {1, 2}) {
        // A question published after the last one answered: the session waits for it. The
        // question answered shows until the session takes its answer, so its text is waited
        // past (the two questions read differently).
        do seen = user.waitForViews(seen, 10000);
        while (questionText(user).empty() || questionText(user) == answered);
        answered = questionText(user);
        // The session waits for the answer, so the count stands still here.
        log.add("asked after " + std::to_string(recordsRead.load()));
        log.add("answered " + std::to_string(answer));
        user.answer(answer);
    }
}

TEST(ReportFrameOnTheRealClock, CancelDuringTheDataPassStopsBeforeTheNextBatchOfRecords) {
    test::ConfiguredTempFolder temp;
    IniFile::setIniFolder(modulePath(temp.path().string()));
    GLO.PRINTPREVIEW = 1;
    GLO.EMAILME = 0;
    GLO.EXPORTME = 0;
    GeneratePdfFlag = 0;

    report::Report report;
    int detail = test::addTitledDetail(report, "Endless", 2000, [] { return std::string("a line"); });
    ReportSettings settings;
    settings.procedureName = "PrintEndless";
    settings.pdfName = "Endless";
    settings.recordsPerTick = 25;
    EventLog log;
    std::atomic<int> recordsRead = 0;
    ReportPass pass;
    pass.next = [&] {  // records without end: only Cancel stops this pass
        ++recordsRead;
        return 0;
    };
    pass.print = [&] { report.print(detail); };
    ReportFrame frame(report, settings, pass);

    LiveUser user;
    ui::Desktop::current().setUser(&user);
    std::thread frontEnd([&] { pressCancel(user, recordsRead, log); });
    frame.run();
    log.add("report ended after " + std::to_string(recordsRead.load()));
    frontEnd.join();
    ui::Desktop::current().setUser(nullptr);
    IniFile::setIniFolder("");

    const std::vector<std::string> events = log.events();
    ASSERT_EQ(events.size(), 6u);
    auto count = [&](std::size_t n, const std::string& what) {
        EXPECT_TRUE(events[n].starts_with(what)) << events[n];
        return std::stoi(events[n].substr(what.size()));
    };
    const int atPress = count(0, "cancel pressed after ");
    const int atQuestion = count(1, "asked after ");
    EXPECT_EQ(events[2], "answered 1");
    EXPECT_EQ(count(3, "asked after "), atQuestion);
    EXPECT_EQ(events[4], "answered 2");
    EXPECT_EQ(count(5, "report ended after "), atQuestion) << "no record is read once Cancel is handled";
    // The batch running when Cancel came is finished; no other batch starts.
    EXPECT_GE(atQuestion, atPress);
    EXPECT_LE(atQuestion - atPress, settings.recordsPerTick);
}

}  // namespace
}  // namespace krv
