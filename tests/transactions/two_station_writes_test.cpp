// Two stations at one company: while this station's form or list holds a record it read,
// another station changes, posts or removes it. Every write path that writes back a record
// read earlier must then write nothing over the other station's work and tell the person.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "assembly_fixture.h"
#include "batch_fixture.h"
#include "items/update_in_loc.h"
#include "items/update_in_master.h"
#include "platform/runtime/core/ini_file.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/data/data_session.h"
#include "platform/runtime/ui/keys.h"
#include "records/file_managers.h"
#include "records/in_serial.h"
#include "records/net_user.h"
#include "records/stock_rows.h"
#include "records/ticket_lines.h"
#include "reports/stock/browse_in_reorder_limits.h"
#include "reports/stock/update_in_reorder_limits.h"
#include "suite/call_log.h"
#include "transactions/adjustments/adjustment_batch_steps.h"
#include "transactions/adjustments/adjustment_list_steps.h"
#include "transactions/adjustments/update_in_adjust.h"
#include "transactions/batches/batch_in_use.h"
#include "transactions/batches/batch_tags.h"
#include "transactions/batches/browse_in_batch.h"
#include "transactions/batches/launch_posting.h"
#include "transactions/batches/posting_presence.h"
#include "transactions/batches/ticket_transfer.h"
#include "transactions/batches/update_in_batch.h"
#include "transactions/counts/enter_inventory_count.h"
#include "transactions/lines/line_commitment.h"
#include "transactions/lines/whole_ticket_removal.h"
#include "transactions/tickets/update_in_as_hd.h"
#include "transactions/tickets/update_in_ticket.h"
#include "transactions/tickets/update_in_tk_det.h"
#include "transactions/tickets/update_in_tk_det_a.h"

namespace krv::test {
namespace {

using ::testing::HasSubstr;

// The person at this station; `atWait` looks at each window as it waits for them.
class Person : public ScriptedUser {
public:
    explicit Person(FakeClock& clock) : ScriptedUser(clock) {}

    std::function<void(ui::Window&)> atWait;
    // What the control `watched` showed the last time a window holding it waited for the person.
    std::string watched;
    std::string shown;
    // The same for the first row of the list `watchedList`, its cells joined with "|".
    std::string watchedList;
    std::string listed;

    // Types `text` into `control` of `window`, presses OK, answers the message that contains
    // `told` and leaves with `cancel`.
    void typesOkIsToldAndCancels(const char* window, const char* control, const char* text, const char* told,
                                 const char* cancel) {
        in(window).type(control, text).press(ui::key::tab).click("?OK").answerMessage(told, 1).in(window).click(cancel);
    }

    // Types `text` into `control` of `window` and presses OK; told that another station changed
    // the record meanwhile, recalls what they typed with the history key and saves again.
    void typesOkIsToldAndRetries(const char* window, const char* control, const char* text) {
        in(window)
            .type(control, text)
            .press(ui::key::tab)
            .click("?OK")
            .answerMessage("Record Changed By Another Station", 1)
            .in(window)
            .click(control)
            .press(ui::key::ctrlQuote)
            .click("?OK");
    }

    // On the item form's tab `tab`, opens the first row of `list` with `change`, changes it
    // there as typesOkIsToldAndRetries() does, then leaves the item form.
    void changesItemRow(const char* tab, const char* list, const char* change, const char* window, const char* control,
                        const char* text) {
        in("UpdateINMaster").chooseTab(tab).clickRow(list, 1).click(change);
        typesOkIsToldAndRetries(window, control, text);
        in("UpdateINMaster").click("?CANCEL");
    }

    void awaitInput(ui::Window& window) override {
        if (atWait) atWait(window);
        if (const int control = watched.empty() ? 0 : window.number(watched)) {
            const std::string& text = window.control(control).text;
            shown = clip(text.substr(std::min(text.find_first_not_of(' '), text.size())));
        }
        if (const int list = watchedList.empty() ? 0 : window.number(watchedList)) {
            const ui::ListBox& rows = window.list(list);
            listed.clear();
            for (int column = 1; rows.rowCount() > 0 && column <= rows.columnCount(); ++column) {
                const std::string text = rows.cell(1, column).text;
                listed += clip(text.substr(std::min(text.find_first_not_of(' '), text.size()))) + "|";
            }
        }
        ScriptedUser::awaitInput(window);
    }
};

// A pick ticket with a committed line of 4 BOLT from MAIN/A1 (20 on hand), an assembly of it
// with a committed component of 2 BOLT, and an adjustment adding 2 BOLT at MAIN/A1.
class TwoStationWrites : public AssemblyTest {
protected:
    TwoStationWrites() {
        EXPECT_EQ(openFiles({&GLMaster}), 0);
        addRow(GLMaster, [] {
            GLM.Account = "5000";
            GLM.Description = "Job supplies";
        });
        addRow(GLMaster, [] {
            GLM.Account = "6000";
            GLM.Description = "Shrinkage";
        });
        addStock("BOLT", "MAIN", "A1", "20");
        batch = INB.BatchID;
        pickTicket = addTicket(INB.BatchID, "T");
        pickLine = storePickLine(pickTicket, "4");
        addKit("KIT", {{"BOLT", 2.0}});
        assembly = storeHeader("KIT", "1");
        assemblyRow = INAH;
        component = storeComponentLine("2");
        adjustment = addTicket(adjustmentBatchID);
        INT.Description = "Count correction";
        EXPECT_EQ(INTicket.put(), 0);
        primeLine(adjustment, "Add", "BOLT", "2");
        INTD.LocationTo = "MAIN";
        INTD.BinTo = "A1";
        INTD.Account = "5000";
        INTD.ValueType = "GL Account";
        adjustmentLine = saveLine();
        addItemRows();
    }

