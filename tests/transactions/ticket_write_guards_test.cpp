#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "records/stock_rows.h"
#include "records/write_refusal.h"
#include "transactions/tickets/distribution_list.h"
#include "transactions/lines/line_commitment.h"
#include "transactions/lines/remove_ticket_line.h"
#include "transactions/lines/serial_lots.h"
#include "transactions/tickets/ticket_fill.h"
#include "transactions/lines/whole_ticket_removal.h"
#include "transactions_fixture.h"

namespace krv::test {
namespace {

using ::testing::ElementsAre;

// A pick ticket with one committed line of 4 PIPE from MAIN/A1 (20 on hand there).
class TicketWriteGuards : public TransactionsTest {
protected:
    TicketWriteGuards() {
        addStock("PIPE", "MAIN", "A1", "20");
        ticket = addTicket(1, "T");
        pickLine(ticket, "4");
        EXPECT_EQ(saveCommittedLine(nullptr), 0);
        line = INTD.DetailID;
    }

    // A new pick line of `quantity` PIPE from MAIN/A1 in INTD, not saved.
    static void pickLine(std::uint32_t ticketId, const char* quantity, const char* area = "A1") {
        primeLine(ticketId, "Job", "PIPE", quantity);
        INTD.LocationFrom = "MAIN";
        INTD.BinFrom = area;
    }

    void markPosted(std::uint32_t ticketId) {
        INTicket.clear();
        INT.TicketID = ticketId;
        ASSERT_EQ(INTicket.get(INTicketRecord::KeyTicketID), 0);
        INT.Posted = 1;
        ASSERT_EQ(INTicket.put(), 0);
    }

    std::vector<std::string> storedLines() {
        return ticketLines(ticket, [] { return INTD.ItemID.clipped() + " " + Decimal(INTD.Quantity).toString(); });
    }

