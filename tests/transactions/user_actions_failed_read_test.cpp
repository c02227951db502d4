// The module's actions meet a file that can no longer be read (a column dropped under them, a
// table replaced by a narrower view): each stops, tells the person once which file failed and
// what the driver said, and writes, shows or creates nothing. A row not on file is no failure:
// each action's control row, with nothing broken, completes.
//
// A row is one action with one file broken, before the action starts or while its window
// stands open (the person has typed, the next press reads the broken file).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "batch_fixture.h"
#include "frame/files_in_use.h"
#include "platform/runtime/core/input_wait.h"
#include "platform/runtime/data/data_session.h"
#include "platform/runtime/ui/keys.h"
#include "records/file_managers.h"
#include "records/globals.h"
#include "records/ticket_lines.h"
#include "suite/krvmisc.h"
#include "tests/items/bundle_fixtures.h"
#include "tests/support/place_fixtures.h"
#include "tests/support/raw_sql.h"
#include "transactions/adjustments/adjustment_batch_steps.h"
#include "transactions/adjustments/update_in_adjust.h"
#include "transactions/batches/browse_in_batch.h"
#include "transactions/counts/enter_inventory_count.h"
#include "transactions/tickets/generate_purchase_orders.h"
#include "transactions/tickets/update_in_as_hd.h"
#include "transactions/tickets/update_in_ticket.h"
#include "transactions/tickets/update_in_tk_det.h"
#include "transactions_fixture.h"

namespace krv::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

enum class Moment {
    Before,     // the file is broken before the action starts
    Meanwhile,  // while the action's window stands open, before the press that reads it
};

struct FailedReadCase;

struct Action {
    const char* name;
    void (*prepare)();  // the rows the action works on
    // Scripts the person's steps for `read` and runs the action; `breakFiles` breaks the file
    // at the case's moment (nothing, for a control row).
    void (*run)(ScriptedUser& user, const FailedReadCase& read, const std::function<void()>& breakFiles);
    const char* done;   // what the person is told when the action completes (none: nothing)
    long (*written)();  // the rows the action adds or changes, counted
    const char* stopTitle = "Record Retrieval Error";  // the one message of a stop
};

struct FailedReadCase {
    const char* name;
    const Action* action;
    const char* table;  // none: the control row, nothing broken
    const char* breaking = "";
    Moment moment = Moment::Before;
    bool asksFirst = false;                 // the action's question comes before the read that fails
    const char* reason = "no such column";  // the driver's, in the warning
};

void PrintTo(const FailedReadCase& read, std::ostream* out) { *out << read.name; }

// The record retrieval warning of the case's file.
std::string warningOf(const FailedReadCase& read) {
    return "attempting to access a record from the " + std::string(read.table) + " file";
}

// --- Entering a physical count and creating the adjustments from it ------------------------

void countedStock() {
    setCostingMethod('S');
    addItem("BOLT", 0.75);
    INM.Description = "Bolt";
    INM.GLAccount = "1200";
    ASSERT_EQ(INMaster.put(), 0);
    addStock("BOLT", "MAIN", "A1", "10");
    addTicket(adjustmentBatchID);  // an adjustment still to post, whose lines the count looks at
}

// A count of 7 bolts, turned into an adjustment. After a stop the window stays open with the
// count, for the person to close.
void countAndCreate(ScriptedUser& user, const FailedReadCase& read, const std::function<void()>& breakFiles) {
    if (read.table && read.moment == Moment::Before) {
        user.answerMessage(warningOf(read), 1);
        breakFiles();
        ::EnterInventoryCount();  // the window does not open
        return;
    }
    user.in("EnterInventoryCount")
        .type("?LOC:QUANTITYEDIT", "7")
        .press(ui::key::enter)
        .meanwhile(breakFiles)
        .click("?OK");
    user.answerMessage("Proceed with Creation of Adjustments?", 2);
    if (read.table) {
        user.answerMessage(warningOf(read), 1);
        user.in("EnterInventoryCount").click("?CANCEL");
        user.answerMessage("these entries will be lost", 2);
    } else {
        user.answerMessage(read.action->done, 1);
    }
    ::EnterInventoryCount();
}

long adjustmentRows() {
    EXPECT_EQ(openFiles({&INTicket, &INTkDet}), 0);
    return INTicket.records() + INTkDet.records();
}

const Action physicalCount{"PhysicalCount", countedStock, countAndCreate, "ready for proof listing", adjustmentRows};

// --- Generating the purchase orders a pick ticket needs -----------------------------------

std::uint32_t pickTicket = 0;

void boltsToBuy() {
    addVendor(20, "Bolt Brothers");
    addTypedItem("BOLT", "Hex bolt", 'N', "0", "EA");
    ASSERT_EQ(openFiles({&INMaster}), 0);
    INMaster.clear();
    INM.ItemID = "BOLT";
    ASSERT_EQ(INMaster.get(INMasterRecord::KeyItemID), 0);
    INM.Location = "MAIN";
    INM.Bin = "A1";
    ASSERT_EQ(INMaster.put(), 0);
    addVendorLine("BOLT", 20, 1, "0.25", "C-BOLT");
    pickTicket = addTicket(1, "Pick");
    primeLine(pickTicket, "Pick", "BOLT", "4");
    saveLine();
    Systems.clear();
    const bool stored = Systems.set() == 0 && Systems.next() == 0;
    SYS.AutoPONumber = 1;
    SYS.NextPONumber = 500;
    ASSERT_EQ(stored ? Systems.put() : Systems.add(), 0);
}

