#pragma once
// Limits on what a client may send, checked from the request line and headers before any
// body is read: a body larger than its path allows (the sign-in's is small), a body without
// a stated length, a long URL or many header bytes are refused at once.
#include <cstddef>
#include <optional>
#include <string>

#include <httplib.h>

namespace krv::web {

struct RequestLimits {
    std::size_t signInBody = 4 * 1024;
    std::size_t apiBody = 64 * 1024;
    std::size_t uploadBody = 16 * 1024 * 1024;   // a file opened through the browser
    std::size_t url = 4 * 1024;
    std::size_t headerBytes = 16 * 1024;
};

struct Refusal {
    int status = 400;
    std::string message;
};

// Why `request` (its body not read yet) is refused; nothing when it is within the limits.
std::optional<Refusal> refusalBeforeBody(const httplib::Request& request, const RequestLimits& limits);

}  // namespace krv::web
