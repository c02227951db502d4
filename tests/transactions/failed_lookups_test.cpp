// A window that looks a value up row by row (a price, a vendor's name, a stock figure, a cost
// code) over a company whose looked-up file cannot be read, while the window's own rows read
// well: the person sees one box naming that file, and never a figure or a message made of the
// failed read as if the row were simply not on file. What the sound company shows is each
// row's control: the same steps there show the value and write what they should.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "items/area_pickers.h"
#include "items/browse_in_master.h"
#include "platform/runtime/data/data_session.h"
#include "platform/runtime/ui/keys.h"
#include "records/cost_code_length.h"
#include "records/ticket_lines.h"
#include "tests/items/item_form_fixture.h"
#include "tests/support/place_fixtures.h"
#include "tests/support/raw_sql.h"
#include "tests/support/stock_fixtures.h"
#include "tests/support/zeroed_page.h"
#include "transactions/lines/line_commitment.h"
#include "transactions/tickets/update_in_tk_det.h"

namespace krv::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr std::uint16_t lookupBatch = 7;

struct LookupCase {
    const char* name;
    const char* table;  // the looked-up file whose first page is zeroed
    // Scripts the person's steps and runs the window: on the sound company (`failed` none), or
    // answering the box that names the `failed` file where it comes.
    void (*run)(ScriptedUser& user, const char* failed);
    const char* soundShows;  // what the sound company shows (the list sent on, the messages)
    const char* missShows;   // what a row not on file would show, never shown for a failed read
    // What the steps wrote, as text: `written` on the sound company, nothing on the damaged one.
    std::string (*kept)();
    const char* written = "";
};

void PrintTo(const LookupCase& lookup, std::ostream* out) { *out << lookup.name; }

std::string nothingWritten() { return {}; }

// A list that reads a row's value for each row stops as it opens.
void answeredAtOpen(ScriptedUser& user, const char* failed) { user.answerMessage(failed, 1); }

void itemList(ScriptedUser& user, const char* failed) {
    if (failed)
        answeredAtOpen(user, failed);
    else
        user.in("BrowseINMaster").click("?SENDTO").click("?CLOSE");
    GLO.GLOBALREQUEST = 0;
    ::BrowseINMaster();
}

// The list sent on from the picker shows what the picker's rows show.
void areaPicker(ScriptedUser& user, const char* failed) {
    if (failed)
        answeredAtOpen(user, failed);
    else
        user.in("BrowseINBinQ").click("?SENDTO").click("?CLOSE");
    GLO.JOBFIELD = "MAIN";
    GLO.REPORTFILTER = "BOLT";
    GLO.GLOBALREQUEST = toByte(Request::Select);
    ::BrowseINBinQ();
}

void costCodeCheck(ScriptedUser& user, const char* failed) {
    user.in("UpdateINMaster").type("?INM:CostCode", "100200M").click("?OK");
    if (failed) user.answerMessage(failed, 1).click("?CANCEL");
    loadItem("BOLT");
    GLO.GLOBALREQUEST = toByte(Request::Change);
    ::UpdateINMaster();
}

std::string boltCostCode() { return itemOnFile("BOLT").CostCode.clipped(); }

void vendorPricing(ScriptedUser& user, const char* failed) {
    if (failed)
        answeredAtOpen(user, failed);
    else
        user.in("UpdateINMaster").chooseTab("?TAB:4").click("?SENDTO:3").click("?CANCEL");
    loadItem("BOLT");
    GLO.GLOBALREQUEST = toByte(Request::Change);
    ::UpdateINMaster();
}

// The ticket's pick line form, adding a line, run for what the person scripted.
void addPickLine() {
    openStockFiles();
    globalRequest() = toByte(Request::Insert);
    ::UpdateINTkDet();
}

// A new pick line of GLUE-PVC from MAIN, each typed and left with Tab.
ScriptedUser& typeGlueFromMain(ScriptedUser& user) {
    return user.in("UpdateINTkDet")
        .type("?INTD:ItemID", "GLUE-PVC")
        .press(ui::key::tab)
        .type("?INTD:LocationFrom", "MAIN")
        .press(ui::key::tab);
}

// 30 of GLUE-PVC from MAIN/A1, which holds 24: the sound company asks first.
void pickFromArea(ScriptedUser& user, const char* failed) {
    typeGlueFromMain(user)
        .type("?INTD:Quantity", "30")
        .press(ui::key::tab)
        .type("?INTD:LocationTo", "MAIN")
        .type("?INTD:BinTo", "B2")
        .press(ui::key::tab)
        .type("?INTD:BinFrom", "A1")
        .press(ui::key::tab);
    if (failed)
        user.answerMessage(failed, 1).click("?CANCEL");
    else
        user.answerMessage("available quantity of 24", 2).click("?OK");
    addPickLine();
}

// OK's own checks of a line read the area's stock before the line is written.
void savedPickLine(ScriptedUser& user, const char* failed) {
    if (failed) user.answerMessage(failed, 1);
    openStockFiles();
    INTkDet.clear();
    INTD.TicketID = INT.TicketID;
    INTD.Type = "Location";
    INTD.ItemID = "GLUE-PVC";
    INTD.Quantity = Decimal(5);
    INTD.LocationFrom = "MAIN";
    INTD.BinFrom = "A1";
    INTD.LocationTo = "MAIN";
    INTD.BinTo = "B2";
    saveCommittedLine(nullptr);
}

