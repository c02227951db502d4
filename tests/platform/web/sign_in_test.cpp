/*
 * Checks the password-checking cost and throttling of sign-in against the fixture's host, plus the
 * SignInThrottle type on its own. The first test reads the host's hash counter around each
 * request. The second fires 50 concurrent wrong sign-ins twice and checks the outcome mix, the
 * hash count and the growth in peak memory. The last test drives begin/failed/succeeded directly
 * on a FakeClock installed with ScopedClock. That clock lets it age failures without real waiting.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "tests/platform/web/raw_client.h"
#include "tests/platform/web/web_fixture.h"

namespace krv::web::test {
namespace {

// Every case must raise the counter by exactly one, whether it succeeds or is refused. An unknown
// user, an unknown company, a name with a bad character and an empty form each cost the same
// single hash as a wrong password.
TEST_F(WebHostTest, EverySignInCostsOnePasswordHashWhetherTheUserExistsOrNot) {
    struct Case { const char* user; const char* company; const char* password; int status; };
    for (Case c : {Case{"ADM", "DEMO", "wrong password", 401}, Case{"ZZZ", "DEMO", "wrong password", 401},
                   Case{"ADM", "NONE", password, 401}, Case{"A!M", "DEMO", password, 401}, Case{"", "", "", 401},
                   Case{"ADM", "DEMO", password, 200}}) {
        std::uint64_t before = host_->passwordChecks().hashesComputed();
        Browser browser(host_->port());
        // The final false sends no X-CSRF-Token header, since these browsers are not signed in and
        // sign-in is tried without one.
        auto res = browser.post("/api/signin", {{"user", c.user}, {"company", c.company}, {"password", c.password}}, false);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status) << c.user << "@" << c.company;
        EXPECT_EQ(host_->passwordChecks().hashesComputed() - before, 1u) << c.user << "@" << c.company;
    }
}

// 50 wrong passwords sent at once, for one user and for 50 different ones: most are refused
// before any hash, and the hashes that run stay few, so the memory stays bounded.
TEST_F(WebHostTest, AFloodOfWrongSignInsIsThrottledAndStaysWithinMemory) {
    constexpr int attempts = 50;
    constexpr long hashKib = 64 * 1024;   // what one password check takes
    // The first round aims all 50 at ADM, and the second spreads them over U0 to U49. The refusal
    // count is therefore checked both when one user key is shared and when each request has a user
    // of its own.
    for (bool oneUser : {true, false}) {
        std::uint64_t hashesBefore = host_->passwordChecks().hashesComputed();
        long memoryBefore = peakMemoryKib();
        std::vector<int> statuses(attempts, 0);
        std::vector<std::thread> senders;
        for (int i = 0; i < attempts; ++i) {
            senders.emplace_back([&, i] {
                Browser browser(host_->port());
                std::string user = oneUser ? "ADM" : "U" + std::to_string(i);
                auto res = browser.post("/api/signin", {{"user", user}, {"company", "DEMO"}, {"password", "guess"}}, false);
                // A failed connection stores the negated httplib error code. It then counts as
                // neither 429 nor 401, so the sum check below fails and prints the statuses.
                statuses[i] = res ? res->status : -static_cast<int>(res.error());
            });
        }
        for (std::thread& t : senders) t.join();
        int refusedAtOnce = static_cast<int>(std::count(statuses.begin(), statuses.end(), 429));
        int checked = static_cast<int>(std::count(statuses.begin(), statuses.end(), 401));
        EXPECT_EQ(refusedAtOnce + checked, attempts) << "one user: " << oneUser << ", statuses: " << ::testing::PrintToString(statuses);
        // More than 25 of the 50 must be turned away with 429.
        EXPECT_GT(refusedAtOnce, attempts / 2) << "one user: " << oneUser;
        // Each 401 ran exactly one hash and no 429 ran any, so the count of hashes equals the
        // count of 401s.
        EXPECT_EQ(host_->passwordChecks().hashesComputed() - hashesBefore, static_cast<std::uint64_t>(checked));
        // Peak memory may grow by less than 3 × 65536 KiB, which is less than three checks running
        // side by side.
        EXPECT_LT(peakMemoryKib() - memoryBefore, 3 * hashKib) << "one user: " << oneUser;
    }
    // The failures slow the next sign-in down, even with the right password.
    std::int64_t before = clock_.milliseconds();
    Browser browser(host_->port());
    EXPECT_EQ(browser.post("/api/signin", {{"user", "ADM"}, {"company", "DEMO"}, {"password", password}}, false)->status, 200);
    // The failures left on ADM push its next sign-in back by at least two throttle steps, even
    // with the right password.
    EXPECT_GE(clock_.milliseconds() - before, 2 * SignInThrottle::firstDelayMs);
}

// begin takes the keys an attempt counts under and returns a handle that is false when refused.
// The handle carries the delay to wait and is closed with failed() or succeeded().
TEST(SignInThrottle, AttemptsInFlightCountAndRefuseBeyondTheirLimit) {
    FakeClock clock;
    ScopedClock scoped(clock);
    SignInThrottle throttle;
    auto first = throttle.begin({{"user", 1}, {"address", 2}});
    ASSERT_TRUE(first);
    EXPECT_EQ(first.delayMs(), 0);
    // A second attempt under the same "user" key is refused while the first is still open.
    EXPECT_FALSE(throttle.begin({{"user", 1}, {"address", 2}})) << "the same user is being checked";
    auto other = throttle.begin({{"other user", 1}, {"address", 2}});
    ASSERT_TRUE(other);
    // A different user from the same address is let in, but one step late.
    EXPECT_EQ(other.delayMs(), SignInThrottle::firstDelayMs) << "the address has one in flight";
    // A third attempt from that address is refused, so an address allows at most two open
    // attempts.
    EXPECT_FALSE(throttle.begin({{"third user", 1}, {"address", 2}})) << "the address has two in flight";
    first.failed();
    other.succeeded();
    // first.failed() recorded a failure on "user" that other.succeeded() did not clear, so "user"
    // alone still waits one step.
    EXPECT_EQ(throttle.begin({{"user", 1}}).delayMs(), SignInThrottle::firstDelayMs);

    // Failures under guessed keys are forgotten once old, so the table stays small.
    for (int i = 0; i < 5000; ++i) throttle.begin({{"guess " + std::to_string(i), 1}}).failed();
    // All 5000 one-off failures become older than forgetAfterMs. The failure recorded next must
    // then leave fewer than 10 keys in the table.
    clock.advance(SignInThrottle::forgetAfterMs + 1);
    throttle.begin({{"late", 1}}).failed();
    EXPECT_LT(throttle.keysKept(), 10u);
}

}  // namespace
}  // namespace krv::web::test