    // The rows of the item form's lists: BOLT's sales price, vendor line, conversion and note;
    // BOLT's unit and account; KIT an assembly of BOLT; the item form without its entry wizard.
    void addItemRows() {
        GLO.INIPATH = folder.path();
        EXPECT_TRUE(IniFile(folder.path() + "\\KVSetup.ini").write("Brentmoor Korvale", "ItemEntryWizard", "0"));
        EXPECT_EQ(openFiles({&INPrice, &INVendor, &INCnvrt, &Notes, &APVendor}), 0);
        addRow(APVendor, [] {
            APV.VendorID = 7u;
            APV.VendorName = "Acme Supply";
        });
        addRow(INPrice, [] {
            INP.ItemID = "BOLT";
            INP.Level = 1u;
            INP.Price = Decimal::fromText("10");
        });
        addRow(INVendor, [] {
            INV.ItemID = "BOLT";
            INV.VendorID = 7u;
            INV.Priority = 1u;
            INV.Catalog = "AC-1";
            INV.PurchaseUnit = "BOX";
            INV.ConversionFactor = 12.0;
            INV.Price = Decimal::fromText("4.5");
        });
        addRow(INCnvrt, [] {
            INC.ItemID = "BOLT";
            INC.PurchaseUnit = "BOX";
            INC.ConversionFactor = 12.0;
        });
        addRow(Notes, [] {
            NOTE.FileName = "INMaster";
            NOTE.EntityID = "BOLT";
            NOTE.Heading = "Storage";
        });
        changeRow(INMaster, INMasterRecord::KeyItemID, bolt, [] {
            INM.Unit = "EA";
            INM.GLAccount = "5000";
        });
        changeRow(INMaster, INMasterRecord::KeyItemID, kit, [] { INM.AssemblyType = "A"; });
    }

    // Reads the first row of `file` in `key` with the key values `prime` puts in its cleared
    // buffer (false when there is none).
    static bool readRow(File& file, const KeyRef& key, void (*prime)()) {
        if (openFiles({&file}) != 0) return false;
        file.clear();
        prime();
        return file.get(key) == 0;
    }

    // That row as stored, changed by `change` and written back.
    static void changeRow(File& file, const KeyRef& key, void (*prime)(), void (*change)()) {
        ASSERT_TRUE(readRow(file, key, prime));
        change();
        ASSERT_EQ(file.put(), 0);
    }

    // `shown` of that row as stored, "gone" when it is not.
    static std::string rowOnFile(File& file, const KeyRef& key, void (*prime)(), std::string (*shown)()) {
        return readRow(file, key, prime) ? shown() : "gone";
    }

    static void bolt() { INM.ItemID = "BOLT"; }
    static void kit() { INM.ItemID = "KIT"; }
    static void boltPrice() { INP.ItemID = "BOLT"; }
    static void boltVendorLine() { INV.ItemID = "BOLT"; }
    static void boltConversion() { INC.RecordID = 1u; }  // BOLT's, the one row of the file
    static void boltNote() {
        NOTE.FileName = "INMaster";
        NOTE.EntityID = "BOLT";
    }
    static void kitMember() { INA.ItemID = "KIT"; }

    // The item form on `item`, as the item browse opens it for a change.
    static void changeItem(void (*item)()) {
        ASSERT_TRUE(readRow(INMaster, INMasterRecord::KeyItemID, item));
        runForm(::UpdateINMaster, Request::Change);
    }

    // An adjustment of its own adding one METER at MAIN/B2 under the serial number "SN-1":
    // `serialTicket`, `serialRow`.
    void addSerialAdjustment() {
        serialRow = addSerial("SN-1");
        serialTicket = addTicket(adjustmentBatchID);
        primeLine(serialTicket, "Add", "METER", "1");
        INTD.LocationTo = "MAIN";
        INTD.BinTo = "B2";
        INTD.Account = "5000";
        INTD.ValueType = "GL Account";
        INTD.SerialID = serialRow;
        (void)saveLine();
    }

    // The serial number of `serialRow` as stored, "gone" when it is not.
    std::string serialOnFile() const {
        INSerial.clear();
        INS.SerialID = serialRow;
        return INSerial.get(INSerialRecord::KeySerialID) == 0 ? INS.SerialNo.clipped() : "gone";
    }

    // A pick ticket of its own with a line of `quantity` BOLT, open in its form:
    // `ownTicket`, `ownLine`.
    void changeOwnPickTicket(const char* quantity) {
        ownTicket = addTicket(batch, "T");
        INT.Description = "Own";
        EXPECT_EQ(INTicket.put(), 0);
        ownLine = storePickLine(ownTicket, quantity);
        INB = batchOnFile(batch);
        fetchTicket(ownTicket);
        runForm(::UpdateINTicket, Request::Change, {&INLoc, &INBin, &INAsmbly, &INMasterAlias, &Notes});
    }

    static std::uint32_t storePickLine(std::uint32_t ticketId, const char* quantity) {
        primeLine(ticketId, "GL Account", "BOLT", quantity);
        INTD.LocationFrom = "MAIN";
        INTD.BinFrom = "A1";
        INTD.Account = "5000";
        EXPECT_EQ(saveCommittedLine(nullptr), 0);
        return INTD.DetailID;
    }

