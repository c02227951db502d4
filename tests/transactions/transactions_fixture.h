#pragma once
// A company data folder with the stock files open, a scripted user answering what the rules
// show, and the session of user ADM in company DEMO.
#include <gtest/gtest.h>

#include "records/globals.h"
#include "tests/support/scripted_user.h"
#include "tests/support/stock_fixtures.h"
#include "tests/support/temp_data_folder.h"
#include "transactions/used_serial_ids.h"

namespace krv::test {

class TransactionsTest : public ::testing::Test {
protected:
    TransactionsTest() {
        GLO.USERID = "ADM";
        GLO.COMPANYID = "DEMO";
        USEDSERIALID.free();
        openStockFiles();
    }
    ~TransactionsTest() override { USEDSERIALID.free(); }

    TempDataFolder folder;
    ScriptedUser user;
};

}  // namespace krv::test
