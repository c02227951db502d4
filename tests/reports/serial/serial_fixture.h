#pragma once
// The history company with what the serial number reports read besides: serial-numbered
// items, serial numbers and their lots, receivables invoices and their lines, and jobs.
#include <string>

#include "tests/reports/history/history_fixture.h"

namespace krv::test {

inline constexpr const char* serial = "IN Serial";

class SerialTest : public HistoryTest {
protected:
    SerialTest() {
        EXPECT_EQ(openFiles({&ARDetail, &INPurch, &JCHeader}), 0);
        user.clock().setDate(day(12, 15));
    }

    static void addSerialItem(const char* id, const char* description, const char* category = "", bool active = true) {
        addItem({.id = id, .category = category, .active = active, .description = description});
        INM.ItemID = id;
        ASSERT_EQ(INMaster.get(INMasterRecord::KeyItemID), 0);
        INM.Serialized = 1;
        ASSERT_EQ(INMaster.put(), 0);
    }

    static long addSerial(const char* number) {
        INSerial.clear();
        INS.SerialNo = number;
        EXPECT_EQ(INSerial.add(), 0);
        return INS.SerialID.get();
    }

    // The purchase lot of serial number `serial` of `item`.
    static void addLot(const char* item, long serial, long date, const char* amount) {
        INPurch.clear();
        INPU.ItemID = item;
        INPU.SerialID = static_cast<std::int32_t>(serial);
        INPU.Date = date;
        INPU.Quantity = Decimal(1);
        INPU.PurchaseAmount = Decimal::fromText(amount);
        EXPECT_EQ(INPurch.add(), 0);
    }

    // A line as `m` says, charged to `job`.
    static std::uint32_t addJobLine(const Movement& m, const char* job, const char* costCode = "") {
        INTD.DetailID = addLine(m);
        EXPECT_EQ(INTkDet.get(INTkDetRecord::KeyDetailID), 0);
        INTD.JobID = job;
        INTD.CostCode = costCode;
        EXPECT_EQ(INTkDet.put(), 0);
        return INTD.DetailID.get();
    }

    // A receivables invoice selling serial number `serial` of `item` for `price`.
    static void addSale(const char* item, long serial, const char* price, long date, std::int32_t customer,
                        const char* number, const char* job = "", bool posted = true) {
        ARInv.clear();
        ARI.Posted = posted ? 1 : 0;
        ARI.CustomerID = customer;
        ARI.InvoiceNo = number;
        ARI.InvoiceDate = date;
        ARI.JobID = job;
        ASSERT_EQ(ARInv.add(), 0);
        ARDetail.clear();
        ARD.InvoiceID = ARI.InvoiceID;
        ARD.ItemID = item;
        ARD.Quantity = Decimal(1);
        ARD.ExtendedPrice = Decimal::fromText(price);
        ARD.SerialID = static_cast<std::int32_t>(serial);
        ASSERT_EQ(ARDetail.add(), 0);
    }

    static void addJob(const char* id, const char* name) {
        JCHeader.clear();
        JCH.JobID = id;
        JCH.JobName = name;
        EXPECT_EQ(JCHeader.add(), 0);
    }

    // The export rows between the column headings and the report's parameters.
    static std::vector<std::string> bodyRows() {
        const std::vector<std::string> rows = exportRows();
        std::vector<std::string> body;
        for (std::size_t n = 4; n < rows.size() && rows[n] != "Report Parameters:"; ++n) body.push_back(rows[n]);
        if (!body.empty() && body.back().empty()) body.pop_back();  // the one before the parameters
        return body;
    }

    // The parameter rows of the export, after its menu and title lines.
    static std::vector<std::string> parameterRows() {
        const std::vector<std::string> rows = exportRows();
        std::vector<std::string> lines;
        bool after = false;
        for (const std::string& row : rows) {
            if (after) lines.push_back(row);
            after = after || row == "Report Parameters:";
        }
        return lines.size() > 2 ? std::vector<std::string>(lines.begin() + 2, lines.end()) : lines;
    }
};

}  // namespace krv::test
