// The date limits of the movement reports' format forms are spin boxes stepping by days, as
// the pick ticket history's are; their fiscal period spins run over the periods on file.
#include <string>

#include "platform/runtime/core/date_time.h"
#include "platform/runtime/core/picture.h"
#include "platform/runtime/ui/keys.h"
#include "reports/history/update_in_history_limits.h"
#include "reports/profit/update_in_profit_limits.h"
#include "reports/ranking/update_in_ranking_limits.h"
#include "tests/reports/report_formats_fixture.h"
#include "tests/support/raw_sql.h"

namespace krv::test {
namespace {

struct DatedForm {
    const char* procedure;
    const char* report;
    void (*run)();
};

long dayOf2026(int month, int dayOfMonth) { return dateFromCivil(2026, month, dayOfMonth); }

class DateLimitSpinsTest : public ReportFormatsTest, public ::testing::WithParamInterface<DatedForm> {};

// Up and Down step the dates by days, across a month's end, and a typed date is kept.
TEST_P(DateLimitSpinsTest, TheDatesStepByDaysWithTheArrowKeys) {
    const DatedForm& form = GetParam();
    user.clock().setDate(dayOf2026(12, 15));
    const std::uint32_t id = addFormat(form.report, "Dates", [] {
        POL.SelectedDates = 1;
        POL.DateFrom = dayOf2026(3, 31);
        POL.DateTo = dayOf2026(3, 31);
    });
    user.in(form.procedure)
        .click("?POL:DateFrom")
        .press(ui::key::up)
        .click("?POL:DateTo")
        .press(ui::key::down)
        .press(ui::key::down)
        .click("?OK");
    EXPECT_EQ(runForm(form.run, Request::Change, id), Response::Completed);
    EXPECT_TRUE(user.messages().empty()) << user.messages().front().request.text;
    ASSERT_TRUE(readFormat(id));
    EXPECT_EQ(POL.DateFrom.get(), dayOf2026(4, 1));
    EXPECT_EQ(POL.DateTo.get(), dayOf2026(3, 29));

    user.in(form.procedure).type("?POL:DateTo", formatPicture(dayOf2026(5, 2), "@d1")).click("?OK");
    EXPECT_EQ(runForm(form.run, Request::Change, id), Response::Completed);
    ASSERT_TRUE(readFormat(id));
    EXPECT_EQ(POL.DateTo.get(), dayOf2026(5, 2));
}

// Periods that cannot be read keep the form from opening, with the warning naming the file and
// the driver's reason, rather than offer no period at all.
TEST_P(DateLimitSpinsTest, PeriodsThatCannotBeReadKeepTheFormClosed) {
    const DatedForm& form = GetParam();
    ASSERT_EQ(openFiles({&GLFiscal}), 0);
    addPeriodsForForm({{2, "Feb"}, {11, "Nov"}});
    const std::uint32_t id = addFormat(form.report, "Periods");
    runSql(folder, "ALTER TABLE GLFiscal DROP COLUMN FiscalPeriodName");
    user.answerMessage("attempting to access a record from the GLFiscal file", 1);
    EXPECT_EQ(runForm(form.run, Request::Change, id), Response::Cancelled);
    EXPECT_THAT(user.transcriptText(), ::testing::HasSubstr("no such column"));
    EXPECT_THAT(user.transcriptText(), ::testing::Not(::testing::HasSubstr("open " + std::string(form.procedure))));
    EXPECT_EQ(user.messages().size(), 1u) << "one warning";
}

INSTANTIATE_TEST_SUITE_P(MovementReports, DateLimitSpinsTest,
                         ::testing::Values(DatedForm{"UpdateINHistoryLimits", history, UpdateINHistoryLimits},
                                           DatedForm{"UpdateINProfitLimits", profit, UpdateINProfitLimits},
                                           DatedForm{"UpdateINRankingLimits", ranking, UpdateINRankingLimits}),
                         [](const ::testing::TestParamInfo<DatedForm>& info) {
                             return std::string(info.param.procedure);
                         });

}  // namespace
}  // namespace krv::test
