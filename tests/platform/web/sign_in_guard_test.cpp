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

// Spins until `done` holds, for 20 s at most; whether it holds.
template <class Done>
bool spinUntil(Done done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::yield();
    }
    return true;
}

// Threads that guess ADM's password without pause until stopped, each from the address given
// or (`freshEachTime`) from an address of its own never used before at every guess.
class Guessers {
public:
    Guessers(int port, const std::vector<std::string>& addresses, bool freshEachTime = false)
        : answers_(addresses.size()) {
        threads_.reserve(addresses.size());
        for (std::size_t i = 0; i < addresses.size(); ++i) {
            threads_.emplace_back([this, port, i, freshEachTime, address = addresses[i]] {
                for (int n = 0; guessing_; ++n) {
                    std::string guess = "guess" + std::to_string(i) + "x" + std::to_string(n);
                    std::string from = freshEachTime
                                           ? "127." + std::to_string(20 + i) + "." + std::to_string(n / 250 % 250) +
                                                 "." + std::to_string(n % 250 + 1)
                                           : address;
                    int status = statusOf(signInAnswer(port, formBody("ADM", "DEMO", guess), from.c_str()));
                    signedIn_ += status == 200 ? 1 : 0;
                    ++answers_[i];
                    if (status == 429) std::this_thread::sleep_for(std::chrono::milliseconds(5));  // it came at once
                }
            });
        }
    }
    ~Guessers() { stop(); }
    Guessers(const Guessers&) = delete;
    Guessers& operator=(const Guessers&) = delete;

    // Waits until every guesser has had `count` answers, for 20 s at most.
    void waitForAnswers(int count) const {
        for (const auto& answers : answers_) ASSERT_TRUE(spinUntil([&] { return answers >= count; }));
    }
    // Stops them; how many guesses got in.
    int stop() {
        guessing_ = false;
        for (std::thread& t : threads_)
            if (t.joinable()) t.join();
        return signedIn_;
    }

private:
    std::atomic<bool> guessing_ = true;
    std::atomic<int> signedIn_ = 0;
    std::vector<std::atomic<int>> answers_;
    std::vector<std::thread> threads_;
};

// An attacker at one address guesses ADM's password without pause; ADM signs in from
// another address meanwhile, six times, and gets in every time.
TEST_F(WebHostTest, TheRightPasswordFromAnotherAddressGetsInWhileAnAttackerGuesses) {
    Guessers attacker(host_->port(), std::vector<std::string>(4, "127.0.0.1"));
    attacker.waitForAnswers(2);
    std::vector<int> statuses;
    statuses.reserve(6);
    for (int i = 0; i < 6; ++i) {
        statuses.push_back(statusOf(signInAnswer(host_->port(), formBody("ADM", "DEMO", "correct+horse+7"), "127.0.0.2")));
    }
    EXPECT_EQ(attacker.stop(), 0);
    EXPECT_EQ(statuses, std::vector<int>(6, 200));
    // The attacker's own address stays slowed down, even with the right password.
    std::int64_t before = clock_.milliseconds();
    EXPECT_EQ(statusOf(signInAnswer(host_->port(), formBody("ADM", "DEMO", "correct+horse+7"))), 200);
    EXPECT_GE(clock_.milliseconds() - before, SignInThrottle::firstDelayMs);
}

// Sixteen guessers, each at an address of its own, keep the password checks busy; ADM signs
// in meanwhile six times, each time from an address not seen before, and gets in every time.
TEST_F(WebHostTest, GuessersAtManyAddressesDoNotKeepTheRightPasswordOut) {
    std::vector<std::string> addresses;
    addresses.reserve(16);
    for (int i = 1; i <= 16; ++i) addresses.push_back("127.0.1." + std::to_string(i));
    Guessers attackers(host_->port(), addresses);
    attackers.waitForAnswers(1);
    std::vector<int> statuses;
    statuses.reserve(6);
    for (int i = 1; i <= 6; ++i) {
        ASSERT_TRUE(spinUntil([&] { return host_->passwordChecks().checksWaiting() >= 2; }));
        std::string address = "127.0.2." + std::to_string(i);
        statuses.push_back(
            statusOf(signInAnswer(host_->port(), formBody("ADM", "DEMO", "correct+horse+7"), address.c_str())));
    }
    EXPECT_EQ(attackers.stop(), 0);
    EXPECT_EQ(statuses, std::vector<int>(6, 200));
}

// Sixteen guessers aimed at ADM come from an address never seen before at every guess. BOB,
// signing in from an address with no failures, waits behind none of them; and ADM, from an
// address of its own, is refused only for the host being busy, which counts against its
// address as one failure at most: its next sign-in waits no longer than after one failure.
TEST_F(WebHostTest, GuessersFromAFreshAddressEachTimeKeepNoOtherUserOutAndSlowNobodyElseBeyondOneStep) {
    Guessers attackers(host_->port(), std::vector<std::string>(16), true);
    attackers.waitForAnswers(2);
    std::vector<int> bob, adm;
    for (int i = 1; i <= 6; ++i) {
        ASSERT_TRUE(spinUntil([&] { return host_->passwordChecks().checksWaiting() >= 2; }));
        std::string address = "127.0.2." + std::to_string(i);
        bob.push_back(
            statusOf(signInAnswer(host_->port(), formBody("BOB", "ACME", "correct+horse+7"), address.c_str())));
        adm.push_back(statusOf(signInAnswer(host_->port(), formBody("ADM", "DEMO", "correct+horse+7"), "127.0.3.1")));
    }
    EXPECT_EQ(attackers.stop(), 0);
    EXPECT_EQ(bob, std::vector<int>(6, 200));
    std::erase(adm, 200);
    EXPECT_EQ(adm, std::vector<int>(adm.size(), 429)) << "refused only for being busy";
    // Once the guessing stops, ADM's address is served at once, or after the first step when
    // its last sign-in was refused as busy.
    std::int64_t before = clock_.milliseconds();
    EXPECT_EQ(statusOf(signInAnswer(host_->port(), formBody("ADM", "DEMO", "correct+horse+7"), "127.0.3.1")), 200);
    EXPECT_LE(clock_.milliseconds() - before, SignInThrottle::firstDelayMs);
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
    std::string withToken = body + "&csrf=" + token;
    struct Case { const char* what; std::string extra, body; int status; };
    for (const Case& c : {
             Case{"another site's origin", "Origin: http://evil.example\r\n" + cookie, withToken, 403},
             Case{"an opaque origin", "Origin: null\r\n" + cookie, withToken, 403},
             Case{"a cross-site fetch", "Sec-Fetch-Site: cross-site\r\n" + cookie, withToken, 403},
             Case{"no form token", own + cookie, body, 403},
             Case{"no sign-in cookie", own, withToken, 403},
             Case{"another form's token", own + cookie, body + "&csrf=" + std::string(token.size(), '0'), 403},
             Case{"the form's token", own + cookie, withToken, 200},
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