// 5 of GLUE-PVC from MAIN/A1 to the job J100, its cost code typed as a number: the session
// read the length of the numbers first, as at sign-in, to complete it with its type.
void pickToJobCostCode(ScriptedUser& user, const char* failed) {
    GLO.COSTCODELEN = 0;  // as a new session has it
    ReadStatus session;
    (void)readCostCodeNumberLength(session);
    INT.DefaultType = "Job";
    INT.DefaultJobID = "J100";
    typeGlueFromMain(user)
        .type("?INTD:BinFrom", "A1")
        .press(ui::key::tab)
        .type("?INTD:Quantity", "5")
        .press(ui::key::tab)
        .type("?INTD:CostCode", "100200")
        .press(ui::key::tab);
    if (failed)
        user.answerMessage(failed, 1).click("?CANCEL");
    else
        user.click("?OK");
    addPickLine();
}

std::string pickLinesWritten() {
    openStockFiles();
    std::string text;
    for (const std::string& line : ticketLines(INT.TicketID, [] {
             return INTD.ItemID.clipped() + " " + Decimal(INTD.Quantity).toString() + " " + INTD.BinFrom.clipped();
         }))
        text += line + ";";
    return text;
}

class FailedLookups : public ItemForm, public ::testing::WithParamInterface<LookupCase> {
protected:
    void SetUp() override {
        ItemForm::SetUp();
        addItem("GLUE-PVC", "PVC glue");
        openStockFiles();
        addStock("BOLT", "MAIN", "A1", "10", "4");
        addStock("GLUE-PVC", "MAIN", "A1", "24");
        allowTransactions("ADM");
        INBatch.clear();
        INB.BatchID = lookupBatch;
        ASSERT_EQ(INBatch.add(), 0);
        addPipeworkJob("100200M");
        addTicket(lookupBatch);
        ticket_ = INT;
    }

    // What the person was shown: the messages and windows, and the list last sent on.
    static std::string shown(const ScriptedUser& person) {
        std::string text = person.transcriptText();
        for (const std::string& line : sentLines()) text += "\n" + line;
        return text;
    }

    INTicketRecord ticket_{};
};

TEST_P(FailedLookups, TheBoxNamesTheFileOnceAndNoFailedReadIsShownAsARowNotOnFile) {
    const LookupCase& lookup = GetParam();
    {
        ScriptedUser person;
        INT = ticket_;
        lookup.run(person, nullptr);
        person.expectDone();
        EXPECT_THAT(shown(person), HasSubstr(lookup.soundShows)) << "the sound company";
        EXPECT_EQ(lookup.kept(), lookup.written) << "the sound company";
    }
    // Sound again, and then the looked-up file only is damaged.
    if (*lookup.written) {
        closeSessionConnections();
        runSql(folder,
               "DELETE FROM INTkDet; UPDATE INItem SET QuantityCommitted = 0; UPDATE INMaster SET CostCode = ''");
    }
    zeroFirstPageOf(folder, lookup.table);
    ScriptedUser person;
    INT = ticket_;
    lookup.run(person, lookup.table);
    person.expectDone();  // and no list waited to be read: none was shown
    ASSERT_EQ(person.messages().size(), 1u) << person.transcriptText();
    EXPECT_THAT(person.messages().front().request.text, HasSubstr(lookup.table));
    if (*lookup.missShows) {
        EXPECT_THAT(person.transcriptText(), Not(HasSubstr(lookup.missShows)));
    }
    EXPECT_EQ(lookup.kept(), "") << "nothing is written after the failed read";
}

INSTANTIATE_TEST_SUITE_P(
    Windows, FailedLookups,
    ::testing::Values(
        // The item list: every item's level-1 price read as 0.00.
        LookupCase{"ItemListPrices", "INPrice", itemList, "10.00", "", nothingWritten},
        // The area picker and its Send-To: no stock in any area.
        LookupCase{"AreaPickerStock", "INItem", areaPicker, "A1\tAisle one\t10.0000\t4.0000\t6.0000", "",
                   nothingWritten},
        // The item form's OK: a valid cost code refused as not on file.
        LookupCase{"ItemCostCodeCheck", "JCCode", costCodeCheck, "", "Invalid Cost Code", boltCostCode, "100200M"},
        // The item form's Vendor Pricing tab: the vendor's name blank.
        LookupCase{"ItemVendorNames", "APVendor", vendorPricing, "Acme Supply", "", nothingWritten},
        // The pick line: the area's 24 on hand read as none, and a NEGATIVE QUANTITY asked about.
        LookupCase{"PickLineAreaStock", "INItem", pickFromArea, "available quantity of 24", "NEGATIVE QUANTITY",
                   pickLinesWritten, "GLUE-PVC 30 A1;"},
        // Its OK: the failed stock read told as a failed save of the line.
        LookupCase{"PickLineSavedOverStock", "INItem", savedPickLine, "", "Saving INTkDet", pickLinesWritten,
                   "GLUE-PVC 5 A1;"},
        // The pick line's cost code: the number left without its type and looked up as it stands.
        LookupCase{"PickLineCostCodeNumber", "JCCode", pickToJobCostCode, "", "BROWSEJCCOST", pickLinesWritten,
                   "GLUE-PVC 5 A1;"}),
    [](const ::testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace krv::test
