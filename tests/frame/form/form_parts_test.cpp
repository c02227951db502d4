#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "frame/form/control_group.h"
#include "frame/form/date_entry.h"
#include "frame/form/declared_form.h"
#include "frame/form/ok_arming.h"
#include "platform/runtime/core/date_time.h"
#include "platform/runtime/core/record_fields.h"
#include "tests/support/scripted_user.h"
#include "tests/support/temp_data_folder.h"

namespace krv {
namespace {

using namespace form;

class ToyDates : public DeclaredForm {
public:
    ToyDates()
        : DeclaredForm({.procedure = "ToyDates",
                        .parts = {entry("?DATE", date, "Date", "@d1"), calendarButton("?CALENDAR", "?DATE", date),
                                  entry("?OTHER", other, "Other", "@s10"),
                                  button("?ARM", "Arm", [this] { arming_.arm(1); }),
                                  button("?OK", "OK", Action::Ok)}}) {}

    Level TakeAccepted() override {
        if (accepted() == control("?OK") && arming_.takeOk()) return Level::Notify;
        return DeclaredForm::TakeAccepted();
    }

    inline static DateField date;
    inline static FixedString<10> other;

private:
    OkArming arming_{*this, {"?OTHER"}};
};

TEST(FormParts, TheCalendarButtonPutsTheDatePickedInItsEntry) {
    test::TempDataFolder folder;
    test::ScriptedUser user;
    ToyDates::date = dateFromCivil(2026, 12, 1);
    user.in("ToyDates").click("?CALENDAR");
    user.answerCalendar(dateFromCivil(2026, 12, 24));
    user.in("ToyDates").click("?OK");
    ToyDates().Run();
    user.expectDone();
    EXPECT_EQ(ToyDates::date.get(), dateFromCivil(2026, 12, 24));
    EXPECT_NE(user.transcriptText().find("calendar \"Select a Date\" " + std::to_string(dateFromCivil(2026, 12, 1))),
              std::string::npos);
}

// An armed OK only moves the focus to its target; the next OK saves.
TEST(FormParts, AnArmedOkMovesTheFocusInsteadOfClosing) {
    test::TempDataFolder folder;
    test::ScriptedUser user;
    user.in("ToyDates").click("?ARM").click("?OK").type("?OTHER", "second").click("?OK");
    ToyDates().Run();
    user.expectDone();
    EXPECT_EQ(ToyDates::other.clipped(), "second") << "the first OK left the window open on ?OTHER";
}

// A range in a group box that a check box enables; ?LOOK keeps what the window shows.
class ToyRange : public DeclaredForm {
public:
    ToyRange()
        : DeclaredForm({.procedure = "ToyRange",
                        .size = {0, 0, 200, 100},
                        .parts = {check("?SELECT", select, "Select"), groupBox("?RANGE", "Range").at(4, 16, 190, 30),
                                  entry("?FROM", from, "From", "@s10").at(30, 28, 50, 12),
                                  entry("?TO", to, "To", "@s10").at(110, 28, 50, 12), endGroupBox(),
                                  button("?LOOK", "Look", [this] { seen.push_back(form().snapshot()); }),
                                  button("?OK", "OK", Action::Ok)}}) {}

    Level TakeAccepted() override {
        if (accepted() == control("?SELECT")) range_.enable(select.value != 0);
        return DeclaredForm::TakeAccepted();
    }