void generateOrders(ScriptedUser& user, const FailedReadCase& read, const std::function<void()>& breakFiles) {
    // What the pick ticket form holds open while it runs the generation.
    FilesInUse formFiles{&AccessINTkDet,  &AccessINMaster, &AccessINMasterAlias, &AccessINAsmbly, &AccessINVendor,
                         &AccessAPVendor, &AccessPOMaster, &AccessPODetail,      &AccessSystems,  &AccessUserFile};
    ASSERT_EQ(formFiles.open(), 0);
    breakFiles();
    if (!read.table || read.asksFirst) user.answerMessage("for 1 Vendor", 1);
    user.answerMessage(read.table ? warningOf(read) : read.action->done, 1);
    INT.TicketID = pickTicket;
    generatePurchaseOrders();
}

long orderRows() {
    EXPECT_EQ(openFiles({&POMaster, &PODetail}), 0);
    return POMaster.records() + PODetail.records();
}

const Action purchaseOrders{"PurchaseOrders", boltsToBuy, generateOrders, "A purchase order has been created",
                            orderRows};

// --- The pick-ticket batch browse: deleting, moving and tagging batches ---------------------

// What `sql` counts in the company database, read beside the runtime: a broken file still
// shows what was written to it.
long countedInDatabase(const char* sql) {
    sqlite3* db = nullptr;
    long count = -1;
    if (sqlite3_open((dataFolder() + "/" + std::string(databaseFileName)).c_str(), &db) == SQLITE_OK)
        sqlite3_exec(
            db, sql,
            [](void* into, int, char** values, char**) {
                *static_cast<long*>(into) = std::stol(values[0]);
                return 0;
            },
            &count, nullptr);
    sqlite3_close(db);
    return count;
}

// Batches 1 to 3, batch 1 holding an unposted ticket.
void threeBatches() {
    addBatch(1, 10, "ADM", 0, "Mine");
    addBatch(2, 20, "ADM", 0, "Next");
    addBatch(3, 30, "ADM", 0, "Last");
    addTicket(1, "T");
}

// Batch 1 in use by BOB, who is signed on.
void batchesInUse() {
    threeBatches();
    markInUse(1, "BOB");
    signOn("BOB");
}

// Opens the browse on batch 1 for the steps to come, with the files broken before it opens, or
// else as the steps given stand done. A window that cannot list its batches does not open:
// false then.
bool browseOpens(
    ScriptedUser& user, const FailedReadCase& read, const std::function<void()>& breakFiles,
    const std::function<void()>& stepsBefore = [] {}) {
    if (read.table && read.moment == Moment::Before) {
        user.answerMessage(warningOf(read), 1);
        breakFiles();
        ::BrowseINBatch();
        return false;
    }
    user.in("BrowseINBatch");
    stepsBefore();
    user.meanwhile(breakFiles);
    return true;
}

// Deletes batch 1 with its ticket: Proceed over BOB's use of it, then both the tickets and the
// batch.
void deleteBatchAndTickets(ScriptedUser& user, const FailedReadCase& read, const std::function<void()>& breakFiles) {
    if (!browseOpens(user, read, breakFiles)) return;
    user.click("?DELETE:2");
    if (!read.table || read.asksFirst)
        user.answerMessage("in use by|user BOB.", 2).answerMessage("delete just the pick tickets", 2);
    if (read.table) user.answerMessage(warningOf(read), 1);
    user.in("BrowseINBatch").close();
    ::BrowseINBatch();
}

long batchRowsGone() {
    return 4 - countedInDatabase("SELECT (SELECT COUNT(*) FROM INBatch) + (SELECT COUNT(*) FROM INTicket)");
}

const Action deleteBatch{"DeleteBatch", batchesInUse, deleteBatchAndTickets, nullptr, batchRowsGone};

// Moves batch 3, highlighted, to the top of the list.
void moveBatchToTop(ScriptedUser& user, const FailedReadCase& read, const std::function<void()>& breakFiles) {
    if (!browseOpens(user, read, breakFiles, [&] { user.clickRow("?BROWSE:1", 3, 2); })) return;
    user.click("?MOVETOP");
    if (read.table) user.answerMessage(warningOf(read), 1);
    user.in("BrowseINBatch").close();
    ::BrowseINBatch();
}

long batchesMoved() { return countedInDatabase("SELECT COUNT(*) FROM INBatch WHERE SortID <> BatchID * 10"); }

const Action moveBatch{"MoveBatch", threeBatches, moveBatchToTop, nullptr, batchesMoved};

