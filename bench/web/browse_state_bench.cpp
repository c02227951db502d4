// A browse of 100,000 locations in a browser session of the web host, against the same browse
// of 100: opening it, paging down, a locator jump, and the size of the state the page is sent
// after a page down. Each step is timed from the person's input to the state that shows it.
//
//   ratio open X                (the window opened and its first state)
//   ratio page_down X           (PageDown on the list and the state after it)
//   ratio locator_jump X        (a key of the incremental locator halfway down the order; the
//                                browse positions its view on the key and reads the rows
//                                around the one found)
//   ratio state_bytes X         (the state after a page down)
//   ratio first_state_bytes X   (a page's first, whole state)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/runtime/data/transaction.h"
#include "platform/runtime/ui/keys.h"
#include "platform/web/web_session.h"
#include "records/file_managers.h"
#include "tests/platform/classlib/browse_fixture.h"
#include "tests/support/temp_data_folder.h"

namespace {

using namespace krv;
using Clock = std::chrono::steady_clock;

constexpr int rounds = 5;        // each figure is the best of these
constexpr int pagesDown = 5;     // page downs timed per round, all within the 100 rows

// Ids spread evenly over "000000".."999999", so that a jump to "5" lands halfway down.
void addLocations(int count) {
    AccessINLoc.Open();
    if (AccessINLoc.UseFile() != Level::Benign || beginTransaction(10, {&INLoc}) != 0) std::abort();
    char id[16];
    for (int i = 0; i < count; ++i) {
        std::snprintf(id, sizeof id, "%06d", static_cast<int>(static_cast<long long>(i) * 1000000 / count));
        AccessINLoc.PrimeRecord();
        INL.LocationID = id;
        INL.Description = std::string("Location ") + id;
        INL.Type = "W";
        if (AccessINLoc.Insert() != Level::Benign) std::abort();
    }
    if (commitTransaction() != 0) std::abort();
    AccessINLoc.Close();
}

struct Figures {
    double open = 1e9, pageDown = 1e9, locatorJump = 1e9;
    std::size_t stateBytes = 0, firstStateBytes = 0;
};

ui::UserAction keyPress(int key) {
    ui::UserAction action;
    action.kind = ui::UserAction::Kind::Key;
    action.key = key;
    return action;
}

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

class Session {
public:
    explicit Session(const test::TempDataFolder& folder)
        : menu_{{"Inventory", "Browse", "Locations",
                 [] {
                     test::LocationBrowse browse;
                     browse.Run();
                 }}},
          session_({"ADM", "DEMO", folder.path()}, menu_,
                   {[&folder](const web::HostUser&) { folder.useOnThisThread(); }, {}, {}}) {}

    web::WebSession& operator*() { return session_; }
    web::WebSession* operator->() { return &session_; }

    // Waits for views in which `done` holds of the top window; answers the state the page is
    // then sent (partial after the page's last one) and keeps its number.
    std::string stateWhen(const std::function<bool(const ui::WindowView&)>& done) {
        for (;;) {
            std::uint64_t now = session_.waitForChange(seen_, 1000);
            auto views = session_.live().views();
            if (!views.empty() && done(views.back())) {
                std::string state = session_.stateJson(seen_ ? std::optional<std::uint64_t>(seen_) : std::nullopt);
                seen_ = now;
                return state;
            }
        }
    }
    static int selected(const ui::WindowView& w, int list) { return w.controls[static_cast<std::size_t>(list - 1)].selected; }

private:
    std::vector<web::MenuEntry> menu_;
    web::WebSession session_;
    std::uint64_t seen_ = 0;
};

Figures measure(int locations) {
    test::TempDataFolder folder;
    addLocations(locations);
    Figures best;
    for (int round = 0; round < rounds; ++round) {
        Session s(folder);
        test::LocationBrowse shape;   // for the controls' numbers
        const int list = shape.list;

        Clock::time_point start = Clock::now();
        s->run("Browse");
        std::string first = s.stateWhen([&](const ui::WindowView& w) { return Session::selected(w, list) == 1; });
        best.open = std::min(best.open, secondsSince(start));
        best.firstStateBytes = first.size();
        const int windowId = s->live().views().back().id;

        start = Clock::now();
        int row = 1;
        std::string state;
        for (int i = 0; i < pagesDown; ++i) {
            (void)s->live().send(windowId, keyPress(ui::key::pageDown));
            state = s.stateWhen([&](const ui::WindowView& w) { return Session::selected(w, list) > row; });
            row = Session::selected(s->live().views().back(), list);
        }
        best.pageDown = std::min(best.pageDown, secondsSince(start) / pagesDown);
        best.stateBytes = state.size();

        start = Clock::now();
        (void)s->live().send(windowId, keyPress('5'));
        // The rows now count from the window the browse read around the row found.
        s.stateWhen([&](const ui::WindowView& w) { return Session::selected(w, list) != row; });
        best.locatorJump = std::min(best.locatorJump, secondsSince(start));
        s->end();
    }
    return best;
}

}  // namespace

int main() {
    const Figures small = measure(100);
    const Figures large = measure(100000);
    std::printf("%-18s %12s %12s\n", "", "100 rows", "100000 rows");
    std::printf("%-18s %12.6f %12.6f s\n", "open", small.open, large.open);
    std::printf("%-18s %12.6f %12.6f s\n", "page down", small.pageDown, large.pageDown);
    std::printf("%-18s %12.6f %12.6f s\n", "locator jump", small.locatorJump, large.locatorJump);
    std::printf("%-18s %12zu %12zu bytes\n", "state", small.stateBytes, large.stateBytes);
    std::printf("%-18s %12zu %12zu bytes\n", "first state", small.firstStateBytes, large.firstStateBytes);
    std::printf("ratio open %.3f\n", large.open / small.open);
    std::printf("ratio page_down %.3f\n", large.pageDown / small.pageDown);
    std::printf("ratio locator_jump %.3f\n", large.locatorJump / small.locatorJump);
    std::printf("ratio state_bytes %.3f\n", static_cast<double>(large.stateBytes) / static_cast<double>(small.stateBytes));
    std::printf("ratio first_state_bytes %.3f\n",
                static_cast<double>(large.firstStateBytes) / static_cast<double>(small.firstStateBytes));
}
