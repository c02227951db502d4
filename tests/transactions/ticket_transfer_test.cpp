/*
 * Checks that pick tickets copy or move between batches, and that opening the batches gathers the
 * serials held by unposted lines. The fixture builds ticket T-100 in batch 1 with a committed PIPE
 * line and a serial METER line whose lot is held, an assembly with one PIPE component, and two
 * notes. ticketParts flattens any ticket into strings, so each test compares the copy and the
 * original in a single ElementsAre.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "records/in_as_hd.h"
#include "records/notes.h"
#include "records/ticket_lines.h"
#include "transactions/batches/ticket_transfer.h"
#include "transactions/lines/unposted_serials.h"
#include "transactions/lines/used_serial_ids.h"
#include "transactions_fixture.h"

namespace krv::test {
namespace {

using ::testing::ElementsAre;

class TicketTransfer : public TransactionsTest {
protected:
    TicketTransfer() {
        EXPECT_EQ(openFiles({&Notes}), 0);
        addItem("PIPE");
        addItem("METER");
        // The PIPE line below holds 5, so stockAt reads 20/5 before any transfer. A copy's own
        // commitment raises that to 20/10.
        addStock("PIPE", "MAIN", "A1", "20", "5");
        addStock("METER", "MAIN", "A1", "3", "2");
        serial = addSerial("SN-1");
        addLot({"METER", 82000, "1", 40, "0", serial});

        ticket = addTicket(1, "A");
        INT.TicketNumber = "T-100";
        INT.Description = "Restock";
        EXPECT_EQ(INTicket.put(), 0);
        primeLine(ticket, "Location", "PIPE", "5");
        INTD.LocationFrom = "MAIN";
        INTD.BinFrom = "A1";
        INTD.Source = "TIK";
        saveLine();
        primeLine(ticket, "Location", "METER", "1");
        INTD.LocationFrom = "MAIN";
        INTD.BinFrom = "A1";
        INTD.SerialID = serial;
        meterLine = saveLine();
        // The lot is held for meterLine. The copy test checks that the copy does not take this
        // hold.
        setLotHold("METER", serial, "T", meterLine);
        INAsHd.clear();
        INAH.TicketID = ticket;
        EXPECT_EQ(INAsHd.add(), 0);
        // The component has ticket 0 and is tied to the ticket only through the assembly. INTkDet
        // therefore holds 3 records, but ticketParts lists 2 plain lines.
        primeLine(0, "Location", "PIPE", "1");
        INTD.AssemblyID = INAH.RecordID;
        INTD.LocationFrom = "MAIN";
        INTD.BinFrom = "A1";
        saveLine();
        for (const char* heading : {"Gate code", "Call ahead"}) {
            Notes.clear();
            NOTE.FileName = "INTicket";
            NOTE.EntityID = std::to_string(ticket);
            NOTE.Heading = heading;
            EXPECT_EQ(Notes.add(), 0);
        }
    }

    // The ticket as "batch number description type", its plain lines as "item quantity
    // serial", its assemblies counted and its notes' headings.
    std::vector<std::string> ticketParts(std::uint32_t id) {
        std::vector<std::string> parts;
        INTicket.clear();
        INT.TicketID = id;
        // A ticket that is not found yields the single part "gone".
        if (INTicket.get(INTicketRecord::KeyTicketID) != 0) return {"gone"};
        parts.push_back(std::to_string(INT.BatchID.get()) + " " + INT.TicketNumber.clipped() + " " +
                        INT.Description.clipped() + " " + INT.Type.clipped());
        INTkDet.clear();
        INTD.TicketID = id;
        // The key is read from set, and the loop stops at the first line of another ticket.
        // Components, whose ticket is 0, are never listed here.
        if (INTkDet.set(INTkDetRecord::KeyTicketID) == 0)
            while (INTkDet.next() == 0 && INTD.TicketID == id)
                parts.push_back(INTD.ItemID.clipped() + " " + Decimal(INTD.Quantity).toString() + " " +
                                std::to_string(INTD.SerialID.get()));
        int assemblies = 0;
        INAsHd.clear();
        INAH.TicketID = id;
        if (INAsHd.set(INAsHdRecord::KeyTicketID) == 0)
            while (INAsHd.next() == 0 && INAH.TicketID == id) ++assemblies;
        parts.push_back(std::to_string(assemblies) + " assemblies");
        Notes.clear();
        NOTE.FileName = "INTicket";
        NOTE.EntityID = std::to_string(id);
        // The notes loop stops at the first note of another entity. FileName is set for the key
        // but is not checked inside the loop.
        if (Notes.set(NotesRecord::KeyEntityID) == 0)
            while (Notes.next() == 0 && NOTE.EntityID == std::to_string(id)) parts.push_back(NOTE.Heading.clipped());
        return parts;
    }

    std::int32_t serial = 0;
    std::uint32_t ticket = 0;
    std::uint32_t meterLine = 0;
};

TEST_F(TicketTransfer, ACopyTakesThePlainLinesCommittedWithoutSerialsAndTheNotesButNoAssemblies) {
    std::vector<std::uint32_t> copies;
    // The id of each copy is returned through copies, in the order the tickets were given.
    ASSERT_EQ(transferTickets(krv::TicketTransfer::Copy, {ticket}, 2, &copies), 0);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_NE(copies[0], ticket);
    EXPECT_THAT(ticketParts(copies[0]),
                ElementsAre("2 T-100 Restock A", "PIPE 5 0", "METER 1 0", "0 assemblies", "Gate code", "Call ahead"));
    EXPECT_THAT(ticketParts(ticket), ElementsAre("1 T-100 Restock A", "PIPE 5 0", "METER 1 " + std::to_string(serial),
                                                 "1 assemblies", "Gate code", "Call ahead"));
    EXPECT_EQ(stockAt("PIPE", "MAIN", "A1"), "20/10");   // the copy commits its own 5
    EXPECT_EQ(stockAt("METER", "MAIN", "A1"), "3/3");
    // The METER lot stays held by the original line, because the copy's line carries serial 0.
    EXPECT_THAT(lotsOf("METER"), ElementsAre("1 0 1 T " + std::to_string(meterLine)));   // still the original's
}

TEST_F(TicketTransfer, AMoveChangesOnlyTheBatch) {
    ASSERT_EQ(transferTickets(krv::TicketTransfer::Move, {ticket}, 2), 0);
    EXPECT_THAT(ticketParts(ticket), ElementsAre("2 T-100 Restock A", "PIPE 5 0", "METER 1 " + std::to_string(serial),
                                                 "1 assemblies", "Gate code", "Call ahead"));
    EXPECT_EQ(INTicket.records(), 1);
    EXPECT_EQ(stockAt("PIPE", "MAIN", "A1"), "20/5");
}

TEST_F(TicketTransfer, ATicketThatCannotBeCopiedLeavesNoCopyOfTheOthers) {
    user.answerMessage("Record Not Found Inserting INTicket", 1);
    // ticket + 100 does not exist, so the second copy fails after the first could be made. The
    // counts below, 1 ticket, 3 lines and 2 notes, show that the first copy was undone too.
    EXPECT_NE(transferTickets(krv::TicketTransfer::Copy, {ticket, ticket + 100}, 2), 0);
    EXPECT_EQ(INTicket.records(), 1);
    EXPECT_EQ(INTkDet.records(), 3);
    EXPECT_EQ(Notes.records(), 2);
    EXPECT_EQ(stockAt("PIPE", "MAIN", "A1"), "20/5");
    EXPECT_EQ(user.messages().size(), 1u);
}

TEST_F(TicketTransfer, OpeningTheBatchesGathersTheSerialsOfEveryUnpostedLineAndComponent) {
    const std::int32_t adjusted = addSerial("SN-ADJ");
    const std::int32_t posted = addSerial("SN-POSTED");
    const std::int32_t component = addSerial("SN-COMP");
    // This serial sits on an adjustment-batch line, which counts as unposted. The serial on the
    // posted ticket below is left out.
    primeLine(addTicket(adjustmentBatchID), "Remove", "METER", "1");
    INTD.SerialID = adjusted;
    saveLine();
    const std::uint32_t postedTicket = addTicket(3);
    INT.Posted = 1;
    ASSERT_EQ(INTicket.put(), 0);
    primeLine(postedTicket, "Location", "METER", "1");
    INTD.SerialID = posted;
    saveLine();
    INAsHd.clear();
    INAH.TicketID = ticket;
    ASSERT_EQ(INAsHd.set(INAsHdRecord::KeyTicketID), 0);
    ASSERT_EQ(INAsHd.next(), 0);
    primeLine(0, "Location", "METER", "1");
    INTD.AssemblyID = INAH.RecordID;
    INTD.SerialID = component;
    saveLine();
    // Serial 999 was noted before the gathering, and it is absent afterwards, so the gathering
    // starts from an empty list.
    noteSerialUsed(999);   // left from before: gone after the gathering

    EXPECT_FALSE(collectUnpostedSerials().failed());
    std::vector<std::uint32_t> used;
    USEDSERIALID.locked([&](auto& queue) {
        for (const UsedSerialRow& row : queue.rows()) used.push_back(row.SerialID);
    });
    // Serial ids rise in the order they were added, so sorting yields serial, adjusted, component,
    // with posted missing.
    std::sort(used.begin(), used.end());
    EXPECT_THAT(used, ElementsAre(static_cast<std::uint32_t>(serial), static_cast<std::uint32_t>(adjusted),
                                  static_cast<std::uint32_t>(component)));   // numbered in that order
}

}  // namespace
}  // namespace krv::test