// Renames batch 1 through the batch form, whose batch number stays while the batch holds
// unposted tickets.
void renameBatch(ScriptedUser& user, const FailedReadCase& read, const std::function<void()>& breakFiles) {
    if (!browseOpens(user, read, breakFiles)) return;
    user.click("?CHANGE:2");
    if (read.table)
        user.answerMessage(warningOf(read), 1);
    else
        user.in("UpdateINBatch").type("?INB:Description", "Renamed").click("?OK");
    user.in("BrowseINBatch").close();
    ::BrowseINBatch();
}

long batchesRenamed() { return countedInDatabase("SELECT COUNT(*) FROM INBatch WHERE Description = 'Renamed'"); }

const Action changeBatch{"ChangeBatch", threeBatches, renameBatch, nullptr, batchesRenamed};

// The in-use marks Tag All wrote, counted while the window stands open (closing it releases them).
long marksWhileOpen = 0;

// Three batches, none marked yet: the count of an earlier case of the same program is not
// taken for this one's.
void threeBatchesNoneMarked() {
    marksWhileOpen = 0;
    threeBatches();
}

void tagAllBatches(ScriptedUser& user, const FailedReadCase& read, const std::function<void()>& breakFiles) {
    if (!browseOpens(user, read, breakFiles)) return;
    user.click("?DASTAGALL");
    if (read.table) user.answerMessage(warningOf(read), 1);
    user.in("BrowseINBatch")
        .meanwhile([] { marksWhileOpen = countedInDatabase("SELECT COUNT(*) FROM INBatch WHERE InUseBy = 'ADM'"); })
        .close();
    ::BrowseINBatch();
}

long batchesMarked() { return marksWhileOpen; }

const Action tagAll{"TagAll", threeBatchesNoneMarked, tagAllBatches, nullptr, batchesMarked};

// --- Posting adjustments and pick tickets -------------------------------------------------

// Takes 6 bolts from MAIN/A1, whose lots hold 4 (the other 2 at the item's own cost).
void takeSixBolts(std::uint32_t ticket, const char* type) {
    primeLine(ticket, type, "BOLT", "6");
    INTD.LocationFrom = "MAIN";
    INTD.BinFrom = "A1";
}

void boltsInStock(const char* committed) {
    setCostingMethod('F');
    addItem("BOLT", 0.75);
    addLot({"BOLT", 79100, "4", 5.0});
    addStock("BOLT", "MAIN", "A1", "10", committed);
}

// A removal and an addition outside batches.
void adjustmentsToPost() {
    boltsInStock("0");
    takeSixBolts(addTicket(adjustmentBatchID), "Remove");
    saveLine();
    primeLine(addTicket(adjustmentBatchID), "Add", "BOLT", "5");
    INTD.LocationTo = "MAIN";
    INTD.BinTo = "B2";
    INTD.UnitCost = 1.25;
    saveLine();
}

// A filled pick line of batch 5 sending the bolts to the truck, its batch tagged.
void pickTicketToPost() {
    boltsInStock("6");
    ASSERT_EQ(openFiles({&INBatch}), 0);
    INBatch.clear();
    INB.BatchID = 5;
    ASSERT_EQ(INBatch.add(), 0);
    takeSixBolts(addTicket(5, "T"), "Location");
    INTD.LocationTo = "TRUCK";
    INTD.BinTo = "T1";
    INTD.Filled = 1;
    saveLine();
}

// Posting `kind` as the windows' Post launches it with batch 5 tagged; its own message names
// what stopped it.
void postingAs(std::uint8_t kind, ScriptedUser& user, const FailedReadCase& read,
               const std::function<void()>& breakFiles) {
    breakFiles();
    if (read.table) user.answerMessage(warningOf(read), 1);
    GLO.TAGQUE.free();
    GLO.TAGQUE.add(TagQueueRow{5});
    GLO.POSTTYPE = kind;
    POSTINGCONTROL();
    GLO.TAGQUE.free();
}

void postTheAdjustments(ScriptedUser& user, const FailedReadCase& read, const std::function<void()>& breakFiles) {
    postingAs(PostingKind::adjustments, user, read, breakFiles);
}

void postThePickTickets(ScriptedUser& user, const FailedReadCase& read, const std::function<void()>& breakFiles) {
    postingAs(PostingKind::pickTickets, user, read, breakFiles);
}

// The tickets posted and the lots, which every posting adds to here.
long postedRows() {
    long posted = 0;
    INTicket.clear();
    if (INTicket.set(INTicketRecord::KeyTicketID) == 0)
        while (INTicket.next() == 0) posted += INT.Posted;
    EXPECT_EQ(openFiles({&INPurch}), 0);
    return posted + INPurch.records();
}

const Action postAdjustments{.name = "PostAdjustments",
                             .prepare = adjustmentsToPost,
                             .run = postTheAdjustments,
                             .done = nullptr,
                             .written = postedRows,
                             .stopTitle = "Posting Failed"};
const Action postPickTickets{.name = "PostPickTickets",
                             .prepare = pickTicketToPost,
                             .run = postThePickTickets,
                             .done = nullptr,
                             .written = postedRows,
                             .stopTitle = "Posting Failed"};

