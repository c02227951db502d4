#pragma once
// Rows several report tests add to the stock reports' company (tests/reports/stock_reports_fixture.h),
// its items on file and the files the rows go to open.
#include <gtest/gtest.h>

#include <cstdint>

#include "records/records.h"

namespace krv::test {

inline void addVendorSeven() {
    APVendor.clear();
    APV.VendorID = 7;
    APV.VendorName = "Seven Supply";
    EXPECT_EQ(APVendor.add(), 0);
}

// Serial number SN-1 of the anchor, bought from vendor 7 for job J1: its lot and number on file.
inline void serialPurchase() {
    INMaster.clear();
    INM.ItemID = "ANCHOR";
    ASSERT_EQ(INMaster.get(INMasterRecord::KeyItemID), 0);
    INM.Serialized = 1;
    ASSERT_EQ(INMaster.put(), 0);
    INSerial.clear();
    INS.SerialNo = "SN-1";
    ASSERT_EQ(INSerial.add(), 0);
    const auto serialId = static_cast<std::int32_t>(INS.SerialID.get());
    addVendorSeven();
    INTkDet.clear();
    INTD.Source = "A/P";
    INTD.SourceID = 7;
    INTD.ItemID = "ANCHOR";
    INTD.SerialID = serialId;
    INTD.JobID = "J1";
    INTD.Quantity = Decimal(1);
    INTD.ExtQuantity = Decimal(1);
    EXPECT_EQ(INTkDet.add(), 0);
    INPurch.clear();
    INPU.ItemID = "ANCHOR";
    INPU.SerialID = serialId;
    INPU.Quantity = Decimal(1);
    INPU.PurchaseAmount = Decimal(40);
    EXPECT_EQ(INPurch.add(), 0);
}

}  // namespace krv::test
