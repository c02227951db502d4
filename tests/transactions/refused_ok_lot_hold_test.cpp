// A stored line that holds the lot of its serial number, opened in its form and changed so
// that it no longer takes that lot (another item, or an addition now): when OK is refused,
// whether another station changed the line meanwhile or the stock rules refuse the change, the
// line stays as stored and so does its hold, so that no other line can be offered the piece.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "assembly_fixture.h"
#include "form_watcher.h"
#include "platform/runtime/ui/keys.h"
#include "records/in_serial.h"
#include "records/ticket_lines.h"
#include "transactions/adjustments/update_in_adjust.h"
#include "transactions/tickets/update_in_tk_det.h"
#include "transactions/tickets/update_in_tk_det_a.h"

namespace krv::test {
namespace {

using ::testing::HasSubstr;

enum class Form { Adjustment, PickLine, Component };
enum class Refusal { ChangedByAnotherStation, TooLarge };

class RefusedOkLotHold : public AssemblyTest {
protected:
    RefusedOkLotHold() {
        EXPECT_EQ(openFiles({&GLMaster}), 0);
        addRow(GLMaster, [] {
            GLM.Account = "5000";
            GLM.Description = "Job supplies";
        });
        addStock("BOLT", "MAIN", "A1", "20");
        addStock("METER", "MAIN", "B2", "9");
        addKit("KIT", {{"BOLT", 1.0}, {"METER", 1.0}});
        assembly_ = storeHeader("KIT", "1");
        assemblyRow_ = INAH;
        adjustment_ = addTicket(adjustmentBatchID);
    }

    // A stored line of `form` taking one METER from MAIN/B2 under a serial number of its own,
    // whose lot it holds; its DetailID.
    std::uint32_t storeSerialLine(Form form, std::int32_t serial) {
        addLot({"METER", 82000, "1", 40, "0", serial, "MAIN", "B2"});
        if (form == Form::Component) {
            const std::uint32_t line = storeComponent(assembly_, "METER", "1", "1", "MAIN", "B2", serial);
            setLotHold("METER", serial, "A", line);
            return line;
        }
        primeLine(form == Form::Adjustment ? adjustment_ : ticket, form == Form::Adjustment ? "Remove" : "GL Account",
                  "METER", "1");
        INTD.LocationFrom = "MAIN";
        INTD.BinFrom = "B2";
        INTD.Account = "5000";
        INTD.ValueType = "GL Account";
        INTD.SerialID = serial;
        const std::uint32_t line = saveLine();
        setLotHold("METER", serial, "T", line);
        return line;
    }

    // Opens the form on `line` as its list would.
    void change(Form form, std::uint32_t line) {
        INTicket.clear();
        INT.TicketID = form == Form::Adjustment ? adjustment_ : ticket;
        ASSERT_EQ(INTicket.get(INTicketRecord::KeyTicketID), 0);
        if (form == Form::Component) INAH = assemblyRow_;
        fetchLine(line);
        switch (form) {
        case Form::Adjustment: runForm(::UpdateINAdjust, Request::Change, {&UserLog}); break;
        case Form::PickLine: runForm(::UpdateINTkDet, Request::Change); break;
        case Form::Component: runForm(::UpdateINTkDetA, Request::Change); break;
        }
        openStockFiles();
        EXPECT_EQ(openFiles({&INLoc, &INBin, &INAsmbly, &INMasterAlias, &GLMaster}), 0);
    }

    // Another station's save of the line's account.
    void theirAccountChange(std::uint32_t line) const {
        atAnotherStation([line] {
            fetchLine(line);
            INTD.Account = "6000";
            EXPECT_EQ(INTkDet.put(), 0);
        });
    }

    // The items' totals on hand; at -99999999999.9999 and 99999999999.9999 no line may take
    // from, or add to, the item.
    static void setTotals(const char* bolt, const char* meter) {
        for (const auto& [item, total] : {std::pair{"BOLT", bolt}, {"METER", meter}}) {
            INMaster.clear();
            INM.ItemID = item;
            ASSERT_EQ(INMaster.get(INMasterRecord::KeyItemID), 0);
            INM.OnHand = Decimal::fromText(total);
            ASSERT_EQ(INMaster.put(), 0);
        }
    }

