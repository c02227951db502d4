/*
 * Checks that the user's font settings from AnyFont.ini, loaded with the library, are applied by
 * StandardWindowSetup to a window and to each of its controls. It also checks that a Disable entry
 * leaves the designed fonts in place. Each test loads the library over a folder of its own, and
 * TearDown unloads it and resets the global settings so that no test sees another's font.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "frame/module_hooks.h"
#include "frame/standard_window_setup.h"
#include "platform/kits/font/any_font.h"
#include "platform/kits/os/process_info.h"
#include "platform/runtime/core/ini_file.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/ui/window.h"
#include "tests/support/temp_data_folder.h"

namespace krv {
namespace {

// The library loads with `fontIni` as the user's font settings, in a folder of its own.
class UserFontTest : public ::testing::Test {
protected:
    void load(const std::string& fontIni) {
        // The ini file is written and its folder set before the library loads, so the load meets
        // these settings.
        std::ofstream(folder_.path() + "/AnyFont.ini") << fontIni;
        IniFile::setIniFolder(modulePath(folder_.path()));
        setCommandLine("");
        KRVIN_LibraryLoad();
        KRVIN_ThreadStart();
    }
    void TearDown() override {
        KRVIN_LibraryUnload();
        IniFile::setIniFolder("");
        // AnyFont is global, so it is reset to defaults after the library unloads.
        AnyFont = AnyFontSettings();
    }

    test::TempDataFolder folder_;
};

// A toy form: an entry and its prompt in a group, a list, and a button made bold by design.
struct ToyForm {
    ui::Window window{"Toy Form"};
    int group = window.add(ui::ControlType::Group, "?Group", "Item");
    int prompt = window.add(ui::ControlType::Prompt, "?Prompt", "&Name:", group);
    int entry = window.add(ui::ControlType::Entry, "?Name", "", group);
    int list = window.add(ui::ControlType::List, "?List");
    int button = window.add(ui::ControlType::Button, "?OK", "OK");
    // The button is bold by design, which shows whether the user's font replaced the designed one.
    ToyForm() { window.control(button).font.style = ui::fontStyle::bold; }
};

constexpr const char* verdanaIni = "[AnyFont]\nFontName=Verdana\nFontSize=12\nFontColor=255\n";

TEST_F(UserFontTest, TheUsersFontReachesTheWindowAndEveryControl) {
    load(verdanaIni);
    ToyForm form;
    StandardWindowSetup standard(form.window, {.helpKeyword = "ToyForm", .helpPage = {}, .spellProcedureNumber = 1});
    // The name, size 12 and colour 255 come from the ini, and the style is normal, so even the
    // bold button loses its bold.
    const ui::Font verdana{"Verdana", 12, 255, 0, ui::fontStyle::normal};
    ui::WindowView view = form.window.snapshot();
    EXPECT_EQ(view.font, verdana);
    ASSERT_EQ(view.controls.size(), 5u);
    for (const ui::ControlView& control : view.controls) EXPECT_EQ(control.font, verdana) << control.useName;
    standard.Kill();
}

TEST_F(UserFontTest, WithDisableSetTheWindowKeepsItsDesignedFonts) {
    load(std::string(verdanaIni) + "Disable=1\n");
    ToyForm form;
    StandardWindowSetup standard(form.window, {.helpKeyword = "ToyForm", .helpPage = {}, .spellProcedureNumber = 1});
    EXPECT_EQ(form.window.font, ui::Font());
    for (int number = 1; number <= form.window.controlCount(); ++number) {
        ui::Font designed;
        // Only the button differs from a default Font, through its bold style.
        if (number == form.button) designed.style = ui::fontStyle::bold;
        EXPECT_EQ(form.window.control(number).font, designed) << form.window.control(number).useName;
    }
    standard.Kill();
}

}  // namespace
}  // namespace krv
