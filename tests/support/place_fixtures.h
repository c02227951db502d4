#pragma once
// Rows the ticket forms' lookups read (locations and their areas, the user allowed to pick
// locations, accounts, jobs, equipment), written through the thread's record buffers into
// files the caller has opened.
//
//     addPlace("MAIN", "A1", "Main warehouse", "Aisle one");
//     allowLocations(GLO.USERID.view());
//     addRow(GLMaster, [] { GLM.Account = "5000"; GLM.Description = "Stock adjustments"; });
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "records/records.h"
#include "records/short_write.h"

namespace krv::test {

// Adds the row of `file` that `fill` puts in its cleared buffer.
template <class Fill>
void addRow(File& file, Fill fill) {
    file.clear();
    fill();
    ASSERT_EQ(file.add(), 0) << file.declaration().name;
}

// Adds the area `area` of `location`, and the location too unless it is on file (a place on
// file takes the names given).
inline void addPlace(const std::string& location, const std::string& area, const std::string& locationName = "",
                     const std::string& areaName = "") {
    INLoc.clear();
    INL.LocationID = location;
    if (INLoc.get(INLocRecord::KeyLocationID) != 0) {
        addRow(INLoc, [&] {
            INL.LocationID = location;
            INL.Description = locationName;
        });
    } else if (!locationName.empty()) {
        INL.Description = locationName;
        ASSERT_EQ(INLoc.put(), 0);
    }
    INBin.clear();
    INBN.LocationID = location;
    INBN.BinID = area;
    if (INBin.get(INBinRecord::KeyLocBin) == 0) {   // on file for a stock row: takes the name
        INBN.Description = areaName;
        ASSERT_EQ(INBin.put(), 0);
        return;
    }
    addRow(INBin, [&] {
        INBN.LocationID = location;
        INBN.BinID = area;
        INBN.Description = areaName;
    });
}

// The UserFile row of `userId` as `fill` changes it: the row on file, or a new one.
template <class Fill>
void keepUser(std::string_view userId, Fill fill) {
    UserFile.clear();
    USR.UserID = userId;
    const bool found = UserFile.get(UserFileRecord::KeyUserID) == 0;
    if (!found) {
        UserFile.clear();
        USR.UserID = userId;
    }
    fill();
    ASSERT_EQ(found ? UserFile.put() : UserFile.add(), 0) << userId;
}

// The user `userId` may change stock transactions (the item right), as every transaction window
// asks.
inline void allowTransactions(std::string_view userId) {
    keepUser(userId, [] { USR.ItemRights = 1; });
}

// A UserFile row for `userId` with the right to pick locations, which the location picker reads.
inline void allowLocations(std::string_view userId) {
    keepUser(userId, [] { USR.LocationRights = 1; });
}

// The active job J100, "Harbour bridge", with its pipework cost code `costCode` ("100200M"),
// the job cost files opened for them.
inline void addPipeworkJob(const std::string& costCode) {
    ASSERT_EQ(openFiles({&JCHeader, &JCCost}), 0);
    addRow(JCHeader, [] {
        JCH.JobID = "J100";
        JCH.JobName = "Harbour bridge";
        JCH.Active = 1;
    });
    addRow(JCCost, [&] {
        JCC.JobID = "J100";
        JCC.CostCode = costCode;
        JCC.Description = "Pipework";
    });
}

}  // namespace krv::test