// --- The adjustment form's OK --------------------------------------------------------------

std::uint32_t adjustmentTicket = 0;

void pipeToAdjust() {
    adjustmentTicket = addTicket(adjustmentBatchID);
    addItem("PIPE", 1.75, 2.5);
    ASSERT_EQ(openFiles({&INLoc, &INBin, &GLMaster}), 0);
    addPlace("MAIN", "A1", "Main warehouse", "Aisle one");
    allowLocations("ADM");
    addRow(GLMaster, [] { GLM.Account = "5000"; });
}

// The line form `form` (its window `window`) run to add a line to `ticket`, for the steps
// scripted before; after a stop the person answers the warning and cancels the form.
void addLine(ScriptedUser& user, const FailedReadCase& read, const char* window, std::uint32_t ticket, void (*form)()) {
    if (read.table) {
        user.answerMessage(warningOf(read), 1);
        user.in(window).click("?Cancel");
    }
    INTicket.clear();
    INT.TicketID = ticket;
    ASSERT_EQ(INTicket.get(INTicketRecord::KeyTicketID), 0);
    globalRequest() = toByte(Request::Insert);
    form();
}

// An addition of 5 pipes typed in full; the item cannot be read when OK is pressed. After the
// stop the form stays open with what was typed, for the person to cancel.
void addAtOk(ScriptedUser& user, const FailedReadCase& read, const std::function<void()>& breakFiles) {
    user.in("UpdateINAdjust")
        .type("?INTD:LocationFrom", "MAIN")
        .press(ui::key::tab)
        .type("?INTD:BinFrom", "A1")
        .press(ui::key::tab)
        .type("?INTD:Quantity", "5")
        .press(ui::key::tab)
        .type("?INTD:Account", "5000")
        .press(ui::key::tab)
        .type("?INTD:ItemID", "PIPE")
        .press(ui::key::tab)
        .meanwhile(breakFiles)
        .click("?OK");
    addLine(user, read, "UpdateINAdjust", adjustmentTicket, ::UpdateINAdjust);
}

const Action adjustmentForm{"AdjustmentForm", pipeToAdjust, addAtOk, nullptr, adjustmentRows};

// --- The adjustment batch window: copying an adjustment, emptying a batch ----------------

std::uint32_t listedAdjustment = 0;

// Batch 12 holding an adjustment with its line, and the adjustment outside batches to copy.
void adjustmentsInBatches() {
    ASSERT_EQ(openFiles({&INBatch}), 0);
    INBatch.clear();
    INB.BatchID = 12;
    ASSERT_EQ(INBatch.add(), 0);
    primeLine(addTicket(12), "Remove", "BOLT", "1");
    saveLine();
    listedAdjustment = addTicket(adjustmentBatchID);
    primeLine(listedAdjustment, "Remove", "BOLT", "2");
    saveLine();
}

// The drop with Ctrl held of the listed adjustment on batch 12.
void copyToBatch(ScriptedUser& user, const FailedReadCase& read, const std::function<void()>& breakFiles) {
    breakFiles();
    if (read.table) user.answerMessage(warningOf(read), 1);
    (void)copyAdjustment(listedAdjustment, 12);
}

const Action copyAdjustmentAction{"CopyAdjustment", adjustmentsInBatches, copyToBatch, nullptr, adjustmentRows};

// Delete beside the batch list, answered "Batch": its adjustments and the batch itself go.
void emptyAndRemoveBatch(ScriptedUser& user, const FailedReadCase& read, const std::function<void()>& breakFiles) {
    breakFiles();
    if (read.table) user.answerMessage(warningOf(read), 1);
    (void)emptyBatch(12, BatchRow::Remove);
}

// What emptying changes: the rows it removes, counted as they go.
long removedRows() {
    EXPECT_EQ(openFiles({&INBatch}), 0);
    return -(adjustmentRows() + INBatch.records());
}

const Action deleteAdjustmentBatch{"DeleteAdjustmentBatch", adjustmentsInBatches, emptyAndRemoveBatch, nullptr,
                                   removedRows};

// --- A pick ticket's line form --------------------------------------------------------------

std::uint32_t pickLineTicket = 0;

// A pick ticket in batch 7 and 10 pipes at MAIN/A1 to pick.
void pipeToPick() {
    ASSERT_EQ(openFiles({&INBatch, &INLoc, &INBin}), 0);
    INBatch.clear();
    INB.BatchID = 7;
    ASSERT_EQ(INBatch.add(), 0);
    pickLineTicket = addTicket(7);
    addItem("PIPE", 1.75, 2.5);
    addPlace("MAIN", "A1", "Main warehouse", "Aisle one");
    addPlace("TRUCK", "A1", "Truck", "Bed");
    allowLocations("ADM");
    addStock("PIPE", "MAIN", "A1", "10");
}

