/*
 * Tests removeWholeTicket on two tickets in batch 1: a pick ticket and an assembly ticket. Removal
 * must delete a ticket's header (unless kept), lines, assembly headers with their component lines,
 * and notes. It must also give back the stock commitments, lift the lot holds and free the
 * serials, while leaving the other ticket as it was. leftOf summarises what remains of a ticket,
 * and stockAt, lotsOf and serialUsed read the stock side. Further cases make each delete fail in
 * turn and have two sessions remove the same ticket at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "records/notes.h"
#include "transactions/lines/line_commitment.h"
#include "transactions/lines/whole_ticket_removal.h"
#include "tests/support/raw_sql.h"
#include "transactions_fixture.h"

namespace krv::test {
namespace {

// Two tickets: a pick ticket (two committed lines, one holding a serial with 'T', a note) and
// an assembly ticket (a plain line, an assembly of 3 with a component holding a serial with
// 'A', a note). The pick ticket is removed; the other one must stay untouched.
class WholeTicketRemoval : public TransactionsTest {
protected:
    // Commitments add up per bin. PIPE takes 4 from the pick and 5 from the assembly, 9 in all.
    // SAW takes 1 from the pick plus the component's 2 for each of the 3 kits: 1 + 2 × 3 = 7. The
    // tests read these as 50/9 and 10/7.
    WholeTicketRemoval() {
        pickSerial = addSerial("SN-P");
        componentSerial = addSerial("SN-C");
        addLot({"SAW", 79100, "1", 80.0, "0", pickSerial});
        addLot({"SAW", 79200, "1", 80.0, "0", componentSerial});
        addStock("SAW", "MAIN", "A1", "10");
        addStock("PIPE", "MAIN", "A1", "50");

        pick = addTicket(1, "T");
        committedLine(pick, "PIPE", "4", 0, nullptr);
        const std::uint32_t sawLine = committedLine(pick, "SAW", "1", pickSerial, nullptr);
        setLotHold("SAW", pickSerial, "T", sawLine);
        addNote(pick);

        assembly = addTicket(1, "A");
        committedLine(assembly, "PIPE", "5", 0, nullptr);
        INAsHd.clear();
        INAH.TicketID = assembly;
        INAH.ItemID = "KIT";
        INAH.Quantity = Decimal(3);
        EXPECT_EQ(INAsHd.add(), 0);
        // The header is copied out of the shared INAH buffer, so the pointer handed to
        // committedLine is not the global buffer itself.
        const INAsHdRecord header = INAH;
        // Components carry ticket 0; they belong to the ticket only through the assembly header's
        // RecordID, which leftOf follows.
        const std::uint32_t component = committedLine(0, "SAW", "2", componentSerial, &header);
        setLotHold("SAW", componentSerial, "A", component);
        addNote(assembly);
    }

    // Primes a Job line that takes the quantity from MAIN A1 and saves it as committed, against
    // the assembly header when one is given. It marks its serial used when it has one and returns
    // the new DetailID for a lot hold to point at.
    std::uint32_t committedLine(std::uint32_t ticket, const char* item, const char* quantity, std::int32_t serial,
                                const INAsHdRecord* header) {
        primeLine(ticket, "Job", item, quantity);
        INTD.LocationFrom = "MAIN";
        INTD.BinFrom = "A1";
        INTD.SerialID = serial;
        if (header) INTD.AssemblyID = header->RecordID;
        EXPECT_EQ(saveCommittedLine(header), 0);
        if (serial) noteSerialUsed(static_cast<std::uint32_t>(serial));
        return INTD.DetailID;
    }

    static void addNote(std::uint32_t ticket) {
        ASSERT_EQ(openFiles({&Notes}), 0);
        Notes.clear();
        NOTE.FileName = "INTicket";
        NOTE.EntityID = std::to_string(ticket);
        NOTE.Note = "call first";
        ASSERT_EQ(Notes.add(), 0);
    }

    // What is left of a ticket: "header lines assemblies notes".
    static std::string leftOf(std::uint32_t ticket) {
        INTicket.clear();
        INT.TicketID = ticket;
        const bool header = INTicket.get(INTicketRecord::KeyTicketID) == 0;
        int lines = 0, assemblies = 0, notes = 0;
        std::vector<std::uint32_t> headers;
        INAsHd.clear();
        INAH.TicketID = ticket;
        // Headers are read from the TicketID key, and the loop stops at the first header of
        // another ticket; their RecordIDs are kept so component lines can be matched.
        if (INAsHd.set(INAsHdRecord::KeyTicketID) == 0)
            while (INAsHd.next() == 0 && INAH.TicketID == ticket) headers.push_back(INAH.RecordID);
        assemblies = static_cast<int>(headers.size());
        INTkDet.clear();
        // Lines are scanned in full, counting those on the ticket and components whose AssemblyID
        // is one of its headers; ticket-0 components are found only this way.
        if (INTkDet.set() == 0)
            while (INTkDet.next() == 0)
                if (INTD.TicketID == ticket ||
                    (INTD.AssemblyID != 0 && std::find(headers.begin(), headers.end(), INTD.AssemblyID) != headers.end()))
                    ++lines;
        Notes.clear();
        NOTE.FileName = "INTicket";
        NOTE.EntityID = std::to_string(ticket);
        // Notes are read from the entity key and counted while EntityID still equals the ticket
        // number as text.
        if (Notes.set(NotesRecord::KeyEntityID) == 0)
            while (Notes.next() == 0 && NOTE.EntityID == std::to_string(ticket)) ++notes;
        return std::string(header ? "header" : "-") + " " + std::to_string(lines) + " " + std::to_string(assemblies) +
               " " + std::to_string(notes);
    }

    std::int32_t pickSerial = 0, componentSerial = 0;
    std::uint32_t pick = 0, assembly = 0;
};

TEST_F(WholeTicketRemoval, APickTicketLeavesNoCommitmentHoldSerialOrNoteAndTheOtherTicketStays) {
    EXPECT_EQ(stockAt("PIPE", "MAIN", "A1"), "50/9");
    EXPECT_EQ(stockAt("SAW", "MAIN", "A1"), "10/7");

    ASSERT_EQ(removeWholeTicket(pick, TicketHeader::Remove), 0);

    EXPECT_EQ(leftOf(pick), "- 0 0 0");
    EXPECT_EQ(leftOf(assembly), "header 2 1 1");
    // Only the pick ticket's commitments come back: PIPE 9 − 4 = 5 and SAW 7 − 1 = 6.
    EXPECT_EQ(stockAt("PIPE", "MAIN", "A1"), "50/5");
    EXPECT_EQ(stockAt("SAW", "MAIN", "A1"), "10/6");
    const std::vector<std::string> lots = lotsOf("SAW");
    EXPECT_EQ(lots[0], "1 0 0 - 0");
    // Only the first eight characters are compared, so the component lot must still show its 'A'
    // hold while the rest of its text is left open.
    EXPECT_EQ(lots[1].substr(0, 8), "1 0 1 A ");
    EXPECT_FALSE(serialUsed(static_cast<std::uint32_t>(pickSerial)));
    EXPECT_TRUE(serialUsed(static_cast<std::uint32_t>(componentSerial)));
    // A ticket already gone is nothing to do.
    EXPECT_EQ(removeWholeTicket(pick, TicketHeader::Remove), 0);
    EXPECT_TRUE(user.messages().empty());
}

TEST_F(WholeTicketRemoval, AnAssemblyTicketLosesItsComponentsAndTheirAHoldsAndCanKeepItsHeader) {
    ASSERT_EQ(removeWholeTicket(assembly, TicketHeader::Keep), 0);

    // With TicketHeader::Keep the header stays and the lines, assembly and note go. PIPE falls to
    // the pick's 4 and SAW to its 1.
    EXPECT_EQ(leftOf(assembly), "header 0 0 0");
    EXPECT_EQ(leftOf(pick), "header 2 0 1");
    EXPECT_EQ(stockAt("PIPE", "MAIN", "A1"), "50/4");
    EXPECT_EQ(stockAt("SAW", "MAIN", "A1"), "10/1");
    EXPECT_EQ(lotsOf("SAW")[1], "1 0 0 - 0");
    EXPECT_FALSE(serialUsed(static_cast<std::uint32_t>(componentSerial)));
    EXPECT_TRUE(serialUsed(static_cast<std::uint32_t>(pickSerial)));
}

TEST_F(WholeTicketRemoval, AFailingStepRemovesNothingAndNamesTheStep) {
    struct Case {
        const char* table;
        const char* step;
    };
    for (const Case& failing : {Case{"Notes", "Deleting Notes"}, Case{"INAsHd", "Deleting INAsHd"},
                                Case{"INTicket", "Deleting INTicket"}, Case{"INTkDet", "Deleting INTkDet"}}) {
        SCOPED_TRACE(failing.table);
        // A trigger that aborts every delete on one table makes that step fail, and the scripted
        // answer presses button 1 on the message naming the step. Afterwards every count,
        // commitment, lot hold and serial must be as set up, so removal is all or nothing.
        runSql(folder, std::string("CREATE TRIGGER keep BEFORE DELETE ON ") + failing.table +
                           " BEGIN SELECT RAISE(ABORT, 'kept'); END");
        user.answerMessage(failing.step, 1);

        EXPECT_NE(removeWholeTicket(assembly, TicketHeader::Remove), 0);

        // The trigger is dropped before the checks, so the reads and the next case run without it.
        runSql(folder, "DROP TRIGGER keep");
        EXPECT_EQ(leftOf(assembly), "header 2 1 1");
        EXPECT_EQ(stockAt("PIPE", "MAIN", "A1"), "50/9");
        EXPECT_EQ(stockAt("SAW", "MAIN", "A1"), "10/7");
        EXPECT_EQ(lotsOf("SAW")[1].substr(0, 8), "1 0 1 A ");
        EXPECT_TRUE(serialUsed(static_cast<std::uint32_t>(componentSerial)));
    }
}

TEST_F(WholeTicketRemoval, TwoSessionsRemovingTheSameTicketAtOnceReverseItsCommitmentsOnce) {
    // Both sessions report success, yet the commitments fall only once, by the pick's 4 PIPE and 1
    // SAW.
    runTwoSessions([&](int, ScriptedUser&) { EXPECT_EQ(removeWholeTicket(pick, TicketHeader::Remove), 0); });

    EXPECT_EQ(leftOf(pick), "- 0 0 0");
    EXPECT_EQ(stockAt("PIPE", "MAIN", "A1"), "50/5");
    EXPECT_EQ(stockAt("SAW", "MAIN", "A1"), "10/6");
}

}  // namespace
}  // namespace krv::test
