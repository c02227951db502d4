/*
 * Tests readAnyFont, which reads a user's font choice from the AnyFont section of an INI file into
 * AnyFontSettings. Each bad value adds a message to problems. The fixture writes the INI into a
 * fresh temporary folder with iniWith, which returns the path through modulePath. fileText reads
 * the file back so a test can check that reading left it unchanged.
 */
#include "platform/kits/font/any_font.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/temp_folder.h"

namespace krv {
namespace {

class AnyFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = temp_.path();
    }

    std::string iniWith(const std::string& text) {
        // The stream replaces any earlier file, so each call starts from exactly the given text.
        std::ofstream(folder_ / "AnyFont.ini") << text;
        return modulePath((folder_ / "AnyFont.ini").string());
    }
    std::string fileText() const {
        std::ifstream in(folder_ / "AnyFont.ini");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TempFolder temp_{"krv-font"};
    std::filesystem::path folder_;
};

TEST_F(AnyFontTest, ReadsTheUsersFont) {
    std::vector<std::string> problems;
    auto settings = readAnyFont(iniWith("[AnyFont]\nFontName=Arial\nFontSize=10\nFontColor=255\n"
                                        "FontCharset=0\nFontStyle=4796\n"),
                                problems);
    AnyFontSettings expected;
    expected.FontName = "Arial";
    expected.FontSize = 10;
    expected.FontColor = 255;
    expected.FontStyle = 4796;  // bold italic
    EXPECT_EQ(settings, expected);
    EXPECT_TRUE(problems.empty());
}

TEST_F(AnyFontTest, NoFileOrNoChosenFontKeepsTheDesignedFonts) {
    std::vector<std::string> problems;
    AnyFontSettings untouched;
    // Reading no file, a file without the section, or a section without FontName leaves the
    // settings at their defaults with Disable set, so the designed fonts stay.
    untouched.Disable = true;
    EXPECT_EQ(readAnyFont(modulePath((folder_ / "absent.ini").string()), problems), untouched);
    EXPECT_EQ(readAnyFont(iniWith("[Other]\nFontSize=20\n"), problems), untouched);
    EXPECT_EQ(readAnyFont(iniWith("[AnyFont]\nFontSize=20\n"), problems).Disable, true);
    EXPECT_TRUE(problems.empty());
}

TEST_F(AnyFontTest, BadValuesKeepTheDefaultsAndAreReported) {
    // Bad values fall back to the defaults. FontSize 12pt becomes 8, FontColor -5 becomes -1, and
    // Disable=yes leaves the kit on, while the good FontName is still taken.
    const std::string text = "[AnyFont]\nDisable=yes\nFontName=Courier New\nFontSize=12pt\nFontColor=-5\nFontStyle=400\n";
    std::vector<std::string> problems;
    auto settings = readAnyFont(iniWith(text), problems);
    EXPECT_FALSE(settings.Disable);
    EXPECT_EQ(settings.FontName, "Courier New");  // good values are still taken
    EXPECT_EQ(settings.FontSize, 8);
    EXPECT_EQ(settings.FontColor, -1);
    // Exactly three problems are reported, and the FontSize message comes second.
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[1].find("AnyFont.ini: FontSize \"12pt\" is not a number from 1 to 127; 8 is used."),
              std::string::npos)
        << problems[1];
    EXPECT_EQ(fileText(), text);  // the user's file is left as it was
}

TEST_F(AnyFontTest, DisableSwitchesTheKitOff) {
    std::vector<std::string> problems;
    // Section and key names are matched without regard to case.
    EXPECT_TRUE(readAnyFont(iniWith("[anyfont]\ndisable=1\n"), problems).Disable);
}

}  // namespace
}  // namespace krv