// A pick of 5 pipes from MAIN/A1 to TRUCK/A1; the item cannot be read when OK checks it
// again. After the stop the form stays open with what was typed, for the person to cancel.
void pickAtOk(ScriptedUser& user, const FailedReadCase& read, const std::function<void()>& breakFiles) {
    user.in("UpdateINTkDet")
        .type("?INTD:ItemID", "PIPE")
        .press(ui::key::tab)
        .type("?INTD:LocationFrom", "MAIN")
        .press(ui::key::tab)
        .type("?INTD:BinFrom", "A1")
        .press(ui::key::tab)
        .type("?INTD:Quantity", "5")
        .press(ui::key::tab)
        .type("?INTD:LocationTo", "TRUCK")
        .press(ui::key::tab)
        .type("?INTD:BinTo", "A1")
        .press(ui::key::tab)
        .meanwhile(breakFiles)
        .click("?OK");
    addLine(user, read, "UpdateINTkDet", pickLineTicket, ::UpdateINTkDet);
}

const Action pickLineForm{"PickLineForm", pipeToPick, pickAtOk, nullptr, adjustmentRows};

// --- The ticket forms: exploding an assembly, filling a pick ticket, a pick line's job and serial

std::uint32_t ticketOfForms = 0;

// A batch in INBatch and a ticket of `type` in it, taking from MAIN/A1 where there are 10
// pipes; the ticket stays in INT.
void ticketOfType(const char* type) {
    ASSERT_EQ(openFiles({&INLoc, &INBin, &INBatch, &INAsHd, &INAsmbly, &INMasterAlias, &INSerial, &INPurch}), 0);
    INBatch.clear();
    INB.Description = "December work";
    ASSERT_EQ(INBatch.add(), 0);
    addPlace("MAIN", "A1", "Main warehouse", "Aisle one");
    addPlace("TRUCK", "A1", "Truck", "Bed");
    allowLocations(GLO.USERID.view());
    addItem("PIPE");
    INM.Description = "Steel pipe";
    INM.Location = "MAIN";
    INM.Bin = "A1";
    ASSERT_EQ(INMaster.put(), 0);
    addStock("PIPE", "MAIN", "A1", "10");
    ticketOfForms = addTicket(INB.BatchID, type);
}

// Runs `form` for `request` on the ticket of the forms, as its caller would.
void runTicketForm(void (*form)(), Request request) {
    INTicket.clear();
    INT.TicketID = ticketOfForms;
    ASSERT_EQ(INTicket.get(INTicketRecord::KeyTicketID), 0);
    globalRequest() = toByte(request);
    form();
    openStockFiles();
}

long ticketFormRows() {
    EXPECT_EQ(openFiles({&INAsHd, &INTkDet}), 0);
    return INAsHd.records() + INTkDet.records();
}

// An assembly ticket whose kit takes two pipes.
void kitToBuild() {
    ticketOfType("A");
    addItem("KIT");
    INM.Location = "MAIN";
    INM.Bin = "A1";
    ASSERT_EQ(INMaster.put(), 0);
    INAsmbly.clear();
    INA.ItemID = "KIT";
    INA.MemberItemID = "PIPE";
    INA.Quantity = 2;
    ASSERT_EQ(INAsmbly.add(), 0);
}

// The kit chosen on a new assembly explodes into its components; then OK saves it.
void explodeKit(ScriptedUser& user, const FailedReadCase& read, const std::function<void()>& breakFiles) {
    breakFiles();
    user.in("UpdateINAsHd").type("?INAH:ItemID", "KIT").press(ui::key::tab);
    if (read.table) {
        user.answerMessage(warningOf(read), 1);
        user.in("UpdateINAsHd").click("?Cancel");
    } else {
        user.click("?OK").click("?Cancel");  // the next new assembly is given up
    }
    INAsHd.clear();
    INAH.TicketID = ticketOfForms;
    globalRequest() = toByte(Request::Insert);
    ::UpdateINAsHd();
    openStockFiles();
}

const Action assemblyExplode{"AssemblyExplode", kitToBuild, explodeKit, nullptr, ticketFormRows};

// A pick ticket with one line of two pipes to the truck, not yet filled.
void pickToFill() {
    ticketOfType("T");
    primeLine(ticketOfForms, "Location", "PIPE", "2");
    INTD.LocationFrom = "MAIN";
    INTD.BinFrom = "A1";
    INTD.LocationTo = "TRUCK";
    INTD.BinTo = "A1";
    saveLine();
}

// Every line tagged filled, then OK stores the marks and the ticket's status. A ticket whose
// lines cannot be read does not open.
void fillPick(ScriptedUser& user, const FailedReadCase& read, const std::function<void()>& breakFiles) {
    if (read.table && read.moment == Moment::Before) {
        breakFiles();
        user.answerMessage(warningOf(read), 1);
    } else {
        user.in("UpdateINTicket").click("?TAGALL").meanwhile(breakFiles).click("?OK");
    }
    if (read.table && read.moment == Moment::Meanwhile) {
        user.answerMessage(warningOf(read), 1);
        user.in("UpdateINTicket").click("?CANCEL");
    }
    runTicketForm(::UpdateINTicket, Request::Change);
}

