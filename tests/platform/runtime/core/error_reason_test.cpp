#include "platform/runtime/core/error_reason.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/core/thread_error.h"

namespace krv {
namespace {

constexpr const char* lostColumn =
    "Invalid Record Declaration: the table INBin lacks the column Description that its layout holds; the "
    "company's data is damaged and is left as it is";

// A message too long for its room keeps its whole words and says "..." after them; the code
// always shows whole, and a word is never cut unless it alone is longer than the room.
TEST(ErrorReason, ALongMessageIsShortenedAtAWordAndKeepsItsCode) {
    const std::string longWord(200, 'x');
    const struct {
        const char* name;
        int code;
        std::string message;
        std::size_t width;
        std::string reason;
    } cases[] = {
        {"no width", 47, lostColumn, std::string::npos, std::string(lostColumn) + " (47)"},
        {"one short of fitting", 47, lostColumn, 150,
         "Invalid Record Declaration: the table INBin lacks the column Description that its layout holds; the "
         "company's data is damaged and is left as... (47)"},
        {"fits exactly", 47, lostColumn, 151, std::string(lostColumn) + " (47)"},
        {"a blank just past the room", 47, lostColumn, 100,
         "Invalid Record Declaration: the table INBin lacks the column Description that its layout... (47)"},
        {"a word ends the room", 47, "Invalid Record Declaration now", 34, "Invalid Record Declaration... (47)"},
        {"blanks before the cut", 47, "Invalid Record    Declaration now", 30, "Invalid Record... (47)"},
        {"one word longer than the room", 2, longWord, 150, std::string(143, 'x') + "... (2)"},
        {"no room beside the code", 47, lostColumn, 4, " (47)"},
    };
    for (const auto& c : cases) {
        setErrorText(c.code, c.message);
        const std::string reason = errorReason(threadError(), c.width);
        EXPECT_EQ(reason, c.reason) << c.name;
        if (c.width != std::string::npos && c.width > 5) {
            EXPECT_LE(reason.size(), c.width) << c.name;
        }
    }

    // A driver's message is shortened the same way, with the driver's code.
    setDriverError(1, "no such column: " + std::string(140, 'c') + "  and more", "INLoc");
    EXPECT_EQ(errorReason(threadError(), 150), "no such column:... (1)");
}

}  // namespace
}  // namespace krv
