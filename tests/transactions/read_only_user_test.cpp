// A user without the right to change stock transactions opens every transaction window to
// look, and every change asked there is refused with "Access Denied": nothing is added,
// changed, deleted, moved or posted.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <string>
#include <vector>

#include "adjustment_road_fixture.h"
#include "records/ticket_lines.h"
#include "suite/krvmisc.h"
#include "transactions/adjustments/browse_in_adjust.h"
#include "transactions/adjustments/browse_in_adjust_new.h"
#include "transactions/adjustments/update_in_adjust.h"
#include "transactions/batches/browse_in_batch.h"
#include "transactions/batches/update_in_batch.h"
#include "transactions/counts/enter_inventory_count.h"
#include "transactions/tickets/update_in_as_hd.h"
#include "transactions/tickets/update_in_ticket.h"
#include "transactions/tickets/update_in_tk_det.h"
#include "transactions/tickets/update_in_tk_det_a.h"

namespace krv::test {
namespace {

using ::testing::HasSubstr;

constexpr std::uint16_t pickBatch = 7;
constexpr std::uint16_t adjustmentBatch = 9;

class ReadOnlyUserTest : public AdjustmentRoad {
protected:
    ReadOnlyUserTest() {
        storeAdjustment(adjustmentBatchID, "Burst pipe", "Remove", "2");
        addRow(INBatch, [] {
            INB.BatchID = pickBatch;
            INB.SortID = pickBatch;
            INB.Description = "Monday run";
        });
        addRow(INBatch, [] {
            INB.BatchID = pickBatch + 1;
            INB.SortID = pickBatch + 1;
            INB.Description = "Tuesday run";
        });
        const std::uint32_t ticket = addTicket(pickBatch, "T", 82000);
        primeLine(ticket, "Location", "PIPE", "1");
        INTD.LocationFrom = "MAIN";
        INTD.BinFrom = "A1";
        saveLine();
        keepUser("ADM", [] { USR.ItemRights = 0; });
    }

