#pragma once
// A client that speaks raw bytes to a host on this machine, from a loopback address of its
// choice (127.0.0.2 is another client than 127.0.0.1), and the test process's peak memory.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace krv::web::test {

class RawClient {
public:
    // `narrow`: the client takes little at a time, with a small receive buffer and small
    // segments, so that the host's socket fills once the client stops reading.
    RawClient(int port, const char* from = "127.0.0.1", int timeoutMs = 30000, bool narrow = false) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        timeval wait{timeoutMs / 1000, static_cast<suseconds_t>(timeoutMs % 1000) * 1000};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
        if (narrow) {
            const int receiveBytes = 1024, segmentBytes = 536;
            ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBytes, sizeof receiveBytes);
            ::setsockopt(fd_, IPPROTO_TCP, TCP_MAXSEG, &segmentBytes, sizeof segmentBytes);
        }
        sockaddr_in source{}, host{};
        source.sin_family = host.sin_family = AF_INET;
        ::inet_pton(AF_INET, from, &source.sin_addr);
        ::inet_pton(AF_INET, "127.0.0.1", &host.sin_addr);
        host.sin_port = htons(static_cast<std::uint16_t>(port));
        connected_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&source), sizeof source) == 0 &&
                     ::connect(fd_, reinterpret_cast<sockaddr*>(&host), sizeof host) == 0;
    }
    ~RawClient() { ::close(fd_); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool connected() const { return connected_; }
    // False once the host has closed the connection.
    bool send(std::string_view bytes) {
        return connected_ && ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    // What has arrived so far, without waiting.
    std::string arrived() {
        char buffer[4096];
        ssize_t n = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0) received_.append(buffer, static_cast<std::size_t>(n));
        return received_;
    }
    // Whether the host has sent something or closed the connection within `timeoutMs`,
    // without reading anything.
    bool heardFrom(int timeoutMs) {
        pollfd socket{fd_, POLLIN, 0};
        return ::poll(&socket, 1, timeoutMs) == 1;
    }
    // Waits for what arrives next and takes at most `most` bytes of it; how many it took (0
    // once the host has closed the connection or the time is up).
    std::size_t receiveSome(std::size_t most) {
        std::string buffer(most, '\0');
        const ssize_t n = ::recv(fd_, buffer.data(), most, 0);
        if (n <= 0) return 0;
        received_.append(buffer, 0, static_cast<std::size_t>(n));
        return static_cast<std::size_t>(n);
    }
    const std::string& received() const { return received_; }
    // Reads until the host closes the connection or the time is up.
    std::string receiveAll() {
        char buffer[4096];
        for (ssize_t n; (n = ::recv(fd_, buffer, sizeof buffer, 0)) > 0;) received_.append(buffer, static_cast<std::size_t>(n));
        return received_;
    }
    // True when the host closed the connection (within the time out given).
    bool closedByHost() {
        char buffer[4096];
        for (;;) {
            ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) return true;
            if (n < 0) return false;
        }
    }

private:
    int fd_ = -1;
    bool connected_ = false;
    std::string received_;
};

// The status of an answer as received ("HTTP/1.1 200 OK..."); 0 when none came.
inline int statusOf(const std::string& answer) {
    return answer.size() >= 12 && answer.rfind("HTTP/1.1 ", 0) == 0 ? std::stoi(answer.substr(9, 3)) : 0;
}

// The value of header `name` of an answer as received; empty when it has none.
inline std::string headerOf(const std::string& answer, const std::string& name) {
    std::size_t at = answer.find("\r\n" + name + ": ");
    if (at == std::string::npos || at > answer.find("\r\n\r\n")) return {};
    at += name.size() + 4;
    return answer.substr(at, answer.find("\r\n", at) - at);
}

// Sends a whole request and returns the whole answer (the request asks to close).
inline std::string roundTrip(int port, const std::string& request, const char* from = "127.0.0.1") {
    RawClient client(port, from);
    client.send(request);
    return client.receiveAll();
}

// The sign-in form of ADM, the fixture's user with every right, as a browser posts it.
inline const std::string admSignIn = "user=ADM&company=DEMO&password=correct+horse+7";

// A sign-in as raw bytes: `fields` as a form posts them, with the extra header lines `extra`.
inline std::string signInRequest(int port, const std::string& fields, const std::string& extra = {}) {
    return "POST /api/signin HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
           "\r\nConnection: close\r\nContent-Type: application/x-www-form-urlencoded\r\n" + extra +
           "Content-Length: " + std::to_string(fields.size()) + "\r\n\r\n" + fields;
}

// A sign-in posted from `from`; the whole answer.
inline std::string signInAnswer(int port, const std::string& fields, const char* from = "127.0.0.1",
                                const std::string& extra = {}) {
    return roundTrip(port, signInRequest(port, fields, extra), from);
}

// The session cookie ("krv_session=...") a sign-in's answer sets; empty when it set none.
inline std::string sessionCookieOf(const std::string& answer) {
    std::string cookie = headerOf(answer, "Set-Cookie");
    return cookie.rfind("krv_session=", 0) == 0 ? cookie.substr(0, cookie.find(';')) : std::string();
}

// Clients that hold a host without a request it can finish: `slow` ones that sent part of
// their headers, `idle` ones that sent nothing, and long `polls` of the session `cookie`
// names that wait for a change that never comes.
struct Crowd {
    std::vector<std::unique_ptr<RawClient>> slow, idle, polls;

    Crowd(int port, int slowCount, int idleCount, int pollCount, const std::string& cookie) {
        for (int i = 0; i < slowCount; ++i) {
            slow.push_back(std::make_unique<RawClient>(port));
            slow.back()->send("GET / HTTP/1.1\r\nHost: x\r\n");
        }
        for (int i = 0; i < idleCount; ++i) idle.push_back(std::make_unique<RawClient>(port));
        for (int i = 0; i < pollCount; ++i) {
            polls.push_back(std::make_unique<RawClient>(port));
            polls.back()->send("GET /api/state?seen=999999&wait=25000 HTTP/1.1\r\nHost: x\r\nCookie: " + cookie + "\r\n\r\n");
        }
    }
};

// The peak of this process's resident memory, in KiB.
inline long peakMemoryKib() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

}  // namespace krv::web::test
