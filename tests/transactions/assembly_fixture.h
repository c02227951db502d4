#pragma once
// An assembly ticket to build on: the ticket in INTicket, its batch in INBatch, the place
// MAIN/A1 (also MAIN/B2), the members BOLT (MAIN/A1 by default) and the serial-tracked
// METER (MAIN/B2 by default), and the assembly headers and component lines the forms read
// and leave.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/classlib/levels.h"
#include "platform/runtime/core/decimal.h"
#include "records/records.h"
#include "tests/support/place_fixtures.h"
#include "transactions_fixture.h"

namespace krv::test {

class AssemblyTest : public TransactionsTest {
protected:
    AssemblyTest() {
        EXPECT_EQ(openFiles({&INLoc, &INBin, &INAsmbly, &INMasterAlias}), 0);
        INBatch.clear();
        INB.Description = "December builds";
        EXPECT_EQ(INBatch.add(), 0);
        ticket = addTicket(INB.BatchID, "A");
        addPlace("MAIN", "A1", "Main warehouse", "Aisle one");
        addPlace("MAIN", "B2", "Main warehouse", "Aisle two");
        addMember("BOLT", false, "MAIN", "A1");
        addMember("METER", true, "MAIN", "B2");
        allowLocations(GLO.USERID.view());
    }

    // An item with its default place, serial-tracked when `serial`.
    void addMember(const char* id, bool serial, const char* location = "", const char* area = "") {
        addItem(id);
        INM.Description = std::string(id) + " part";
        INM.Serialized = serial ? 1 : 0;
        INM.Location = location;
        INM.Bin = area;
        EXPECT_EQ(INMaster.put(), 0);
    }

    // An item to build from `bill` (member, quantity per assembly), received at MAIN/A1.
    void addKit(const char* id, const std::vector<std::pair<const char*, double>>& bill, bool serial = false) {
        addMember(id, serial, "MAIN", "A1");
        for (const auto& [member, quantity] : bill) {
            INAsmbly.clear();
            INA.ItemID = id;
            INA.MemberItemID = member;
            INA.Quantity = quantity;
            EXPECT_EQ(INAsmbly.add(), 0);
        }
    }

    // A stored header of the ticket building `quantity` of `item`, in INAH; its RecordID.
    std::uint32_t storeHeader(const char* item, const char* quantity, const char* location = "MAIN",
                              const char* area = "A1") {
        return addAssemblyHeader(ticket, item, quantity, location, area);
    }

    // A stored component of `header` in INTD, committed at its source as a saved one is; its DetailID.
    std::uint32_t storeComponent(std::uint32_t header, const char* item, const char* quantity, const char* extended,
                                 const char* location = "MAIN", const char* area = "A1", std::int32_t serial = 0) {
        INTkDet.clear();
        INTD.AssemblyID = header;
        INTD.ItemID = item;
        INTD.Quantity = Decimal::fromText(quantity);
        INTD.ExtQuantity = Decimal::fromText(extended);
        INTD.LocationFrom = location;
        INTD.BinFrom = area;
        INTD.SerialID = serial;
        EXPECT_EQ(INTkDet.add(), 0);
        return INTD.DetailID;
    }

    // The lines of `header` in list order as "item quantity/extended place serial".
    std::vector<std::string> components(std::uint32_t header) {
        std::vector<std::string> rows;
        INTkDet.clear();
        INTD.AssemblyID = header;
        if (INTkDet.set(INTkDetRecord::KeyAssemblyID) != 0) return rows;
        while (INTkDet.next() == 0 && INTD.AssemblyID == header)
            rows.push_back(INTD.ItemID.clipped() + " " + Decimal(INTD.Quantity).toString() + "/" +
                           Decimal(INTD.ExtQuantity).toString() + " " + INTD.LocationFrom.clipped() + "/" +
                           INTD.BinFrom.clipped() + " " + std::to_string(INTD.SerialID.get()));
        return rows;
    }

    std::vector<std::string> headers() {
        std::vector<std::string> rows;
        INAsHd.clear();
        INAH.TicketID = ticket;
        if (INAsHd.set(INAsHdRecord::KeyTicketID) != 0) return rows;
        while (INAsHd.next() == 0 && INAH.TicketID == ticket)
            rows.push_back(INAH.ItemID.clipped() + " " + Decimal(INAH.Quantity).toString() + " " + INAH.Location.clipped() +
                           "/" + INAH.Bin.clipped() + " serial " + std::to_string(INAH.SerialID.get()) + " listed " +
                           std::to_string(static_cast<int>(INAH.Listed)));
        return rows;
    }

    long long rowsOf(File& file) { return file.records(); }

    std::uint32_t ticket = 0;
};

}  // namespace krv::test