    // The METER lot of `serial` as "taken letter detail".
    static std::string holdOf(std::int32_t serial) {
        INPurch.clear();
        INPU.ItemID = "METER";
        INPU.SerialID = serial;
        if (INPurch.get(INPurchRecord::KeySerialNo) != 0) return "gone";
        return Decimal(INPU.QuantityTaken).toString() + " " +
               (INPU.TagStatus.blank() ? "-" : INPU.TagStatus.clipped()) + " " + std::to_string(INPU.TagDetailID.get());
    }

    std::uint32_t assembly_ = 0;
    INAsHdRecord assemblyRow_{};
    std::uint32_t adjustment_ = 0;
};

TEST_F(RefusedOkLotHold, ARefusedOkKeepsTheStoredLinesLotHeld) {
    struct Case {
        const char* path;
        Form form;
        Refusal refusal;
        // The person's change in the open form, before OK.
        std::function<void(ScriptedUser&)> typed;
        const char* told;  // in the refusal's title
    };
    const char* window[] = {"UpdateINAdjust", "UpdateINTkDet", "UpdateINTkDetA"};
    auto itemChanged = [&](Form form) {
        return [&, form](ScriptedUser& who) {
            who.in(window[static_cast<int>(form)]).type("?INTD:ItemID", "BOLT").press(ui::key::tab);
        };
    };
    auto turnedAddition = [](ScriptedUser& who) {
        who.in("UpdateINAdjust").click("?FromTo:Radio1").type("?SerialNumber", "SN-NEW").press(ui::key::tab);
    };
    const std::vector<Case> cases = {
        {"adjustment, item changed, another station", Form::Adjustment, Refusal::ChangedByAnotherStation,
         itemChanged(Form::Adjustment), "Record Changed By Another Station"},
        {"adjustment, item changed, too large", Form::Adjustment, Refusal::TooLarge, itemChanged(Form::Adjustment),
         "Quantity Too Large"},
        {"adjustment, turned addition, another station", Form::Adjustment, Refusal::ChangedByAnotherStation,
         turnedAddition, "Record Changed By Another Station"},
        {"adjustment, turned addition, too large", Form::Adjustment, Refusal::TooLarge, turnedAddition,
         "Quantity Too Large"},
        {"pick line, item changed, another station", Form::PickLine, Refusal::ChangedByAnotherStation,
         itemChanged(Form::PickLine), "Record Changed By Another Station"},
        {"pick line, item changed, too large", Form::PickLine, Refusal::TooLarge, itemChanged(Form::PickLine),
         "Quantity Too Large"},
        {"component, item changed, another station", Form::Component, Refusal::ChangedByAnotherStation,
         itemChanged(Form::Component), "Record Changed By Another Station"},
        {"component, item changed, too large", Form::Component, Refusal::TooLarge, itemChanged(Form::Component),
         "Quantity Too Large"},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::int32_t serial = addSerial(("SN-" + std::to_string(++number)).c_str());
        const std::uint32_t line = storeSerialLine(c.form, serial);
        const std::string held = holdOf(serial);
        ASSERT_EQ(held.substr(0, 2), "1 ");
        const char* name = window[static_cast<int>(c.form)];
        StationWatcher person(user.clock(), "?OK");
        if (c.refusal == Refusal::ChangedByAnotherStation) person.atFirstWait = [&] { theirAccountChange(line); };
        if (c.refusal == Refusal::TooLarge) setTotals("-99999999999.9999", "99999999999.9999");
        c.typed(person);
        person.in(name).click("?OK").answerMessage("nothing was saved", 1).in(name).click("?Cancel");
        change(c.form, line);
        person.expectDone();
        ASSERT_FALSE(person.messages().empty());
        EXPECT_THAT(person.messages().front().request.title, HasSubstr(c.told));
        EXPECT_EQ(holdOf(serial), held);
        fetchLine(line);
        EXPECT_EQ(INTD.ItemID.clipped(), "METER");
        EXPECT_EQ(INTD.SerialID.get(), serial);
        setTotals("0", "0");
    }
}

}  // namespace
}  // namespace krv::test
