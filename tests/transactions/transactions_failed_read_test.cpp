#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "platform/runtime/data/data_session.h"
#include "records/globals.h"
#include "records/images.h"
#include "records/ticket_lines.h"
#include "tests/support/raw_sql.h"
#include "tests/transactions/ticket_report_fixture.h"
#include "transactions/adjustments/print_in_adjust_proof.h"
#include "transactions/tickets/print_in_ticket_proof.h"
#include "transactions/tickets/print_pick_ticket.h"

namespace krv::test {
namespace {

using ::testing::AnyOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// A read one of the transaction proofs or the printed pick ticket makes, broken under the
// running report by `breaking` (a dropped column, so that the driver refuses every read of
// `table`), or broken before the report's connection first meets the table (`restarted`, as
// a host started on a damaged company meets it: the file cannot be opened). The report tells
// the person once which file failed and why, and stops: nothing is previewed or printed as if
// the rows read so far were all of them.
struct FailedReadCase {
    const char* name;
    void (*print)();
    const char* table;  // none: the control, nothing broken
    const char* breaking = "";
    bool restarted = false;
};

void PrintTo(const FailedReadCase& read, std::ostream* out) { *out << read.name; }

class TransactionsFailedReadTest : public TicketReportTest, public ::testing::WithParamInterface<FailedReadCase> {
protected:
    // One of each row the reports read, and one of each row they look up and do not find: a
    // ticket without lines, an adjustment without its line and a component whose item is not
    // on file, which print as not on file. The pick ticket printed is the assembly ticket's.
    TransactionsFailedReadTest() {
        EXPECT_EQ(openFiles({&INPurch, &Systems, &Images}), 0);
        setCostingMethod('F');
        for (const char* item : {"BOLT", "KIT", "PIPE"}) addItem(item);
        addLot({"PIPE", 80000, "4", 5.00});

        const std::uint32_t removal = addTicket(adjustmentBatchID, "", december(14));
        INT.Description = "Burst pipe";
        EXPECT_EQ(INTicket.put(), 0);
        primeLine(removal, "Remove", "PIPE", "2");
        INTD.LocationFrom = "MAIN";
        INTD.BinFrom = "A1";
        INTD.Account = "5000";
        saveLine();
        addTicket(adjustmentBatchID, "", december(14));  // no line yet

        line(ticket(1, "T", "T-100", "Shop restock"), "Location", "BOLT", "2.5", {"YARD", "B2"});
        ticket(1, "T", "T-101", "Nothing on it yet");
        const std::uint32_t kits = ticket(1, "A", "A-200", "Build kits");
        component(assembly(kits, "KIT", "2", "SHOP", "S1"), "GHOST", "3", "6");
        tag({1});
        GLO.DECIMALVARIABLE = Decimal(static_cast<long long>(kits));
    }
};

TEST_P(TransactionsFailedReadTest, IsToldWithItsReasonAndNothingIsOutput) {
    const FailedReadCase& read = GetParam();
    // The adjustment proof opens its own files.
    for (File* file : {&INTicket, &INTkDet, &INPurch, &Systems, &Images}) EXPECT_EQ(file->close(), 0);
    if (read.table) {
        if (read.restarted) closeSessionConnections();
        runSql(folder, read.breaking);
        user.answerMessage(read.restarted
                               ? "the table " + std::string(read.table) + " lacks the column"
                               : "attempting to access a record from the " + std::string(read.table) + " file",
                           1);
    }
    read.print();
    user.expectDone();

    EXPECT_THAT(user.transcriptText(), Not(HasSubstr("Nothing to Print")));
    if (!read.table) {
        ASSERT_EQ(previewer.calls().size(), 1u) << "the rows not on file print as such";
        return;
    }
    const std::string reason = read.restarted ? "lacks the column" : "no such column";
    EXPECT_EQ(
        std::count_if(user.messages().begin(), user.messages().end(),
                      [&](const ShownMessage& shown) { return shown.request.text.find(reason) != std::string::npos; }),
        1)
        << "one warning per stop, with the driver's reason";
    EXPECT_TRUE(previewer.calls().empty());
    EXPECT_TRUE(printer.jobs().empty());
    EXPECT_THAT(exportRows(), Not(Contains(AnyOf(HasSubstr("Grand Total:"), HasSubstr("\tTotals:")))))
        << "the rows read are not totalled as the whole listing";
}

INSTANTIATE_TEST_SUITE_P(
    Transactions, TransactionsFailedReadTest,
    ::testing::Values(
        FailedReadCase{"TicketProof", PrintINTicketProof, nullptr},
        FailedReadCase{"TicketProofTickets", PrintINTicketProof, "INTicket",
                       "ALTER TABLE INTicket DROP COLUMN Description"},
        FailedReadCase{"TicketProofLines", PrintINTicketProof, "INTkDet",
                       "ALTER TABLE INTkDet DROP COLUMN ExtQuantity"},
        FailedReadCase{"TicketProofAssemblies", PrintINTicketProof, "INAsHd",
                       "ALTER TABLE INAsHd DROP COLUMN Quantity"},
        FailedReadCase{"PickTicket", PrintPickTicket, nullptr},
        FailedReadCase{"PickTicketTicket", PrintPickTicket, "INTicket", "ALTER TABLE INTicket DROP COLUMN Description"},
        FailedReadCase{"PickTicketLines", PrintPickTicket, "INTkDet", "ALTER TABLE INTkDet DROP COLUMN ExtQuantity"},
        FailedReadCase{"PickTicketAssemblies", PrintPickTicket, "INAsHd", "ALTER TABLE INAsHd DROP COLUMN Quantity"},
        FailedReadCase{"PickTicketItems", PrintPickTicket, "INMaster", "ALTER TABLE INMaster DROP COLUMN LastCost"},
        FailedReadCase{"PickTicketCompany", PrintPickTicket, "Systems", "ALTER TABLE Systems DROP COLUMN CompanyCity"},
        FailedReadCase{"PickTicketLogo", PrintPickTicket, "Images", "ALTER TABLE Images DROP COLUMN LogoSize"},
        FailedReadCase{"AdjustmentProof", PrintINAdjustProof, nullptr},
        FailedReadCase{"AdjustmentProofLines", PrintINAdjustProof, "INTkDet",
                       "ALTER TABLE INTkDet DROP COLUMN ExtQuantity"},
        FailedReadCase{"AdjustmentProofLots", PrintINAdjustProof, "INPurch",
                       "ALTER TABLE INPurch DROP COLUMN UnitCost"},
        // Without its costing method a removal would be valued by none (its newest lot first).
        FailedReadCase{"AdjustmentProofCostingMethod", PrintINAdjustProof, "Systems",
                       "ALTER TABLE Systems DROP COLUMN CostingMethod"},
        // The files it cannot open stop it there, once, whichever it opens first or last.
        FailedReadCase{"AdjustmentProofRestartedOverLots", PrintINAdjustProof, "INPurch",
                       "ALTER TABLE INPurch DROP COLUMN UnitCost", true},
        FailedReadCase{"AdjustmentProofRestartedOverCostingMethod", PrintINAdjustProof, "Systems",
                       "ALTER TABLE Systems DROP COLUMN CostingMethod", true}),
    [](const ::testing::TestParamInfo<FailedReadCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace krv::test
