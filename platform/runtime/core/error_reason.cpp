#include "platform/runtime/core/error_reason.h"

#include "platform/runtime/core/fixed_string.h"

namespace krv {

std::string errorReason(const ThreadError& error, std::size_t width) {
    const bool driver = error.code == errors::fileSystemError;
    std::string message = clip(driver ? error.driverMessage : error.text);
    const std::string code = " (" + std::to_string(driver ? error.driverCode : error.code) + ")";
    if (width != std::string::npos && message.size() + code.size() > width)
        message = clip(message.substr(0, width > code.size() ? width - code.size() : 0));
    return message + code;
}

}  // namespace krv
