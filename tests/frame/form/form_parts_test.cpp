#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace krv
