/*
 * Derives the connection split and per-path body sizes from RequestLimits and checks a request's
 * headers against them before its body is read.
 */
#include "platform/web/request_limits.h"

#include <algorithm>
#include <charconv>

namespace krv::web {

// With the defaults: min(128, 512 / 2) = 128 kept, leaving 512 - 128 = 384 for connections without
// a session.
int RequestLimits::connectionsKept() const { return std::min(connectionsForSessions, connections / 2); }

int RequestLimits::connectionsWithoutSession() const { return connections - connectionsKept(); }

std::size_t RequestLimits::bodyFor(const std::string& path) const {
    return path == "/api/signin" ? signInBody : path == "/api/upload" ? uploadBody : apiBody;
}

std::optional<Refusal> refusalBeforeBody(const HttpRequest& request, const RequestLimits& limits) {
    if (request.target.size() > limits.url) return Refusal{414, "The address is too long."};
    if (request.hasHeader("Transfer-Encoding")) return Refusal{411, "A request body must state its length."};
    // Without Content-Length no body size is checked here.
    if (!request.hasHeader("Content-Length")) return std::nullopt;
    std::string text = request.header("Content-Length");
    std::size_t length = 0;
    // from_chars takes no sign or blanks and reports overflow, so any of these, or trailing text,
    // gives a 400.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), length);
    if (ec != std::errc() || end != text.data() + text.size()) return Refusal{400, "The body's length is not a number."};
    if (length > limits.bodyFor(request.path)) return Refusal{413, "The request's body is too large."};
    return std::nullopt;
}

}  // namespace krv::web