    std::uint32_t storeComponentLine(const char* quantity) const {
        INTkDet.clear();
        INTD.AssemblyID = assembly;
        INTD.Source = "TIK";
        INTD.ItemID = "BOLT";
        INTD.Quantity = Decimal::fromText(quantity);
        INTD.LocationFrom = "MAIN";
        INTD.BinFrom = "A1";
        EXPECT_EQ(saveCommittedLine(&assemblyRow), 0);
        return INTD.DetailID;
    }

    static void reopenFiles() {
        openStockFiles();
        EXPECT_EQ(openFiles({&INLoc, &INBin, &INAsmbly, &INMasterAlias, &GLMaster}), 0);
    }

    // The other station's own save of the line `detailId` with `quantity` (a component when
    // `header` is given), as its form would make it.
    static void theirLineSave(std::uint32_t detailId, const char* quantity, const INAsHdRecord* header = nullptr) {
        fetchLine(detailId);
        INTD.Quantity = Decimal::fromText(quantity);
        INTD.Account = "6000";
        EXPECT_EQ(saveCommittedLine(header), 0);
    }

    static void fetchTicket(std::uint32_t ticketId) {
        INTicket.clear();
        INT.TicketID = ticketId;
        ASSERT_EQ(INTicket.get(INTicketRecord::KeyTicketID), 0);
    }

    static void fetchMainLocation() {
        INLoc.clear();
        INL.LocationID = "MAIN";
        ASSERT_EQ(INLoc.get(INLocRecord::KeyLocationID), 0);
    }

    static void theirTicketPosting(std::uint32_t ticketId) {
        fetchTicket(ticketId);
        INT.Posted = 1;
        ASSERT_EQ(INTicket.put(), 0);
    }

    static std::string lineOnFile(std::uint32_t detailId) {
        INTkDet.clear();
        INTD.DetailID = detailId;
        if (INTkDet.get(INTkDetRecord::KeyDetailID) != 0) return "gone";
        return Decimal(INTD.Quantity).toString() + " " + INTD.Account.clipped();
    }

    static std::string ticketOnFile(std::uint32_t ticketId) {
        INTicket.clear();
        INT.TicketID = ticketId;
        if (INTicket.get(INTicketRecord::KeyTicketID) != 0) return "gone";
        return "batch " + std::to_string(INT.BatchID) + " posted " + std::to_string(INT.Posted) + " " +
               INT.Description.clipped();
    }

    static std::size_t ticketsOfBatch(std::uint16_t batch) {
        std::size_t count = 0;
        INTicket.clear();
        INT.BatchID = batch;
        if (INTicket.set(INTicketRecord::KeyBatchID) != 0) return 0;
        while (INTicket.next() == 0 && INT.BatchID == batch) ++count;
        return count;
    }

    // The pick ticket's and the assembly's lines, and the commitment at MAIN/A1.
    std::string pickState() const {
        const std::vector<std::string> rows = ticketLines(pickTicket, [] { return Decimal(INTD.Quantity).toString(); });
        std::string state = "lines";
        for (const std::string& row : rows) state += " " + row;
        return state + ", component " + lineOnFile(component) + ", stock " + stockAt("BOLT", "MAIN", "A1");
    }

    // The stock of `item` at MAIN/A1 and how many ticket lines it has.
    static std::string countedState(const char* item) {
        std::size_t lines = 0;
        INTkDet.clear();
        if (INTkDet.set() == 0)
            while (INTkDet.next() == 0)
                if (INTD.ItemID.clipped() == item) ++lines;
        return stockAt(item, "MAIN", "A1") + ", lines " + std::to_string(lines);
    }

    static int fetchFormat(std::uint32_t limitId) {
        if (int code = openFiles({&POLimits})) return code;
        POLimits.clear();
        POL.LimitID = limitId;
        return POLimits.get(POLimitsRecord::KeyLimitID);
    }

    // A saved format of the Item Reorder Report titled `title`; its LimitID.
    static std::uint32_t addFormat(const char* title) {
        EXPECT_EQ(openFiles({&POLimits}), 0);
        POLimits.clear();
        POL.Report = "IN Reorder";
        POL.ReportTitle = title;
        POL.UserID = GLO.USERID.view();
        POL.Orientation = "P";
        EXPECT_EQ(POLimits.add(), 0);
        return POL.LimitID.get();
    }

    // The other station's change of the format's title, and its removal of the format.
    static void retitleFormat(std::uint32_t limitId, const char* title) {
        ASSERT_EQ(fetchFormat(limitId), 0);
        POL.ReportTitle = title;
        ASSERT_EQ(POLimits.put(), 0);
    }
    static void removeFormat(std::uint32_t limitId) {
        ASSERT_EQ(fetchFormat(limitId), 0);
        ASSERT_EQ(POLimits.remove(), 0);
    }

    static std::string formatOnFile(std::uint32_t limitId) {
        if (fetchFormat(limitId) != 0) return "gone";
        return POL.ReportTitle.clipped();
    }

