#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "tests/platform/web/web_fixture.h"

namespace krv::web::test {
namespace {

// Sends `request` as raw bytes and returns the status line of the answer (empty when none
// came within five seconds).
std::string statusLineFor(int port, const std::string& request) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(static_cast<std::uint16_t>(port));
    ::inet_pton(AF_INET, "127.0.0.1", &at.sin_addr);
    // With the receive timeout set, a silent host makes recv fail after five seconds instead of
    // blocking, and the answer stays empty.
    timeval wait{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    std::string answer;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0 &&
        ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
        char buffer[512];
        // Only one recv is made, so the status line must arrive within the first 512 bytes.
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n > 0) answer.assign(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    // When no CRLF is found, find gives npos and substr returns the whole answer; an empty answer
    // stays empty.
    return answer.substr(0, answer.find("\r\n"));
}

// Each request's body is never sent: the answer must come from its headers alone.
TEST_F(WebHostTest, OversizedRequestsAreRefusedFromTheirHeadersBeforeAnyBodyIsRead) {
    struct Case { std::string request; const char* status; };
    std::string manyHeaders;
    // Twenty headers of about 1000 bytes each make roughly 20 KB of headers on an otherwise
    // ordinary GET of the page. Any 431 therefore comes from header size alone.
    for (int i = 0; i < 20; ++i) manyHeaders += "X-Filler-" + std::to_string(i) + ": " + std::string(1000, 'x') + "\r\n";
    for (const Case& c : {
             // Limits differ by path: sign-in refuses 5000 bytes, run refuses 100000 and upload
             // refuses 20 MB. A chunked body declares no length, so it gets 411.
             Case{"POST /api/signin HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                  "Content-Length: 300000000\r\n\r\n", "HTTP/1.1 413"},
             Case{"POST /api/signin HTTP/1.1\r\nHost: x\r\nContent-Length: 5000\r\n\r\n", "HTTP/1.1 413"},
             Case{"POST /api/run HTTP/1.1\r\nHost: x\r\nContent-Length: 100000\r\n\r\n", "HTTP/1.1 413"},
             Case{"POST /api/upload HTTP/1.1\r\nHost: x\r\nContent-Length: 20000000\r\n\r\n", "HTTP/1.1 413"},
             Case{"POST /api/signin HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n", "HTTP/1.1 411"},
             Case{"GET /api/session?x=" + std::string(5000, 'a') + " HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 414"},
             Case{"GET / HTTP/1.1\r\nHost: x\r\n" + manyHeaders + "\r\n", "HTTP/1.1 431"},
         }) {
        // Taking twelve characters keeps "HTTP/1.1 413" and drops the reason phrase. An empty
        // answer never matches.
        EXPECT_EQ(statusLineFor(host_->port(), c.request).substr(0, 12), c.status) << c.request.substr(0, 40);
    }
    // A sign-in within the limits still works.
    EXPECT_TRUE(signIn("ADM", "DEMO"));
}

TEST_F(WebHostTest, AnswersCarryTheHeadersOfAWebApplicationAndApiAnswersAreNeverCached) {
    // The stranger has not signed in, yet the page itself is served to it.
    Browser stranger(host_->port());
    auto page = stranger.get("/");
    ASSERT_EQ(page->status, 200);
    std::string policy = page->get_header_value("Content-Security-Policy");
    for (const char* part : {"default-src 'self'", "script-src 'self'", "frame-ancestors 'none'", "object-src 'none'"}) {
        EXPECT_NE(policy.find(part), std::string::npos) << part;
    }
    // unsafe-inline must appear nowhere in the policy, not just be absent from script-src.
    EXPECT_EQ(policy.find("unsafe-inline"), std::string::npos);
    EXPECT_EQ(page->get_header_value("X-Content-Type-Options"), "nosniff");
    EXPECT_EQ(page->get_header_value("Referrer-Policy"), "no-referrer");

    auto browser = signIn("ADM", "DEMO");
    ASSERT_TRUE(browser);
    for (const char* api : {"/api/session", "/api/state?wait=0", "/api/downloads"}) {
        auto res = browser->get(api);
        EXPECT_EQ(res->status, 200) << api;
        EXPECT_EQ(res->get_header_value("Cache-Control"), "no-store") << api;
        EXPECT_EQ(res->get_header_value("X-Content-Type-Options"), "nosniff") << api;
    }
    // A request refused for lack of a session also carries no-store.
    EXPECT_EQ(stranger.get("/api/state")->get_header_value("Cache-Control"), "no-store") << "refusals too";
}

// The policy allows no inline script or style, so the page must have none of its own.
TEST(WebPage, HasNoInlineScriptOrStyle) {
    std::ifstream in(builtPageFolder() + "/index.html");
    std::stringstream page;
    page << in.rdbuf();
    std::string html = page.str();
    ASSERT_FALSE(html.empty());
    // The pattern matches a script tag with no src attribute before its closing bracket, that is,
    // an inline script.
    EXPECT_FALSE(std::regex_search(html, std::regex("<script(?![^>]*\\bsrc=)", std::regex::icase)));
    // The pattern matches a style element, a style attribute, or an on-event handler attribute
    // such as onclick.
    EXPECT_FALSE(std::regex_search(html, std::regex("<style|\\sstyle=|\\son[a-z]+=", std::regex::icase)));
}

TEST_F(WebHostTest, ASecondHostOnTheSamePortRefusesToStart) {
    HostSettings settings;
    settings.port = host_->port();
    settings.sweepSeconds = 0;
    settings.usersFile = (folder_ / "users.ini").string();
    WebHost second(settings, {});
    std::string error;
    EXPECT_FALSE(second.start(&error));
    EXPECT_NE(error.find("127.0.0.1:" + std::to_string(host_->port())), std::string::npos) << error;
    EXPECT_NE(error.find("another program"), std::string::npos) << error;
    // The failed start leaves the first host listening, so every sign-in still succeeds.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(signIn("ADM", "DEMO")) << "every request reaches the first host";
}

}  // namespace
}  // namespace krv::web::test
