#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

#include "records/ticket_lines.h"
#include "suite/krvmisc.h"
#include "transactions/lines/serial_lots.h"
#include "transactions_fixture.h"

namespace krv::test {
namespace {

using ::testing::ElementsAre;

class SerialLots : public TransactionsTest {
protected:
    SerialLots() {
        a = addSerial("SN-A");
        b = addSerial("SN-B");
        addLot({"SAW", 79100, "1", 80.0, "0", a});
        addLot({"SAW", 79200, "1", 85.0, "0", b});
    }

    // INTD as a saved line `detailId` of SAW from MAIN/A1 with serial `serialId`.
    void lineWith(std::uint32_t detailId, std::int32_t serialId) {
        primeLine(1, "Job", "SAW", "1");
        INTD.DetailID = detailId;
        INTD.LocationFrom = "MAIN";
        INTD.BinFrom = "A1";
        INTD.SerialID = serialId;
    }

    std::int32_t a = 0, b = 0;
};

TEST_F(SerialLots, SwitchingSerialReleasesTheFirstLotAndHoldsTheSecond) {
    lineWith(41, a);
    ASSERT_EQ(serialLotTag('T'), SerialHold::Held);
    EXPECT_THAT(lotsOf("SAW"), ElementsAre("1 0 1 T 41", "1 0 0 - 0"));
    lineWith(41, b);
    ASSERT_EQ(serialLotTag('T'), SerialHold::Held);
    EXPECT_THAT(lotsOf("SAW"), ElementsAre("1 0 0 - 0", "1 0 1 T 41"));
}

TEST_F(SerialLots, OtherHoldsAndUsedLotsAreLeftAlone) {
    setLotHold("SAW", a, "A", 41);  // a component line 41 holds A
    lineWith(41, b);      // the adjustment line 41 (same number, other letter) takes B
    ASSERT_EQ(serialLotTag('T'), SerialHold::Held);
    EXPECT_THAT(lotsOf("SAW"), ElementsAre("1 0 1 A 41", "1 0 1 T 41"));
    lineWith(42, a);      // another line asks for A
    EXPECT_EQ(serialLotTag('T'), SerialHold::HeldByAnotherLine);
    EXPECT_EQ(releaseSerialLot("SAW", 41, a, 'T'), 0);
    EXPECT_THAT(lotsOf("SAW"), ElementsAre("1 0 1 A 41", "1 0 1 T 41"));

    setLotHold("SAW", b, " ", 0, "1");  // B used by posting: never held again
    lineWith(43, b);
    ASSERT_EQ(serialLotTag('T'), SerialHold::UsedUp);
    EXPECT_THAT(lotsOf("SAW"), ElementsAre("1 0 1 A 41", "1 1 0 - 0"));
    EXPECT_TRUE(user.messages().empty());
}

TEST_F(SerialLots, ChoiceListOffersFreeLotsAndTheLinesOwn) {
    const std::int32_t c = addSerial("SN-C-WITH-A-NUMBER-LONGER-THAN-TWENTY");
    const std::int32_t d = addSerial("SN-D");
    const std::int32_t e = addSerial("SN-E");
    addLot({"SAW", 79300, "1", 90.0, "0", c});
    addLot({"SAW", 79400, "1", 90.0, "0", d});
    addLot({"SAW", 79500, "1", 90.0, "0", e, "MAIN", "B2"});  // another area
    addLot({"SAW", 79600, "1", 90.0});                        // no serial
    setLotHold("SAW", a, "T", 50);   // held by another line
    setLotHold("SAW", d, "T", 51);   // held by the line itself
    noteSerialUsed(static_cast<std::uint32_t>(b));  // chosen by another unposted line
    lineWith(51, 0);
    SerialChoices choices = serialChoiceList();
    std::vector<std::string> rows;
    for (const SerialChoice& row : choices.rows) rows.push_back(row.SerialNo);
    EXPECT_THAT(rows, ElementsAre("SN-C-WITH-A-NUMBER-L", "SN-D"));
    EXPECT_EQ(choices.ownSerialNo, "SN-D");
    EXPECT_EQ(INTD.SerialID, d);
}

TEST_F(SerialLots, OkStepsKeepNumberAndHoldTheLot) {
    const std::int32_t c = addSerial("SN-C-WITH-A-NUMBER-LONGER-THAN-TWENTY");
    addLot({"SAW", 79300, "1", 90.0, "0", c});
    lineWith(60, 0);
    SerialChoices choices = serialChoiceList();
    ASSERT_EQ(choices.rows.size(), 3u);
    EXPECT_EQ(serialNumberOnOk("  ", choices.rows, 'T'), SerialOk::BlankSerialNo);

    // The list row of the long number: its cut does not shorten the stored number.
    INTD.SerialID = static_cast<std::int32_t>(choices.rows[2].SerialID);
    ASSERT_EQ(serialNumberOnOk(choices.rows[2].SerialNo, choices.rows, 'T'), SerialOk::Saved);
    INS.SerialID = c;
    ASSERT_EQ(INSerial.get(INSerialRecord::KeySerialID), 0);
    EXPECT_EQ(INS.SerialNo.clipped(), "SN-C-WITH-A-NUMBER-LONGER-THAN-TWENTY");
    EXPECT_EQ(choices.rows.size(), 2u);
    EXPECT_TRUE(serialUsed(static_cast<std::uint32_t>(c)));
    EXPECT_THAT(lotsOf("SAW"), ElementsAre("1 0 0 - 0", "1 0 0 - 0", "1 0 1 T 60"));

    // A number typed that is not on file is numbered anew.
    lineWith(61, 0);
    ASSERT_EQ(serialNumberOnOk("NEW-1", choices.rows, 'T'), SerialOk::Saved);
    EXPECT_GT(INTD.SerialID, c);
    INS.SerialID = INTD.SerialID;
    ASSERT_EQ(INSerial.get(INSerialRecord::KeySerialID), 0);
    EXPECT_EQ(INS.SerialNo.clipped(), "NEW-1");

    // A number whose 20th character is a blank: its row shows 19 characters, and still names it.
    const std::int32_t blankAt20 = addSerial("SN-BLANK-AT-TWENTYX TAIL");
    addLot({"SAW", 79400, "1", 90.0, "0", blankAt20});
    lineWith(62, 0);
    choices = serialChoiceList();
    const auto row = std::find_if(choices.rows.begin(), choices.rows.end(), [&](const SerialChoice& r) {
        return r.SerialID == static_cast<std::uint32_t>(blankAt20);
    });
    ASSERT_NE(row, choices.rows.end());
    EXPECT_EQ(row->SerialNo, "SN-BLANK-AT-TWENTYX");
    INTD.SerialID = blankAt20;
    ASSERT_EQ(serialNumberOnOk(row->SerialNo, choices.rows, 'T'), SerialOk::Saved);
    INS.SerialID = blankAt20;
    ASSERT_EQ(INSerial.get(INSerialRecord::KeySerialID), 0);
    EXPECT_EQ(INS.SerialNo.clipped(), "SN-BLANK-AT-TWENTYX TAIL");
}

TEST_F(SerialLots, TwoSessionsChoosingTheSameSerialHoldItOnce) {
    std::atomic<int> held = 0, refused = 0;
    runTwoSessions([&](int session, ScriptedUser& own) {
        lineWith(static_cast<std::uint32_t>(70 + session), a);
        std::vector<SerialChoice> list;
        own.answerMessage("has just been chosen on another line", 1);  // whichever comes second
        switch (serialNumberOnOk("SN-A", list, 'T')) {
        case SerialOk::Saved: ++held; break;
        case SerialOk::HeldByAnotherLine: ++refused; break;
        default: break;
        }
    });
    EXPECT_EQ(held, 1);
    EXPECT_EQ(refused, 1);
    const std::vector<std::string> lots = lotsOf("SAW");
    EXPECT_TRUE(lots[0] == "1 0 1 T 71" || lots[0] == "1 0 1 T 72") << lots[0];
}

// One session posts the removal that holds SN-A while another saves a new line choosing it:
// whichever comes first, the piece leaves stock once, and the new line is refused (held by
// the posted line, or gone with it).
TEST_F(SerialLots, ALineChoosingAPieceAsItIsPostedOutIsRefused) {
    addStock("SAW", "MAIN", "A1", "2");
    const std::uint32_t ticket = addTicket(adjustmentBatchID);
    addHeldSerialRemoval(ticket, "SAW", a);
    std::atomic<int> saved = 0, refused = 0;
    runTwoSessions([&](int session, ScriptedUser& own) {
        if (session == 1) {
            GLO.POSTTYPE = PostingKind::adjustments;
            POSTINGCONTROL();
            EXPECT_EQ(GLO.POSTTYPE, PostingKind::posted);
            return;
        }
        lineWith(90, a);
        std::vector<SerialChoice> list;
        own.answerMessage("Serial number SN-A", 1);
        (serialNumberOnOk("SN-A", list, 'T') == SerialOk::Saved ? saved : refused)++;
    });
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(stockAt("SAW", "MAIN", "A1"), "1/0");
    EXPECT_THAT(lotsOf("SAW"), ElementsAre("1 1 0 - 0", "1 0 0 - 0"));

    lineWith(91, a);  // once it has left, a line choosing it is told so
    std::vector<SerialChoice> list;
    user.answerMessage("has already left stock", 1);
    EXPECT_EQ(serialNumberOnOk("SN-A", list, 'T'), SerialOk::UsedUp);
}

}  // namespace
}  // namespace krv::test
