#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/web/forged_requests.h"
#include "tests/platform/web/raw_client.h"
#include "tests/platform/web/web_fixture.h"

namespace krv::web::test {
namespace {

std::string formBody(const std::string& user, const std::string& company, const std::string& secret) {
    return "user=" + user + "&company=" + company + "&password=" + secret;
}

// An attacker at one address guesses ADM's password without pause; ADM signs in from
// another address meanwhile, six times, and gets in every time.
TEST_F(WebHostTest, TheRightPasswordFromAnotherAddressGetsInWhileAnAttackerGuesses) {
    std::atomic<bool> attacking = true;
    std::atomic<int> guesses = 0, attackerIn = 0;
    std::vector<std::thread> attackers;
    for (int i = 0; i < 4; ++i) {
        attackers.emplace_back([&, i] {
            for (int n = 0; attacking; ++n) {
                std::string guess = "guess" + std::to_string(i) + "x" + std::to_string(n);
                int status = statusOf(signInAnswer(host_->port(), formBody("ADM", "DEMO", guess)));
                attackerIn += status == 200 ? 1 : 0;
                ++guesses;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));   // a 429 comes back at once
            }
        });
    }
    while (guesses < 8) std::this_thread::yield();
    std::vector<int> statuses;
    for (int i = 0; i < 6; ++i) {
        statuses.push_back(statusOf(signInAnswer(host_->port(), formBody("ADM", "DEMO", "correct+horse+7"), "127.0.0.2")));
    }
    attacking = false;
    for (std::thread& t : attackers) t.join();
    EXPECT_EQ(statuses, std::vector<int>(6, 200));
    EXPECT_EQ(attackerIn, 0);
    // The attacker's own address stays slowed down, even with the right password.
    std::int64_t before = clock_.milliseconds();
    EXPECT_EQ(statusOf(signInAnswer(host_->port(), formBody("ADM", "DEMO", "correct+horse+7"))), 200);
    EXPECT_GE(clock_.milliseconds() - before, SignInThrottle::firstDelayMs);
}

// A page of another site cannot sign the browser in (as anyone), nor post in its session.
TEST_F(WebHostTest, ASignInOrAChangeFromAPageOfAnotherSiteIsRefused) {
    int port = host_->port();
    std::string token = headerOf(roundTrip(port, "GET /api/signin HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"),
                                 "Set-Cookie");
    token = token.substr(token.find('=') + 1, token.find(';') - token.find('=') - 1);
    ASSERT_FALSE(token.empty());
    std::string own = "Origin: http://127.0.0.1:" + std::to_string(port) + "\r\n";
    std::string cookie = "Cookie: " + std::string(signInCookieName) + "=" + token + "\r\n";
    std::string body = formBody("ADM", "DEMO", "correct+horse+7");
    struct Case { const char* what; std::string extra, body; int status; };
    for (const Case& c : {
             Case{"another site's origin", "Origin: http://evil.example\r\n" + cookie, body + "&csrf=" + token, 403},
             Case{"an opaque origin", "Origin: null\r\n" + cookie, body + "&csrf=" + token, 403},
             Case{"a cross-site fetch", "Sec-Fetch-Site: cross-site\r\n" + cookie, body + "&csrf=" + token, 403},
             Case{"no form token", own + cookie, body, 403},
             Case{"no sign-in cookie", own, body + "&csrf=" + token, 403},
             Case{"another form's token", own + cookie, body + "&csrf=" + std::string(token.size(), '0'), 403},
             Case{"the form's token", own + cookie, body + "&csrf=" + token, 200},
         }) {
        std::string answer = signInAnswer(port, c.body, "127.0.0.1", c.extra);
        EXPECT_EQ(statusOf(answer), c.status) << c.what;
        EXPECT_EQ(sessionCookieOf(answer).empty(), c.status != 200) << c.what;
    }

    auto browser = signIn("BOB", "ACME");
    ASSERT_TRUE(browser);
    httplib::Headers forged{{"Cookie", browser->cookie}, {"X-CSRF-Token", browser->csrf}, {"Origin", "http://evil.example"}};
    EXPECT_EQ(browser->http.Post("/api/run", forged, httplib::Params{{"name", "DemoLocations"}})->status, 403);
    EXPECT_FALSE(session(*browser)->busy());
}

TEST_F(WebHostTest, SigningInAgainEndsTheUsersEarlierSessionOnly) {
    auto first = signIn("ADM", "DEMO");
    auto other = signIn("BOB", "ACME");
    ASSERT_TRUE(first && other);
    EXPECT_EQ(first->post("/api/run", {{"name", "DemoLocations"}})->status, 200);
    auto again = signIn("ADM", "DEMO");
    ASSERT_TRUE(again);
    EXPECT_EQ(first->get("/api/session")->status, 401);
    EXPECT_EQ(again->get("/api/session")->status, 200);
    EXPECT_EQ(other->get("/api/session")->status, 200);
    EXPECT_EQ(host_->sessions().size(), 2u);
}

}  // namespace
}  // namespace krv::web::test