    // Every row of every table, as another tool reads the database.
    std::string everyRow() const {
        std::string rows;
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2((folder.path() + "/company.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
                  SQLITE_OK);
        std::vector<std::string> tables;
        sqlite3_exec(
            // The record of the tables' columns grows as a file is first opened, with its table.
            db, "select name from sqlite_master where type = 'table' and name <> '_Layouts' order by name",
            [](void* names, int, char** values, char**) {
                static_cast<std::vector<std::string>*>(names)->emplace_back(values[0]);
                return 0;
            },
            &tables, nullptr);
        for (const std::string& table : tables) {
            sqlite3_stmt* statement = nullptr;
            EXPECT_EQ(sqlite3_prepare_v2(db, ("select * from \"" + table + "\"").c_str(), -1, &statement, nullptr),
                      SQLITE_OK);
            while (statement && sqlite3_step(statement) == SQLITE_ROW) {
                rows += table + ":";
                for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                    const unsigned char* text = sqlite3_column_text(statement, c);
                    rows += std::string("|") + (text ? reinterpret_cast<const char*>(text) : "NULL");
                }
                rows += "\n";
            }
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        return rows;
    }

    // Everything a change could touch, as another tool reads the database.
    std::string files() const {
        std::string state;
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2((folder.path() + "/company.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        for (const char* sql : {"select count(*), total(Posted) from INTicket", "select count(*), total(Quantity) from INTkDet",
                                "select count(*), group_concat(BatchID || ':' || SortID) from INBatch",
                                "select total(QuantityOnHand) from INItem"}) {
            sqlite3_stmt* statement = nullptr;
            EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
            if (statement && sqlite3_step(statement) == SQLITE_ROW)
                for (int c = 0; c < sqlite3_column_count(statement); ++c)
                    state += std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, c))) + " ";
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        return state;
    }
};

struct Case {
    const char* what;
    std::function<void()> open;                      // the window, as the menu or its caller opens it
    std::function<void(ScriptedUser&)> script;       // the change asked, answered "Access Denied"
};

void refused(ScriptedUser& who) { who.answerMessage("Your user access level is insufficient", 1); }

std::function<void()> form(void (*procedure)(), Request request) {
    return [procedure, request] {
        globalRequest() = toByte(request);
        procedure();
        EXPECT_EQ(responseOf(globalResponse()), Response::Cancelled);
    };
}

TEST_F(ReadOnlyUserTest, EveryChangeInEveryTransactionWindowIsRefused) {
    auto browse = [](const char* window, const std::vector<const char*>& clicks, const char* close = nullptr) {
        return [=](ScriptedUser& who) {
            for (const char* control : clicks) {
                who.in(window).click(control);
                refused(who);
            }
            if (close) who.in(window).click(close);
            else who.in(window).close();
        };
    };
    const Case cases[] = {
        {"adjustments", [] { ::BrowseINAdjust(); }, browse("BrowseINAdjust", {"?Insert", "?Delete", "?Post"})},
        {"adjustments in batches", [] { ::BrowseINAdjustNew(); },
         browse("BrowseINAdjustNew", {"?INSERT", "?DELETE:2", "?POST"})},
        {"pick-ticket batches", [] { ::BrowseINBatch(); },
         [](ScriptedUser& who) {
             who.in("BrowseINBatch").clickRow("?BROWSE:1", 1, 3);
             for (const char* control : {"?INSERT:2", "?DELETE:2", "?MOVEDOWN", "?INSERT", "?DELETE"}) {
                 who.in("BrowseINBatch").click(control);
                 refused(who);
             }
             who.in("BrowseINBatch").click("?DASTAG").click("?POST");
             refused(who);
             who.in("BrowseINBatch").click("?CLOSE");
         }},
        {"physical count", [] { ::EnterInventoryCount(); }, browse("EnterInventoryCount", {"?OK"}, "?CANCEL")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = files();
        ScriptedUser who(user.clock());
        c.script(who);
        c.open();
        who.expectDone();
        openStockFiles();
        EXPECT_EQ(files(), before);
        for (const ShownMessage& shown : who.messages()) {
            if (shown.request.text.find("insufficient") != std::string::npos) {
                EXPECT_EQ(shown.request.title, "Access Denied");
            }
        }
    }
}

// The forms refuse adding and deleting before they open, whoever calls them.
TEST_F(ReadOnlyUserTest, EveryTransactionFormRefusesAddingAndDeleting) {
    const std::pair<const char*, void (*)()> forms[] = {
        {"UpdateINAdjust", UpdateINAdjust}, {"UpdateINTicket", UpdateINTicket}, {"UpdateINTkDet", UpdateINTkDet},
        {"UpdateINTkDetA", UpdateINTkDetA}, {"UpdateINAsHd", UpdateINAsHd},     {"UpdateINBatch", UpdateINBatch},
    };
    const std::string before = files();
    for (const auto& [name, procedure] : forms) {
        for (Request request : {Request::Insert, Request::Delete}) {
            SCOPED_TRACE(std::string(name) + (request == Request::Insert ? " insert" : " delete"));
            ScriptedUser who(user.clock());
            refused(who);
            form(procedure, request)();
            who.expectDone();
            openStockFiles();
        }
    }
    EXPECT_EQ(files(), before);
}

// Asked to change an adjustment, the user sees it and can change nothing.
TEST_F(ReadOnlyUserTest, ChangingAnAdjustmentOpensItToLookAt) {
    const std::string before = files();
    ListHistoryUser who("?List");
    who.in("BrowseINAdjust").click("?Change");
    who.in("UpdateINAdjust").click("?OK");
    who.in("BrowseINAdjust").close();
    ::BrowseINAdjust();
    who.expectDone();
    openStockFiles();
    EXPECT_EQ(files(), before);
    EXPECT_THAT(unposted(adjustmentBatchID), testing::ElementsAre("Burst pipe: Remove PIPE 2"));
}

// A user who may only look opens a ticket or an adjustment from its batch window while BOB,
// signed on, works in the batch: the view writes nothing at all, and BOB's in-use marks stay.
TEST_F(ReadOnlyUserTest, AViewWritesNothingAndLeavesAnotherUsersInUseMark) {
    addRow(INBatch, [] {
        INB.BatchID = adjustmentBatch;
        INB.SortID = adjustmentBatch;
        INB.Description = "Count";
    });
    storeAdjustment(adjustmentBatch, "Shelf count", "Remove", "1");
    for (std::uint16_t batch : {pickBatch, adjustmentBatch}) {
        INBatch.clear();
        INB.BatchID = batch;
        ASSERT_EQ(INBatch.get(INBatchRecord::KeyBatchID), 0);
        INB.InUseBy = "BOB";
        ASSERT_EQ(INBatch.put(), 0);
    }
    addRow(NetUser, [] {
        NET.UserID = "BOB";
        NET.CompanyID = "DEMO";
        NET.CurrentCompany = "DEMO";
    });
    const Case cases[] = {
        {"a pick ticket from its batch", [] { ::BrowseINBatch(); },
         [](ScriptedUser& who) {
             who.in("BrowseINBatch").clickRow("?BROWSE:1", 1, 3).click("?CHANGE");
             who.in("UpdateINTicket").close();
             who.in("BrowseINBatch").clickRow("?BROWSE:1", 2, 3).click("?CLOSE");
         }},
        {"an adjustment from its batch", [] { ::BrowseINAdjustNew(); },
         [](ScriptedUser& who) {
             who.in("BrowseINAdjustNew").clickRow("?BROWSE:1", 3, 2).click("?CHANGE");
             who.in("UpdateINAdjust").click("?OK");
             who.in("BrowseINAdjustNew").close();
         }},
        {"an adjustment of no batch", [] { ::BrowseINAdjust(); },
         [](ScriptedUser& who) {
             who.in("BrowseINAdjust").click("?Change");
             who.in("UpdateINAdjust").click("?OK");
             who.in("BrowseINAdjust").close();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = everyRow();
        ScriptedUser who(user.clock());
        c.script(who);
        c.open();
        who.expectDone();
        openStockFiles();
        EXPECT_EQ(everyRow(), before);
        EXPECT_THAT(who.transcriptText(), HasSubstr("View Record"));
    }
}

// The posting stand-in refuses a user without the right, whoever calls it.
TEST_F(ReadOnlyUserTest, ThePostingItselfRefusesTheUser) {
    const std::string before = files();
    ScriptedUser who(user.clock());
    who.answerMessage("insufficient to post", 1);
    GLO.POSTTYPE = PostingKind::adjustments;
    POSTINGCONTROL();
    who.expectDone();
    EXPECT_EQ(GLO.POSTTYPE, PostingKind::adjustments);
    openStockFiles();
    EXPECT_EQ(files(), before);
    EXPECT_THAT(who.messages().at(0).request.title, HasSubstr("Access Denied"));
}

}  // namespace
}  // namespace krv::test
