/*
 * Drives the assembly-component form UpdateINTkDetA through a scripted user and checks what it
 * leaves under an assembly header: the component lines, the committed figure after the slash in
 * each stock row, serial holds on lots, and the messages shown. A test stores a header with a kit
 * quantity through storeHeader and then runs the form. For an insert it runs the form directly,
 * for a change it goes through change(), which loads that header and a stored line first, and for
 * a delete it calls fetchLine first. A component's extension is its quantity times the kit
 * quantity, and saving moves the committed figure by the difference between the old and new
 * extension.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assembly_fixture.h"
#include "platform/runtime/ui/keys.h"
#include "transactions/tickets/update_in_tk_det_a.h"
#include "transactions/lines/used_serial_ids.h"

namespace krv::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The form reads the header from INAH and the line from INTD, so each helper sets those buffers
// before run() is called.
class UpdateINTkDetA : public AssemblyTest {
protected:
    // The form on the line in INTD, under the header in INAH.
    Response run(Request request) {
        return runForm(::UpdateINTkDetA, request, {&INLoc, &INBin, &INAsmbly, &INMasterAlias});
    }

    // Opens the stored line `detailId` under the stored header `header` to change it.
    Response change(std::uint32_t header, std::uint32_t detailId) {
        // Clearing first leaves no field of an earlier header in the buffer; the key is set after
        // the clear, and get must return 0 so the form runs under the full stored header, not a
        // bare key.
        INAsHd.clear();
        INAH.RecordID = header;
        EXPECT_EQ(INAsHd.get(INAsHdRecord::KeyRecordID), 0);
        // The line is fetched last, into INTD, which is the record the Change request edits.
        fetchLine(detailId);
        return run(Request::Change);
    }

    // A serial-tracked lot of METER at MAIN/B2 for `number`; its serial id.
    std::int32_t meterLot(const char* number) {
        // Each call makes a new serial and a lot at MAIN/B2 tied to it, so two calls give the
        // serial list two rows in call order.
        const std::int32_t serial = addSerial(number);
        addLot({"METER", 82000, "1", 40, "0", serial, "MAIN", "B2"});
        return serial;
    }
};

TEST_F(UpdateINTkDetA, AComponentExtendsByTheAssemblyAndCommitsTheChangeOfItsExtension) {
    // The fifth argument starts the committed figure at 1, so the figures trace 1+6=7 on insert (2
    // per kit times kit quantity 3), 7-6+3=4 when the quantity drops to 1, and 4-3=1 on delete.
    addStock("BOLT", "MAIN", "A1", "50", "1");
    const std::uint32_t header = storeHeader("KIT", "3");
    user.in("UpdateINTkDetA").type("?INTD:ItemID", "BOLT").press(ui::key::tab)
        .type("?INTD:Quantity", "2").press(ui::key::tab).click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    const std::uint32_t line = INTD.DetailID;
    EXPECT_THAT(components(header), ElementsAre("BOLT 2/6 MAIN/A1 0"));   // the item's own place
    EXPECT_EQ(stockAt("BOLT", "MAIN", "A1"), "50/7");

    user.in("UpdateINTkDetA").type("?INTD:Quantity", "1").press(ui::key::tab).click("?OK");
    EXPECT_EQ(change(header, line), Response::Completed);
    EXPECT_THAT(components(header), ElementsAre("BOLT 1/3 MAIN/A1 0"));
    EXPECT_EQ(stockAt("BOLT", "MAIN", "A1"), "50/4");

    fetchLine(line);
    EXPECT_EQ(run(Request::Delete), Response::Completed);
    EXPECT_THAT(components(header), IsEmpty());
    EXPECT_EQ(stockAt("BOLT", "MAIN", "A1"), "50/1");
    EXPECT_TRUE(user.messages().empty());
}

// A new component is a ticket line from the moment it is filled in; its quantity may be
// nothing at all, or take a sign, and commits what it extends to.
TEST_F(UpdateINTkDetA, ANewComponentIsATicketLineOfAnyQuantity) {
    addStock("BOLT", "MAIN", "A1", "50");
    // Every case gets its own header but shares one stock row, which starts at 0; after the zero
    // case it is still 0, and the -2 case takes it to 0 + (-2×3) = -6.
    const struct {
        const char* typed;
        const char* stored;
        const char* stock;
    } cases[] = {
        {"0", "BOLT 0/0 MAIN/A1 0", "50/0"},
        {"-2", "BOLT -2/-6 MAIN/A1 0", "50/-6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::uint32_t header = storeHeader("KIT", "3");
        // A fresh ScriptedUser on the same clock gives each case its own message list, so the
        // emptiness check holds per case.
        ScriptedUser own(user.clock());
        own.in("UpdateINTkDetA")
            .type("?INTD:ItemID", "BOLT")
            .press(ui::key::tab)
            .type("?INTD:Quantity", c.typed)
            .press(ui::key::tab)
            .click("?OK");
        EXPECT_EQ(run(Request::Insert), Response::Completed);
        EXPECT_THAT(components(header), ElementsAre(c.stored));
        fetchLine(INTD.DetailID);
        // Source TIK is set on insert whatever the quantity, including zero and negative ones.
        EXPECT_EQ(INTD.Source.clipped(), "TIK");
        EXPECT_EQ(stockAt("BOLT", "MAIN", "A1"), c.stock);
        EXPECT_TRUE(own.messages().empty());
    }
}

// The history key puts back the last component saved, Enter moves on as Tab, and a right
// click on an entry offers the edit popup.
TEST_F(UpdateINTkDetA, TheHistoryKeyEnterAsTabAndTheEditPopupServeTheComponentForm) {
    addStock("BOLT", "MAIN", "B2", "50");
    const std::uint32_t header = storeHeader("KIT", "1");
    user.in("UpdateINTkDetA").type("?INTD:ItemID", "BOLT").press(ui::key::tab)
        .type("?INTD:Quantity", "2").press(ui::key::tab)
        .type("?INTD:BinFrom", "B2").press(ui::key::tab).click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    // The second run replays the first line: ctrl-quote fills each field with the last saved
    // value, Enter after the quantity moves the focus on so the next ctrl-quote lands on the
    // location, and the popup's first entry is taken before OK.
    user.in("UpdateINTkDetA")
        .click("?INTD:ItemID").press(ui::key::ctrlQuote)
        .click("?INTD:Quantity").press(ui::key::ctrlQuote).press(ui::key::enter)   // on to the location
        .press(ui::key::ctrlQuote)
        .click("?INTD:BinFrom").press(ui::key::ctrlQuote)
        .rightClick("?INTD:ItemID").answerPopup(0)
        .in("UpdateINTkDetA").click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    // Kit quantity 1 makes the extension equal the quantity, hence 2/2 for both lines.
    EXPECT_THAT(components(header), ElementsAre("BOLT 2/2 MAIN/B2 0", "BOLT 2/2 MAIN/B2 0"));
    // The transcript holds the popup's text, and the Cu&t entry shows the edit popup was offered.
    EXPECT_THAT(user.transcriptText(), HasSubstr("Cu&t"));
}

TEST_F(UpdateINTkDetA, AnAreaChosenAfterTheItemStaysAndAStoredLineKeepsItsSourceWhenOpened) {
    addStock("BOLT", "MAIN", "B2", "50");
    const std::uint32_t header = storeHeader("KIT", "1");
    user.in("UpdateINTkDetA").type("?INTD:ItemID", "BOLT").press(ui::key::tab)
        .type("?INTD:BinFrom", "B2").press(ui::key::tab).click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    const std::uint32_t line = INTD.DetailID;
    EXPECT_THAT(components(header), ElementsAre("BOLT 1/1 MAIN/B2 0"));
    user.in("UpdateINTkDetA").click("?OK");   // the item's default place does not move it back
    // Opening the stored line and saving it unedited must leave B2 and the single commitment of 1
    // untouched.
    EXPECT_EQ(change(header, line), Response::Completed);
    EXPECT_THAT(components(header), ElementsAre("BOLT 1/1 MAIN/B2 0"));
    EXPECT_EQ(stockAt("BOLT", "MAIN", "B2"), "50/1");
}

TEST_F(UpdateINTkDetA, ASerialComponentNeedsANumberAndMovingToAnotherReleasesItsFormerHold) {
    addStock("METER", "MAIN", "B2", "2");
    const std::int32_t first = meterLot("SN-1");
    const std::int32_t second = meterLot("SN-2");
    const std::uint32_t header = storeHeader("KIT", "1");
    // OK without a serial brings the No Serial Number message; answering it returns to the form,
    // where the first serial row is picked before OK again.
    user.in("UpdateINTkDetA").type("?INTD:ItemID", "METER").press(ui::key::tab).click("?OK")
        .answerMessage("You must supply a serial number for serialized inventory", 1)
        .choose("?SERIALNUMBER", 1).click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    const std::uint32_t line = INTD.DetailID;
    EXPECT_EQ(user.messages().at(0).request.title, "No Serial Number");
    EXPECT_THAT(components(header), ElementsAre("METER 1/1 MAIN/B2 " + std::to_string(first)));
    // The held lot's string ends in the line's detail id, while a free lot's ends in 0.
    const std::string held = "1 0 1 A " + std::to_string(line);
    EXPECT_THAT(lotsOf("METER"), ElementsAre(held, "1 0 0 - 0"));
    EXPECT_TRUE(serialUsed(static_cast<std::uint32_t>(first)));

    user.in("UpdateINTkDetA").choose("?SERIALNUMBER", 2).click("?OK");   // its own SN-1, then SN-2
    EXPECT_EQ(change(header, line), Response::Completed);
    EXPECT_THAT(components(header), ElementsAre("METER 1/1 MAIN/B2 " + std::to_string(second)));
    // The hold moves: the first lot is freed and the second now carries the same line id, while
    // the commitment stays 1 (2/1) rather than doubling.
    EXPECT_THAT(lotsOf("METER"), ElementsAre("1 0 0 - 0", held));
    EXPECT_EQ(stockAt("METER", "MAIN", "B2"), "2/1");

    fetchLine(line);
    EXPECT_EQ(run(Request::Delete), Response::Completed);
    // Delete frees the second lot as well, takes the committed figure back to 0 and unmarks the
    // serial.
    EXPECT_THAT(lotsOf("METER"), ElementsAre("1 0 0 - 0", "1 0 0 - 0"));
    EXPECT_EQ(stockAt("METER", "MAIN", "B2"), "2/0");
    EXPECT_FALSE(serialUsed(static_cast<std::uint32_t>(second)));
}

TEST_F(UpdateINTkDetA, SavingAStoredComponentAgainWritesNoSerialHoldOrCommitmentTwice) {
    addStock("METER", "MAIN", "B2", "2");
    const std::int32_t serial = meterLot("SN-1");
    const std::uint32_t header = storeHeader("KIT", "1");
    user.in("UpdateINTkDetA").type("?INTD:ItemID", "METER").press(ui::key::tab).choose("?SERIALNUMBER", 1).click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    const std::uint32_t line = INTD.DetailID;
    // Counting the serial rows right after the insert lets the two later saves prove that they add
    // none.
    const long long serials = rowsOf(INSerial);
    for (int again = 0; again < 2; ++again) {
        user.in("UpdateINTkDetA").click("?OK");
        EXPECT_EQ(change(header, line), Response::Completed);
    }
    EXPECT_EQ(rowsOf(INSerial), serials);
    EXPECT_THAT(components(header), ElementsAre("METER 1/1 MAIN/B2 " + std::to_string(serial)));
    EXPECT_THAT(lotsOf("METER"), ElementsAre("1 0 1 A " + std::to_string(line)));
    EXPECT_EQ(stockAt("METER", "MAIN", "B2"), "2/1");
    // One used-serial record remains, so saving again does not mark the serial a second time.
    EXPECT_EQ(USEDSERIALID.records(), 1u);
}

TEST_F(UpdateINTkDetA, OkRefusesAnItemOrASourceNotOnFileAndWritesNothing) {
    struct Case {
        const char* item;
        const char* location;
        const char* area;
        const char* says;
        const char* title;
    };
    addStock("BOLT", "MAIN", "A1", "5");
    const std::uint32_t header = storeHeader("KIT", "1");
    for (const Case& c : {Case{"GHOST", "MAIN", "A1", "Item GHOST is not on file.", "Unknown Item"},
                          Case{"BOLT", "NOWHERE", "A1", "Location NOWHERE is not on file.", "Unknown Location"},
                          Case{"BOLT", "MAIN", "Z9", "Location MAIN has no area Z9.", "Unknown Area"}}) {
        // storeComponent writes the line straight to the file, so the unknown item, location or
        // area is met only when the form opens the line and OK is clicked.
        const std::uint32_t line = storeComponent(header, c.item, "1", "1", c.location, c.area);
        ScriptedUser own(user.clock());
        // OK shows the message, the answer returns to the form, and Cancel ends the run as
        // Cancelled.
        own.in("UpdateINTkDetA").click("?OK").answerMessage(c.says, 1).click("?Cancel");
        EXPECT_EQ(change(header, line), Response::Cancelled) << c.title;
        ASSERT_EQ(own.messages().size(), 1u) << c.title;
        EXPECT_EQ(own.messages()[0].request.title, c.title);
        fetchLine(line);
        // Each case's line is removed, so the next case starts with no leftover component under
        // the header.
        EXPECT_EQ(INTkDet.remove(), 0);
    }
    // 5/0 shows that none of the refused OKs committed anything.
    EXPECT_EQ(stockAt("BOLT", "MAIN", "A1"), "5/0");
}

TEST_F(UpdateINTkDetA, RepetitiveInsertGoesOnWithTheNextComponent) {
    addStock("BOLT", "MAIN", "A1", "50");
    // ReInsert keeps the form open after each saved line; the closing Cancel ends it, and the run
    // still reports Completed.
    INB.ReInsert = 1;
    const std::uint32_t header = storeHeader("KIT", "2");
    user.in("UpdateINTkDetA").type("?INTD:ItemID", "BOLT").press(ui::key::tab).click("?OK")
        .type("?INTD:ItemID", "BOLT").press(ui::key::tab).type("?INTD:Quantity", "3").press(ui::key::tab).click("?OK")
        .click("?Cancel");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    // The first line took the default quantity 1, extended by kit quantity 2, and the second 3×2,
    // so 2+6=8 is committed.
    EXPECT_THAT(components(header), ElementsAre("BOLT 1/2 MAIN/A1 0", "BOLT 3/6 MAIN/A1 0"));
    EXPECT_EQ(stockAt("BOLT", "MAIN", "A1"), "50/8");
}

TEST_F(UpdateINTkDetA, TwoSessionsAddingComponentsAtOnceCommitBoth) {
    addStock("BOLT", "MAIN", "A1", "50");
    const std::uint32_t header = storeHeader("KIT", "2");
    // The header and batch buffers are copied now so each session can restore them and add under
    // the same header.
    const INAsHdRecord stored = INAH;
    const INBatchRecord batch = INB;
    runTwoSessions([&](int number, ScriptedUser& own) {
        INAH = stored;
        INB = batch;
        own.in("UpdateINTkDetA").type("?INTD:ItemID", "BOLT").press(ui::key::tab)
            .type("?INTD:Quantity", number == 1 ? "1" : "2").press(ui::key::tab).click("?OK");
        EXPECT_EQ(run(Request::Insert), Response::Completed);
    });
    EXPECT_EQ(components(header).size(), 2u);
    // 1×2 + 2×2 = 6, so neither session's commitment is lost.
    EXPECT_EQ(stockAt("BOLT", "MAIN", "A1"), "50/6");
}

}  // namespace
}  // namespace krv::test
