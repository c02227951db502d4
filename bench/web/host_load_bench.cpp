// A signed-in user's request to the web host while other clients hold it: 100 sending their
// headers a line at a time, 100 idle connections and 70 long polls of another user, against
// the same request to the host alone. Each figure is the median of the rounds' times.
//
//   ratio request_under_load X   (GET /api/session with the others holding the host)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/web/bench_host.h"
#include "tests/platform/web/raw_client.h"

namespace {

using namespace krv;
using Clock = std::chrono::steady_clock;

constexpr int rounds = 200;

// The median time of GET /api/session, in microseconds.
double medianRequest(int port, const std::string& cookie) {
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        auto start = Clock::now();
        std::string answer = web::test::roundTrip(
            port, "GET /api/session HTTP/1.1\r\nHost: x\r\nCookie: " + cookie + "\r\nConnection: close\r\n\r\n");
        times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        if (web::test::statusOf(answer) != 200) {
            std::fprintf(stderr, "the request failed\n");
            std::exit(1);
        }
    }
    std::nth_element(times.begin(), times.begin() + rounds / 2, times.end());
    return times[rounds / 2];
}

}  // namespace

int main() {
    TempFolder folder("krv-bench-web-host");
    web::RequestLimits limits;
    limits.connectionsPerAddress = 400;
    auto host = bench::startBenchHost(folder, {"ADM", "BOB"}, limits);
    int port = host->port();
    std::string user = bench::benchCookieOf(port, "BOB"), poller = bench::benchCookieOf(port, "ADM");
    double alone = medianRequest(port, user);

    web::test::Crowd crowd(port, 100, 100, 70, poller);
    double loaded = medianRequest(port, user);
    std::printf("request alone: %.0f us, under load: %.0f us\n", alone, loaded);
    std::printf("ratio request_under_load %.2f\n", loaded / alone);
    return 0;
}