// The lines marked filled and the ticket's status.
long fillMarks() {
    EXPECT_EQ(openFiles({&INTicket, &INTkDet}), 0);
    long marks = 0;
    INTkDet.clear();
    INTD.TicketID = ticketOfForms;
    if (INTkDet.set(INTkDetRecord::KeyTicketID) == 0)
        while (INTkDet.next() == 0 && INTD.TicketID == ticketOfForms) marks += INTD.Filled;
    INTicket.clear();
    INT.TicketID = ticketOfForms;
    EXPECT_EQ(INTicket.get(INTicketRecord::KeyTicketID), 0);
    return marks + INT.Status;
}

const Action ticketFill{"TicketFill", pickToFill, fillPick, nullptr, fillMarks};

// A pick ticket, and the job Harbour bridge with its cost code.
void jobToPickFor() {
    ticketOfType("T");
    addPipeworkJob("123456M");
    GLO.COSTCODELEN = 6;
    GLO.JOBIDLEN = 10;
}

// A new pick line to the job typed as the beginning of its name.
void pickForJobByName(ScriptedUser& user, const FailedReadCase& read, const std::function<void()>& breakFiles) {
    user.in("UpdateINTkDet")
        .type("?INTD:ItemID", "PIPE")
        .press(ui::key::tab)
        .type("?INTD:Quantity", "1")
        .press(ui::key::tab)
        .type("?INTD:LocationFrom", "MAIN")
        .press(ui::key::tab)
        .type("?INTD:BinFrom", "A1")
        .press(ui::key::tab)
        .choose("?INTD:Type", 2)
        .meanwhile(breakFiles)
        .type("?INTD:JobID", "harbour b")
        .press(ui::key::tab);
    if (read.table) {
        user.answerMessage(warningOf(read), 1);
        user.in("UpdateINTkDet").click("?Cancel");
    } else {
        user.type("?INTD:CostCode", "123456").press(ui::key::tab).click("?OK");
    }
    runTicketForm(::UpdateINTkDet, Request::Insert);
}

const Action jobOffset{"JobOffset", jobToPickFor, pickForJobByName, nullptr, ticketFormRows};

// A pick ticket, and the serial-tracked meter SN-1 in stock at MAIN/A1.
void meterToPick() {
    ticketOfType("T");
    addItem("METER");
    INM.Serialized = 1;
    ASSERT_EQ(INMaster.put(), 0);
    addLot({"METER", 82000, "1", 40, "0", addSerial("SN-1")});
    addStock("METER", "MAIN", "A1", "1");
}

// A new pick line of the meter: its source area lists the serial numbers there to choose from.
void pickMeter(ScriptedUser& user, const FailedReadCase& read, const std::function<void()>& breakFiles) {
    breakFiles();
    user.in("UpdateINTkDet")
        .type("?INTD:ItemID", "METER")
        .press(ui::key::tab)
        .type("?INTD:LocationFrom", "MAIN")
        .press(ui::key::tab)
        .type("?INTD:BinFrom", "A1")
        .press(ui::key::tab);
    if (read.table) {
        user.answerMessage(warningOf(read), 1);
        user.in("UpdateINTkDet").click("?Cancel");
    } else {
        user.type("?INTD:LocationTo", "TRUCK")
            .type("?INTD:BinTo", "A1")
            .press(ui::key::tab)
            .choose("?SERIALNUMBER", 1)
            .click("?OK");
    }
    runTicketForm(::UpdateINTkDet, Request::Insert);
}

const Action serialLots{"SerialLots", meterToPick, pickMeter, nullptr, ticketFormRows};

// --- The table ------------------------------------------------------------------------------

class ActionsFailedReadTest : public TransactionsTest, public ::testing::WithParamInterface<FailedReadCase> {
protected:
    ActionsFailedReadTest() { EXPECT_EQ(openFiles({&INTicket, &INTkDet, &POMaster, &PODetail, &Systems}), 0); }
};

TEST_P(ActionsFailedReadTest, StopsNamingTheFileAndItsReasonAndChangesNothing) {
    const FailedReadCase& read = GetParam();
    const Action& action = *read.action;
    action.prepare();
    const long before = action.written();
    action.run(user, read, [&] {
        if (!read.table) return;
        runSql(folder, read.breaking);
        beforeInputWait();  // what was read before is not taken for current after
    });
    user.expectDone();

    if (!read.table) {
        EXPECT_GT(action.written(), before) << "nothing broken: the action completes";
        return;
    }
    EXPECT_THAT(user.transcriptText(), HasSubstr(read.reason)) << "the driver's reason";
    if (action.done) {
        EXPECT_THAT(user.transcriptText(), Not(HasSubstr(action.done)));
    }
    int warnings = 0;
    for (const ShownMessage& message : user.messages()) warnings += message.request.title == action.stopTitle;
    EXPECT_EQ(warnings, 1) << "one warning per stop";
    EXPECT_EQ(action.written(), before) << "nothing written";
}

