#pragma once
// What a client may send and how long it may take, all checked before the host reads more:
// the request line and headers are bounded while they are read, and a body larger than its
// path allows (the sign-in's is small), a body without a stated length or a long URL are
// refused from the headers alone. Each connection has a deadline for its headers, one for
// its body, one for waiting idle between requests and one for taking an answer (a part of it
// that makes no progress; an answer that moves takes as long as its client's link needs); one
// client address, and one signed-in user, holds only so many connections at once.
#include <cstddef>
#include <optional>
#include <string>

#include "platform/web/http_message.h"

namespace krv::web {

struct RequestLimits {
    std::size_t signInBody = std::size_t{4} * 1024;
    std::size_t apiBody = std::size_t{64} * 1024;
    std::size_t uploadBody = std::size_t{16} * 1024 * 1024;  // a file opened through the browser
    std::size_t url = std::size_t{4} * 1024;
    std::size_t headerBytes = std::size_t{16} * 1024;  // the request line and every header line
    int headerSeconds = 10;                      // from a request's first byte to its last header
    int bodySeconds = 60;                        // for the whole body of a request
    int stallSeconds = 10;                       // a part of an answer the client takes none of, at most
    int idleSeconds = 60;                        // a kept-alive connection waiting for a request
    int connectionsPerAddress = 32;
    int connections = 512;                       // in all
    int connectionsForSessions = 128;            // of those, kept for signed-in users (half at most)
    int connectionsPerUser = 16;                 // of one signed-in user

    // The places kept for each side: signed-in users keep as many places from those without a
    // session as those (visitors, sign-ins) keep from the signed-in users.
    int connectionsKept() const;
    // The places connections without a session may hold together, and so those of sessions.
    int connectionsWithoutSession() const;
    // The largest body a request for `path` may carry.
    std::size_t bodyFor(const std::string& path) const;
};

struct Refusal {
    int status = 400;
    std::string message;
};

// Why `request` (its body not read yet) is refused; nothing when it is within the limits.
std::optional<Refusal> refusalBeforeBody(const HttpRequest& request, const RequestLimits& limits);

}  // namespace krv::web
