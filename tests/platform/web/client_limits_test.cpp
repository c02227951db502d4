#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <memory>
#include <thread>

#include "platform/runtime/core/ini_file.h"
#include "platform/runtime/core/temp_folder.h"
#include "tests/platform/web/raw_client.h"
#include "tests/platform/web/web_fixture.h"

namespace krv::web::test {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using std::chrono::steady_clock;

class ClientLimitsTest : public WebHostTest {
protected:
    // A second host on the same users, with `limits`.
    std::unique_ptr<WebHost> hostWith(const RequestLimits& limits) {
        HostSettings settings;
        settings.port = 0;
        settings.sweepSeconds = 0;
        settings.usersFile = (folder_ / "users.ini").string();
        settings.limits = limits;
        auto host = std::make_unique<WebHost>(settings, demo::menu());
        std::string error;
        EXPECT_TRUE(host->start(&error)) << error;
        return host;
    }

    // How long a GET of `path` with `cookie` takes from `from`, with its status.
    static std::pair<int, milliseconds> timedGet(int port, const std::string& path, const std::string& cookie,
                                                 const char* from = "127.0.0.1") {
        auto start = steady_clock::now();
        std::string answer = roundTrip(port, "GET " + path + " HTTP/1.1\r\nHost: x\r\nCookie: " + cookie +
                                                "\r\nConnection: close\r\n\r\n", from);
        return {statusOf(answer), std::chrono::duration_cast<milliseconds>(steady_clock::now() - start)};
    }

    // The session cookie of BOB, signed in to the host on `port`.
    static std::string bobSignedIn(int port) {
        return sessionCookieOf(signInAnswer(port, "user=BOB&company=ACME&password=correct+horse+7"));
    }

