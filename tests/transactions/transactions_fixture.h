#pragma once
// A company data folder with the stock files open, a scripted user answering what the rules
// show, and the session of user ADM in company DEMO.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <latch>
#include <thread>

#include "platform/classlib/levels.h"
#include "platform/runtime/core/clock.h"
#include "platform/runtime/data/data_session.h"

#include "records/globals.h"
#include "tests/support/kept_globals.h"
#include "tests/support/place_fixtures.h"
#include "tests/support/scripted_user.h"
#include "tests/support/stock_fixtures.h"
#include "tests/support/temp_data_folder.h"
#include "transactions/lines/used_serial_ids.h"

namespace krv::test {

class TransactionsTest : public ::testing::Test {
protected:
    TransactionsTest() {
        GLO.USERID = "ADM";
        GLO.COMPANYID = "DEMO";
        USEDSERIALID.free();
        openStockFiles();
        allowTransactions("ADM");
        allowTransactions("BOB");
    }
    ~TransactionsTest() override { USEDSERIALID.free(); }

    // Runs `form` for `request` as its browse would, for whichever scripted user this thread's
    // windows answer to, then opens again the stock files and `alsoOpen`, which the form closed.
    static Response runForm(void (*form)(), Request request, std::initializer_list<File*> alsoOpen = {}) {
        globalRequest() = toByte(request);
        form();
        openStockFiles();
        EXPECT_EQ(openFiles(alsoOpen), 0);
        return responseOf(globalResponse());
    }

    // Runs `session(number, user)` for sessions 1 and 2 on two threads started at the same moment,
    // each with its own connection and scripted user, on the system clock (so that a write
    // waits for the other in real time).
    void runTwoSessions(const std::function<void(int, ScriptedUser&)>& session) {
        setClock(nullptr);
        std::latch start(2);
        auto run = [&](int number) {
            folder.useOnThisThread();
            ScriptedUser own(user.clock());
            GLO.USERID = "ADM";   // the session's user, unless it signs on as another
            GLO.COMPANYID = "DEMO";
            start.arrive_and_wait();
            session(number, own);
            closeSessionConnections();
        };
        std::thread first(run, 1), second(run, 2);
        first.join();
        second.join();
        setClock(&user.clock());
    }

    // Runs `work` as another station: a thread with its own connection and record buffers.
    void atAnotherStation(const std::function<void()>& work) const {
        std::thread other([&] {
            folder.useOnThisThread();
            openStockFiles();
            work();
            closeSessionConnections();
        });
        other.join();
    }

    KeptGlobals kept_;   // declared first: what the test changed goes back last
    TempDataFolder folder;
    ScriptedUser user;
};

}  // namespace krv::test
