#pragma once
// Pick-ticket batches for the batch tests: builders for batches, tickets and sign-ons (files
// opened when closed), and the fixture of the batch windows: a company data folder with the
// stock files open, user ADM of company DEMO and a scripted user who lets the test look at
// each window.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "records/globals.h"
#include "tests/items/probing_user.h"
#include "tests/support/kept_globals.h"
#include "tests/support/place_fixtures.h"
#include "tests/support/stock_fixtures.h"
#include "tests/support/temp_data_folder.h"
#include "transactions/batches/batch_tags.h"
#include "transactions/batches/browse_in_batch.h"
#include "transactions/lines/used_serial_ids.h"

namespace krv::test {

inline void addBatch(std::uint16_t id, std::uint32_t sortId, const char* owner = "ADM", int secure = 0,
                     const char* description = "") {
    openStockFiles();   // a window closes the files it opened
    INBatch.clear();
    INB.BatchID = id;
    INB.SortID = sortId;
    INB.UserID = owner;
    INB.Secure = static_cast<std::uint8_t>(secure);
    INB.Description = description;
    ASSERT_EQ(INBatch.add(), 0);
}
inline INBatchRecord batchOnFile(std::uint16_t id) {
    openStockFiles();   // a window closes the files it opened
    INBatch.clear();
    INB.BatchID = id;
    EXPECT_EQ(INBatch.get(INBatchRecord::KeyBatchID), 0);
    return INB;
}
inline bool batchExists(std::uint16_t id) {
    openStockFiles();   // a window closes the files it opened
    INBatch.clear();
    INB.BatchID = id;
    return INBatch.get(INBatchRecord::KeyBatchID) == 0;
}
inline void markInUse(std::uint16_t id, const char* user) {
    INB = batchOnFile(id);
    INB.InUseBy = user;
    ASSERT_EQ(INBatch.put(), 0);
}
inline void signOn(const char* userId) {
    NetUser.clear();
    NET.UserID = userId;
    NET.CompanyID = GLO.COMPANYID;
    ASSERT_EQ(NetUser.add(), 0);
}
inline std::uint32_t addPosted(std::uint16_t batch) {
    openStockFiles();   // a window closes the files it opened
    const std::uint32_t ticket = addTicket(batch, "T");
    INT.Posted = 1;
    EXPECT_EQ(INTicket.put(), 0);
    return ticket;
}
inline std::uint16_t batchOfTicket(std::uint32_t ticket) {
    openStockFiles();   // a window closes the files it opened
    INTicket.clear();
    INT.TicketID = ticket;
    EXPECT_EQ(INTicket.get(INTicketRecord::KeyTicketID), 0);
    return INT.BatchID;
}

class BatchWindowTest : public ::testing::Test {
protected:
    BatchWindowTest() {
        GLO.USERID = "ADM";
        GLO.COMPANYID = "DEMO";
        USEDSERIALID.free();
        openStockFiles();
        allowTransactions("ADM");
    }
    ~BatchWindowTest() override { USEDSERIALID.free(); }

    KeptGlobals kept_;   // declared first: what the test changed goes back last
    TempDataFolder folder;
    ProbingUser user;
};

// The batch browse's fixture: run() opens the browse for the scripted
// user and opens the stock files again after it.
class BatchBrowseTest : public BatchWindowTest {
protected:
    void run() {
        ::BrowseINBatch();
        openStockFiles();
    }
};

}  // namespace krv::test