    std::uint16_t batch = 0;
    std::uint32_t pickTicket = 0;
    std::uint32_t pickLine = 0;
    std::uint32_t assembly = 0;
    INAsHdRecord assemblyRow{};
    std::uint32_t component = 0;
    std::uint32_t adjustment = 0;
    std::uint32_t adjustmentLine = 0;
    std::uint32_t serialTicket = 0;
    std::int32_t serialRow = 0;
    std::uint32_t ownTicket = 0;
    std::uint32_t ownLine = 0;
};

// Whether `window` waits at `moment`: the procedure's name, and after a blank the control
// with the focus ("UpdateINMaster ?EIP:2": the item form editing a price in place).
bool waitsAt(const ui::Window& window, std::string_view moment) {
    const std::size_t blank = moment.find(' ');
    if (window.procedureName != moment.substr(0, blank)) return false;
    if (blank == std::string_view::npos) return true;
    return window.focus() > 0 && window.control(window.focus()).useName == moment.substr(blank + 1);
}

TEST_F(TwoStationWrites, NothingIsWrittenOverAnotherStationsChangeAndThePersonIsTold) {
    Person person(user.clock());
    std::uint32_t format = 0;
    auto changeFormat = [&](const char* title) {
        format = addFormat(title);
        runForm(::UpdateINReorderLimits, Request::Change, {&POLimits});
    };
    struct Case {
        const char* path;
        const char* window;  // the other station acts while it waits (see waitsAt); none: before `act`
        std::function<void()> theirs;
        std::function<void()> act;  // this station's write, its script given first
        const char* told;           // in each message shown ("|" between them): its title, else its text
        std::function<std::string()> stored;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"adjustment line", "UpdateINAdjust", [&] { theirLineSave(adjustmentLine, "9"); },
         [&] {
             person.typesOkIsToldAndCancels("UpdateINAdjust", "?TransDescription", "Mine", "changed by another user",
                                            "?Cancel");
             changeAdjustment(adjustment);
         },
         "Record Changed By Another Station",
         [&] { return lineOnFile(adjustmentLine) + ", " + ticketOnFile(adjustment); },
         "9 6000, batch 65534 posted 0 Count correction"},
        {"adjustment header", "UpdateINAdjust",
         [&] {
             fetchTicket(adjustment);
             INT.Description = "Theirs";
             ASSERT_EQ(INTicket.put(), 0);
         },
         [&] {
             person.typesOkIsToldAndCancels("UpdateINAdjust", "?INTD:Quantity", "3", "changed by another user",
                                            "?Cancel");
             changeAdjustment(adjustment);
         },
         "Record Changed By Another Station",
         [&] { return lineOnFile(adjustmentLine) + ", " + ticketOnFile(adjustment); },
         "9 6000, batch 65534 posted 0 Theirs"},
        // Saved again over the other station's line: the form shows their line, and the person
        // recalls the cost they typed; the quantity they never changed stays theirs.
        {"adjustment saved over another station's line", "UpdateINAdjust", [&] { theirLineSave(adjustmentLine, "6"); },
         [&] {
             person.in("UpdateINAdjust")
                 .type("?INTD:UnitCost", "3")
                 .press(ui::key::tab)
                 .click("?OK")
                 .answerMessage("changed by another user", 1)
                 .in("UpdateINAdjust")
                 .click("?INTD:UnitCost")
                 .press(ui::key::ctrlQuote)
                 .click("?OK");
             (void)AccessINTicket.Open();  // as the adjustment list holds it, for the header's write after the form
             changeAdjustment(adjustment);
             (void)AccessINTicket.Close();
         },
         "Record Changed By Another Station",
         [&] { return lineOnFile(adjustmentLine) + " cost " + Decimal::fromDouble(INTD.UnitCost.get()).toString(); },
         "6 6000 cost 3"},
        // A refused OK writes nothing of the line's serial number either.
        {"serial of an addition posted meanwhile", "UpdateINAdjust", [&] { theirTicketPosting(serialTicket); },
         [&] {
             person.typesOkIsToldAndCancels("UpdateINAdjust", "?SerialNumber", "SN-2", "posted by another user",
                                            "?Cancel");
             addSerialAdjustment();
             changeAdjustment(serialTicket);
         },
         "Already Posted", [&] { return serialOnFile(); }, "SN-1"},
        {"serial of an addition turned to an item without serials, posted meanwhile", "UpdateINAdjust",
         [&] { theirTicketPosting(serialTicket); },
         [&] {
             person.typesOkIsToldAndCancels("UpdateINAdjust", "?INTD:ItemID", "BOLT", "posted by another user",
                                            "?Cancel");
             addSerialAdjustment();
             changeAdjustment(serialTicket);
         },
         "Already Posted", [&] { return serialOnFile(); }, "SN-1"},
        {"serial of an addition whose adjustment changed meanwhile", "UpdateINAdjust",
         [&] {
             fetchTicket(serialTicket);
             INT.Description = "Theirs";
             ASSERT_EQ(INTicket.put(), 0);
         },
         [&] {
             person.typesOkIsToldAndCancels("UpdateINAdjust", "?SerialNumber", "SN-2", "changed by another user",
                                            "?Cancel");
             addSerialAdjustment();
             changeAdjustment(serialTicket);
         },
         "Record Changed By Another Station", [&] { return serialOnFile() + ", " + ticketOnFile(serialTicket); },
         "SN-1, batch 65534 posted 0 Theirs"},
        {"pick line", "UpdateINTkDet", [&] { theirLineSave(pickLine, "9"); },
         [&] {
             person.typesOkIsToldAndCancels("UpdateINTkDet", "?INTD:Quantity", "5", "changed by another user",
                                            "?Cancel");
             fetchTicket(pickTicket);
             fetchLine(pickLine);
             runForm(::UpdateINTkDet, Request::Change);
         },
         "Record Changed By Another Station", [&] { return pickState(); }, "lines 9, component 2 , stock 20/11"},
        {"component", "UpdateINTkDetA", [&] { theirLineSave(component, "3", &assemblyRow); },
         [&] {
             person.typesOkIsToldAndCancels("UpdateINTkDetA", "?INTD:Quantity", "1", "changed by another user",
                                            "?Cancel");
             INAH = assemblyRow;
             ASSERT_EQ(INAsHd.get(INAsHdRecord::KeyRecordID), 0);
             fetchLine(component);
             runForm(::UpdateINTkDetA, Request::Change, {&INLoc, &INBin, &INAsmbly, &INMasterAlias});
         },
         "Record Changed By Another Station", [&] { return pickState(); }, "lines 9, component 3 6000, stock 20/12"},
        {"pick line of a ticket removed meanwhile", "UpdateINTkDet",
         [&] { ASSERT_EQ(removeWholeTicket(pickTicket, TicketHeader::Remove), 0); },
         [&] {
             person.in("UpdateINTkDet")
                 .type("?INTD:ItemID", "BOLT")
                 .press(ui::key::tab)
                 .type("?INTD:LocationFrom", "MAIN")
                 .press(ui::key::tab)
                 .type("?INTD:BinFrom", "A1")
                 .press(ui::key::tab)
                 .type("?INTD:Quantity", "5")
                 .press(ui::key::tab)
                 .click("?OK")
                 .answerMessage("deleted by another user", 1);  // told once, and the form closes
             fetchTicket(pickTicket);
             INT.DefaultType = "GL Account";
             INT.DefaultAccount = "5000";
             runForm(::UpdateINTkDet, Request::Insert);
         },
         "Ticket Deleted", [&] { return ticketOnFile(pickTicket) + ", " + pickState(); },
         "gone, lines, component 3 6000, stock 20/3"},
        {"location", "UpdateINLoc",
         [&] {
             fetchMainLocation();
             INL.Description = "Theirs";
             ASSERT_EQ(INLoc.put(), 0);
         },
         [&] {
             person.typesOkIsToldAndCancels("UpdateINLoc", "?INL:Description", "Mine",
                                            "Record Changed By Another Station", "?CANCEL");
             fetchMainLocation();
             runForm(::UpdateINLoc, Request::Change);
         },
         "Record Changed By Another Station",
         [&] {
             fetchMainLocation();
             return INL.Description.clipped();
         },
         "Theirs"},
        {"batch", "UpdateINBatch",
         [&] {
             INB = batchOnFile(batch);
             INB.Description = "Theirs";
             ASSERT_EQ(INBatch.put(), 0);
         },
         [&] {
             person.typesOkIsToldAndCancels("UpdateINBatch", "?INB:Description", "Mine",
                                            "Record Changed By Another Station", "?CANCEL");
             INB = batchOnFile(batch);
             runForm(::UpdateINBatch, Request::Change);
         },
         "Record Changed By Another Station", [&] { return batchOnFile(batch).Description.clipped(); }, "Theirs"},
        {"ticket", "UpdateINTicket",
         [&] {
             fetchTicket(ticket);
             INT.Description = "Theirs";
             ASSERT_EQ(INTicket.put(), 0);
         },
         [&] {
             person.typesOkIsToldAndCancels("UpdateINTicket", "?INT:Description", "Mine",
                                            "Record Changed By Another Station", "?CANCEL");
             INB = batchOnFile(batch);
             fetchTicket(ticket);
             runForm(::UpdateINTicket, Request::Change, {&INLoc, &INBin, &INAsmbly, &INMasterAlias, &Notes});
         },
         "Record Changed By Another Station", [&] { return ticketOnFile(ticket); },
         "batch " + std::to_string(batch) + " posted 0 Theirs"},
        {"assembly header", "UpdateINAsHd",
         [&] {
             INAH = assemblyRow;
             ASSERT_EQ(INAsHd.get(INAsHdRecord::KeyRecordID), 0);
             INAH.Bin = "B2";
             ASSERT_EQ(INAsHd.put(), 0);
         },
         [&] {
             person.typesOkIsToldAndCancels("UpdateINAsHd", "?INAH:Quantity", "3", "Record Changed By Another Station",
                                            "?Cancel");
             INAH = assemblyRow;
             ASSERT_EQ(INAsHd.get(INAsHdRecord::KeyRecordID), 0);
             runForm(::UpdateINAsHd, Request::Change, {&INLoc, &INBin, &INAsmbly, &INMasterAlias});
         },
         "Record Changed By Another Station",
         [&] {
             INAH = assemblyRow;
             if (INAsHd.get(INAsHdRecord::KeyRecordID) != 0) return std::string("gone");
             return Decimal(INAH.Quantity).toString() + " " + INAH.Bin.clipped() + ", " + pickState();
         },
         "1 B2, lines, component 3 6000, stock 20/3"},
        {"adjustment copied to another batch", nullptr, [&] { theirTicketPosting(adjustment); },
         [&] { (void)copyAdjustment(adjustment, 12); }, "Already Posted",
         [&] { return ticketOnFile(adjustment) + ", copies " + std::to_string(ticketsOfBatch(12)); },
         "batch 65534 posted 1 Theirs, copies 0"},
        {"ticket moved to another batch", nullptr, [&] { theirTicketPosting(ticket); },
         [&] { (void)transferTickets(krv::TicketTransfer::Move, {ticket}, 12); }, "Already Posted",
         [&] { return ticketOnFile(ticket); }, "batch " + std::to_string(batch) + " posted 1 Theirs"},
        // The physical count and the saved report formats.
        {"count of a place whose stock another station changed", "EnterInventoryCount",
         [&] {
             ASSERT_EQ(fetchStockRow({"ANCHOR", "MAIN", "A1"}), 0);
             INI.QuantityOnHand = Decimal::fromText("8");
             ASSERT_EQ(INItem.put(), 0);
         },
         [&] {
             person.watched = "?LOC:QUANTITYEDIT";
             person.in("EnterInventoryCount")
                 .type("?LOC:QUANTITYEDIT", "7")
                 .press(ui::key::tab)
                 .click("?OK")
                 .answerMessage("Proceed with Creation", 2)
                 .answerMessage("changed by another user", 1)
                 .in("EnterInventoryCount")
                 .click("?CANCEL")
                 .answerMessage("lose these", 2);
             addMember("ANCHOR", false, "MAIN", "A1");
             addStock("ANCHOR", "MAIN", "A1", "10");
             EnterInventoryCount();
         },
         "Adjustments Not Created", [&] { return countedState("ANCHOR") + ", count shown " + person.shown; },
         "8/0, lines 0, count shown 7.0000"},
        {"report format", "UpdateINReorderLimits", [&] { retitleFormat(format, "Theirs"); },
         [&] {
             person.typesOkIsToldAndCancels("UpdateINReorderLimits", "?POL:ReportTitle", "Mine",
                                            "Record Changed By Another Station", "?CANCEL");
             changeFormat("Weekly");
         },
         "Record Changed By Another Station", [&] { return formatOnFile(format); }, "Theirs"},
        {"report format deleted meanwhile", "UpdateINReorderLimits", [&] { removeFormat(format); },
         [&] {
             person.in("UpdateINReorderLimits")
                 .type("?POL:ReportTitle", "Mine")
                 .press(ui::key::tab)
                 .click("?OK")
                 .answerMessage("Record Changed By Another Station", 1)
                 .answerMessage("Record Not Found", 1)
                 .in("UpdateINReorderLimits")
                 .click("?CANCEL");
             changeFormat("Monthly");
         },
         "Record Changed By Another Station|Record Not Found", [&] { return formatOnFile(format); }, "gone"},
        {"report format deleted while listed", "BrowseINReorderLimits", [&] { removeFormat(format); },
         [&] {
             person.in("BrowseINReorderLimits")
                 .clickRow("?BROWSE:1", 1)
                 .click("?CHANGE")
                 .answerMessage("Record Not Found", 1)
                 .in("BrowseINReorderLimits")
                 .close();
             format = addFormat("Daily");
             BrowseINReorderLimits();
         },
         "Record Not Found", [&] { return formatOnFile(format); }, "gone"},
        {"report format saved to print", "UpdateINReorderLimits", [&] { retitleFormat(format, "Theirs too"); },
         [&] {
             person.in("UpdateINReorderLimits")
                 .type("?POL:ReportTitle", "Mine")
                 .press(ui::key::tab)
                 .click("?PRINT")
                 .answerMessage("Record Changed By Another Station", 1)
                 .in("UpdateINReorderLimits")
                 .click("?CANCEL");
             changeFormat("Yearly");
         },
         "Record Changed By Another Station", [&] { return formatOnFile(format); }, "Theirs too"},
        // The item form and the forms and lists of its tabs: the other station changes one
        // field, the person another; refused and told, the person recalls what they typed and
        // saves again over the row as it now stands.
        {"item", "UpdateINMaster",
         [] { changeRow(INMaster, INMasterRecord::KeyItemID, bolt, [] { INM.Description = "Theirs"; }); },
         [&] {
             person.typesOkIsToldAndRetries("UpdateINMaster", "?INM:UPC", "123456");
             changeItem(bolt);
         },
         "Record Changed By Another Station",
         [] {
             return rowOnFile(INMaster, INMasterRecord::KeyItemID, bolt,
                              [] { return INM.Description.clipped() + " " + INM.UPC.get().toString(); });
         },
         "Theirs 123456"},
        // Edited in place: the row stays in editing with what was typed until Esc.
        {"price", "UpdateINMaster ?EIP:2",
         [] { changeRow(INPrice, INPriceRecord::KeyItemID, boltPrice, [] { INP.Price = Decimal::fromText("12"); }); },
         [&] {
             person.in("UpdateINMaster")
                 .chooseTab("?TAB:2")
                 .clickRow("?BROWSE:2", 1)
                 .click("?CHANGE:3")
                 .press(ui::key::tab)
                 .type("?EIP:2", "7")
                 .press(ui::key::enter)
                 .answerMessage("Record Changed By Another Station", 1)
                 .press(ui::key::esc)
                 .click("?CANCEL");
             changeItem(bolt);
         },
         "Record Changed By Another Station",
         [] {
             return rowOnFile(INPrice, INPriceRecord::KeyItemID, boltPrice,
                              [] { return Decimal(INP.Price).toString(2); });
         },
         "12.00"},
        {"vendor line", "UpdateINVendor",
         [] {
             changeRow(INVendor, INVendorRecord::KeyItemID, boltVendorLine,
                       [] { INV.Price = Decimal::fromText("5.25"); });
         },
         [&] {
             person.changesItemRow("?TAB:4", "?LIST", "?CHANGE", "UpdateINVendor", "?INV:Catalog", "MINE");
             changeItem(bolt);
         },
         "Record Changed By Another Station",
         [] {
             return rowOnFile(INVendor, INVendorRecord::KeyItemID, boltVendorLine,
                              [] { return Decimal(INV.Price).toString(2) + " " + INV.Catalog.clipped(); });
         },
         "5.25 MINE"},
        {"conversion", "UpdateINCnvrt",
         [] { changeRow(INCnvrt, INCnvrtRecord::KeyRecordID, boltConversion, [] { INC.ConversionFactor = 24.0; }); },
         [&] {
             person.changesItemRow("?TAB:3", "?LIST:3", "?CHANGE:2", "UpdateINCnvrt", "?INC:PurchaseUnit", "CASE");
             changeItem(bolt);
         },
         "Record Changed By Another Station",
         [] {
             return rowOnFile(INCnvrt, INCnvrtRecord::KeyRecordID, boltConversion, [] {
                 return INC.PurchaseUnit.clipped() + " " + Decimal::fromDouble(INC.ConversionFactor.get()).toString();
             });
         },
         "CASE 24"},
        {"member", "UpdateINAsmbly",
         [] { changeRow(INAsmbly, INAsmblyRecord::KeyItemID, kitMember, [] { INA.Quantity = 3.0; }); },
         [&] {
             person.changesItemRow("?TAB:8", "?LIST:4", "?CHANGE:4", "UpdateINAsmbly", "?INA:UnitName", "PK");
             changeItem(kit);
         },
         "Record Changed By Another Station",
         [] {
             return rowOnFile(INAsmbly, INAsmblyRecord::KeyItemID, kitMember, [] {
                 return Decimal::fromDouble(INA.Quantity.get()).toString() + " " + INA.UnitName.clipped();
             });
         },
         "3 PK"},
        {"note", "UPDATENOTES",
         [] { changeRow(Notes, NotesRecord::KeyEntityID, boltNote, [] { NOTE.Heading = "Theirs"; }); },
         [&] {
             person.changesItemRow("?TAB:6", "?LIST:5", "?CHANGE:5", "UPDATENOTES", "?NOTE:Note", "Mine");
             changeItem(bolt);
         },
         "Record Changed By Another Station",
         [] {
             return rowOnFile(Notes, NotesRecord::KeyEntityID, boltNote,
                              [] { return NOTE.Heading.clipped() + ": " + NOTE.Note.clipped(); });
         },
         "Theirs: Mine"},
        // The ticket form around a line form: a ticket removed meanwhile is told once and the
        // form closes; after a refused OK the lines listed are the lines on file.
        {"pick ticket removed while its line is open", "UpdateINTkDet",
         [&] { ASSERT_EQ(removeWholeTicket(ownTicket, TicketHeader::Remove), 0); },
         [&] {
             person.in("UpdateINTicket").clickRow("?LIST", 1).click("?CHANGE");
             person.in("UpdateINTkDet")
                 .type("?INTD:Quantity", "5")
                 .press(ui::key::tab)
                 .click("?OK")
                 .answerMessage("deleted by another user", 1);
             changeOwnPickTicket("4");
         },
         "Ticket Deleted", [&] { return ticketOnFile(ownTicket) + ", line " + lineOnFile(ownLine); },
         "gone, line gone"},
        // Removed while the ticket form is open: a line's Change, Insert or Delete tells it as
        // OK does, once, and the form closes.
        {"pick ticket removed, then a line changed", "UpdateINTicket",
         [&] { ASSERT_EQ(removeWholeTicket(ownTicket, TicketHeader::Remove), 0); },
         [&] {
             person.in("UpdateINTicket")
                 .clickRow("?LIST", 1)
                 .click("?CHANGE")
                 .answerMessage("deleted by another user", 1);
             changeOwnPickTicket("4");
         },
         "Ticket Deleted", [&] { return ticketOnFile(ownTicket) + ", line " + lineOnFile(ownLine); },
         "gone, line gone"},
        {"pick ticket removed, then a line inserted", "UpdateINTicket",
         [&] { ASSERT_EQ(removeWholeTicket(ownTicket, TicketHeader::Remove), 0); },
         [&] {
             person.in("UpdateINTicket").click("?INSERT").answerMessage("deleted by another user", 1);
             changeOwnPickTicket("4");
         },
         "Ticket Deleted", [&] { return ticketOnFile(ownTicket) + ", line " + lineOnFile(ownLine); },
         "gone, line gone"},
        {"pick ticket removed, then a line deleted", "UpdateINTicket",
         [&] { ASSERT_EQ(removeWholeTicket(ownTicket, TicketHeader::Remove), 0); },
         [&] {
             person.in("UpdateINTicket")
                 .clickRow("?LIST", 1)
                 .click("?DELETE")
                 .answerMessage("deleted by another user", 1);
             changeOwnPickTicket("4");
         },
         "Ticket Deleted", [&] { return ticketOnFile(ownTicket) + ", line " + lineOnFile(ownLine); },
         "gone, line gone"},
        {"pick ticket whose header and line changed meanwhile", "UpdateINTicket",
         [&] {
             theirLineSave(ownLine, "12");
             fetchTicket(ownTicket);
             INT.Description = "Theirs";
             ASSERT_EQ(INTicket.put(), 0);
         },
         [&] {
             person.watchedList = "?LIST";
             person.in("UpdateINTicket")
                 .type("?INT:Description", "Mine")
                 .press(ui::key::tab)
                 .click("?OK")
                 .answerMessage("Record Changed By Another Station", 1)
                 .in("UpdateINTicket")
                 .click("?CANCEL");
             changeOwnPickTicket("10");
         },
         "Record Changed By Another Station",
         [&] { return ticketOnFile(ownTicket) + ", line " + lineOnFile(ownLine) + ", listed " + person.listed; },
         "batch " + std::to_string(batch) +
             " posted 0 Theirs, line 12 6000, listed ||BOLT|Theirs|12.00|MAIN A1|Account 6000|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        reopenFiles();
        bool acted = false;
        person.atWait = [&](ui::Window& window) {
            if (acted || !c.window || !waitsAt(window, c.window)) return;
            acted = true;
            atAnotherStation(c.theirs);
        };
        if (!c.window) atAnotherStation(c.theirs);
        const std::size_t shown = person.messages().size();
        if (!c.window) person.answerMessage("by another user", 1);
        c.act();
        reopenFiles();  // the forms close the files they opened
        person.expectDone();
        EXPECT_TRUE(!c.window || acted);
        // Told once, or each message `told` names in turn; the questions the person's own script
        // answers aside.
        std::vector<std::string> told;
        for (std::size_t m = shown; m < person.messages().size(); ++m) {
            const ui::MessageRequest& message = person.messages()[m].request;
            if (message.icon != ui::MessageIcon::Question)
                told.push_back(message.title.empty() ? message.text : message.title);
        }
        std::vector<std::string> expected;
        std::string_view named = c.told;
        for (std::size_t bar = 0; (bar = named.find('|')) != std::string_view::npos; named.remove_prefix(bar + 1))
            expected.emplace_back(named.substr(0, bar));
        expected.emplace_back(named);
        ASSERT_EQ(told.size(), expected.size()) << ::testing::PrintToString(told);
        for (std::size_t m = 0; m < told.size(); ++m) EXPECT_THAT(told[m], HasSubstr(expected[m]));
        EXPECT_EQ(c.stored(), c.expected);
        person.atWait = nullptr;
    }
}

// One user's session with several windows, and a second user on a station of their own: the
// in-use mark of a batch stays the user's while any window of the session tags it, a posting
// that posted nothing keeps its batch tagged, and a refused posting names the posting that runs.
TEST_F(TwoStationWrites, TheSessionsWindowsShareTheBatchMarkAndPostingsAreToldAsTheyRun) {
    EXPECT_EQ(openFiles({&NetUser}), 0);
    for (const char* id : {"ADM", "BOB"})
        addRow(NetUser, [id] {
            NET.UserID = id;
            NET.CompanyID = GLO.COMPANYID;
            NET.CurrentCompany = GLO.COMPANYID;
        });
    // What BOB meets tagging the batch: "asked" when the mark is a signed-on user's.
    auto bobTags = [&] {
        std::string met;
        atAnotherStation([&] {
            GLO.USERID = "BOB";
            GLO.COMPANYID = "DEMO";
            met = claimBatch(batch, false).outcome == BatchClaimOutcome::HeldByAnother ? "asked" : "claimed";
            if (met == "claimed") {
                EXPECT_EQ(releaseBatch(batch), 0);
            }
        });
        return met;
    };
    struct Case {
        const char* path;
        void (*letGo)(BatchTags&);  // how the adjustment window lets the batch go
    };
    const Case cases[] = {
        {"untagged", [](BatchTags& tags) { EXPECT_TRUE(tags.toggle(INB.BatchID)); }},
        {"untag all, as closing the window does", [](BatchTags& tags) { tags.untagAll(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        BatchTags pickWindow{pickTicketBatchRules()};
        {
            BatchTags adjustmentWindow{adjustmentBatchRules()};
            ASSERT_TRUE(pickWindow.toggle(batch));
            ASSERT_TRUE(adjustmentWindow.toggle(batch));
            INB.BatchID = batch;
            c.letGo(adjustmentWindow);
        }
        EXPECT_EQ(batchOnFile(batch).InUseBy.clipped(), "ADM");
        EXPECT_EQ(bobTags(), "asked");
        ASSERT_TRUE(pickWindow.toggle(batch));
        EXPECT_TRUE(batchOnFile(batch).InUseBy.blank());
        EXPECT_EQ(bobTags(), "claimed");
    }

    // The batch's tickets have no line tagged as filled: the posting posts nothing, and the
    // batch stays tagged for the next Post.
    GLO.CONTROLPATH = modulePath(folder.path());
    suite::clearCallLog();
    Person person(user.clock());
    person.in("BrowseINBatch")
        .clickRow("?BROWSE:1", 1, 1)
        .click("?POST")
        .answerMessage("none of its lines", 1)
        .in("BrowseINBatch")
        .click("?INSERT:2")
        .in("UpdateINBatch")
        .click("?CANCEL")
        .in("BrowseINBatch")
        .click("?POST")
        .answerMessage("none of its lines", 1)
        .in("BrowseINBatch")
        .close();
    ::BrowseINBatch();
    openStockFiles();
    person.expectDone();
    std::size_t postings = 0;
    for (const suite::SiblingCall& call : suite::callLog()) postings += call.entry == "KRVMISC:POSTINGCONTROL" ? 1 : 0;
    EXPECT_EQ(postings, 2u);
    EXPECT_TRUE(batchOnFile(batch).InUseBy.blank());  // closing the window let it go

    // The user posts pick tickets in another session: the refusal names that posting.
    NetUser.clear();
    NET.UserID = "ADM";
    NET.CompanyID = GLO.COMPANYID;
    ASSERT_EQ(NetUser.get(NetUserRecord::KeyUserCompany), 0);
    NET.PostingProcess = "Inventory Pick Tickets";  // as that session's launch marked it
    ASSERT_EQ(NetUser.put(), 0);
    PostingPresence otherSession;
    ASSERT_TRUE(otherSession.take("ADM", "DEMO"));
    bool posted = false;
    person.answerMessage("is posting Inventory Pick Tickets.", 1);
    LaunchPosting("Inventory Adjustments", PostingKind::adjustments, {}, {},
                  {.backup = [] {}, .post = [&] { posted = true; }});
    person.expectDone();
    EXPECT_FALSE(posted);
}

}  // namespace
}  // namespace krv::test
