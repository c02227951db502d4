// The printed reports head their pages with the name of the company the session works in,
// which a host hands over only as the company's data folder (the web host does so).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "suite/company_setup.h"
#include "suite/session.h"
#include "tests/transactions/ticket_report_fixture.h"
#include "transactions/adjustments/print_in_adjust_proof.h"
#include "transactions/tickets/print_in_ticket_proof.h"
#include "transactions/tickets/print_pick_ticket.h"

namespace krv {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

class ReportCompanyName : public test::TicketReportTest {};

TEST_F(ReportCompanyName, EveryPrintedReportShowsTheCompanyOfTheSessionInItsPageHeader) {
    ASSERT_TRUE(suite::setCompanyName(folder.path(), "Lakeside Builders"));
    GLO.COMPANYNAME.clear();
    suite::startSession({folder.path(), "ADM", "DEMO"});

    struct Case {
        const char* report;
        void (*run)();
    };
    for (const Case& c : {Case{"PrintINAdjustProof", PrintINAdjustProof}, Case{"PrintINTicketProof", PrintINTicketProof},
                          Case{"PrintPickTicket", PrintPickTicket}}) {
        previewer = test::PageKeepingPreviewer();
        c.run();
        const auto pages = previewedPages();
        ASSERT_FALSE(pages.empty()) << c.report;
        EXPECT_THAT(pages[0], Contains(HasSubstr("Lakeside Builders"))) << c.report;
    }
    user.expectDone();
}

}  // namespace
}  // namespace krv
