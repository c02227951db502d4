#include "reports/ticketlist/update_in_ticket_list_limits.h"

#include "platform/runtime/ui/keys.h"
#include "tests/reports/ticketlist/ticket_list_fixture.h"

namespace krv::test {
namespace {

using ::testing::HasSubstr;

constexpr const char* form = "UpdateINTicketListLimits";
constexpr const char* ticketList = "IN Ticket List";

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

// Ticket ids are whole numbers the ten-character fields can hold: text that is none, or a
// number wider than the field, is refused where it is typed and nothing of it is kept.
TEST_F(UpdateINTicketListLimitsTest, ANewFormatTakesTicketIdsAsNumbersOnly) {
    user.in(form).type("?POL:ReportTitle", "Spring").click("?POL:SelectedJobs");
    user.in(form).type("?POL:JobFrom", "T-250").press(ui::key::tab);
    user.answerMessage("T-250 is not a number From can hold.", 1);
    user.in(form).type("?POL:JobFrom", "123456789012").press(ui::key::tab);
    user.answerMessage("The number 123456789012 is out of range for From.", 1);
    user.in(form).type("?POL:JobFrom", "250").press(ui::key::tab).click("?POL:JobTo").click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    EXPECT_THAT(user.transcriptText(), HasSubstr("Adding a Pick Ticket History Listing  (New)"));
    ASSERT_TRUE(readFormat(1));
    EXPECT_EQ(POL.Report.clipped(), ticketList);
    EXPECT_EQ(POL.UserID.clipped(), "ADM");
    EXPECT_EQ(POL.Orientation.clipped(), "P");
    EXPECT_EQ(POL.SelectedJobs.value, 1);
    EXPECT_EQ(POL.JobFrom.clipped(), "250");
    EXPECT_EQ(POL.JobTo.clipped(), "250") << "the To took the From";
    EXPECT_EQ(POL.SelectedRef.value, 0);
    EXPECT_EQ(POL.SelectedDates.value, 0);
}

// Ticket ids compare as numbers: 9 to 10 is a range, 300 to 20 is refused; a blank To stays blank.
TEST_F(UpdateINTicketListLimitsTest, TicketIdRangesCompareAsNumbers) {
    const std::uint32_t id = addFormat(ticketList, "Range", [] { POL.SelectedJobs = 1; });
    user.in(form).type("?POL:JobFrom", "300").type("?POL:JobTo", "20").click("?OK");
    user.answerMessage("sorts after", 1);
    user.in(form).type("?POL:JobFrom", "9").type("?POL:JobTo", "10").click("?OK");
    EXPECT_EQ(run(Request::Change, id), Response::Completed);
    EXPECT_THAT(user.transcriptText(), HasSubstr("Changing a Pick Ticket Hisrory Listing  (Range)"));
    ASSERT_TRUE(readFormat(id));
    EXPECT_EQ(POL.JobFrom.clipped(), "9");
    EXPECT_EQ(POL.JobTo.clipped(), "10");

    user.in(form).type("?POL:JobTo", "").click("?OK");
    EXPECT_EQ(run(Request::Change, id), Response::Completed);
    ASSERT_TRUE(readFormat(id));
    EXPECT_TRUE(POL.JobTo.blank()) << "a To left blank stays open, never 0";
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
