#include "frame/reportout/file_name_parts.h"

#include <gtest/gtest.h>

namespace krv {
namespace {

// The part setters accept only their part's shape; a refusal answers 255 and changes nothing.
TEST(FileNameParts, SettersAcceptOnlyTheirPartsShape) {
    struct Case {
        const char* text;
        std::uint8_t answer;
        const char* drive;  // as kept afterwards, over "D:"
        bool flagged;
    };
    const Case drives[] = {
        {"C:", 0, "C:", true},  {"  e:  ", 0, "e:", true}, {"", 0, "", false},      {"C:\\Temp", 255, "D:", true},
        {"C", 255, "D:", true}, {"1:", 255, "D:", true},   {"CD", 255, "D:", true},
    };
    for (const Case& c : drives) {
        FileNameParts parts;
        ASSERT_EQ(parts.SetDrive("D:"), 0);
        EXPECT_EQ(parts.SetDrive(c.text), c.answer) << c.text;
        EXPECT_EQ(parts.GetDrive(), c.drive) << c.text;
        EXPECT_EQ((parts.FLAGS & fileparts::drive) != 0, c.flagged) << c.text;
    }
}

}  // namespace
}  // namespace krv
