/*
 * Checks that ds_VisibleOnDesktop moves a window wholly onto the visible desktop and reports
 * whether it moved it, and that ds_GetHModule gives one handle per module name, which moduleNameOf
 * maps back.
 */
#include "platform/kits/winevent/desktop.h"

#include <gtest/gtest.h>

namespace krv {
namespace {

TEST(VisibleOnDesktop, MovesWindowsFullyOntoTheDesktop) {
    // Rectangles are x, y, width, height: a 300 by 200 window at 1000, 700 is pulled to 1100 - 300
    // = 800 and 750 - 200 = 550, while one larger than the desktop keeps its top-left corner at
    // 100, 50.
    setVisibleDesktop({100, 50, 1000, 700});  // a desktop that does not start at 0, 0
    struct Case {
        const char* label;
        ScreenRect window;
        ScreenRect expected;
    };
    const Case cases[] = {
        {"inside stays", {200, 100, 300, 200}, {200, 100, 300, 200}},
        {"off the right and bottom", {1000, 700, 300, 200}, {800, 550, 300, 200}},
        {"off the left and top", {-400, -30, 300, 200}, {100, 50, 300, 200}},
        {"wholly on another screen", {5000, 4000, 300, 200}, {800, 550, 300, 200}},
        {"touching the far edges stays", {800, 550, 300, 200}, {800, 550, 300, 200}},
        {"larger than the desktop keeps its corner on it", {-10, 900, 1200, 800}, {100, 50, 1200, 800}},
    };
    for (const auto& c : cases) {
        ScreenRect window = c.window;
        // The call returns true exactly when the window had to move.
        EXPECT_EQ(ds_VisibleOnDesktop(window), !(c.window == c.expected)) << c.label;
        EXPECT_EQ(window, c.expected) << c.label;
    }
    // Puts back a 1920 by 1080 desktop at the origin for later tests.
    setVisibleDesktop({0, 0, 1920, 1080});
}

TEST(GetHModule, OneHandlePerModuleName) {
    std::uint32_t library = ds_GetHModule("krvin.DLL");
    EXPECT_NE(library, 0u);
    EXPECT_EQ(ds_GetHModule("krvin.DLL"), library);
    std::uint32_t other = ds_GetHModule("krvdata.DLL");
    EXPECT_NE(other, library);
    EXPECT_EQ(moduleNameOf(library), "krvin.DLL");
    EXPECT_EQ(moduleNameOf(other), "krvdata.DLL");
    // Zero and a handle never handed out both map to an empty name.
    EXPECT_EQ(moduleNameOf(0), "");
    EXPECT_EQ(moduleNameOf(other + 1000), "");
}

}  // namespace
}  // namespace krv