    static void waitForConnections(const WebHost& host, std::size_t count) {
        for (int i = 0; i < 200 && host.openConnections() < count; ++i) std::this_thread::sleep_for(milliseconds(10));
    }
};

// Each flood sends its head and then keeps sending (a body, a request line without its end,
// header lines) while watching for the answer: the host answers from what it has read within
// its limits and cuts the rest off, so no client gets far and the memory stays bounded. The
// clients come from addresses of their own, each within its share of connections.
TEST_F(ClientLimitsTest, FloodsBeyondTheLimitsAreRefusedWithoutBeingRead) {
    constexpr std::size_t mb = std::size_t{1} << 20;
    struct Flood {
        const char* what;
        std::string head;
        std::string filler;   // sent over and over after the head
        int clients;
        std::size_t bytes;
        int status;
    };
    std::string chunk(std::size_t{64} << 10, 'a');
    std::string headerLines;
    while (headerLines.size() < chunk.size()) headerLines += "X-Filler: " + std::string(90, 'x') + "\r\n";
    const Flood floods[] = {
        {"a 300 MB body", "POST /api/signin HTTP/1.1\r\nHost: x\r\nContent-Length: 314572800\r\n\r\n", chunk, 4, 300 * mb, 413},
        {"a 100 MB request line", "GET /", chunk, 8, 100 * mb, 431},
        {"64 MB of header lines", "GET / HTTP/1.1\r\nHost: x\r\n", headerLines, 2, 64 * mb, 431},
        {"a 16 MB upload without a session",
         "POST /api/upload HTTP/1.1\r\nHost: x\r\nContent-Type: multipart/form-data; boundary=b\r\n"
         "Content-Length: 16777216\r\n\r\n", chunk, 64, 16 * mb, 401},
        {"a 16 MB upload with a made-up session",
         "POST /api/upload HTTP/1.1\r\nHost: x\r\nCookie: krv_session=0123\r\nContent-Type: multipart/form-data; "
         "boundary=b\r\nContent-Length: 16777216\r\n\r\n", chunk, 8, 16 * mb, 401},
    };
    long memoryBefore = peakMemoryKib();
    for (const Flood& flood : floods) {
        std::vector<int> statuses(static_cast<std::size_t>(flood.clients));
        std::vector<std::size_t> sent(statuses.size());
        std::vector<std::thread> clients;
        for (std::size_t i = 0; i < statuses.size(); ++i) {
            clients.emplace_back([&, i] {
                std::string from = "127.0.1." + std::to_string(i + 1);   // each its own client
                RawClient client(host_->port(), from.c_str());
                client.send(flood.head);
                while (sent[i] < flood.bytes && statusOf(client.arrived()) == 0 && client.send(flood.filler)) {
                    sent[i] += flood.filler.size();
                }
                statuses[i] = statusOf(client.receiveAll());
            });
        }
        for (std::thread& t : clients) t.join();
        for (std::size_t i = 0; i < statuses.size(); ++i) {
            EXPECT_EQ(statuses[i], flood.status) << flood.what;
            EXPECT_LT(sent[i], 4 * mb) << flood.what << ": cut off long before its end";
        }
    }
    EXPECT_LT(peakMemoryKib() - memoryBefore, 64 * 1024) << "KiB more at the peak";
    EXPECT_TRUE(signIn("ADM", "DEMO")) << "the host still serves";
}

// 100 clients sending a header line now and then, 100 idle connections and 70 long polls of
// one user: none holds a thread, so another user's requests are answered at once.
TEST_F(ClientLimitsTest, SlowClientsIdleConnectionsAndLongPollsNeverKeepAnotherUserWaiting) {
    RequestLimits roomy;
    roomy.connectionsPerAddress = 400;
    auto host = hostWith(roomy);
    int port = host->port();
    auto cookieOf = [port](const std::string& user, const std::string& company) {
        return sessionCookieOf(signInAnswer(port, "user=" + user + "&company=" + company + "&password=correct+horse+7"));
    };
    std::string poller = cookieOf("ADM", "DEMO"), user = cookieOf("BOB", "ACME");
    ASSERT_FALSE(poller.empty());
    ASSERT_FALSE(user.empty());

    Crowd crowd(port, 100, 100, 70, poller);
    waitForConnections(*host, 270);
    EXPECT_GE(host->openConnections(), 270u);
    for (int round = 0; round < 5; ++round) {
        for (auto& client : crowd.slow) client->send("X-Slow: " + std::to_string(round) + "\r\n");
        for (const char* path : {"/api/session", "/api/state", "/page/app.js", "/"}) {
            auto [status, took] = timedGet(port, path, user);
            EXPECT_EQ(status, 200) << path;
            EXPECT_LT(took.count(), 1000) << path << " took " << took.count() << " ms";
        }
    }
    for (auto& poll : crowd.polls) EXPECT_EQ(statusOf(poll->arrived()), 0) << "the polls are still waiting";
}

// One address holds only its share of the connections; another address is served meanwhile.
TEST_F(ClientLimitsTest, OneAddressHoldsOnlyItsShareOfTheConnections) {
    RequestLimits limits;
    std::vector<std::unique_ptr<RawClient>> idle;
    idle.reserve(100);
    for (int i = 0; i < 100; ++i) idle.push_back(std::make_unique<RawClient>(host_->port(), "127.0.0.1", 50));
    waitForConnections(*host_, static_cast<std::size_t>(limits.connectionsPerAddress));
    std::this_thread::sleep_for(milliseconds(100));   // the rest are taken and closed
    EXPECT_EQ(host_->openConnections(), static_cast<std::size_t>(limits.connectionsPerAddress));
    auto [status, took] = timedGet(host_->port(), "/", "", "127.0.0.2");
    EXPECT_EQ(status, 200);
    EXPECT_LT(took.count(), 1000);
    int closed = 0;
    for (auto& client : idle) closed += client->closedByHost() ? 1 : 0;
    EXPECT_GE(closed, 100 - limits.connectionsPerAddress) << "those beyond the share are closed";
}

// Sixteen addresses each keep their full share of connections open, more than the host
// takes in all, and reopen each one the host cuts: a signed-in user at another address is
// still answered, each time.
TEST_F(ClientLimitsTest, AddressesHoldingTheirFullShareLeaveRoomForAUserElsewhere) {
    RequestLimits small;
    small.connections = 64;
    small.connectionsPerAddress = 8;
    auto host = hostWith(small);
    const int port = host->port();
    std::string user = bobSignedIn(port);
    ASSERT_FALSE(user.empty());

    std::vector<std::string> addresses;
    std::vector<std::unique_ptr<RawClient>> flood;
    for (int a = 1; a <= 16; ++a) {
        addresses.push_back("127.0.5." + std::to_string(a));
        for (int c = 0; c < small.connectionsPerAddress; ++c)
            flood.push_back(std::make_unique<RawClient>(port, addresses.back().c_str(), 10));
    }
    for (int round = 0; round < 3; ++round) {
        waitForConnections(*host, static_cast<std::size_t>(small.connectionsWithoutSession()));
        EXPECT_EQ(timedGet(port, "/api/session", user, "127.0.0.9").first, 200) << "round " << round;
        for (std::size_t i = 0; i < flood.size(); ++i) {
            if (flood[i]->closedByHost()) flood[i] = std::make_unique<RawClient>(port, addresses[i / 8].c_str(), 10);
        }
    }
    EXPECT_LE(host->openConnections(), static_cast<std::size_t>(small.connections) + 1);
}

// Forty-eight addresses hold one silent connection each, more than every place, and reopen
// each one the host cuts, all the while. A signed-in user whose browser holds a long poll,
// and a visitor, each on a slow link, connect and send their requests only once the strangers
// have reopened twice as many connections as there are places: each is answered every time,
// and the long poll waits on to its end (a connection that has spoken gives way only after
// every silent one).
TEST_F(ClientLimitsTest, SilentConnectionsFromManyAddressesNeverTakeASignedInUsersPlace) {
    RequestLimits small;
    small.connections = 24;
    small.connectionsForSessions = 6;
    const auto host = hostWith(small);
    const std::string user = bobSignedIn(host->port());
    ASSERT_FALSE(user.empty());
    const int port = host->port();

    std::atomic<bool> flooding = true;
    std::atomic<int> reopened = 0;
    std::thread flood([&] {
        auto open = [port](int a) {
            return std::make_unique<RawClient>(port, ("127.0.6." + std::to_string(a)).c_str(), 1);
        };
        std::vector<std::unique_ptr<RawClient>> silent(48);
        for (std::size_t i = 0; i < silent.size(); ++i) silent[i] = open(static_cast<int>(i) + 1);
        while (flooding) {
            for (std::size_t i = 0; i < silent.size(); ++i) {
                if (!silent[i]->closedByHost()) continue;
                silent[i] = open(static_cast<int>(i) + 1);
                ++reopened;
            }
        }
    });
    // Until the strangers have reopened twice as many connections as there are places.
    auto whileStrangersReopen = [&reopened, &small] {
        const int until = reopened + 2 * small.connections;
        for (int wait = 0; wait < 1000 && reopened < until; ++wait) std::this_thread::sleep_for(milliseconds(10));
    };
    whileStrangersReopen();
    RawClient poll(port, "127.0.0.10", 10000);
    poll.send("GET /api/state?seen=999999&wait=2000 HTTP/1.1\r\nHost: x\r\nCookie: " + user +
              "\r\nConnection: close\r\n\r\n");
    std::vector<int> statuses(10);
    std::vector<int> visitors(10);
    for (std::size_t i = 0; i < statuses.size(); ++i) {
        RawClient signedIn(port, "127.0.0.10", 10000), visitor(port, "127.0.0.11", 10000);
        whileStrangersReopen();
        signedIn.send("GET /api/session HTTP/1.1\r\nHost: x\r\nCookie: " + user + "\r\nConnection: close\r\n\r\n");
        visitor.send("GET / HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        statuses[i] = statusOf(signedIn.receiveAll());
        visitors[i] = statusOf(visitor.receiveAll());
    }
    EXPECT_EQ(statusOf(poll.receiveAll()), 200) << "the long poll waited to its end";
    flooding = false;
    flood.join();
    EXPECT_EQ(statuses, std::vector<int>(10, 200));
    EXPECT_EQ(visitors, std::vector<int>(10, 200)) << "a visitor who has not signed in yet";
    EXPECT_LE(host->openConnections(), static_cast<std::size_t>(small.connections));
}

// A new connection that finds every place kept by a request being answered waits for one to
// come free instead of being closed: a sign-in the host slows after two wrong passwords holds
// the one place of those not signed in, and a visitor's page is answered after it.
TEST_F(ClientLimitsTest, ANewConnectionWaitsForAPlaceKeptByARequestBeingAnswered) {
    RequestLimits onePlace;
    onePlace.connections = 2;
    onePlace.connectionsForSessions = 1;
    const auto host = hostWith(onePlace);
    const int port = host->port();
    const std::string wrong = "user=ADM&company=DEMO&password=wrong";
    for (int i = 0; i < 2; ++i) EXPECT_EQ(statusOf(signInAnswer(port, wrong, "127.0.0.20")), 401);
    RawClient slowed(port, "127.0.0.20");
    slowed.send(signInRequest(port, wrong));
    EXPECT_EQ(timedGet(port, "/", "", "127.0.0.21").first, 200) << "the visitor";
    EXPECT_EQ(statusOf(slowed.receiveAll()), 401) << "the slowed sign-in";
}

// Connections from `addresses` loopback addresses ("127.0.N." + 1, 2, ...), `perAddress` of
// each, which send their `opening` bytes (when it has any) and are reopened as soon as the
// host cuts them, on a thread of their own until the flood goes.
class Flood {
public:
    Flood(int port, const std::string& network, int addresses, int perAddress, std::string opening)
        : thread_([=, this] {
              auto open = [&](int a) {
                  auto client = std::make_unique<RawClient>(port, (network + std::to_string(a)).c_str(), 1);
                  if (!opening.empty()) client->send(opening);
                  return client;
              };
              std::vector<std::unique_ptr<RawClient>> held(static_cast<std::size_t>(addresses * perAddress));
              for (std::size_t i = 0; i < held.size(); ++i) held[i] = open(static_cast<int>(i) / perAddress + 1);
              while (flooding_) {
                  for (std::size_t i = 0; i < held.size(); ++i)
                      if (held[i]->closedByHost()) held[i] = open(static_cast<int>(i) / perAddress + 1);
              }
          }) {}
    ~Flood() {
        flooding_ = false;
        thread_.join();
    }
    Flood(const Flood&) = delete;
    Flood& operator=(const Flood&) = delete;

private:
    std::atomic<bool> flooding_ = true;
    std::thread thread_;
};

// `count` requests for the page's script sent at once, the last asking to close.
std::string pipelinedScripts(int count) {
    std::string requests;
    for (int i = 1; i <= count; ++i)
        requests += std::string("GET /page/app.js HTTP/1.1\r\nHost: x\r\n") +
                    (i == count ? "Connection: close\r\n" : "") + "\r\n";
    return requests;
}

// Strangers on eight addresses hold more connections than every place, each asking for
// sixteen page files at once, more than its socket holds, and never reading an answer. A
// client that does not take its answer gives its place to one that will: every request of a
// signed-in user, a visitor's page and a sign-in, each on a new connection, is answered.
TEST_F(ClientLimitsTest, StrangersWhoNeverReadTheirAnswersGiveTheirPlacesToClientsWhoDo) {
    RequestLimits small;
    small.connections = 48;
    small.connectionsForSessions = 12;
    small.connectionsPerAddress = 8;
    const auto host = hostWith(small);
    const int port = host->port();
    const std::string user = bobSignedIn(port);
    ASSERT_FALSE(user.empty());
    std::vector<std::unique_ptr<RawClient>> neverReading;
    for (int a = 1; a <= 8; ++a) {
        for (int c = 0; c < small.connectionsPerAddress; ++c) {
            neverReading.push_back(
                std::make_unique<RawClient>(port, ("127.0.10." + std::to_string(a)).c_str(), 30000, true));
            neverReading.back()->send(pipelinedScripts(16));
        }
    }
    for (auto& client : neverReading) EXPECT_TRUE(client->heardFrom(10000)) << "answered, or closed at once";
    std::vector<int> statuses, visitors, signIns;
    for (int round = 0; round < 10; ++round) {
        statuses.push_back(timedGet(port, "/api/session", user, "127.0.0.9").first);
        visitors.push_back(timedGet(port, "/", "", "127.0.0.10").first);
    }
    for (int i = 0; i < 2; ++i) signIns.push_back(statusOf(signInAnswer(port, admSignIn, "127.0.0.11")));
    EXPECT_EQ(statuses, std::vector<int>(10, 200));
    EXPECT_EQ(visitors, std::vector<int>(10, 200)) << "a visitor who has not signed in yet";
    EXPECT_EQ(signIns, std::vector<int>(2, 200));
    EXPECT_LE(host->openConnections(), static_cast<std::size_t>(small.connections));
}

// One signed-in user's cookie sent on every connection four addresses may hold, each
// reopened when cut: that user holds no more than a user's share of the places, and another
// signed-in user, a visitor's page and a sign-in are answered all the while.
TEST_F(ClientLimitsTest, OneUsersConnectionsNeverTakeAnotherUsersOrAVisitorsPlace) {
    RequestLimits small;
    small.connections = 32;
    small.connectionsForSessions = 8;
    small.connectionsPerAddress = 8;
    small.connectionsPerUser = 4;
    const auto host = hostWith(small);
    const int port = host->port();
    const std::string greedy = sessionCookieOf(signInAnswer(port, admSignIn)), user = bobSignedIn(port);
    ASSERT_FALSE(greedy.empty());
    ASSERT_FALSE(user.empty());
    {
        Flood flood(port, "127.0.7.", 4, small.connectionsPerAddress,
                    "GET /api/session HTTP/1.1\r\nHost: x\r\nCookie: " + greedy + "\r\n\r\n");
        waitForConnections(*host, static_cast<std::size_t>(small.connections));
        for (int round = 0; round < 10; ++round) {
            EXPECT_EQ(timedGet(port, "/api/session", user, "127.0.0.9").first, 200) << "round " << round;
            EXPECT_EQ(timedGet(port, "/", "", "127.0.0.10").first, 200) << "a visitor, round " << round;
        }
        EXPECT_EQ(statusOf(signInAnswer(port, admSignIn, "127.0.0.11")), 200) << "a sign-in";
    }
    EXPECT_LE(host->openConnections(), static_cast<std::size_t>(small.connections));
}

// Strangers from four times as many addresses as there are places hold connections, half of
// them having sent the first byte of a request and half nothing, and reopen each one the host
// cuts: every request of a signed-in user, each on a new connection, is answered.
TEST_F(ClientLimitsTest, StrangersSpeakingOrSilentNeverCutASignedInUsersRequests) {
    RequestLimits small;
    small.connections = 48;
    small.connectionsForSessions = 12;
    const auto host = hostWith(small);
    const int port = host->port();
    const std::string user = bobSignedIn(port);
    ASSERT_FALSE(user.empty());
    std::vector<int> statuses;
    {
        Flood speaking(port, "127.0.8.", 96, 1, "G"), silent(port, "127.0.9.", 96, 1, "");
        waitForConnections(*host, static_cast<std::size_t>(small.connectionsWithoutSession()));
        for (int i = 0; i < 22; ++i) statuses.push_back(timedGet(port, "/api/session", user, "127.0.0.9").first);
    }
    EXPECT_EQ(statuses, std::vector<int>(22, 200));
}

// A client that sends its headers too slowly, one that stops in the middle of its body and a
// connection left idle are cut off at their deadlines.
TEST_F(ClientLimitsTest, SlowHeadersStalledBodiesAndIdleConnectionsAreCutOffAtTheirDeadlines) {
    RequestLimits quick;
    quick.headerSeconds = 1;
    quick.bodySeconds = 1;
    quick.idleSeconds = 1;
    auto host = hostWith(quick);
    RawClient slowHeaders(host->port(), "127.0.0.1", 200), stalledBody(host->port()), idle(host->port());
    slowHeaders.send("GET / HTTP/1.1\r\nHost: x\r\n");
    stalledBody.send("POST /api/signin HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\nuser=");
    auto start = steady_clock::now();
    bool cut = false;
    for (int i = 0; i < 20 && !cut; ++i) cut = !slowHeaders.send("X-Slow: 1\r\n") || slowHeaders.closedByHost();
    EXPECT_TRUE(cut) << "the slow client still sends after 4 s";
    EXPECT_TRUE(stalledBody.closedByHost());
    EXPECT_TRUE(idle.closedByHost());
    EXPECT_LT(steady_clock::now() - start, std::chrono::seconds(5));
    for (int i = 0; i < 100 && host->openConnections() > 0; ++i) std::this_thread::sleep_for(milliseconds(10));
    EXPECT_EQ(host->openConnections(), 0u);
}

// An answer its client takes none of ends the connection after the stall's time, long before
// the time for the whole answer; a client that takes its answers slowly, but all the while,
// takes them whole however much longer that is. The stall's time leaves room for a busy
// machine's pauses between the reads.
TEST_F(ClientLimitsTest, AnAnswerTheClientTakesNoneOfIsCutOffWhileASlowReaderGetsItsAll) {
    RequestLimits limits;
    limits.stallSeconds = 2;
    auto host = hostWith(limits);
    const auto start = steady_clock::now();
    {
        RawClient neverReads(host->port(), "127.0.0.1", 30000, true);
        ASSERT_TRUE(neverReads.send(pipelinedScripts(16)));
        waitForConnections(*host, 1);
        for (int i = 0; i < 1000 && host->openConnections() > 0; ++i) std::this_thread::sleep_for(milliseconds(10));
        EXPECT_EQ(host->openConnections(), 0u) << "the connection whose answer nobody takes is still open";
        EXPECT_LT(steady_clock::now() - start, std::chrono::seconds(limits.bodySeconds / 2));
    }
    // Each read takes at most what the small receive buffer holds, a twentieth of a second
    // apart: the answers take longer than the stall's time.
    RawClient slowReader(host->port(), "127.0.0.1", 30000, true);
    constexpr int answers = 4;
    ASSERT_TRUE(slowReader.send(pipelinedScripts(answers)));
    const auto reading = steady_clock::now();
    auto answersIn = [](const std::string& taken) {
        int found = 0;
        for (std::size_t at = taken.find("HTTP/1.1 200"); at != std::string::npos;
             at = taken.find("HTTP/1.1 200", at + 1))
            ++found;
        return found;
    };
    for (int i = 0; i < 2400 && answersIn(slowReader.arrived()) < answers; ++i)
        std::this_thread::sleep_for(milliseconds(50));
    const std::string taken = slowReader.receiveAll();  // the last answer's rest, until the host closes
    EXPECT_GT(steady_clock::now() - reading, std::chrono::seconds(limits.stallSeconds)) << "not a slow reader";
    EXPECT_EQ(answersIn(taken), answers);
    EXPECT_GE(taken.size(), answers * std::stoul(headerOf(taken, "Content-Length"))) << "every answer whole";
}

// A download lasts as long as it moves, however much longer than the time for a request's
// body: a client taking it at 50 KB/s, and one that pauses for less than the stall's time,
// get it whole; one that stops taking it is cut off once nothing moved for the stall's time.
TEST_F(ClientLimitsTest, ADownloadLastsAsLongAsItMovesAndEndsOnceItStalls) {
    RequestLimits limits;
    limits.bodySeconds = 1;
    limits.stallSeconds = 2;
    auto host = hostWith(limits);
    const std::string cookie = bobSignedIn(host->port());
    ASSERT_FALSE(cookie.empty());
    const auto s = host->sessions().find(cookie.substr(cookie.find('=') + 1));
    ASSERT_TRUE(s);
    TempFolder files("krv-web-download");
    const std::string listing = (files.path() / "Listing.pdf").string();
    const std::size_t bytes = std::size_t{200} * 1024;
    std::ofstream(listing, std::ios::binary) << std::string(bytes, '%');
    const std::optional<std::string> id = s->offerDownload(listing);
    ASSERT_TRUE(id);
    const std::string request =
        "GET /api/download?id=" + *id + " HTTP/1.1\r\nHost: x\r\nCookie: " + cookie + "\r\nConnection: close\r\n\r\n";

    // Each reader takes a kilobyte at a time at 50 KB/s (4 s for the whole), its narrow
    // receive buffer holding the rest back in the host's socket; `pause`: it stops for that
    // long once it has half; `stopAt`: it stops for good at that many bytes.
    const auto read = [&](RawClient& client, milliseconds pause, std::size_t stopAt) {
        EXPECT_TRUE(client.send(request));
        const auto start = steady_clock::now();
        milliseconds paused(0);
        while (client.received().size() < stopAt && client.receiveSome(1024) > 0) {
            if (paused.count() == 0 && pause.count() > 0 && client.received().size() > bytes / 2) {
                std::this_thread::sleep_for(pause);
                paused = pause;
            }
            std::this_thread::sleep_until(start + paused + milliseconds(client.received().size() / 50));
        }
    };
    const auto bodyOf = [](const std::string& answer) { return answer.substr(answer.find("\r\n\r\n") + 4); };
    {
        RawClient steady(host->port(), "127.0.0.1", 30000, true), pausing(host->port(), "127.0.0.1", 30000, true);
        std::thread pauses([&] { read(pausing, milliseconds(1000), SIZE_MAX); });
        read(steady, milliseconds(0), SIZE_MAX);
        pauses.join();
        for (RawClient* client : {&steady, &pausing}) {
            EXPECT_EQ(statusOf(client->received()), 200);
            EXPECT_EQ(bodyOf(client->received()).size(), bytes) << "taken whole";
        }
    }
    for (int i = 0; i < 200 && host->openConnections() > 0; ++i) std::this_thread::sleep_for(milliseconds(10));
    RawClient stopping(host->port(), "127.0.0.1", 30000, true);
    read(stopping, milliseconds(0), std::size_t{20} * 1024);
    const auto stopped = steady_clock::now();
    for (int i = 0; i < 1000 && host->openConnections() > 0; ++i) std::this_thread::sleep_for(milliseconds(10));
    const auto cutAfter = steady_clock::now() - stopped;
    EXPECT_EQ(host->openConnections(), 0u) << "the connection whose client stopped is still open";
    // Counted from the host's last progress, which came before the client's last read.
    EXPECT_GT(cutAfter, seconds(limits.bodySeconds)) << "cut for the answer's length";
    EXPECT_LT(cutAfter, seconds(limits.stallSeconds) + seconds(3));
    EXPECT_LT(bodyOf(stopping.receiveAll()).size(), bytes) << "the rest was never sent";
}

// A connection that never sends a request line holds its place for the headers' time, not
// the idle time of a connection between two requests; one kept alive after an answer still
// waits for the idle time.
TEST_F(ClientLimitsTest, AConnectionThatSendsNothingIsClosedAfterTheHeadersTime) {
    RequestLimits limits;
    limits.headerSeconds = 1;
    limits.idleSeconds = 30;
    auto host = hostWith(limits);
    RawClient silent(host->port()), keptAlive(host->port(), "127.0.0.1", 3000);
    ASSERT_TRUE(keptAlive.send("GET / HTTP/1.1\r\nHost: x\r\n\r\n"));
    auto start = steady_clock::now();
    EXPECT_TRUE(silent.closedByHost());
    EXPECT_LT(steady_clock::now() - start, std::chrono::seconds(4));
    EXPECT_FALSE(keptAlive.closedByHost()) << "the connection kept alive after its answer was closed";
}

// An address or a field that is not UTF-8 is a bad request with the host's own words, never
// a failure of the host with a library's message.
TEST_F(ClientLimitsTest, AnAddressOrFieldThatIsNotUtf8IsABadRequest) {
    for (const char* target : {"/%FF%FE", "/page/%C3%28.js", "/api/state?seen=%80", "/api/signin?%E2%82=1"}) {
        std::string answer = roundTrip(
            host_->port(), std::string("GET ") + target + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        EXPECT_EQ(statusOf(answer), 400) << target;
        EXPECT_NE(answer.find("not UTF-8 text"), std::string::npos) << target << ": " << answer;
        EXPECT_EQ(answer.find("json.exception"), std::string::npos) << target;
    }
}

TEST(HostSettings, ReadsTheLimitsAndKeepsTheDefaultForAnythingButANumberAboveZero) {
    TempFolder temp("krv-web-settings");
    std::string ini = (temp.path() / "krvweb.ini").string();
    IniFile file(ini);
    struct Case { const char* key; const char* value; };
    for (Case c : {Case{"UrlBytes", "2048"}, Case{"HeaderBytes", "8192"}, Case{"SignInBodyBytes", "1024"},
                   Case{"BodyBytes", "0"}, Case{"UploadBytes", "-5"}, Case{"HeaderSeconds", "5"},
                   Case{"BodySeconds", "lots"}, Case{"StallSeconds", "3"}, Case{"IdleSeconds", "20"},
                   Case{"ConnectionsPerAddress", "8"}, Case{"Connections", "100"}, Case{"ConnectionsForSessions", "30"},
                   Case{"ConnectionsPerUser", "6"}, Case{"MemoryMB", "512"}, Case{"DownloadsMB", "32"}}) {
        ASSERT_TRUE(file.write("Web", c.key, c.value));
    }
    RequestLimits defaults, read = readHostSettings(ini).limits;
    EXPECT_EQ(read.url, 2048u);
    EXPECT_EQ(read.headerBytes, 8192u);
    EXPECT_EQ(read.signInBody, 1024u);
    EXPECT_EQ(read.apiBody, defaults.apiBody);
    EXPECT_EQ(read.uploadBody, defaults.uploadBody);
    EXPECT_EQ(read.headerSeconds, 5);
    EXPECT_EQ(read.bodySeconds, defaults.bodySeconds);
    EXPECT_EQ(read.stallSeconds, 3);
    EXPECT_EQ(read.idleSeconds, 20);
    EXPECT_EQ(read.connectionsPerAddress, 8);
    EXPECT_EQ(read.connections, 100);
    EXPECT_EQ(read.connectionsForSessions, 30);
    EXPECT_EQ(read.connectionsPerUser, 6);
    EXPECT_EQ(readHostSettings(ini).memoryMB, 512u);
    EXPECT_EQ(readHostSettings(ini).downloadsMB, 32u);
}

}  // namespace
}  // namespace krv::web::test
