/*
 * Checks a request's line and headers against RequestLimits in a fixed order: URL length, header
 * bytes, a Transfer-Encoding header, then the stated body length against the path's limit. It
 * returns the first refusal together with its HTTP status. A request with no Content-Length and no
 * Transfer-Encoding passes.
 */
#include "platform/suite/web/request_limits.h"

#include <charconv>

namespace krv::web {

std::optional<Refusal> refusalBeforeBody(const httplib::Request& request, const RequestLimits& limits) {
    if (request.target.size() > limits.url) return Refusal{414, "The address is too long."};
    std::size_t headerBytes = 0;
    // The extra 4 bytes per header stand for ": " and the line break. For example, "Host: x"
    // counts 4 + 1 + 4 = 9.
    for (const auto& [name, value] : request.headers) headerBytes += name.size() + value.size() + 4;
    if (headerBytes > limits.headerBytes) return Refusal{431, "The request's headers are too large."};
    if (request.has_header("Transfer-Encoding")) return Refusal{411, "A request body must state its length."};
    if (!request.has_header("Content-Length")) return std::nullopt;
    std::string text = request.get_header_value("Content-Length");
    std::size_t length = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), length);
    // The whole header must be digits: "12 ", "-5" or an empty value are all refused with 400.
    if (ec != std::errc() || end != text.data() + text.size()) return Refusal{400, "The body's length is not a number."};
    // The limit depends on the path: sign-in, upload, or any other path. A length exactly equal to
    // the limit passes.
    std::size_t limit = request.path == "/api/signin"   ? limits.signInBody
                        : request.path == "/api/upload" ? limits.uploadBody
                                                        : limits.apiBody;
    if (length > limit) return Refusal{413, "The request's body is too large."};
    return std::nullopt;
}

}  // namespace krv::web
