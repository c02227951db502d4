#pragma once
// A web host on a free port of 127.0.0.1 with two users of two companies, the demo windows
// and a few test procedures in its menu, on a fake clock; and an HTTP client that signs in.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/core/clock.h"
#include "platform/runtime/core/temp_folder.h"
#include "platform/runtime/data/data_session.h"
#include "platform/web/web_host.h"
#include "tests/platform/web/demo_locations.h"

namespace krv::web::test {

inline constexpr const char* password = "correct horse 7";

// One signed-in browser.
struct Browser {
    httplib::Client http;
    std::string cookie;   // "krv_session=..."
    std::string csrf;

    explicit Browser(int port) : http("127.0.0.1", port) { http.set_read_timeout(30, 0); }

    httplib::Result post(const std::string& path, const httplib::Params& params, bool withToken = true) {
        httplib::Headers headers;
        if (!cookie.empty()) headers.emplace("Cookie", cookie);
        if (withToken) headers.emplace("X-CSRF-Token", csrf);
        return http.Post(path.c_str(), headers, params);
    }
    httplib::Result get(const std::string& path) {
        httplib::Headers headers;
        if (!cookie.empty()) headers.emplace("Cookie", cookie);
        return http.Get(path.c_str(), headers);
    }
    // Sends input to window `window`: the fields as the page posts them.
    void input(int window, httplib::Params fields) {
        fields.emplace("window", std::to_string(window));
        auto res = post("/api/input", fields);
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200) << res->body;
    }
};

// A browser signed in as `user` of `company` to the host at `port`; null when refused.
inline std::unique_ptr<Browser> signInAt(int port, const std::string& user, const std::string& company) {
    auto browser = std::make_unique<Browser>(port);
    auto res = browser->post("/api/signin", {{"user", user}, {"company", company}, {"password", password}}, false);
    EXPECT_TRUE(res);
    if (!res || res->status != 200) return nullptr;
    std::string cookie = res->get_header_value("Set-Cookie");
    browser->cookie = cookie.substr(0, cookie.find(';'));
    std::size_t at = res->body.find("\"csrf\":\"") + 8;
    browser->csrf = res->body.substr(at, res->body.find('"', at) - at);
    return browser;
}

// The row texts of list `control` of `view`, column by column joined with "|".
inline std::vector<std::string> rowTexts(const ui::WindowView& view, int control) {
    std::vector<std::string> texts;
    for (const auto& row : view.controls.at(control - 1).rows) {
        std::string text;
        for (const auto& cell : row) {
            std::string t = demo::clipped(cell.text);
            text += (text.empty() ? "" : "|") + t.erase(0, t.find_first_not_of(' ') == std::string::npos ? t.size() : t.find_first_not_of(' '));
        }
        texts.push_back(text);
    }
    return texts;
}

class WebHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* company : {"DEMO", "ACME"}) {
            std::filesystem::create_directories(folder_ / company);
            ASSERT_TRUE(createCompanyDatabase((folder_ / company).string())) << company;
        }
        demo::LocationStore::instance().clear();
        HostSettings settings;
        settings.port = 0;
        settings.sweepSeconds = 0;   // the tests end idle sessions themselves, on the fake clock
        settings.usersFile = (folder_ / "users.ini").string();
        settings.windowsPerSession = windowsPerSession_;
        settings.memoryMB = memoryMB_;
        settings.downloadsMB = downloadsMB_;
        UserStore users(settings.usersFile);
        ASSERT_TRUE(users.add({"adm", "demo", dataPath("DEMO")}, password));
        ASSERT_TRUE(users.add({"BOB", "ACME", dataPath("ACME")}, password));
        std::vector<MenuEntry> menu = demo::menu();
        for (auto& entry : extraMenu_) menu.push_back(entry);
        host_ = std::make_unique<WebHost>(
            settings, std::move(menu),
            SessionHooks{[](const HostUser& u) { demo::sessionCompany = u.companyId; }, {}, {}});
        std::string error;
        ASSERT_TRUE(host_->start(&error)) << error;
    }

    void TearDown() override {
        host_.reset();
    }

    std::string dataPath(const std::string& company) const { return (folder_ / company).string(); }

    std::unique_ptr<Browser> signIn(const std::string& user, const std::string& company) {
        return signInAt(host_->port(), user, company);
    }

    std::shared_ptr<WebSession> session(const Browser& browser) {
        return host_->sessions().find(browser.cookie.substr(browser.cookie.find('=') + 1));
    }

    // Waits until the session shows a window with `caption` on top; returns its view.
    ui::WindowView topWindow(WebSession& s, const std::string& caption) {
        std::uint64_t seen = 0;
        for (int i = 0; i < 200; ++i) {
            auto views = s.live().views();
            if (!views.empty() && views.back().caption == caption && !s.live().dialog()) return views.back();
            seen = s.live().waitForViews(seen, 100);
        }
        ADD_FAILURE() << "no window " << caption;
        return {};
    }

    // Runs the demo locations for `browser` and clicks their Insert button (control
    // `insertButton`); the add form's view.
    ui::WindowView openDemoAddForm(Browser& browser, WebSession& s, int insertButton) {
        EXPECT_EQ(browser.post("/api/run", {{"name", "DemoLocations"}})->status, 200);
        ui::WindowView list = topWindow(s, "Demo Locations");
        browser.input(list.id, {{"kind", "click"}, {"control", std::to_string(insertButton)}});
        return topWindow(s, "Demo Location - Adding");
    }

    // Waits until the top window `caption` shows `rows` in list `control`.
    void expectRows(WebSession& s, const std::string& caption, int control, const std::vector<std::string>& rows) {
        std::uint64_t seen = 0;
        std::vector<std::string> shown;
        for (int i = 0; i < 200; ++i) {
            auto views = s.live().views();
            if (!views.empty() && views.back().caption == caption && !s.live().dialog()) {
                shown = rowTexts(views.back(), control);
                if (shown == rows) return;
            }
            seen = s.live().waitForViews(seen, 100);
        }
        EXPECT_EQ(shown, rows);
    }

    // Waits until the session's dialog is of type T.
    template <class T>
    T waitForDialog(WebSession& s) {
        std::uint64_t seen = 0;
        for (int i = 0; i < 200; ++i) {
            if (auto d = s.live().dialog(); d && std::holds_alternative<T>(*d)) return std::get<T>(*d);
            seen = s.live().waitForViews(seen, 100);
        }
        ADD_FAILURE() << "no dialog";
        return {};
    }

    // Waits until some window of the session (of any thread) shows `caption`; returns its view.
    ui::ThreadWindowView openWindow(WebSession& s, const std::string& caption) {
        std::uint64_t seen = 0;
        for (int i = 0; i < 200; ++i) {
            for (const ui::ThreadWindowView& view : s.live().views())
                if (view.caption == caption) return view;
            seen = s.live().waitForViews(seen, 100);
        }
        ADD_FAILURE() << "no window " << caption;
        return {};
    }

    // Waits until `done` holds, each round until the session changes after the state seen last,
    // for 20 s at most; whether it holds.
    template <class Done>
    static bool waitFor(WebSession& s, Done done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (std::uint64_t seen = 0; !done(); seen = s.waitForChange(seen, 100)) {
            if (std::chrono::steady_clock::now() >= until) return false;
        }
        return true;
    }

    static void waitUntilIdle(WebSession& s) {
        std::uint64_t seen = 0;   // each round waits for a change after the last one seen
        for (int i = 0; i < 200 && s.busy(); ++i) seen = s.waitForChange(seen, 50);
        EXPECT_FALSE(s.busy());
    }

    FakeClock clock_;
    ScopedClock scopedClock_{clock_};
    TempFolder temp_{"krv-web"};
    std::filesystem::path folder_ = temp_.path();
    std::vector<MenuEntry> extraMenu_;
    std::size_t windowsPerSession_ = HostSettings{}.windowsPerSession;
    std::size_t memoryMB_ = HostSettings{}.memoryMB;
    std::size_t downloadsMB_ = HostSettings{}.downloadsMB;
    std::unique_ptr<WebHost> host_;
};

}  // namespace krv::web::test
