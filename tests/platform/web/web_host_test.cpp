/*
 * Runs end-to-end tests of the web host over HTTP, using the fixture's signed-in Browser and its
 * session helpers. The areas covered are sign-in, throttling, CSRF refusal, forms, isolation
 * between users, session endings, a window limit, files, pictures, printing and report previews.
 * Procedures run on threads of their own, so after each post a test waits on the session's live
 * views, its dialog or waitUntilIdle rather than reading state at once. Fixture subclasses add
 * menu entries or settings in their constructors, which run before SetUp builds the host. Their
 * procedures record what they saw in fields that the test reads once the session is idle.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/runtime/core/paths.h"
#include "platform/runtime/ui/desktop.h"
#include "platform/runtime/ui/dialogs.h"
#include "platform/runtime/ui/keys.h"
#include "tests/platform/web/raw_client.h"
#include "tests/platform/web/web_fixture.h"

namespace krv::web::test {
namespace {

// Control numbers of the demo windows, in declaration order.
namespace browse {
// Control numbers are 1-based, as /api/input and rowTexts take them. Numbers left out here belong
// to controls the tests never address.
constexpr int list = 1, insert = 2, remove = 4, close = 6;
}
namespace form {
// Same numbering for the add form; areas is the list that addArea fills and deleteArea empties by
// the selected row.
constexpr int id = 2, description = 4, areas = 6, areaName = 8, addArea = 9, deleteArea = 10, ok = 11;
}


// Each case is refused with 401 and no cookie: a wrong password, a right password under another
// company, an unknown user, a longer name and an empty form.
TEST_F(WebHostTest, SignInRefusesWrongCredentialsAndSetsAStrictHttpOnlyCookie) {
    struct Case { const char* user; const char* company; const char* password; };
    for (Case c : {Case{"ADM", "DEMO", "wrong password"}, Case{"ADM", "ACME", password}, Case{"XYZ", "DEMO", password},
                   Case{"ADMIN", "DEMO", password}, Case{"", "", ""}}) {
        Browser browser(host_->port());
        auto res = browser.post("/api/signin", {{"user", c.user}, {"company", c.company}, {"password", c.password}}, false);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 401) << c.user << "@" << c.company;
        EXPECT_FALSE(res->has_header("Set-Cookie"));
    }
    // No refusal leaves a session behind.
    EXPECT_EQ(host_->sessions().size(), 0u);

    Browser browser(host_->port());
    // The fixture stored the user as "adm", and this request sends "adm" with "Demo". It still
    // succeeds and the body names "ADM", so user and company match regardless of case.
    auto res = browser.post("/api/signin", {{"user", "adm"}, {"company", "Demo"}, {"password", password}}, false);
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    std::string cookie = res->get_header_value("Set-Cookie");
    EXPECT_NE(cookie.find("HttpOnly"), std::string::npos);
    EXPECT_NE(cookie.find("SameSite=Strict"), std::string::npos);
    EXPECT_NE(res->body.find("\"user\":\"ADM\""), std::string::npos);
    // The form token comes back in the JSON body, where signInAt finds it.
    EXPECT_NE(res->body.find("\"csrf\":\""), std::string::npos);
}

// Delays are read on the fixture's clock_, so each difference is an exact multiple of
// firstDelayMs.
TEST_F(WebHostTest, FailedSignInsAreSlowedDownUntilOneSucceeds) {
    Browser browser(host_->port());
    auto attempt = [&](const char* pw) {
        std::int64_t before = clock_.milliseconds();
        auto res = browser.post("/api/signin", {{"user", "BOB"}, {"company", "ACME"}, {"password", pw}}, false);
        EXPECT_TRUE(res);
        return clock_.milliseconds() - before;
    };
    // The first failure waits nothing, and each later attempt waits twice as long as the one
    // before: 0, 1×, 2×, then 4×.
    EXPECT_EQ(attempt("nope"), 0);
    EXPECT_EQ(attempt("nope"), SignInThrottle::firstDelayMs);
    EXPECT_EQ(attempt("nope"), 2 * SignInThrottle::firstDelayMs);
    // The right password still pays the 4× delay earned by three failures, and that success resets
    // the next attempt to 0.
    EXPECT_EQ(attempt(password), 4 * SignInThrottle::firstDelayMs);
    EXPECT_EQ(attempt(password), 0);
}

// A request without the session cookie gets 401, which is checked before any form token.
TEST_F(WebHostTest, RequestsWithoutSessionOrFormTokenAreRefused) {
    auto browser = signIn("ADM", "DEMO");
    ASSERT_TRUE(browser);
    Browser stranger(host_->port());
    EXPECT_EQ(stranger.get("/api/state?wait=0")->status, 401);
    EXPECT_EQ(stranger.post("/api/run", {{"name", "DemoLocations"}})->status, 401);

    // Without the X-CSRF-Token header, or with a wrong csrf field, the signed-in browser gets 403.
    // The busy() check shows the refused runs started nothing.
    EXPECT_EQ(browser->post("/api/run", {{"name", "DemoLocations"}}, false)->status, 403);
    EXPECT_EQ(browser->post("/api/run", {{"name", "DemoLocations"}, {"csrf", "0123"}}, false)->status, 403);
    EXPECT_FALSE(session(*browser)->busy());

    EXPECT_EQ(browser->post("/api/run", {{"name", "BrowseINMaster"}})->status, 409);   // listed, not built
    // The token is also accepted as a csrf form field in place of the header.
    EXPECT_EQ(browser->post("/api/run", {{"name", "DemoLocations"}, {"csrf", browser->csrf}}, false)->status, 200);
    // An input kind the host does not know is refused with 400.
    EXPECT_EQ(browser->post("/api/input", {{"window", "1"}, {"kind", "fly"}})->status, 400);
}

TEST_F(WebHostTest, AddsALocationWithAreasInItsFormAndDeletesItFromTheList) {
    auto browser = signIn("ADM", "DEMO");
    ASSERT_TRUE(browser);
    auto s = session(*browser);
    // openDemoAddForm runs the browse and clicks Insert; the returned view is the form on top.
    ui::WindowView f = openDemoAddForm(*browser, *s, browse::insert);
    EXPECT_EQ(s->live().views().size(), 2u);   // the form stacks on the browse
    // replace=1 sets the field's whole text rather than adding to it.
    browser->input(f.id, {{"kind", "type"}, {"control", std::to_string(form::id)}, {"text", "north"}, {"replace", "1"}});
    browser->input(f.id, {{"kind", "type"}, {"control", std::to_string(form::description)}, {"text", "Entrepôt nord"}, {"replace", "1"}});
    for (const char* area : {"A1", "B2"}) {
        browser->input(f.id, {{"kind", "type"}, {"control", std::to_string(form::areaName)}, {"text", area}, {"replace", "1"}});
        browser->input(f.id, {{"kind", "click"}, {"control", std::to_string(form::addArea)}});
    }
    // Selecting row 1 (A1) and then deleteArea leaves B2; adding C3 makes the stored areas B2, C3.
    browser->input(f.id, {{"kind", "click"}, {"control", std::to_string(form::areas)}, {"row", "1"}, {"zone", "row"}});
    browser->input(f.id, {{"kind", "click"}, {"control", std::to_string(form::deleteArea)}});
    browser->input(f.id, {{"kind", "type"}, {"control", std::to_string(form::areaName)}, {"text", "C3"}, {"replace", "1"}});
    browser->input(f.id, {{"kind", "click"}, {"control", std::to_string(form::addArea)}});
    // Enter accepts the form, which stores the record and returns to the browse.
    browser->input(f.id, {{"kind", "key"}, {"key", std::to_string(ui::key::enter)}});

    ui::WindowView list = topWindow(*s, "Demo Locations");
    // A row reads id|description|area count. The id shows in upper case although "north" was
    // typed, and 2 is the count of areas left.
    expectRows(*s, "Demo Locations", browse::list, {"NORTH|Entrep\xF4t nord|2"});
    auto stored = demo::LocationStore::instance().all("DEMO");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].areas, (std::vector<std::string>{"B2", "C3"}));

    // The page reads the same through the state call, in UTF-8.
    auto state = browser->get("/api/state?wait=0");
    ASSERT_EQ(state->status, 200);
    // The search text is the JSON field for that description, so the page must receive it UTF-8
    // encoded.
    EXPECT_NE(state->body.find("\"t\":\"Entrep\xC3\xB4t nord\""), std::string::npos) << state->body;

    browser->input(list.id, {{"kind", "click"}, {"control", std::to_string(browse::remove)}});
    // Remove asks first, and the question shows as a message dialog in the session and in the
    // state JSON.
    ui::MessageRequest ask = waitForDialog<ui::MessageRequest>(*s);
    EXPECT_EQ(ask.text, "Delete location NORTH?");
    EXPECT_NE(browser->get("/api/state?wait=0")->body.find("\"kind\":\"message\""), std::string::npos);
    // Answering with choice 1 lets the delete go ahead, as the emptied list below shows.
    ASSERT_EQ(browser->post("/api/answer", {{"choice", "1"}})->status, 200);
    expectRows(*s, "Demo Locations", browse::list, {});
    browser->input(list.id, {{"kind", "click"}, {"control", std::to_string(browse::close)}});
    // Closing the browse ends the procedure, and once idle the state lists no windows.
    waitUntilIdle(*s);
    EXPECT_NE(browser->get("/api/state?wait=0")->body.find("\"windows\":[]"), std::string::npos);
}

TEST_F(WebHostTest, TypedCharactersOutsideTheCodePageAreRefusedWithAMessageAndTheFieldKeepsItsText) {
    auto browser = signIn("ADM", "DEMO");
    ASSERT_TRUE(browser);
    auto s = session(*browser);
    ui::WindowView f = openDemoAddForm(*browser, *s, browse::insert);
    browser->input(f.id, {{"kind", "type"}, {"control", std::to_string(form::id)}, {"text", "LAGER"}, {"replace", "1"}});
    browser->input(f.id, {{"kind", "type"}, {"control", std::to_string(form::description)}, {"text", "Entrepôt"}, {"replace", "1"}});
    // The third typing mixes characters the code page holds with ones it does not.
    browser->input(f.id, {{"kind", "type"}, {"control", std::to_string(form::description)}, {"text", "Lager 😀 倉庫 Ω"}, {"replace", "1"}});

    ui::MessageRequest refusal = waitForDialog<ui::MessageRequest>(*s);
    // The refusal names each character that does not fit as a U+ code point, in the order they
    // were typed.
    EXPECT_EQ(refusal.text, "The characters U+1F600, U+5009, U+5EAB and U+03A9 are not in this system's character set "
                            "(Windows-1252) and cannot be stored.|The field keeps its previous text.");
    EXPECT_EQ(refusal.icon, ui::MessageIcon::Exclamation);
    ASSERT_EQ(browser->post("/api/answer", {{"choice", "1"}})->status, 200);
    f = topWindow(*s, "Demo Location - Adding");
    // Controls are 1-based and the view's list is 0-based, hence the -1. The field still holds the
    // text typed before the refused one.
    EXPECT_EQ(demo::clipped(f.controls.at(form::description - 1).text), "Entrep\xF4t");

    browser->input(f.id, {{"kind", "key"}, {"key", std::to_string(ui::key::enter)}});
    // Accepting stores the kept description, with 0 areas.
    expectRows(*s, "Demo Locations", browse::list, {"LAGER|Entrep\xF4t|0"});
    auto stored = demo::LocationStore::instance().all("DEMO");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].description, "Entrep\xF4t");
}

TEST_F(WebHostTest, TwoUsersSignedInAtOnceEachSeeTheirOwnWindowsAndRecords) {
    auto adm = signIn("ADM", "DEMO");
    auto bob = signIn("BOB", "ACME");
    ASSERT_TRUE(adm && bob);
    auto admSession = session(*adm), bobSession = session(*bob);
    ASSERT_EQ(adm->post("/api/run", {{"name", "DemoLocations"}})->status, 200);
    ASSERT_EQ(bob->post("/api/run", {{"name", "DemoLocations"}})->status, 200);
    ui::WindowView admList = topWindow(*admSession, "Demo Locations");
    ui::WindowView bobList = topWindow(*bobSession, "Demo Locations");
    // Window ids differ between sessions, so one id cannot reach into another user's session by
    // coinciding.
    EXPECT_NE(admList.id, bobList.id);

    // Each adds a location of its own, both forms open at the same time.
    adm->input(admList.id, {{"kind", "key"}, {"key", std::to_string(ui::key::insert)}});
    bob->input(bobList.id, {{"kind", "click"}, {"control", std::to_string(browse::insert)}});
    ui::WindowView admForm = topWindow(*admSession, "Demo Location - Adding");
    ui::WindowView bobForm = topWindow(*bobSession, "Demo Location - Adding");
    adm->input(admForm.id, {{"kind", "type"}, {"control", std::to_string(form::id)}, {"text", "YARD"}});
    bob->input(bobForm.id, {{"kind", "type"}, {"control", std::to_string(form::id)}, {"text", "TRUCK1"}});
    // Input aimed at the other user's window goes nowhere.
    adm->input(bobForm.id, {{"kind", "click"}, {"control", std::to_string(form::ok)}});
    bob->input(bobForm.id, {{"kind", "click"}, {"control", std::to_string(form::ok)}});
    adm->input(admForm.id, {{"kind", "click"}, {"control", std::to_string(form::ok)}});

    // The empty middle column is the description, which was never typed.
    expectRows(*admSession, "Demo Locations", browse::list, {"YARD||0"});
    expectRows(*bobSession, "Demo Locations", browse::list, {"TRUCK1||0"});
    std::string admState = adm->get("/api/state?wait=0")->body, bobState = bob->get("/api/state?wait=0")->body;
    EXPECT_NE(admState.find("YARD"), std::string::npos);
    EXPECT_EQ(admState.find("TRUCK1"), std::string::npos);
    EXPECT_EQ(bobState.find("YARD"), std::string::npos);
    // Each state shows only its own records, and BOB's names his own company.
    EXPECT_NE(bobState.find("\"company\":\"ACME\""), std::string::npos);
}

TEST_F(WebHostTest, ATimedOutOrClosedSessionHasItsWindowsCancelledLikeEsc) {
    auto adm = signIn("ADM", "DEMO");
    auto bob = signIn("BOB", "ACME");
    ASSERT_TRUE(adm && bob);
    // Both users leave an add form half typed, with an id but never accepted.
    for (Browser* b : {adm.get(), bob.get()}) {
        auto s = session(*b);
        ASSERT_EQ(b->post("/api/run", {{"name", "DemoLocations"}})->status, 200);
        b->input(topWindow(*s, "Demo Locations").id, {{"kind", "click"}, {"control", std::to_string(browse::insert)}});
        b->input(topWindow(*s, "Demo Location - Adding").id,
                 {{"kind", "type"}, {"control", std::to_string(form::id)}, {"text", "HALF"}});
    }
    std::weak_ptr<WebSession> admSession = session(*adm), bobSession = session(*bob);
    // After leave the session stays until closedPageGraceMs has passed and endIdleSessions runs.
    ASSERT_EQ(bob->post("/api/leave", {})->status, 200);   // Bob closed his tab

    clock_.advance(WebHost::closedPageGraceMs + 1);
    host_->endIdleSessions();
    // waitForAll blocks until every ending session has cancelled its windows and been released, so
    // expired() can be checked at once.
    host_->endingSessions().waitForAll();
    EXPECT_TRUE(bobSession.expired());
    EXPECT_FALSE(admSession.expired());
    EXPECT_EQ(bob->get("/api/state?wait=0")->status, 401);

    // ADM never left, so ending needs the longer idle time; 30 minutes on the clock is enough.
    clock_.advance(std::int64_t{30} * 60 * 1000);  // Adm walked away
    host_->endIdleSessions();
    host_->endingSessions().waitForAll();
    EXPECT_TRUE(admSession.expired());
    EXPECT_EQ(host_->sessions().size(), 0u);
    // The cancelled forms were closed as Esc would close them, so neither half-typed record
    // reached the store.
    EXPECT_TRUE(demo::LocationStore::instance().all("DEMO").empty());   // nothing half-written
    EXPECT_TRUE(demo::LocationStore::instance().all("ACME").empty());
}

// A session whose user may have two menu entries' windows open at once.
class TwoWindowsTest : public WebHostTest {
protected:
    // The setting must be changed here, before SetUp copies windowsPerSession_ into the host
    // settings.
    TwoWindowsTest() { windowsPerSession_ = 2; }
};

// Each menu entry's window opens on a thread of its own beside the others, while a form opened
// from a browse stays on the browse's thread; input reaches a window behind the other thread's,
// one entry beyond the limit is refused with a message until a window closes, and signing out
// closes the windows of every thread.
TEST_F(TwoWindowsTest, MenuWindowsOpenSideBySideUpToTheLimitAndSigningOutClosesThemAll) {
    auto adm = signIn("ADM", "DEMO");
    ASSERT_TRUE(adm);
    std::shared_ptr<WebSession> s = session(*adm);
    ASSERT_EQ(adm->post("/api/run", {{"name", "DemoLocations"}})->status, 200);
    // openWindow finds a window on any thread, which matters once more than one thread shows
    // windows; topWindow reads only the last view.
    const ui::ThreadWindowView list = openWindow(*s, "Demo Locations");
    adm->input(list.id, {{"kind", "click"}, {"control", std::to_string(browse::insert)}});
    const ui::ThreadWindowView form = openWindow(*s, "Demo Location - Adding");
    // A form opened from the browse shares its thread, so it does not count as a second menu
    // window.
    EXPECT_EQ(form.thread, list.thread);
    ASSERT_EQ(adm->post("/api/run", {{"name", "DemoStockMove"}})->status, 200);
    const ui::ThreadWindowView move = openWindow(*s, "Demo Stock Move");
    EXPECT_NE(move.thread, list.thread);

    // The browse and the stock move already fill the limit of 2, so a third menu run gets 409 with
    // a message.
    auto refused = adm->post("/api/run", {{"name", "DemoLocations"}});
    EXPECT_EQ(refused->status, 409);
    EXPECT_NE(refused->body.find("At most 2 windows can be open at once."), std::string::npos) << refused->body;

    // Input reaches the form even though the stock move window opened after it.
    adm->input(form.id, {{"kind", "type"}, {"control", std::to_string(form::id)}, {"text", "YARD"}});
    adm->input(form.id, {{"kind", "click"}, {"control", std::to_string(form::ok)}});
    // Accepting stores asynchronously; each round waits for the next session change, up to 200
    // rounds of 50 ms.
    std::uint64_t seen = 0;
    for (int i = 0; i < 200 && demo::LocationStore::instance().all("DEMO").empty(); ++i)
        seen = s->waitForChange(seen, 50);
    EXPECT_EQ(demo::LocationStore::instance().all("DEMO").size(), 1u);

    // Esc closes the stock move window, and its thread frees a place once that close has gone
    // through.
    adm->input(move.id, {{"kind", "key"}, {"key", std::to_string(ui::key::esc)}});
    int status = 0;
    // The run is retried until the freed place shows, waiting on session changes between tries.
    for (int i = 0; i < 200 && status != 200; ++i) {
        status = adm->post("/api/run", {{"name", "DemoLocations"}})->status;
        if (status != 200) seen = s->waitForChange(seen, 50);
    }
    EXPECT_EQ(status, 200) << "a closed window makes room";
    std::vector<int> threads;
    // Both Demo Locations windows, the first and the new run, must appear, each on a thread of its
    // own.
    for (int i = 0; i < 200 && threads.size() < 2; ++i) {
        threads.clear();
        for (const ui::ThreadWindowView& view : s->live().views())
            if (view.caption == "Demo Locations") threads.push_back(view.thread);
        seen = s->live().waitForViews(seen, 50);
    }
    ASSERT_EQ(threads.size(), 2u);
    EXPECT_NE(threads[0], threads[1]);

    std::weak_ptr<WebSession> ended = s;
    // Dropping the test's own reference means expired() can only turn true once the host has
    // released the session.
    s.reset();
    ASSERT_EQ(adm->post("/api/signout", {})->status, 200);
    host_->endingSessions().waitForAll();
    EXPECT_TRUE(ended.expired());
    EXPECT_EQ(host_->sessions().size(), 0u);
}

TEST_F(WebHostTest, SignOutEndsTheSessionAndItsCookie) {
    auto adm = signIn("ADM", "DEMO");
    ASSERT_TRUE(adm);
    ASSERT_EQ(adm->post("/api/run", {{"name", "DemoStockMove"}})->status, 200);
    topWindow(*session(*adm), "Demo Stock Move");
    auto res = adm->post("/api/signout", {});
    ASSERT_EQ(res->status, 200);
    // Max-Age=0 tells the browser to drop the cookie, and the old cookie then gets 401.
    EXPECT_NE(res->get_header_value("Set-Cookie").find("Max-Age=0"), std::string::npos);
    EXPECT_EQ(adm->get("/api/state?wait=0")->status, 401);
    EXPECT_EQ(host_->sessions().size(), 0u);
}

// A host whose menu also has a window that asks before it closes and stays open when the
// question is closed without an answer, as a form with unsaved changes does; its Ask button
// shows a message of its own.
class StubbornWindowTest : public WebHostTest {
protected:
    StubbornWindowTest() {
        // The entry is run by the name "Stubborn". Its Ask button is the window's first control,
        // which the test clicks as control 1.
        extraMenu_.push_back(
            {"Test", "Stubborn", "Ask before closing", [] {
                 ui::Window window("Stubborn");
                 const int ask = window.add(ui::ControlType::Button, "?Ask", "Ask");
                 window.open();
                 while (auto e = window.nextEvent()) {
                     if (e->code == ui::EventCode::Accepted && e->control == ask)
                         ui::message("Really?", "Stubborn", ui::MessageIcon::Question, "&Yes|&No");
                     // A close request asks again, and an answer of 0 keeps the window open.
                     // Ending the session must therefore not wait on this loop.
                     if (e->code == ui::EventCode::CloseWindow &&
                         ui::message("Save the changes?", "Stubborn", ui::MessageIcon::Question, "&Yes|&No") == 0)
                         window.keepOpen();
                 }
             }});
    }
};

// A session whose window will not close, with a message open inside it, still ends at once
// when its user signs out, signs in again or leaves it idle, and the host goes on answering
// others.
TEST_F(StubbornWindowTest, ASessionEndsWhateverItsWindowsWantAndTheHostGoesOn) {
    // The three ways of ending run in turn on one host, and each round signs ADM in afresh.
    for (const char* ending : {"sign-out", "second sign-in", "expiry"}) {
        SCOPED_TRACE(ending);
        auto adm = signIn("ADM", "DEMO");
        ASSERT_TRUE(adm);
        std::weak_ptr<WebSession> ended = session(*adm);
        ASSERT_EQ(adm->post("/api/run", {{"name", "Stubborn"}})->status, 200);
        adm->input(topWindow(*session(*adm), "Stubborn").id, {{"kind", "click"}, {"control", "1"}});
        // The message must be open before the ending, so the session ends while its window waits
        // on a question.
        waitForDialog<ui::MessageRequest>(*session(*adm));
        if (std::string(ending) == "sign-out") {
            auto res = adm->post("/api/signout", {});
            ASSERT_TRUE(res);
            EXPECT_EQ(res->status, 200);
        } else if (std::string(ending) == "second sign-in") {
            // Signing ADM in again ends the earlier session; the new one is then simply dropped.
            ASSERT_TRUE(signIn("ADM", "DEMO"));
        } else {
            clock_.advance(std::int64_t{31} * 60 * 1000);  // past the idle time
            host_->endIdleSessions();
        }
        host_->endingSessions().waitForAll();
        EXPECT_TRUE(ended.expired());
        // BOB is served after every ending and then signs out, so each round starts with no
        // sessions left.
        auto bob = signIn("BOB", "ACME");
        ASSERT_TRUE(bob) << "another user is still served";
        ASSERT_EQ(bob->post("/api/signout", {})->status, 200);
    }
}

// A host whose menu also asks for a file name and previews a report's pages.
class WebHostDialogTest : public WebHostTest {
protected:
    WebHostDialogTest() {
        // The procedures below capture this and write the fixture's fields, which a test reads
        // after the session goes idle.
        extraMenu_.push_back({"Test", "AskFile", "Ask for a file", [this] {
                                  // The initial name lies in the company folder. The host offers
                                  // only its base name, and "(none)" stands in when no name comes
                                  // back.
                                  chosenFile_ = ui::askFileName("Save the PDF", dataPath("DEMO") + "\\Report.pdf", "PDF files|*.pdf", true)
                                                    .value_or("(none)");
                                  std::ofstream(nativePath(chosenFile_), std::ios::binary) << "%PDF-1.4 saved";
                                  // offerFile adds the written file to the session's downloads.
                                  ui::offerFile(nativePath(chosenFile_));  // as a report's PDF writer does
                              }});
        extraMenu_.push_back({"Test", "OpenFile", "Open a file", [this] {
                                  // Opening has no initial name; the chosen file's whole content
                                  // is read into openedContent_.
                                  chosenFile_ = ui::askFileName("Open a photograph", "", "Pictures|*.jpg;*.png", false).value_or("(none)");
                                  std::ifstream in(nativePath(chosenFile_), std::ios::binary);
                                  openedContent_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
                              }});
        extraMenu_.push_back({"Test", "Pictures", "Show pictures", [this] {
                                  ui::Window window("Pictures");
                                  // One Image control is added for each entry of pictureFiles_,
                                  // which the test fills before it runs the entry.
                                  for (const std::string& file : pictureFiles_) window.add(ui::ControlType::Image, "?Image", file);
                                  window.open();
                                  while (window.nextEvent()) {
                                  }
                              }});
        extraMenu_.push_back({"Test", "Preview", "Preview a report", [this] {
                                  preview::PreviewFlags flags;
                                  preview::PreviewArguments arguments;
                                  arguments.exportText = "Export This Report";
                                  // showPreview blocks the procedure until a button ends the
                                  // preview. Its return value and the flags it sets are kept for
                                  // the test.
                                  previewAnswer_ = WebSession::current()->showPreview(onePicture(), arguments, flags);
                                  flagsSet_ = flags.generatePdf;
                              }});
        extraMenu_.push_back({"Test", "PreviewKeptOpen", "Preview a report that exports while shown", [this] {
                                  preview::PreviewFlags flags;
                                  preview::PreviewArguments arguments;
                                  arguments.exportText = "Export This Report";
                                  // whileShown is called for a button while the pages stay shown.
                                  // It records the button and shows a message the test must
                                  // answer.
                                  arguments.whileShown = [this](preview::PreviewButton button) {
                                      donePressed_.push_back(button);
                                      ui::message("Exported.", "Export", ui::MessageIcon::Information);
                                  };
                                  previewAnswer_ = WebSession::current()->showPreview(onePicture(), arguments, flags);
                                  // flagsSet_ turns true if any output flag was set; with
                                  // whileShown doing the work, none should be.
                                  flagsSet_ = flags.exportReport || flags.generatePdf || flags.emailPdf;
                              }});
        extraMenu_.push_back({"Test", "PreviewMailing", "Preview a report that mails from a window", [this] {
                                  preview::PreviewFlags flags;
                                  preview::PreviewArguments arguments;
                                  // offersPdfAndMail is set with no exportText; the button's work
                                  // opens a window and loops until it closes.
                                  arguments.offersPdfAndMail = true;
                                  arguments.whileShown = [this](preview::PreviewButton) {
                                      ui::Window mail("Send Report");
                                      mail.add(ui::ControlType::Entry, "?MailTo");
                                      mail.open();
                                      while (mail.nextEvent()) {}
                                      // The flag is reached only if the window's event loop ends
                                      // normally.
                                      mailWindowClosed_ = true;  // not unwound
                                  };
                                  previewAnswer_ = WebSession::current()->showPreview(onePicture(), arguments, flags);
                              }});
        extraMenu_.push_back({"Test", "PrintCopy", "Print to the browser", [this] {
                                  // Each print writes a fresh copy under folder_, PRN0.TMP then
                                  // PRN1.TMP, counted by the copies made so far.
                                  printCopies_.push_back(
                                      (folder_ / ("PRN" + std::to_string(printCopies_.size()) + ".TMP")).string());
                                  std::ofstream(printCopies_.back(), std::ios::binary) << "%PDF-1.4 to print";
                                  // The copy is offered to the browser's print dialog under the
                                  // name Stock.pdf.
                                  ui::offerToPrint(printCopies_.back(), "Stock.pdf");
                              }});
        extraMenu_.push_back({"Test", "PreviewNoExport", "Preview a report without export", [this] {
                                  preview::PreviewFlags flags;
                                  // Default arguments carry no exportText.
                                  previewAnswer_ = WebSession::current()->showPreview(onePicture(), {}, flags);
                                  flagsSet_ = flags.exportReport;
                              }});
    }

    // Signs ADM in and runs `procedure`, whose report shows a page in its preview, until it is
    // shown; ADM's browser.
    std::unique_ptr<Browser> previewing(const std::string& procedure) {
        // The page picture is written before the run, so the previewer finds its first page.
        std::ofstream(pagePng_, std::ios::binary) << "\x89PNG fake";
        auto adm = signIn("ADM", "DEMO");
        if (!adm) return nullptr;
        auto s = session(*adm);
        EXPECT_EQ(adm->post("/api/run", {{"name", procedure}})->status, 200);
        // The preview appears asynchronously once the procedure reaches showPreview.
        EXPECT_TRUE(waitFor(*s, [&] { return s->preview().has_value(); })) << "no preview";
        return adm;
    }

    bool mailWindowClosed_ = false;
    std::string chosenFile_, openedContent_;
    std::vector<std::string> pictureFiles_;
    // The preview's one page: its picture, as the previewer names the first.
    preview::PreviewPictures onePicture() const { return {folder_.string(), 1}; }
    std::string pagePng_ = onePicture().front();
    std::vector<std::string> printCopies_;
    // The value stays -1 until showPreview returns.
    long previewAnswer_ = -1;
    bool flagsSet_ = false;
    std::vector<preview::PreviewButton> donePressed_;
};

// A file the procedure saves is written in the session's own folder and reaches the browser
// as a download under the name given; nothing outside that folder can be named.
TEST_F(WebHostDialogTest, AFileSavedInTheSessionsFolderDownloadsUnderItsName) {
    auto adm = signIn("ADM", "DEMO");
    ASSERT_TRUE(adm);
    auto s = session(*adm);
    ASSERT_EQ(adm->post("/api/run", {{"name", "AskFile"}})->status, 200);
    waitForDialog<ui::FileRequest>(*s);
    const std::string state = adm->get("/api/state?wait=0")->body;
    // Only the base name is offered to the page, never the folder it would be written in.
    EXPECT_NE(state.find("\"fileName\":\"Report.pdf\""), std::string::npos) << "only the name is offered: " << state;
    // Each name is refused with 400: one reaching a parent, an absolute path, one with a
    // backslash, an empty name, the company database and its companions, a dot-file, the host's
    // ini and a name ending in a dot.
    for (const char* outside : {"../users.ini", "/etc/passwd", "a\\b.pdf", "", "company.db", "COMPANY.DB-wal",
                                ".profile", "krvweb.ini", "company.db."}) {
        EXPECT_EQ(adm->post("/api/answer", {{"file", outside}})->status, 400) << outside;
    }
    ASSERT_EQ(adm->post("/api/answer", {{"file", "Valuation.pdf"}})->status, 200);
    waitUntilIdle(*s);
    // The procedure receives the answer as a path inside the session's private folder, joined with
    // a backslash.
    EXPECT_EQ(chosenFile_, s->privateFolder() + "\\Valuation.pdf");
    // The private folder starts with the company's data folder.
    EXPECT_EQ(s->privateFolder().rfind(dataPath("DEMO") + "\\", 0), 0u) << s->privateFolder();
    auto downloads = s->downloads().list();
    ASSERT_EQ(downloads.size(), 1u);
    EXPECT_EQ(downloads[0].name, "Valuation.pdf");
    EXPECT_EQ(adm->get("/api/download?id=" + downloads[0].id)->body, "%PDF-1.4 saved");
    const std::string offers = adm->get("/api/state?wait=0")->body;
    // The download id must appear once after "offers"; finding it again past the first place would
    // mean it was offered twice.
    const std::size_t first = offers.find(downloads[0].id, offers.find("\"offers\""));
    EXPECT_NE(first, std::string::npos) << offers;
    EXPECT_EQ(offers.find(downloads[0].id, first + 1), std::string::npos) << "offered once: " << offers;
    const std::string folder = nativePath(s->privateFolder());
    adm->post("/api/signout", {});
    host_->endingSessions().waitForAll();
    // Ending the session removes its private folder and everything in it.
    EXPECT_FALSE(std::filesystem::exists(folder));   // the session's folder goes with it
}

// Pages sent to the browser's print dialog are a copy made for it alone: the next print's
// copy replaces it, so they never pile up, and the latest can be fetched again.
TEST_F(WebHostDialogTest, PagesSentToTheBrowsersPrintDialogDoNotPileUp) {
    auto adm = signIn("ADM", "DEMO");
    ASSERT_TRUE(adm);
    auto s = session(*adm);
    std::vector<std::string> ids;
    for (int print = 0; print < 2; ++print) {
        ASSERT_EQ(adm->post("/api/run", {{"name", "PrintCopy"}})->status, 200);
        waitUntilIdle(*s);
        auto downloads = s->downloads().list();
        ASSERT_EQ(downloads.size(), 1u);
        EXPECT_EQ(downloads[0].name, "Stock.pdf");
        ids.push_back(downloads[0].id);
        for (int fetch = 0; fetch < 2; ++fetch)
            EXPECT_EQ(adm->get("/api/download?id=" + ids.back() + "&read=1&print=1")->body, "%PDF-1.4 to print");
    }
    ASSERT_EQ(printCopies_.size(), 2u);
    // The second print removes the first copy from disk and leaves only the latest.
    EXPECT_FALSE(std::filesystem::exists(printCopies_[0]));
    EXPECT_TRUE(std::filesystem::exists(printCopies_[1]));
    // The first copy's id is no longer served.
    EXPECT_EQ(adm->get("/api/download?id=" + ids[0])->status, 404);
}

// A file to open comes from the person's computer into the session's own folder; a name that
// reaches outside it, or an answer that names no upload, is refused and the dialog still waits.
TEST_F(WebHostDialogTest, AFileOpenedIsUploadedIntoTheSessionsFolderAndNothingOutsideIt) {
    auto adm = signIn("ADM", "DEMO");
    ASSERT_TRUE(adm);
    auto s = session(*adm);
    auto upload = [&](const std::string& name) {
        httplib::Headers headers{{"Cookie", adm->cookie}, {"X-CSRF-Token", adm->csrf}};
        httplib::MultipartFormDataItems items{{"file", "JPEG photo", name, "image/jpeg"}};
        auto res = adm->http.Post("/api/upload", headers, items);
        return res ? res->status : 0;
    };
    // Without a waiting file dialog an upload is refused with 409.
    EXPECT_EQ(upload("photo.jpg"), 409);   // no file dialog waits
    ASSERT_EQ(adm->post("/api/run", {{"name", "OpenFile"}})->status, 200);
    waitForDialog<ui::FileRequest>(*s);
    // Each name that reaches outside, contains a backslash, names the database or starts with a
    // dot is refused with 400 while the dialog waits.
    for (const char* outside : {"../users.ini", "../../DEMO/company.db", "/etc/passwd", "a\\b.jpg", "company.db", ".x"})
        EXPECT_EQ(upload(outside), 400) << outside;
    // A name can answer an open-file dialog only by uploading that file; the answer endpoint
    // refuses it and the dialog keeps waiting.
    EXPECT_EQ(adm->post("/api/answer", {{"file", "photo.jpg"}})->status, 400);   // only by upload
    EXPECT_TRUE(std::holds_alternative<ui::FileRequest>(*s->live().dialog()));
    // A valid upload answers the dialog, and the procedure then reads the uploaded content.
    ASSERT_EQ(upload("photo.jpg"), 200);
    waitUntilIdle(*s);
    EXPECT_EQ(chosenFile_, s->privateFolder() + "\\photo.jpg");
    EXPECT_EQ(openedContent_, "JPEG photo");
}

// An upload is refused from its headers when no file dialog waits for it, and a session has
// one upload in flight at a time; the place comes back when that upload's connection goes.
TEST_F(WebHostDialogTest, UploadsAreRefusedFromTheirHeadersUnlessADialogWaitsAndComeOneAtATime) {
    auto adm = signIn("ADM", "DEMO");
    ASSERT_TRUE(adm);
    auto s = session(*adm);
    // The headers promise a body of 16,000,000 bytes, so the host can decide from the headers
    // before any body arrives.
    const std::string bigUpload =
        "POST /api/upload HTTP/1.1\r\nHost: x\r\nCookie: " + adm->cookie + "\r\nX-CSRF-Token: " + adm->csrf +
        "\r\nContent-Type: multipart/form-data; boundary=b\r\nContent-Length: 16000000\r\n\r\n";
    {
        RawClient early(host_->port(), "127.0.0.1", 5000);
        ASSERT_TRUE(early.send(bigUpload));
        // Without a waiting dialog the host answers 409 to the headers alone, without waiting for
        // the promised body.
        EXPECT_EQ(statusOf(early.receiveAll()), 409) << "no dialog waits, and no body was sent";
    }
    ASSERT_EQ(adm->post("/api/run", {{"name", "OpenFile"}})->status, 200);
    waitForDialog<ui::FileRequest>(*s);
    auto upload = [&] {
        httplib::Headers headers{{"Cookie", adm->cookie}, {"X-CSRF-Token", adm->csrf}};
        httplib::MultipartFormDataItems items{{"file", "JPEG photo", "photo.jpg", "image/jpeg"}};
        auto res = adm->http.Post("/api/upload", headers, items);
        return res ? res->status : 0;
    };
    {
        RawClient slow(host_->port());
        // Only the first boundary is sent, so this upload stays in flight and keeps the session's
        // one upload place.
        ASSERT_TRUE(slow.send(bigUpload + "--b\r\n"));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));  // its headers are in
        // A second upload while the first is in flight gets 429.
        EXPECT_EQ(upload(), 429);
    }
    // Retried for up to 100 × 20 ms, since the host frees the place only after it notices the
    // closed connection.
    for (int i = 0; i < 100 && upload() == 429; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    waitUntilIdle(*s);
    EXPECT_EQ(openedContent_, "JPEG photo");
}

// An image control's picture is fetched by the window and control that show it, never by a
// file name; a file that is no picture (the company's database) or is missing is not served,
// and the page shows its "no photo" picture instead.
TEST_F(WebHostDialogTest, AnImageControlsPictureIsServedOnlyWhenItIsOne) {
    const std::string photo = dataPath("DEMO") + "/photo.gif";
    std::ofstream(photo, std::ios::binary) << "GIF89a photo";
    // Control 1 is a real picture, control 2 the company database and control 3 a file that does
    // not exist.
    pictureFiles_ = {photo, dataPath("DEMO") + "/" + std::string(databaseFileName), dataPath("DEMO") + "/gone.png"};
    auto adm = signIn("ADM", "DEMO");
    ASSERT_TRUE(adm);
    auto s = session(*adm);
    ASSERT_EQ(adm->post("/api/run", {{"name", "Pictures"}})->status, 200);
    ui::WindowView view = topWindow(*s, "Pictures");
    std::string state = adm->get("/api/state")->body;
    // The page refers to pictures by window and control, so the host path must not appear in the
    // state.
    EXPECT_EQ(state.find(photo), std::string::npos) << "the file's name stays on the host";
    auto picture = [&](int control) {
        return adm->get("/api/image?window=" + std::to_string(view.id) + "&control=" + std::to_string(control));
    };
    auto shown = picture(1);
    ASSERT_EQ(shown->status, 200);
    EXPECT_EQ(shown->body, "GIF89a photo");
    EXPECT_EQ(shown->get_header_value("Content-Type"), "image/gif");
    // The database file and the missing file get 404, and so does control 4, which the window does
    // not have.
    for (int control : {2, 3, 4}) EXPECT_EQ(picture(control)->status, 404) << control;
    // Closing the window ends the procedure, so the session can go idle.
    adm->input(view.id, {{"kind", "close"}});
    waitUntilIdle(*s);
}

TEST_F(WebHostDialogTest, APreviewShowsItsPagesAndTheButtonPressedSetsTheFlags) {
    auto adm = previewing("Preview");
    ASSERT_TRUE(adm);
    auto s = session(*adm);
    ASSERT_TRUE(s->preview());
    std::string state = adm->get("/api/state?wait=0")->body;
    // The export button is listed under the exportText the procedure gave.
    EXPECT_NE(state.find("\"buttons\":[\"Print\",\"Generate PDF File\",\"Email Report (pdf)\",\"Export This Report\"]"),
              std::string::npos) << state;
    // It names the report by its menu entry; the entry opened no window before it.
    EXPECT_NE(state.find("\"title\":\"Preview a report\""), std::string::npos) << state;
    // The list of windows beneath the preview is empty.
    EXPECT_NE(state.find("\"under\":[]"), std::string::npos) << state;
    EXPECT_EQ(adm->get("/api/preview/page?n=1")->body, "\x89PNG fake");
    // The preview has a single page, so page 2 gets 404.
    EXPECT_EQ(adm->get("/api/preview/page?n=2")->status, 404);
    // A button name the host does not know gets 409 and leaves the preview shown.
    EXPECT_EQ(adm->post("/api/preview", {{"button", "shred"}})->status, 409);
    ASSERT_EQ(adm->post("/api/preview", {{"button", "pdf"}})->status, 200);
    waitUntilIdle(*s);
    // The pdf button ends the preview with answer 0 and sets generatePdf.
    EXPECT_EQ(previewAnswer_, 0);
    EXPECT_TRUE(flagsSet_);
    std::filesystem::remove(pagePng_);
}

// A button whose work the report does while the pages stay shown: the preview stays, its
// other buttons wait until the work (here a message) is done, and Close ends it.
TEST_F(WebHostDialogTest, APreviewStaysOpenWhileAButtonsWorkRuns) {
    auto adm = previewing("PreviewKeptOpen");
    ASSERT_TRUE(adm);
    auto s = session(*adm);
    ASSERT_TRUE(s->preview());
    // The number identifies this preview; it must be unchanged once the button's work is done,
    // showing the same preview stayed.
    const std::uint64_t number = s->preview()->number;
    ASSERT_EQ(adm->post("/api/preview", {{"button", "export"}})->status, 200);
    // The button's work shows a message, so a dialog appears while the preview is marked working.
    ASSERT_TRUE(waitFor(*s, [&] { return s->live().dialog().has_value(); }));
    std::string state = adm->get("/api/state?wait=0")->body;
    EXPECT_NE(state.find("\"working\":true"), std::string::npos) << state;
    EXPECT_NE(state.find("Exported."), std::string::npos) << "the work's message shows over the preview";
    auto early = adm->post("/api/preview", {{"button", "close"}});
    // Close is refused with 409 until the message is answered and the work returns.
    EXPECT_EQ(early->status, 409) << "the work is not done yet";
    EXPECT_NE(early->body.find("still at the work of the button pressed before"), std::string::npos) << early->body;
    ASSERT_EQ(adm->post("/api/answer", {{"choice", "1"}})->status, 200);
    // The wait ends when the working mark clears, or when the preview is gone, which the next line
    // then rejects.
    EXPECT_TRUE(waitFor(*s, [&] { return !s->preview() || !s->preview()->working; }));
    ASSERT_TRUE(s->preview()) << "still shown";
    EXPECT_EQ(s->preview()->number, number);
    EXPECT_EQ(adm->get("/api/preview/page?n=1")->body, "\x89PNG fake");
    ASSERT_EQ(adm->post("/api/preview", {{"button", "close"}})->status, 200);
    waitUntilIdle(*s);
    EXPECT_EQ(donePressed_, std::vector<preview::PreviewButton>{preview::PreviewButton::Export});
    EXPECT_EQ(previewAnswer_, 0);
    // The work ran inside whileShown, so closing returns 0 with no output flag set.
    EXPECT_FALSE(flagsSet_) << "the work is done: no flag asks the report to do it again";
    std::filesystem::remove(pagePng_);
}

// Signing out while the preview's e-mail window is open closes that window as Esc does, as
// the session's other windows are closed, instead of leaving it to be unwound.
TEST_F(WebHostDialogTest, SigningOutClosesTheWindowAPreviewsButtonOpened) {
    auto adm = previewing("PreviewMailing");
    ASSERT_TRUE(adm);
    auto s = session(*adm);
    ASSERT_TRUE(s->preview());
    // The email button runs whileShown, which opens the Send Report window and waits in its loop.
    ASSERT_EQ(adm->post("/api/preview", {{"button", "email"}})->status, 200);
    openWindow(*s, "Send Report");
    ASSERT_EQ(adm->post("/api/signout", {})->status, 200);
    host_->endingSessions().waitForAll();
    // Sign-out closed the mail window, so its loop ended and set the flag.
    EXPECT_TRUE(mailWindowClosed_);
    std::filesystem::remove(pagePng_);
}

TEST_F(WebHostDialogTest, APreviewWithoutExportTextOffersNoExportAndRefusesOne) {
    auto adm = previewing("PreviewNoExport");
    ASSERT_TRUE(adm);
    auto s = session(*adm);
    ASSERT_TRUE(s->preview());
    std::string state = adm->get("/api/state?wait=0")->body;
    // With no exportText the buttons stop after the e-mail one.
    EXPECT_NE(state.find("\"buttons\":[\"Print\",\"Generate PDF File\",\"Email Report (pdf)\"]"), std::string::npos)
        << state;
    // An export request is refused with 409 when no export was offered.
    EXPECT_EQ(adm->post("/api/preview", {{"button", "export"}})->status, 409);
    ASSERT_EQ(adm->post("/api/preview", {{"button", "close"}})->status, 200);
    waitUntilIdle(*s);
    EXPECT_FALSE(flagsSet_);
    std::filesystem::remove(pagePng_);
}

}  // namespace
}  // namespace krv::web::test
