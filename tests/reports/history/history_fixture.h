/*
 * Each static builder clears a record buffer, fills it and adds it, so nothing from an earlier
 * record carries over. Tests pass the id returned by addTicket as Movement::ticket to tie lines to
 * a ticket, and addOrderReceipt ties its line to the order it has just added.
 */
#pragma once
// The saved-format company with a few movements of the five sources the history reads:
// tickets and their lines, payable and receivable invoices, purchase orders, vendors,
// customers, locations and fiscal periods, each added by a short builder.
#include <string>

#include "tests/reports/report_formats_fixture.h"

namespace krv::test {

// One ticket line, defaulting to an INV Add of 1 PIPE at no cost, so that a test names only the
// fields it varies.
struct Movement {
    std::uint32_t ticket = 0;
    const char* source = "INV";
    const char* type = "Add";
    const char* item = "PIPE";
    const char* quantity = "1";
    const char* extended = nullptr;  // nullptr: the quantity
    const char* locationFrom = "";
    const char* binFrom = "";
    const char* locationTo = "";
    const char* binTo = "";
    double unitCost = 0;
    const char* value = "0";  // NetSalesPrice
    long sourceId = 0;
    const char* invoice = "";
    long serial = 0;
};

class HistoryTest : public ReportFormatsTest {
protected:
    // EXPECT rather than ASSERT, so a file that fails to open is reported while the test still
    // goes on.
    HistoryTest() {
        EXPECT_EQ(openFiles({&INTkDet, &INTicket, &INLoc, &INSerial, &APInv, &APVendor, &ARInv, &ARCust, &PODetail,
                             &POMaster, &GLFiscal}),
                  0);
    }

    // Every date falls in 2026, so tests pass only the month and the day.
    static long day(int month, int dayOfMonth) { return dateFromCivil(2026, month, dayOfMonth); }

    // Returns the TicketID that the buffer holds after the add, for use as Movement::ticket.
    static std::uint32_t addTicket(long date, int period = 0, bool posted = true, const char* description = "Count") {
        INTicket.clear();
        INT.Posted = posted ? 1 : 0;
        INT.Date = date;
        INT.FiscalPeriod = static_cast<std::uint16_t>(period);
        INT.Description = description;
        EXPECT_EQ(INTicket.add(), 0);
        return INT.TicketID.get();
    }

    static std::uint32_t addLine(const Movement& m) {
        INTkDet.clear();
        INTD.TicketID = m.ticket;
        INTD.Source = m.source;
        INTD.Type = m.type;
        INTD.ItemID = m.item;
        INTD.Quantity = Decimal::fromText(m.quantity);
        // A null extended copies the quantity, so a test passes "0" to leave ExtQuantity unfilled.
        INTD.ExtQuantity = Decimal::fromText(m.extended ? m.extended : m.quantity);
        INTD.LocationFrom = m.locationFrom;
        INTD.BinFrom = m.binFrom;
        INTD.LocationTo = m.locationTo;
        INTD.BinTo = m.binTo;
        INTD.UnitCost = m.unitCost;
        INTD.NetSalesPrice = Decimal::fromText(m.value);
        INTD.SourceID = static_cast<std::int32_t>(m.sourceId);
        INTD.SourceInvoice = m.invoice;
        INTD.SerialID = static_cast<std::int32_t>(m.serial);
        EXPECT_EQ(INTkDet.add(), 0);
        return INTD.DetailID.get();
    }

    // A purchase order of vendor `vendor` dated `date`, of which 6 PIPE were received at `unitCost`.
    static void addOrderReceipt(long date, std::uint32_t vendor = 0, const char* number = "", double unitCost = 0) {
        POMaster.clear();
        POM.VendorID = vendor;
        POM.PONumber = number;
        POM.PODate = date;
        ASSERT_EQ(POMaster.add(), 0);
        PODetail.clear();
        // The line's POID is read from the order buffer after its add, which ties the 6 received
        // PIPE to that order.
        POD.POID = static_cast<std::int32_t>(POM.POID.get());
        POD.ItemID = "PIPE";
        POD.ItemType = "Inventory";
        POD.QuantityReceived = Decimal(6);
        POD.UnitCost = unitCost;
        ASSERT_EQ(PODetail.add(), 0);
    }

    static void addLocation(const char* id, const char* description) {
        INLoc.clear();
        INL.LocationID = id;
        INL.Description = description;
        EXPECT_EQ(INLoc.add(), 0);
    }

    static void addVendor(std::uint32_t id, const char* name) {
        APVendor.clear();
        APV.VendorID = id;
        APV.VendorName = name;
        EXPECT_EQ(APVendor.add(), 0);
    }

    static void addCustomer(std::int32_t id, const char* name) {
        ARCust.clear();
        ARC.CustomerID = id;
        ARC.CustomerName = name;
        EXPECT_EQ(ARCust.add(), 0);
    }
};

}  // namespace krv::test
