#pragma once
// A pick ticket with what its distribution list shows: the ticket in INTicket (as the ticket
// form holds it), the items PIPE ("Steel pipe") and KIT (built from 2 BOLT and 1 METER) beside
// the assembly fixture's members and places, builders for its lines and listed assemblies, and
// the distribution rows written out as text.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "records/records.h"
#include "transactions/tickets/distribution_list.h"
#include "assembly_fixture.h"

namespace krv::test {

class DistributionTest : public AssemblyTest {
protected:
    DistributionTest() {
        addMember("PIPE", false, "MAIN", "A1");
        INM.Description = "Steel pipe";
        EXPECT_EQ(INMaster.put(), 0);
        addKit("KIT", {{"BOLT", 2}, {"METER", 1}});
        distributionQueue().clear();
        useTicket();
    }
    ~DistributionTest() override { distributionQueue().clear(); }

    // Reads the fixture's ticket into INT.
    void useTicket() {
        openStockFiles();   // a window closes the files it opened
        INTicket.clear();
        INT.TicketID = ticket;
        ASSERT_EQ(INTicket.get(INTicketRecord::KeyTicketID), 0);
    }

    // A line of the ticket taking `quantity` of `item` from MAIN/A1 to MAIN/B2, left in INTD;
    // its DetailID.
    std::uint32_t addPick(const char* item, const char* quantity, int filled = 0) {
        primeLine(ticket, "Location", item, quantity);
        INTD.Source = "TIK";
        INTD.LocationFrom = "MAIN";
        INTD.BinFrom = "A1";
        INTD.LocationTo = "MAIN";
        INTD.BinTo = "B2";
        INTD.Filled = static_cast<unsigned>(filled);
        return saveLine();
    }

    // A header of the ticket building `quantity` of `item`, listed unless told otherwise; its RecordID.
    std::uint32_t addAssembly(const char* item, const char* quantity, bool expanded, int listed = 1) {
        const std::uint32_t id = storeHeader(item, quantity);
        INAH.Expanded = expanded ? 1 : 0;
        INAH.Listed = static_cast<unsigned>(listed);
        EXPECT_EQ(INAsHd.put(), 0);
        return id;
    }

    // The stored INTD.Filled of line `detailId`.
    int filledOnFile(std::uint32_t detailId) {
        fetchLine(detailId);
        return INTD.Filled;
    }

    // Each row of the queue as "mark plus-minus item|description|quantity|from|to", with "."
    // for a blank mark or plus-minus.
    static std::vector<std::string> queueRows() {
        std::vector<std::string> rows;
        for (const DistributionRow& row : distributionQueue())
            rows.push_back(std::string(row.marked ? "*" : ".") + (row.plusMinus.empty() ? "." : row.plusMinus) + " " +
                           row.itemId + "|" + row.description + "|" + row.quantity.toString() + "|" + row.from + "|" +
                           row.to);
        return rows;
    }
};

}  // namespace krv::test
