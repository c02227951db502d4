/*
 * Builders for the ticket-list tests. Ticket and Line carry defaults, so each test names only the
 * fields that matter to it. `addTicket`, `addLine` and `addAssembly` each write one record and
 * return its generated id, which later builders use to tie lines to tickets or to assemblies. The
 * constructor opens the ticket, detail, assembly and fiscal files, and `extendedQuantity` reads a
 * line back to see what a report wrote.
 */
#pragma once
// The saved-format company with posted and unposted tickets: pick tickets with their lines,
// assembly tickets with their assemblies and components, and fiscal periods, each added by a
// short builder.
#include <string>

#include "tests/reports/report_formats_fixture.h"

namespace krv::test {

// By default a ticket is a posted pick ticket of type "T", described as Rough-in, with date 0 and
// period 0.
struct Ticket {
    const char* number = "";
    long date = 0;
    int period = 0;
    bool posted = true;
    const char* type = "T";
    const char* description = "Rough-in";
};

// A line belongs to a pick ticket when `ticket` is set, or is a component when `assembly` is set.
struct Line {
    std::uint32_t ticket = 0;
    std::uint32_t assembly = 0;
    const char* type = "Location";
    const char* item = "PIPE";
    const char* quantity = "1";
    const char* extended = nullptr;  // nullptr: the quantity
    const char* price = "0";         // NetSalesPrice
    const char* locationFrom = "MAIN";
    const char* binFrom = "A1";
    const char* locationTo = "";
    const char* binTo = "";
    const char* job = "";
    const char* costCode = "";
    const char* account = "";
};

class TicketListTest : public ReportFormatsTest {
protected:
    // These four files are opened on top of those the base fixture opens.
    TicketListTest() { EXPECT_EQ(openFiles({&INTicket, &INTkDet, &INAsHd, &GLFiscal}), 0); }

    static long day(int month, int dayOfMonth) { return dateFromCivil(2026, month, dayOfMonth); }

    static std::uint32_t addTicket(const Ticket& t) {
        INTicket.clear();
        INT.TicketNumber = t.number;
        INT.Date = t.date;
        // The period is narrowed to 16 bits, which 60000 fits.
        INT.FiscalPeriod = static_cast<std::uint16_t>(t.period);
        INT.Posted = t.posted ? 1 : 0;
        INT.Type = t.type;
        INT.Description = t.description;
        EXPECT_EQ(INTicket.add(), 0);
        // The id is read after the add, which is when it has been assigned.
        return INT.TicketID.get();
    }

    static std::uint32_t addLine(const Line& l) {
        INTkDet.clear();
        INTD.TicketID = l.ticket;
        INTD.AssemblyID = l.assembly;
        INTD.Type = l.type;
        INTD.ItemID = l.item;
        INTD.Quantity = Decimal::fromText(l.quantity);
        // A null `extended` copies the quantity. Passing "0" makes a line whose extended quantity
        // is unfilled.
        INTD.ExtQuantity = Decimal::fromText(l.extended ? l.extended : l.quantity);
        INTD.NetSalesPrice = Decimal::fromText(l.price);
        INTD.LocationFrom = l.locationFrom;
        INTD.BinFrom = l.binFrom;
        INTD.LocationTo = l.locationTo;
        INTD.BinTo = l.binTo;
        INTD.JobID = l.job;
        INTD.CostCode = l.costCode;
        INTD.Account = l.account;
        EXPECT_EQ(INTkDet.add(), 0);
        return INTD.DetailID.get();
    }

    // An assembly of `quantity` `item` on the assembly ticket `ticket`, made at TRUCK BED.
    static std::uint32_t addAssembly(std::uint32_t ticket, const char* item, const char* quantity) {
        INAsHd.clear();
        INAH.TicketID = ticket;
        INAH.ItemID = item;
        INAH.Quantity = Decimal::fromText(quantity);
        INAH.Location = "TRUCK";
        INAH.Bin = "BED";
        EXPECT_EQ(INAsHd.add(), 0);
        return INAH.RecordID.get();
    }

    static std::string extendedQuantity(std::uint32_t detail) {
        INTkDet.clear();
        INTD.DetailID = detail;
        EXPECT_EQ(INTkDet.get(INTkDetRecord::KeyDetailID), 0);
        // Four decimals, so a repaired 5 reads "5.0000".
        return INTD.ExtQuantity.get().toString(4);
    }
};

}  // namespace krv::test