    inline static Byte select;
    inline static FixedString<10> from, to;
    inline static std::vector<ui::WindowView> seen;

private:
    ControlGroup range_{*this, {"?RANGE"}};
};

const ui::ControlView& shown(const ui::WindowView& view, const std::string& useName) {
    auto found = std::find_if(view.controls.begin(), view.controls.end(),
                              [&](const ui::ControlView& c) { return c.useName == useName; });
    if (found == view.controls.end()) throw std::out_of_range(useName + " is not shown");
    return *found;
}

// The group box stands at its place with its caption around the parts declared inside it, and
// takes them with it when it is disabled; the parts after it are the window's own again.
TEST(FormParts, AGroupBoxHoldsThePartsDeclaredInsideIt) {
    test::TempDataFolder folder;
    test::ScriptedUser user;
    ToyRange::select = 1;
    ToyRange::seen.clear();
    user.in("ToyRange").click("?LOOK").click("?SELECT").click("?LOOK").click("?OK");
    ToyRange().Run();
    user.expectDone();
    ASSERT_EQ(ToyRange::seen.size(), 2u);
    const ui::WindowView& open = ToyRange::seen[0];
    const ui::ControlView& box = shown(open, "?RANGE");
    EXPECT_EQ(box.type, ui::ControlType::Group);
    EXPECT_EQ(box.text, "Range");
    EXPECT_EQ(std::vector<int>({box.x, box.y, box.width, box.height}), std::vector<int>({4, 16, 190, 30}));
    for (const char* held : {"?FROM:Prompt", "?FROM", "?TO:Prompt", "?TO"}) {
        EXPECT_EQ(shown(open, held).parent, box.number) << held;
        EXPECT_TRUE(shown(open, held).enabled) << held;
    }
    EXPECT_EQ(shown(open, "?LOOK").parent, 0);
    const ui::WindowView& unticked = ToyRange::seen[1];
    for (const char* held : {"?RANGE", "?FROM", "?TO"}) EXPECT_FALSE(shown(unticked, held).enabled) << held;
    EXPECT_TRUE(shown(unticked, "?LOOK").enabled);
}

// A group box left open or closed twice is a fault of the declaration, found when it is built.
TEST(FormParts, AnUnbalancedGroupBoxIsRefusedWhenTheWindowIsBuilt) {
    test::TempDataFolder folder;
    EXPECT_THROW(
        DeclaredForm({.procedure = "Open", .parts = {groupBox("?BOX", "Box"), button("?OK", "OK", Action::Ok)}}),
        std::logic_error);
    EXPECT_THROW(DeclaredForm({.procedure = "Closed", .parts = {button("?OK", "OK", Action::Ok), endGroupBox()}}),
                 std::logic_error);
}

// A control named as a group frames what it holds: declared as a mere text it would only look
// like one, so the window refuses it when it is built, whatever the name's case.
TEST(FormParts, AGroupDeclaredAsATextIsRefusedWhenTheWindowIsBuilt) {
    test::TempDataFolder folder;
    for (const char* name : {"?GROUP1", "?CostGroup", "?Group2", "?DETAILGROUP"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(DeclaredForm({.procedure = "Text", .parts = {prompt(name, "Caption")}}), std::logic_error);
        DeclaredForm framed({.procedure = "Framed", .parts = {groupBox(name, "Caption"), endGroupBox()}});
        const ui::Control& group = framed.form().control(framed.control(std::string_view(name)));
        EXPECT_EQ(group.type, ui::ControlType::Group);
        EXPECT_EQ(group.text, "Caption");
    }
}

// A drop list lays its list out by the format it declares; without one its list has no
// columns of its own, and a format the runtime cannot read is refused when it is built.
TEST(FormParts, ADropListTakesTheFormatItDeclares) {
    test::TempDataFolder folder;
    static FixedString<30> chosen;
    const struct {
        const char* format;
        const char* shown;
    } cases[] = {{"120L(2)|M@s30@", "120L(2)|M@s30@"}, {"40L(2)|M", "40L(2)|M"}, {"", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        DeclaredForm window(
            {.procedure = "Drop", .parts = {dropList("?DROP", chosen, "@s30", {"Tools", "Parts"}).format(c.format)}});
        EXPECT_EQ(window.form().list(window.control("?DROP")).formatText(), c.shown);
    }
    EXPECT_THROW(
        DeclaredForm({.procedure = "Drop", .parts = {dropList("?DROP", chosen, "@s30", {"Tools"}).format("120Q(")}}),
        std::logic_error);
}

}  // namespace
}  // namespace krv