    std::uint32_t ticket = 0;
    std::uint32_t line = 0;
};

// Another user posted the ticket after this user's form read it: every write to it is
// refused with the same message and stores nothing.
TEST_F(TicketWriteGuards, APostedTicketIsClosedToEveryWrite) {
    const std::uint32_t assembly = addAssemblyHeader(ticket, "PIPE", "2", "MAIN", "A1");
    const INAsHdRecord header = INAH;
    markPosted(ticket);
    struct Case {
        const char* what;
        std::function<int()> write;
        bool shows = true;   // else its caller, the ticket form, shows the refusal
    };
    const std::vector<Case> cases = {
        {"a new line", [&] { pickLine(ticket, "2"); return saveCommittedLine(nullptr); }},
        {"the stored line changed", [&] { fetchLine(line); INTD.Quantity = Decimal(9); return saveCommittedLine(nullptr); }},
        {"a new component", [&] {
             pickLine(0, "1");
             INTD.AssemblyID = assembly;
             return saveCommittedLine(&header);
         }},
        {"the line removed", [&] { return removeTicketLine(line); }},
        {"the ticket removed", [&] { return removeWholeTicket(ticket, TicketHeader::Remove); }},
        {"the fill marks stored", [&] {
             INTicket.clear();
             INT.TicketID = ticket;
             EXPECT_EQ(INTicket.get(INTicketRecord::KeyTicketID), 0);
             INT.Posted = 0;   // as the form read it
             ReadStatus read;
             return storeFillMarks(read);
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t shown = user.messages().size();
        if (c.shows) user.answerMessage("has been posted by another user", 1);
        EXPECT_NE(c.write(), 0);
        EXPECT_TRUE(writeRefused());
        EXPECT_EQ(refusalTitle(), "Already Posted");
        ASSERT_EQ(user.messages().size(), shown + (c.shows ? 1 : 0));
        if (c.shows) {
            EXPECT_EQ(user.messages().back().request.title, "Already Posted");
        }
        EXPECT_THAT(storedLines(), ElementsAre("PIPE 4"));
        EXPECT_EQ(stockAt("PIPE", "MAIN", "A1"), "20/4");
        EXPECT_TRUE(ticketLines(0, [] { return std::string(); }).empty());
    }
}

// A line another user deleted is not brought back by a form that still shows it: neither its
// save nor the ticket's fill marks.
TEST_F(TicketWriteGuards, AWriteToALineAnotherUserDeletedIsRefused) {
    INTicket.clear();
    INT.TicketID = ticket;
    ASSERT_EQ(INTicket.get(INTicketRecord::KeyTicketID), 0);
    EXPECT_FALSE(BuildDistributionList().failed());
    ASSERT_EQ(distributionQueue().size(), 1u);
    distributionQueue()[0].marked = true;   // the second user ticks it filled
    fetchLine(line);
    const INTkDetRecord shown = INTD;

    ASSERT_EQ(removeTicketLine(line), 0);   // the first user deletes it
    EXPECT_EQ(stockAt("PIPE", "MAIN", "A1"), "20/0");

    user.answerMessage("has been deleted by another user", 1);
    INTD = shown;
    INTD.Quantity = Decimal(5);
    EXPECT_NE(saveCommittedLine(nullptr), 0);
    INTicket.clear();
    INT.TicketID = ticket;
    ASSERT_EQ(INTicket.get(INTicketRecord::KeyTicketID), 0);
    const std::uint8_t status = INT.Status;
    ReadStatus read;
    EXPECT_NE(storeFillMarks(read), 0);  // the ticket form shows it and reloads its lines
    EXPECT_FALSE(read.failed());
    EXPECT_TRUE(writeRefused());
    EXPECT_EQ(refusalTitle(), "Line Deleted");
    EXPECT_EQ(INT.Status, status);   // not "Filled" with no lines
    ASSERT_EQ(user.messages().size(), 1u);
    EXPECT_EQ(user.messages()[0].request.title, "Line Deleted");
    EXPECT_TRUE(storedLines().empty());
    EXPECT_EQ(stockAt("PIPE", "MAIN", "A1"), "20/0");
}

// What the line forms refuse on OK, every save refuses, whoever calls it: nothing is stored
// and no stock row is made for a place that does not exist.
TEST_F(TicketWriteGuards, TheStockRulesRefuseWhatTheFormsRefuse) {
    const std::uint32_t assembly = addAssemblyHeader(ticket, "PIPE", "1", "MAIN", "A1");
    struct Case {
        const char* what;
        std::function<void()> prime;
        const char* title;
    };
    const std::vector<Case> cases = {
        {"a negative pick", [&] { pickLine(ticket, "-4"); }, "Invalid Quantity"},
        {"an unknown item",
         [&] {
             pickLine(ticket, "1");
             INTD.ItemID = "NOPE";
         },
         "Item Not Found"},
        {"an unknown location",
         [&] {
             pickLine(ticket, "1");
             INTD.LocationFrom = "NOWHERE";
         },
         "Location Not Found"},
        {"an unknown area", [&] { pickLine(ticket, "1", "Z9"); }, "Area Not Found"},
        {"an addition to an unknown area",
         [&] {
             primeLine(ticket, "Add", "PIPE", "1");
             INTD.LocationTo = "MAIN";
             INTD.BinTo = "Z9";
         },
         "Area Not Found"},
        {"a component too large for its line",
         [&] {
             pickLine(0, "99999999");
             INTD.AssemblyID = assembly;
         },
         "Quantity Too Large"},
    };
    INAsHdRecord manyAssemblies{};
    manyAssemblies.Quantity = Decimal(99999);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prime();
        user.answerMessage("", 1);
        EXPECT_NE(saveCommittedLine(INTD.AssemblyID != 0u ? &manyAssemblies : nullptr), 0);
        ASSERT_FALSE(user.messages().empty());
        EXPECT_EQ(user.messages().back().request.title, c.title);
        EXPECT_THAT(storedLines(), ElementsAre("PIPE 4"));
    }
    EXPECT_EQ(stockAt("PIPE", "MAIN", "A1"), "20/4");
    EXPECT_EQ(stockAt("PIPE", "MAIN", ""), "none");
    EXPECT_EQ(stockAt("PIPE", "MAIN", "Z9"), "none");
}

// A pick line's source area may wait to be chosen, and a component may take nothing: both
// are stored, and a blank place gets no stock row and commits nothing.
TEST_F(TicketWriteGuards, APickFromNoAreaYetAndAComponentOfNoQuantityAreStored) {
    pickLine(ticket, "3", "");
    EXPECT_EQ(saveCommittedLine(nullptr), 0);
    EXPECT_THAT(storedLines(), ElementsAre("PIPE 4", "PIPE 3"));
    addAssemblyHeader(ticket, "PIPE", "1", "MAIN", "A1");
    const INAsHdRecord oneAssembly = INAH;
    pickLine(0, "0");
    INTD.AssemblyID = oneAssembly.RecordID;
    EXPECT_EQ(saveCommittedLine(&oneAssembly), 0);
    EXPECT_TRUE(user.messages().empty());
    EXPECT_EQ(stockAt("PIPE", "MAIN", "A1"), "20/4");
    EXPECT_EQ(stockAt("PIPE", "MAIN", ""), "none");
}

// A pick from a known area without a stock row makes the row with its commitment, so that
// what its removal later releases is what it committed (never below 0).
TEST_F(TicketWriteGuards, ACommitmentWithoutAStockRowMakesTheRowAndIsReleasedExactly) {
    knownPlace("PIPE", "MAIN", "C3");
    pickLine(ticket, "4", "C3");
    ASSERT_EQ(saveCommittedLine(nullptr), 0);
    EXPECT_EQ(stockAt("PIPE", "MAIN", "C3"), "0/4");
    ASSERT_EQ(changeStock({"PIPE", "MAIN", "C3"}, Decimal(10), 0, MissingStockRow::Create), 0);   // stock arrives
    ASSERT_EQ(removeTicketLine(INTD.DetailID), 0);
    EXPECT_EQ(stockAt("PIPE", "MAIN", "C3"), "10/0");
    EXPECT_TRUE(user.messages().empty());
}

// A serial number is one piece: it cannot be added again, in any letter case, while the item
// has it in stock or on another unposted line; one that left stock may come back.
TEST_F(TicketWriteGuards, ASerialNumberTheItemHasAlreadyIsRefused) {
    addStock("SAW", "MAIN", "A1", "2");
    addLot({"SAW", 79100, "1", 80.0, "0", addSerial("SN-STOCK")});
    addLot({"SAW", 79100, "1", 80.0, "1", addSerial("SN-SOLD")});
    const std::uint32_t other = addTicket(65534);
    primeLine(other, "Add", "SAW", "1");
    INTD.SerialID = addSerial("SN-LINE");
    saveLine();
    struct Case {
        const char* serialNo;
        SerialOk result;
    };
    for (const Case& c :
         {Case{"SN-STOCK", SerialOk::Failed}, Case{"sn-stock", SerialOk::Failed}, Case{"SN-LINE", SerialOk::Failed},
          Case{"Sn-Line", SerialOk::Failed}, Case{"SN-SOLD", SerialOk::Saved}, Case{"SN-NEW", SerialOk::Saved}}) {
        SCOPED_TRACE(c.serialNo);
        const std::uint32_t adjustment = addTicket(65534);
        primeLine(adjustment, "Add", "SAW", "1");
        INTD.LocationTo = "MAIN";
        INTD.BinTo = "A1";
        INTD.DetailID = 900 + adjustment;
        std::vector<SerialChoice> none;
        const std::size_t shown = user.messages().size();
        if (c.result == SerialOk::Failed) user.answerMessage("is already in stock or on another line", 1);
        EXPECT_EQ(serialNumberOnOk(c.serialNo, none, 'T'), c.result);
        EXPECT_EQ(user.messages().size(), shown + (c.result == SerialOk::Failed ? 1 : 0));
        if (c.result == SerialOk::Failed) {
            EXPECT_EQ(user.messages().back().request.title, "Duplicate Serial Number");
            EXPECT_EQ(INTD.SerialID, 0);
        }
    }
}

// A serial line whose save is refused after its lot was held gives the hold back, so a form
// cancelled then leaves the lot free for other lines.
TEST_F(TicketWriteGuards, ARefusedSaveGivesBackTheLotItsSerialStepsHeld) {
    addStock("SAW", "MAIN", "A1", "1");
    const std::int32_t serial = addSerial("SN-1");
    addLot({"SAW", 79100, "1", 80.0, "0", serial});
    markPosted(ticket);   // by another user, while this user's form is open
    primeLine(ticket, "Job", "SAW", "1");
    INTD.LocationFrom = "MAIN";
    INTD.BinFrom = "A1";
    INTD.DetailID = 77;
    INTD.SerialID = serial;
    std::vector<SerialChoice> list{{"SN-1", 0, static_cast<std::uint32_t>(serial)}};
    ASSERT_EQ(serialNumberOnOk("SN-1", list, 'T'), SerialOk::Saved);
    EXPECT_THAT(lotsOf("SAW"), ElementsAre("1 0 1 T 77"));
    user.answerMessage("has been posted by another user", 1);
    EXPECT_NE(saveCommittedLine(nullptr), 0);
    EXPECT_THAT(lotsOf("SAW"), ElementsAre("1 0 0 - 0"));
    EXPECT_FALSE(serialUsed(static_cast<std::uint32_t>(serial)));
}

}  // namespace
}  // namespace krv::test