INSTANTIATE_TEST_SUITE_P(
    Actions, ActionsFailedReadTest,
    ::testing::Values(
        FailedReadCase{"PhysicalCount", &physicalCount, nullptr},
        // The count lists every item at its count cost, which the costing method decides.
        FailedReadCase{"PhysicalCountCostingMethod", &physicalCount, "Systems",
                       "ALTER TABLE Systems DROP COLUMN CostingMethod"},
        FailedReadCase{"PhysicalCountItems", &physicalCount, "INMaster", "ALTER TABLE INMaster DROP COLUMN LastCost"},
        FailedReadCase{"PhysicalCountStock", &physicalCount, "INItem", "ALTER TABLE INItem DROP COLUMN QuantityOnHand"},
        FailedReadCase{"PhysicalCountPendingTickets", &physicalCount, "INTicket",
                       "ALTER TABLE INTicket DROP COLUMN Description"},
        FailedReadCase{"PhysicalCountPendingLines", &physicalCount, "INTkDet",
                       "ALTER TABLE INTkDet DROP COLUMN ExtQuantity"},
        // Creating the adjustments reads the pending adjustments, the stock and the items again.
        FailedReadCase{"CreateAdjustmentsPendingTickets", &physicalCount, "INTicket",
                       "ALTER TABLE INTicket DROP COLUMN Description", Moment::Meanwhile},
        FailedReadCase{"CreateAdjustmentsStock", &physicalCount, "INItem",
                       "ALTER TABLE INItem DROP COLUMN QuantityOnHand", Moment::Meanwhile},
        FailedReadCase{"CreateAdjustmentsItems", &physicalCount, "INMaster",
                       "ALTER TABLE INMaster RENAME TO INMasterKept; CREATE VIEW INMaster AS SELECT rowid AS rowid, "
                       "_Revision, ItemID, Description FROM INMasterKept",
                       Moment::Meanwhile},
        FailedReadCase{"PurchaseOrders", &purchaseOrders, nullptr},
        // Unreadable items are no bundles to explode and no items to order blank.
        FailedReadCase{"PurchaseOrdersItems", &purchaseOrders, "INMaster", "ALTER TABLE INMaster DROP COLUMN LastCost"},
        FailedReadCase{"PurchaseOrdersTicketLines", &purchaseOrders, "INTkDet",
                       "ALTER TABLE INTkDet DROP COLUMN ExtQuantity"},
        FailedReadCase{"PurchaseOrdersComponents", &purchaseOrders, "INAsmbly",
                       "ALTER TABLE INAsmbly DROP COLUMN Quantity"},
        FailedReadCase{"PurchaseOrdersVendorLines", &purchaseOrders, "INVendor",
                       "ALTER TABLE INVendor DROP COLUMN Catalog"},
        FailedReadCase{"PurchaseOrdersVendors", &purchaseOrders, "APVendor",
                       "ALTER TABLE APVendor DROP COLUMN VendorName"},
        // The write reads who orders, the numbering and the numbers on file.
        FailedReadCase{"PurchaseOrdersOrderedBy", &purchaseOrders, "UserFile",
                       "ALTER TABLE UserFile DROP COLUMN LastName", Moment::Before, true},
        FailedReadCase{"PurchaseOrdersNumbering", &purchaseOrders, "Systems",
                       "ALTER TABLE Systems DROP COLUMN NextPONumber", Moment::Before, true},
        FailedReadCase{"PurchaseOrdersNumbersOnFile", &purchaseOrders, "POMaster",
                       "ALTER TABLE POMaster DROP COLUMN PONumber", Moment::Before, true},
        // The pick-ticket batch browse: a batch's tickets unread are no tickets to delete and do
        // not leave it plain in the list, nor is its holder unread a holder signed off.
        FailedReadCase{"DeleteBatch", &deleteBatch, nullptr},
        FailedReadCase{"DeleteBatchListedTickets", &deleteBatch, "INTicket",
                       "ALTER TABLE INTicket DROP COLUMN Description"},
        FailedReadCase{"DeleteBatchListedBatches", &deleteBatch, "INBatch",
                       "ALTER TABLE INBatch DROP COLUMN Description"},
        FailedReadCase{"DeleteBatchHolder", &deleteBatch, "NetUser", "ALTER TABLE NetUser DROP COLUMN PostingProcess",
                       Moment::Meanwhile},
        FailedReadCase{"DeleteBatchTickets", &deleteBatch, "INTicket", "ALTER TABLE INTicket DROP COLUMN Description",
                       Moment::Meanwhile, true},
        FailedReadCase{"MoveBatch", &moveBatch, nullptr},
        FailedReadCase{"MoveBatchBatches", &moveBatch, "INBatch", "ALTER TABLE INBatch DROP COLUMN Description",
                       Moment::Meanwhile},
        FailedReadCase{"ChangeBatch", &changeBatch, nullptr},
        FailedReadCase{"ChangeBatchTickets", &changeBatch, "INTicket", "ALTER TABLE INTicket DROP COLUMN Description",
                       Moment::Meanwhile},
        FailedReadCase{"TagAll", &tagAll, nullptr},
        FailedReadCase{"TagAllBatches", &tagAll, "INBatch", "ALTER TABLE INBatch DROP COLUMN Description",
                       Moment::Meanwhile},

        // Posting: the posting's message names the file and the reason, and nothing is posted.
        FailedReadCase{"PostAdjustments", &postAdjustments, nullptr},
        FailedReadCase{"PostAdjustmentsItems", &postAdjustments, "INMaster",
                       "ALTER TABLE INMaster DROP COLUMN LastCost"},
        FailedReadCase{"PostAdjustmentsStock", &postAdjustments, "INItem",
                       "ALTER TABLE INItem DROP COLUMN QuantityOnHand"},
        FailedReadCase{"PostAdjustmentsLots", &postAdjustments, "INPurch", "ALTER TABLE INPurch DROP COLUMN UnitCost"},
        FailedReadCase{"PostAdjustmentsLines", &postAdjustments, "INTkDet",
                       "ALTER TABLE INTkDet DROP COLUMN ExtQuantity"},
        FailedReadCase{"PostPickTickets", &postPickTickets, nullptr},
        FailedReadCase{"PostPickTicketsItems", &postPickTickets, "INMaster",
                       "ALTER TABLE INMaster DROP COLUMN LastCost"},
        FailedReadCase{"PostPickTicketsStock", &postPickTickets, "INItem",
                       "ALTER TABLE INItem DROP COLUMN QuantityOnHand"},
        FailedReadCase{"PostPickTicketsLots", &postPickTickets, "INPurch", "ALTER TABLE INPurch DROP COLUMN UnitCost"},
        FailedReadCase{"PostPickTicketsBatches", &postPickTickets, "INBatch",
                       "ALTER TABLE INBatch DROP COLUMN DateLastPosting"},
        // The adjustment form's OK reads the item again before the line is saved.
        FailedReadCase{"AdjustmentFormOk", &adjustmentForm, nullptr},
        FailedReadCase{"AdjustmentFormOkItem", &adjustmentForm, "INMaster", "ALTER TABLE INMaster DROP COLUMN LastCost",
                       Moment::Meanwhile},
        // The batch window's steps read what they move, copy or remove inside their write.
        FailedReadCase{"CopyAdjustment", &copyAdjustmentAction, nullptr},
        FailedReadCase{"CopyAdjustmentHeader", &copyAdjustmentAction, "INTicket",
                       "ALTER TABLE INTicket DROP COLUMN Description"},
        FailedReadCase{"CopyAdjustmentLines", &copyAdjustmentAction, "INTkDet",
                       "ALTER TABLE INTkDet DROP COLUMN ExtQuantity"},
        FailedReadCase{"DeleteAdjustmentBatch", &deleteAdjustmentBatch, nullptr},
        FailedReadCase{"DeleteAdjustmentBatchTickets", &deleteAdjustmentBatch, "INTicket",
                       "ALTER TABLE INTicket DROP COLUMN Description"},
        FailedReadCase{"DeleteAdjustmentBatchLines", &deleteAdjustmentBatch, "INTkDet",
                       "ALTER TABLE INTkDet DROP COLUMN ExtQuantity"},
        FailedReadCase{"DeleteAdjustmentBatchItself", &deleteAdjustmentBatch, "INBatch",
                       "ALTER TABLE INBatch DROP COLUMN Description"},
        // The ticket forms: an assembly's bill, a ticket's fill marks, a pick line's job and serial lots.
        FailedReadCase{"AssemblyExplode", &assemblyExplode, nullptr},
        FailedReadCase{"AssemblyExplodeBill", &assemblyExplode, "INAsmbly",
                       "ALTER TABLE INAsmbly DROP COLUMN Quantity"},
        FailedReadCase{"TicketFill", &ticketFill, nullptr},
        FailedReadCase{"TicketOpenLines", &ticketFill, "INTkDet", "ALTER TABLE INTkDet DROP COLUMN CostCategory"},
        FailedReadCase{"TicketFillAssemblies", &ticketFill, "INAsHd", "ALTER TABLE INAsHd DROP COLUMN Filled",
                       Moment::Meanwhile},
        FailedReadCase{"TicketFillLines", &ticketFill, "INTkDet", "ALTER TABLE INTkDet DROP COLUMN CostCategory",
                       Moment::Meanwhile},
        FailedReadCase{"JobOffset", &jobOffset, nullptr},
        FailedReadCase{"JobOffsetJobs", &jobOffset, "JCHeader", "ALTER TABLE JCHeader DROP COLUMN Closed",
                       Moment::Meanwhile},
        FailedReadCase{"SerialLots", &serialLots, nullptr},
        FailedReadCase{"SerialLotsSerialNumbers", &serialLots, "INSerial",
                       "DROP INDEX INSerial_KeySerialNo; ALTER TABLE INSerial DROP COLUMN SerialNo"},
        // The pick ticket line form's OK checks the item again before the line is saved.
        FailedReadCase{"PickLineFormOk", &pickLineForm, nullptr},
        FailedReadCase{"PickLineFormOkItem", &pickLineForm, "INMaster", "ALTER TABLE INMaster DROP COLUMN LastCost",
                       Moment::Meanwhile}),
    [](const ::testing::TestParamInfo<FailedReadCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace krv::test
