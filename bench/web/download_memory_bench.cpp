// The host's memory while many downloads of one large file go out at once: sixteen clients
// fetch an 8 MiB file of a session four times each, reading and dropping what arrives. A
// download goes out from its file as it is read, so the host's memory grows by a small part
// of what is sent; held whole, it would grow by a copy per download in flight.
//
//   ratio download_peak_growth X   (the most the memory grew, over the file's size; goal under 2)
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/web/bench_host.h"
#include "platform/web/memory_budget.h"
#include "tests/platform/web/raw_client.h"

namespace {

using namespace krv;

constexpr std::size_t fileBytes = std::size_t{8} << 20;
constexpr int clients = 16;
constexpr int fetchesEach = 4;
constexpr double goal = 2.0;

// Fetches `request`'s answer and drops it as it arrives; the bytes received.
std::size_t fetchAndDrop(int port, const std::string& request) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in host{};
    host.sin_family = AF_INET;
    host.sin_port = htons(static_cast<std::uint16_t>(port));
    ::inet_pton(AF_INET, "127.0.0.1", &host.sin_addr);
    std::size_t received = 0;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&host), sizeof host) == 0 &&
        ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
        char buffer[65536];
        for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) received += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return received;
}

}  // namespace

int main() {
    TempFolder folder("krv-bench-web-downloads");
    auto host = bench::startBenchHost(folder, {"BOB"});
    const int port = host->port();
    const std::string cookie = bench::benchCookieOf(port, "BOB");
    std::string error;
    auto session = host->sessions().find(cookie.substr(cookie.find('=') + 1));
    const std::string big = (folder.path() / "Listing.pdf").string();
    std::ofstream(big, std::ios::binary) << std::string(fileBytes, 'x');
    auto id = session ? session->offerDownload(big, "Listing.pdf", &error) : std::nullopt;
    if (!id) {
        std::fprintf(stderr, "cannot offer the file: %s\n", error.c_str());
        return 1;
    }
    const std::string request =
        "GET /api/download?id=" + *id + " HTTP/1.1\r\nHost: x\r\nCookie: " + cookie + "\r\nConnection: close\r\n\r\n";

    // The host's resident memory, sampled while the downloads go out, against what it was before.
    const std::size_t before = web::residentBytes();
    std::atomic<bool> fetching = true;
    std::size_t highest = before;
    std::thread sampler([&] {
        while (fetching) {
            highest = std::max(highest, web::residentBytes());
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    std::vector<std::thread> fetchers;
    fetchers.reserve(clients);
    std::vector<std::size_t> received(clients, 0);
    for (int c = 0; c < clients; ++c) {
        fetchers.emplace_back([&, c] {
            for (int f = 0; f < fetchesEach; ++f) received[c] += fetchAndDrop(port, request);
        });
    }
    for (std::thread& t : fetchers) t.join();
    fetching = false;
    sampler.join();
    const std::size_t growth = highest - before;
    for (std::size_t bytes : received) {
        if (bytes < fileBytes * fetchesEach) {
            std::fprintf(stderr, "a download came short: %zu bytes\n", bytes);
            return 1;
        }
    }
    const double ratio = static_cast<double>(growth) / static_cast<double>(fileBytes);
    std::printf("%d downloads of %zu MiB, %d at once: the host's memory grew by %zu KiB at most\n",
                clients * fetchesEach, fileBytes >> 20, clients, growth >> 10);
    std::printf("ratio download_peak_growth %.2f (goal under %.1f)\n", ratio, goal);
    return ratio < goal ? 0 : 1;
}
