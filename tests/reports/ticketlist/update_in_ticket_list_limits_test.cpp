#include "reports/ticketlist/update_in_ticket_list_limits.h"

#include "platform/runtime/core/picture.h"
#include "platform/runtime/ui/keys.h"
#include "tests/reports/ticketlist/ticket_list_fixture.h"

namespace krv::test {
namespace {

using ::testing::HasSubstr;

constexpr const char* form = "UpdateINTicketListLimits";

class UpdateINTicketListLimitsTest : public TicketListTest {
protected:
    UpdateINTicketListLimitsTest() {
        user.clock().setDate(day(12, 15));
        addPeriodsForForm({{7, "Jul"}, {2, "Feb"}, {11, "Nov"}});
    }

    Response run(Request request, std::uint32_t limitId = 0) {
        return runForm(UpdateINTicketListLimits, request, limitId);
    }
};

// Ticket ids are typed as text and kept as typed, as far as the ten-character fields hold
// them: nothing is refused where it is typed (the report reads the number each starts with).
TEST_F(UpdateINTicketListLimitsTest, ANewFormatKeepsTicketIdsAsTyped) {
    user.in(form)
        .type("?POL:ReportTitle", "Spring")
        .click("?POL:SelectedJobs")
        .type("?POL:JobFrom", "T-250")
        .press(ui::key::tab)
        .click("?POL:JobTo")
        .click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    EXPECT_TRUE(user.messages().empty()) << user.messages().front().request.text;
    EXPECT_THAT(user.transcriptText(), HasSubstr("Adding a Pick Ticket History Listing  (New)"));
    ASSERT_TRUE(readFormat(1));
    EXPECT_EQ(POL.Report.clipped(), ticketList);
    EXPECT_EQ(POL.UserID.clipped(), "ADM");
    EXPECT_EQ(POL.Orientation.clipped(), "P");
    EXPECT_EQ(POL.SelectedJobs.value, 1);
    EXPECT_EQ(POL.JobFrom.clipped(), "T-250");
    EXPECT_EQ(POL.JobTo.clipped(), "T-250") << "the To took the From";
    EXPECT_EQ(POL.SelectedRef.value, 0);
    EXPECT_EQ(POL.SelectedDates.value, 0);

    user.in(form).type("?POL:JobFrom", "123456789012").click("?OK");
    EXPECT_EQ(run(Request::Change, 1), Response::Completed);
    EXPECT_TRUE(user.messages().empty());
    ASSERT_TRUE(readFormat(1));
    EXPECT_EQ(POL.JobFrom.clipped(), "1234567890") << "the field keeps its ten characters";
    EXPECT_EQ(POL.JobTo.clipped(), "T-250");
}

// OK saves the range as typed, also a From above its To: the report then lists nothing.
TEST_F(UpdateINTicketListLimitsTest, AReversedRangeIsSavedAsTyped) {
    const std::uint32_t id = addFormat(ticketList, "Range", [] { POL.SelectedJobs = 1; });
    user.in(form).type("?POL:JobFrom", "300").type("?POL:JobTo", "20").click("?OK");
    EXPECT_EQ(run(Request::Change, id), Response::Completed);
    EXPECT_THAT(user.transcriptText(), HasSubstr("Changing a Pick Ticket Hisrory Listing  (Range)"));
    ASSERT_TRUE(readFormat(id));
    EXPECT_EQ(POL.JobFrom.clipped() + "-" + POL.JobTo.clipped(), "300-20");
}

// The fiscal periods come from the ledger's picker and stay within the periods on file; a To
// of 0 takes the From when it gets the focus.
TEST_F(UpdateINTicketListLimitsTest, FiscalPeriodsComeFromThePickerWithinThePeriodsOnFile) {
    const std::uint32_t id = addFormat(ticketList, "Periods", [] { POL.SelectedRef = 1; });
    user.in(form).click("?POL:RefFrom").press(ui::key::f2);
    user.in("BROWSEGLFISCAL").clickRow("?List", 2).click("?Select");  // 11, 7, 2: the second is 7
    user.in(form).click("?POL:RefTo").click("?OK");
    EXPECT_EQ(run(Request::Change, id), Response::Completed);
    ASSERT_TRUE(readFormat(id));
    EXPECT_EQ(POL.RefFrom.get(), 7u);
    EXPECT_EQ(POL.RefTo.get(), 7u) << "the To took the From";

    user.in(form).type("?POL:RefTo", "12").press(ui::key::tab);
    user.answerMessage("must be from 2 to 11.", 1);
    user.in(form).type("?POL:RefTo", "11").click("?OK");
    EXPECT_EQ(run(Request::Change, id), Response::Completed);
    ASSERT_TRUE(readFormat(id));
    EXPECT_EQ(POL.RefTo.get(), 11u);
}

// The dates are spin boxes stepping by days, across a month's end; a typed date is kept.
TEST_F(UpdateINTicketListLimitsTest, TheDatesStepByDaysWithTheArrowKeys) {
    const std::uint32_t id = addFormat(ticketList, "Dates", [] {
        POL.SelectedDates = 1;
        POL.DateFrom = day(3, 31);
    });
    user.in(form)
        .click("?POL:DateFrom")
        .press(ui::key::up)
        .click("?POL:DateTo")  // takes the From
        .press(ui::key::down)
        .press(ui::key::down)
        .click("?OK");
    EXPECT_EQ(run(Request::Change, id), Response::Completed);
    EXPECT_TRUE(user.messages().empty()) << user.messages().front().request.text;
    ASSERT_TRUE(readFormat(id));
    EXPECT_EQ(POL.DateFrom.get(), day(4, 1));
    EXPECT_EQ(POL.DateTo.get(), day(3, 30));

    user.in(form).type("?POL:DateTo", formatPicture(day(5, 2), "@d1")).click("?OK");
    EXPECT_EQ(run(Request::Change, id), Response::Completed);
    ASSERT_TRUE(readFormat(id));
    EXPECT_EQ(POL.DateTo.get(), day(5, 2));
}

// A period To of 0 leaves the range open: the form keeps it although no period 0 is on file.
TEST_F(UpdateINTicketListLimitsTest, AnOpenPeriodToIsKept) {
    const std::uint32_t id = addFormat(ticketList, "Open", [] {
        POL.SelectedRef = 1;
        POL.RefFrom = 7;
    });
    user.in(form).click("?OK");
    EXPECT_EQ(run(Request::Change, id), Response::Completed);
    ASSERT_TRUE(readFormat(id));
    EXPECT_EQ(POL.RefTo.get(), 0u);
}

}  // namespace
}  // namespace krv::test
