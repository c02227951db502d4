/*
 * Tests applyAnyFont, which puts a user's font settings onto a window and every one of its
 * controls. SmallForm builds a group holding a prompt and an entry, plus a button with its own
 * designed font. usersFont builds settings with a given colour, so the tests can compare a chosen
 * colour with none (-1).
 */
#include "platform/kits/font/apply_any_font.h"

#include <gtest/gtest.h>

#include "platform/runtime/ui/window.h"

namespace krv {
namespace {

// A small form: a prompt and an entry inside a group, and a button whose designer made it
// bold and red.
struct SmallForm {
    ui::Window window{"Small Form"};
    int group = window.add(ui::ControlType::Group, "?Group", "Item");
    int prompt = window.add(ui::ControlType::Prompt, "?Prompt", "&Name:", group);
    int entry = window.add(ui::ControlType::Entry, "?Name", "", group);
    int button = window.add(ui::ControlType::Button, "?OK", "OK");
    // The button's own font lets the tests see whether its designed colour survives.
    ui::Font designed{"Tahoma", 9, 0x0000FF, 0, ui::fontStyle::bold};

    SmallForm() { window.control(button).font = designed; }
};

AnyFontSettings usersFont(long colour) {
    AnyFontSettings settings;
    settings.FontName = "Arial";
    settings.FontSize = 11;
    settings.FontColor = colour;
    settings.FontCharset = 238;
    settings.FontStyle = ui::fontStyle::normal | ui::fontStyle::italic;
    return settings;
}

TEST(ApplyAnyFont, EveryControlAndTheWindowTakeTheUsersFont) {
    SmallForm form;
    applyAnyFont(form.window, usersFont(0x008000));
    const ui::Font expected{"Arial", 11, 0x008000, 238, 0x1190};
    EXPECT_EQ(form.window.font, expected);
    // Controls are numbered from 1 to controlCount, so this loop covers the group, prompt, entry
    // and button.
    for (int number = 1; number <= form.window.controlCount(); ++number) {
        EXPECT_EQ(form.window.control(number).font, expected) << form.window.control(number).useName;
    }
    // The font name can also be read back as the entry's fontName property.
    EXPECT_EQ(form.window.property(form.entry, "fontName"), "Arial");
}

TEST(ApplyAnyFont, NoColourOfTheUsersKeepsTheDesignedColours) {
    SmallForm form;
    // With a colour of -1, each control keeps its own colour: the button its designed one and the
    // prompt its -1. Name, size, charset and style still change.
    applyAnyFont(form.window, usersFont(-1));
    EXPECT_EQ(form.window.control(form.button).font, (ui::Font{"Arial", 11, 0x0000FF, 238, 0x1190}));
    EXPECT_EQ(form.window.control(form.prompt).font, (ui::Font{"Arial", 11, -1, 238, 0x1190}));
}

TEST(ApplyAnyFont, DisabledChangesNothing) {
    SmallForm form;
    AnyFontSettings settings = usersFont(0x008000);
    settings.Disable = true;
    // With Disable set, the window and plain controls keep the default Font, and the button keeps
    // its designed one.
    applyAnyFont(form.window, settings);
    EXPECT_EQ(form.window.font, ui::Font());
    EXPECT_EQ(form.window.control(form.entry).font, ui::Font());
    EXPECT_EQ(form.window.control(form.button).font, form.designed);
}

}  // namespace
}  // namespace krv
