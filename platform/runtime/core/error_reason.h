#pragma once
// What an error says for a message: the driver's own message and code beside a driver error
// (90), else the runtime's text and code. The standard warnings, the class library's reporter
// and the suite's own messages show it the same way.
//
//     ui::message("Error: (" + errorReason(threadError()) + ") Saving INItem.");
//     // "Error: (no such column: LastCost (1)) Saving INItem."
#include <string>

#include "platform/runtime/core/thread_error.h"

namespace krv {

// At most `width` characters: a longer message keeps the whole words that fit, followed by
// "...", and the code after it stays whole. Only a first word that alone is longer than the
// room is cut, the "..." after it showing so.
std::string errorReason(const ThreadError& error, std::size_t width = std::string::npos);

}  // namespace krv
