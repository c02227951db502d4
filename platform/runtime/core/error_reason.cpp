#include "platform/runtime/core/error_reason.h"

#include "platform/runtime/core/fixed_string.h"

namespace krv {

std::string errorReason(const ThreadError& error) {
    if (error.code == errors::fileSystemError)
        return clip(error.driverMessage) + " (" + std::to_string(error.driverCode) + ")";
    return clip(error.text) + " (" + std::to_string(error.code) + ")";
}

}  // namespace krv
