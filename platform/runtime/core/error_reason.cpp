#include "platform/runtime/core/error_reason.h"

#include <string_view>

#include "platform/runtime/core/fixed_string.h"

namespace krv {
namespace {

constexpr std::string_view ellipsis = "...";

// `message` in at most `width` characters: when it is longer, the whole words that fit with
// the ellipsis after them; a first word longer than all of that is cut where the room ends.
std::string shortenedAtWord(const std::string& message, std::size_t width) {
    if (message.size() <= width) return message;
    if (width <= ellipsis.size()) return std::string(ellipsis.substr(0, width));
    const std::size_t room = width - ellipsis.size();
    const std::size_t blank = message.find_last_of(' ', room);  // the words before it fit the room
    std::string kept = clip(message.substr(0, blank == std::string::npos ? room : blank));
    if (kept.empty()) kept = message.substr(0, room);
    return kept + std::string(ellipsis);
}

}  // namespace

std::string errorReason(const ThreadError& error, std::size_t width) {
    const bool driver = error.code == errors::fileSystemError;
    const std::string message = clip(driver ? error.driverMessage : error.text);
    const std::string code = " (" + std::to_string(driver ? error.driverCode : error.code) + ")";
    if (width == std::string::npos) return message + code;
    return shortenedAtWord(message, width > code.size() ? width - code.size() : 0) + code;
}

}  // namespace krv
