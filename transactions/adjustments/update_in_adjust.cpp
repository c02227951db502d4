#include "transactions/adjustments/update_in_adjust.h"

#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "frame/activity_log.h"
#include "frame/failed_read_warning.h"
#include "frame/form/date_entry.h"
#include "frame/form/fetched_row.h"
#include "frame/form/form.h"
#include "frame/sibling_calls.h"
#include "items/browse_in_master.h"
#include "items/new_item_defaults.h"
#include "platform/runtime/core/clock.h"
#include "platform/runtime/core/date_time.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/ui/desktop.h"
#include "platform/runtime/ui/dialogs.h"
#include "platform/runtime/ui/keys.h"
#include "records/held_row.h"
#include "records/in_ticket.h"
#include "records/posted_tickets.h"
#include "records/short_write.h"
#include "records/ticket_lines.h"
#include "records/vocabularies.h"
#include "records/write_refusal.h"
#include "transactions/lines/cost_rules.h"
#include "transactions/lines/destination_names.h"
#include "transactions/lines/inactive_cost_code.h"
#include "transactions/lines/job_by_name.h"
#include "transactions/lines/job_offsets.h"
#include "transactions/lines/line_commitment.h"
#include "transactions/lines/removal_stock_check.h"
#include "transactions/lines/remove_ticket_line.h"
#include "transactions/lines/serial_list.h"
#include "transactions/lines/serial_lots.h"
#include "transactions/lines/source_place.h"
#include "transactions/lines/transaction_rights.h"

namespace krv {

thread_local FixedString<50> TransDescription;
thread_local std::int32_t TransactionDate = 0;
thread_local std::uint8_t RepeatInsertFlag = 0;

int adjustmentHeaderAsRead(std::uint32_t ticketId) {
    INTicketRecord header{};
    if (int rc = rowHeldAsRead(INTicket, header, [&](const INTicketRecord& held) { return held.TicketID == ticketId; }))
        return rc;
    INT = header;
    return 0;
}

namespace {

using namespace form;

constexpr std::size_t jobNameShown = 20;
constexpr long firstDate = 4;  // 1 January 1801, the first date there is

std::string valuationText(std::optional<CostingMethod> method) {
    if (!method) return {};
    return std::string(
               "When removing items from inventory, the user does not specify a value per unit.  This value will be "
               "calculated on ") +
           std::string(shown(*method)) + " basis during proof listing and posting.";
}

// The controls that hold no field of the line.
constexpr ControlName itemDescription{"?ItemDescription"};
constexpr ControlName netSalesPrice{"?INTD:NetSalesPrice"};
constexpr ControlName valuationPrompt{"?ValuationPrompt"};
constexpr ControlName serialNumber{"?SerialNumber"};
constexpr ControlName serialPicker{"?SerialPicker"};
constexpr ControlName description2{"?Description2"};

class UpdateINAdjustWindow : public DeclaredForm {
public:
    using Self = UpdateINAdjustWindow;
    using WindowManager::Run;

    UpdateINAdjustWindow() : DeclaredForm(declaration()) { serials_.setRule(SerialRule::Adjustment); }

    // A new line that got no number is given up before its window shows.
    void Opening() override {
        if (request == Request::Insert && !primeNewLine()) return withdraw();
        opened_ = INTD;
        ReadStatus read;
        if (request != Request::Insert) openStoredLine(read);
        serialItem_ = INTD.ItemID;
        if (warnOfFailedRead(read) || !refreshItem()) return withdraw();
        showMode();
        showOffset(read);
        if (warnOfFailedRead(read)) return withdraw();
    }

    // The checks passed and every entry was accepted once more: a removal's lot hold, then the
    // line with its header's check and an addition's serial row in one short write; the
    // window then closes.
    Level TakeCompleted() override {
        if (request == Request::View) return DeclaredForm::TakeCompleted();
        rememberHistory();
        if (!holdRemovalSerial() || !saveLine()) return Level::Notify;
        saved_ = true;
        finish(Response::Completed);
        return Level::Benign;
    }

    // The serial list reads the lots of its place again whenever the person goes to it or drops
    // it down, so that it offers them as they now lie.
    Level TakeSelected() override {
        refillSerialsAt(field());
        return DeclaredForm::TakeSelected();
    }

    Level TakeFieldEvent() override {
        if (event().code == ui::EventCode::DroppingDown) refillSerialsAt(field());
        return DeclaredForm::TakeFieldEvent();
    }

    Level Kill() override {
        if (!saved_) {
            RepeatInsertFlag = 0;
            if (INTkDet.hasReservation() && INTkDet.cancelReserve() != 0) ui::message(threadError().text + " Deleting INTkDet");
        }
        retryUnreleasedHolds();
        return DeclaredForm::Kill();
    }

private:
    FormSpec declaration() {
        return {
            .procedure = "UpdateINAdjust",
            .caption = "Adding a INTkDet Record",
            .icon = "in.ico",
            .captions = {.insert = "Adding an Adjustment", .change = "Changing an Adjustment"},
            .size = {0, 0, 420, 300},
            .helpPage = "html/IN_Adjustments.htm#in_adjustments_insert_or_change_and_adjustment",
            .helpKeyword = "UpdateINAdjustNew",
            .uses = {RelateINTkDet, RelateINTicket, AccessINMaster, AccessINItem, AccessINPurch, AccessINSerial},
            .parts = {
                entry("?TransDescription", TransDescription, "Description", "@s50")
                    .promptAt(8, 6, 70, 10)
                    .at(84, 6, 200, 12)
                    .autoEntry()
                    .letterCase("INT:Description"),
                modeOption().onAccepted(&Self::modeChosen),
                entry(&INTkDetRecord::ItemID, "Item ID")
                    .promptAt(8, 46, 70, 10)
                    .at(84, 46, 70, 12)
                    .autoEntry()
                    .history()
                    .lookup(INMaster, INMasterRecord::KeyItemID, &INMasterRecord::ItemID, BrowseINMaster)
                    .lookupButton("?CallLookup")
                    .onAccepted(&Self::itemAccepted),
                show(itemDescription, itemDescription_, "@s60").at(172, 46, 240, 10),
                sourceLocation("?LocationDescription")
                    .promptAt(8, 62, 70, 10)
                    .at(84, 62, 50, 12)
                    .lookupButton("?CallLookup:2")
                    .descriptionAt(172, 62, 240, 10),
                sourceArea("?BinDescription")
                    .promptAt(8, 78, 70, 10)
                    .at(84, 78, 50, 12)
                    .lookupButton("?CallLookup:3")
                    .descriptionAt(172, 78, 240, 10)
                    .onAccepted(&Self::areaAccepted),
                entry(&INTkDetRecord::Quantity, "Quantity", "@n16.4b")
                    .promptAt(8, 94, 70, 10)
                    .at(84, 94, 70, 12)
                    .history()
                    .onAccepted(&Self::quantityAccepted),
                show("?LOC:UnitName", unitName_, "@s8").at(158, 94, 40, 10),
                groupBox("?CostGroup", "Cost Information for Item: ").at(296, 90, 120, 50),
                show("?INTD:ItemID:2", INTD.ItemID, "@s15").at(300, 102, 110, 10),
                prompt("?AverageCostPrompt", "Average Cost:").at(300, 114, 55, 10),
                show("?INM:AverageCost", INM.AverageCost, "@n11.2").at(355, 114, 55, 10),
                prompt("?LastCostPrompt", "Last Cost:").at(300, 124, 55, 10),
                show("?INM:LastCost", INM.LastCost, "@n11.2").at(355, 124, 55, 10),
                endGroupBox(),
                prompt(valuationPrompt, valuationText(CostingMethod::Fifo)).at(8, 112, 280, 30),
                entry(&INTkDetRecord::UnitCost, "Value per Unit", "@n-15.5b")
                    .promptAt(8, 112, 70, 10)
                    .at(84, 112, 70, 12)
                    .history()
                    .onAccepted(&Self::extend),
                prompt("?INTD:NetSalesPrice:Prompt", "Total Value").at(8, 128, 70, 10),
                show(netSalesPrice, INTD.NetSalesPrice, "@n-11.2").at(84, 128, 70, 10),
                spin("?TransactionDate", TransactionDate, "Transaction Date", "@d1b", firstDate, lastDate())
                    .promptAt(8, 146, 70, 10)
                    .at(84, 146, 60, 12),
                calendarButton("?PopCalendar", "?TransactionDate", TransactionDate).at(146, 146, 12, 12),
                dropList(&INTkDetRecord::ValueType, "Offset Type",
                         storedWords({DestinationType::GLAccount, DestinationType::Job, DestinationType::Equipment}))
                    .promptAt(8, 162, 70, 10)
                    .at(84, 162, 70, 12)
                    .keyChooses(ui::key::keypad5, std::string(stored(DestinationType::Job)))
                    .keyChooses(ui::key::keypad6, std::string(stored(DestinationType::GLAccount)))
                    .keyChooses(ui::key::keypadDecimal, std::string(stored(DestinationType::Equipment)))
                    .history()
                    .onAccepted(&Self::offsetAccepted),
                entry(&INTkDetRecord::JobID, "Job ID")
                    .promptAt(8, 178, 70, 10)
                    .at(84, 178, 50, 12)
                    .autoEntry()
                    .history()
                    .lookup(JCHeader, JCHeaderRecord::KeyJobID, &JCHeaderRecord::JobID, BROWSEJCHEADER)
                    .lookupButton("?CallLookup:5")
                    .onTyped(&Self::jobTyped)
                    .onAccepted(&Self::showJob),
                entry(&INTkDetRecord::Account, "GL Account")
                    .promptAt(8, 178, 70, 10)
                    .at(84, 178, 60, 12)
                    .autoEntry()
                    .history()
                    .lookup(GLMaster, GLMasterRecord::KeyAccount, &GLMasterRecord::Account, BROWSEGLMASTER)
                    .lookupButton("?CallLookup:4")
                    .onAccepted(&Self::offsetAccepted),
                show("?Description1", description1_, "@s20").at(172, 178, 100, 10),
                show(description2, description2_, "@s40").at(172, 194, 200, 10),
                entry(&INTkDetRecord::CostCode, "Cost Code")
                    .promptAt(8, 194, 70, 10)
                    .at(84, 194, 60, 12)
                    .autoEntry()
                    .history()
                    .lookup(JCCost, JCCostRecord::KeyJobCodeType, &JCCostRecord::CostCode, BROWSEJCCOST)
                    .within(&JCCostRecord::JobID, &INTkDetRecord::JobID)
                    .global(GLO.JOBFIELD, &INTkDetRecord::JobID)
                    .lookupButton("?CallLookup:6")
                    .onTyped(&Self::completeCostCodeTyped)
                    .onAccepted(&Self::costCodeAccepted),
                entry(serialNumber, serialText_, "Serial Number", "@s40")
                    .promptAt(8, 210, 70, 10)
                    .at(84, 210, 120, 12)
                    .autoEntry(),
                prompt("?SerialPicker:Prompt", "Serial Number").at(8, 210, 70, 10),
                form::group(std::make_shared<SerialList>(*this, serialPicker, Box{84, 210, 120, 12},
                                                         [this] { serialText_ = serials_.chosen.view(); })),
                entry(&INTkDetRecord::EquipmentID, "Equipment ID")
                    .promptAt(8, 178, 70, 10)
                    .at(84, 178, 50, 12)
                    .autoEntry()
                    .history()
                    .lookup(EQHeader, EQHeaderRecord::KeyEquipmentID, &EQHeaderRecord::EquipmentID, BROWSEEQHEADER)
                    .lookupButton("?CallLookup:7")
                    .onAccepted(&Self::offsetAccepted),
                entry(&INTkDetRecord::CostCategory, "Cost Category")
                    .promptAt(8, 194, 70, 10)
                    .at(84, 194, 50, 12)
                    .autoEntry()
                    .history()
                    .lookup(EQCost, EQCostRecord::KeyCostCategory, &EQCostRecord::CostCategory, BROWSEEQCOST)
                    .within(&EQCostRecord::EquipmentID, &INTkDetRecord::EquipmentID)
                    .global(GLO.EQUIPFIELD, &INTkDetRecord::EquipmentID)
                    .lookupButton("?CallLookup:8")
                    .onAccepted(&Self::offsetAccepted),
                button("?OK", "OK", Action::Ok).at(260, 280, 45, 14).onAccepted(&Self::readyToSave),
                button("?Cancel", "Cancel", Action::Cancel).at(310, 280, 45, 14),
                button("?Help", "Help", Action::Help).at(360, 280, 45, 14),
            }};
    }

    static FieldPart modeOption() {
        FieldPart mode =
            option(&INTkDetRecord::Type, "From To", radiosOf({AdjustmentType::Add, AdjustmentType::Remove}));
        mode.variableUseName = "?FromTo";
        return mode.at(84, 22, 240, 20);
    }

    bool adding() const { return holds(INTD.Type, AdjustmentType::Add); }
    bool serialTracked() const { return itemFound_ && INM.Serialized != 0; }

    // --- opening --------------------------------------------------------------------------

    bool primeNewLine() {
        const std::uint32_t ticket = INT.TicketID;
        INTkDet.clear();
        INTD.TicketID = ticket;
        INTD.Type = stored(AdjustmentType::Add);
        INTD.ValueType = stored(DestinationType::GLAccount);
        TransactionDate = static_cast<std::int32_t>(clock().today());
        TransDescription.clear();
        if (openFiles({&INTkDet}) == 0 && INTkDet.reserve() == 0) return true;
        ui::message(threadError().text + " Autoincrementing INTkDet");
        return false;
    }

    // A stored addition keeps its place in the To fields; the form edits it in the From fields.
    void openStoredLine(ReadStatus& read) {
        showHeader();
        showLine(read);
    }

    void showHeader() {
        TransDescription = INT.Description;
        TransactionDate = static_cast<std::int32_t>(INT.Date.get());
    }

    void showLine(ReadStatus& read) {
        serialText_.clear();
        if (adding()) {
            INTD.LocationFrom = INTD.LocationTo;
            INTD.BinFrom = INTD.BinTo;
            INTD.LocationTo.clear();
            INTD.BinTo.clear();
        }
        if (INTD.SerialID.get() != 0) {
            const std::int32_t id = INTD.SerialID;
            serialText_ = described(
                INSerial, INSerialRecord::KeySerialID, [id] { INS.SerialID = id; },
                [] { return INS.SerialNo.clipped(); }, read);
        }
        if (adding()) return;
        serials_.chosen = serialText_;  // the line's serial number, also when its lot is not held
        serials_.refill();
    }

    // --- items, places and quantities -----------------------------------------------------

    // A blank or unknown item leaves the item's buffer blank, so that the costs shown are
    // never another item's. False when the item could not be read: the person was told, and
    // the form shows no item, as for an unknown one.
    bool refreshItem() {
        itemFound_ = false;
        INMaster.clear();
        ReadStatus read;
        if (!INTD.ItemID.blank()) {
            INM.ItemID = INTD.ItemID;
            itemFound_ = read.took(openFiles({&INMaster})) && read.took(INMaster.get(INMasterRecord::KeyItemID));
            clearError();
        }
        itemDescription_ = itemFound_ ? INM.Description.clipped() : "";
        unitName_ = itemFound_ ? INM.Unit.clipped() : "";
        if (serialTracked()) INTD.Quantity = Decimal(1);
        form().control(control(&INTkDetRecord::Quantity)).disable = serialTracked();
        return !warnOfFailedRead(read);
    }

    // The item's own place replaces the line's, and an addition takes the item's unit cost.
    bool itemAccepted() {
        if (checking()) return true;
        if (adding()) {
            INTD.SerialID =
                holds(opened_.Type, AdjustmentType::Add) ? opened_.SerialID.get() : 0;  // the addition's own serial row
        } else if (INTD.ItemID != serialItem_) {
            INTD.SerialID = 0;  // its serial was the old item's lot
        }
        if (INTD.ItemID != serialItem_) serials_.chosen.clear();  // no lot of this item
        serialItem_ = INTD.ItemID;
        if (!refreshItem()) {
            form().select(control(&INTkDetRecord::ItemID));
            return false;
        }
        if (itemFound_ && !INM.Location.blank()) INTD.LocationFrom = INM.Location;
        if (itemFound_ && !INM.Bin.blank()) INTD.BinFrom = INM.Bin;
        if (adding() && itemFound_) applyItemUnitCost();
        showMode();
        if (serialTracked() && !adding()) serials_.refill();
        return true;
    }

    void refillSerialsAt(int c) {
        if (c == control(serialPicker) && !checking()) serials_.refill();
    }

    void areaAccepted() {
        if (checking() || (!adding() && !confirmStock())) return;
        if (serialTracked()) serials_.refill();
    }

    void quantityAccepted() {
        if (!adding() && !checking() && !enoughStock()) return;
        extend();
        if (!adding() && !checking() && !INTD.BinFrom.blank()) confirmStock();
    }

    void extend() {
        INTD.NetSalesPrice = (Decimal(INTD.Quantity) * Decimal::fromDouble(INTD.UnitCost.get())).rounded(4);
    }

    StockPlace place() const { return {INTD.ItemID.view(), INTD.LocationFrom.view(), INTD.BinFrom.view()}; }

    // Whether the source place has a stock row; none when it could not be read, which the
    // person was told.
    std::optional<bool> stockRowThere() {
        ReadStatus read;
        const bool there = read.took(fetchStockRow(place()));
        clearError();
        if (warnOfFailedRead(read)) return std::nullopt;
        return there;
    }

    std::string shortfallText(const StockCheck& stock) {
        return "You have entered a quantity of " + Decimal(INTD.Quantity).toString() + ", but area " +
               INTD.BinFrom.clipped() + " in location " + INTD.LocationFrom.clipped() + " shows an available quantity of " +
               stock.onHand.toString() + ".";
    }

    // A removal above the stock of an existing row is told, and its handling ends; the
    // quantity stays as typed and OK is not refused for it.
    bool enoughStock() {
        const StockCheck stock = removalStockCheck(place(), INTD.Quantity);
        if (warnOfFailedRead(stock.read)) return false;
        if (stock.enough) return true;
        const std::optional<bool> there = stockRowThere();
        if (!there) return false;
        if (!*there) return true;
        ui::beep();
        ui::message(shortfallText(stock) + "||You cannot pick from this location and area.", "Insufficient Quantity",
                    ui::MessageIcon::Exclamation);
        return false;
    }

    // A removal from a place without a stock row, or that would leave it below zero, asks
    // first; No sends the user back to the area. A place that cannot be read asks nothing.
    bool confirmStock() {
        const StockCheck stock = removalStockCheck(place(), INTD.Quantity);
        if (warnOfFailedRead(stock.read)) return false;
        const std::optional<bool> there = stockRowThere();
        if (!there) return false;
        if (stock.enough && *there) return true;
        ui::beep();
        const int answer = ui::message(shortfallText(stock) +
                                           "  Picking from this area will result in a NEGATIVE QUANTITY at this area!||Are "
                                           "you CERTAIN you wish to pick from this location and area?.",
                                       "Confirm Selection", ui::MessageIcon::Question, "&No|&Yes");
        if (answer == 2) return true;
        form().select(control(&INTkDetRecord::BinFrom));
        return false;
    }

    // --- modes and offsets ----------------------------------------------------------------

    // The item's unit cost by the company's costing method; when the method cannot be read the
    // person is told and the cost stays as it was.
    void applyItemUnitCost() {
        ReadStatus read;
        const std::optional<CostingMethod> method = companyCostingMethod(read);
        if (!warnOfFailedRead(read)) applyMethodUnitCost(method, INM);
    }

    void modeChosen() {
        if (checking() || !refreshItem()) return;
        if (adding()) {
            INTD.SerialID = holds(opened_.Type, AdjustmentType::Add) ? opened_.SerialID.get()
                                                                     : 0;  // a removal's serial is a lot's, not ours
            if (itemFound_) applyItemUnitCost();
        } else {
            INTD.ValueType = stored(DestinationType::GLAccount);
            ReadStatus read;
            showOffset(read);
            if (warnOfFailedRead(read)) return;
            if (serialTracked()) serials_.refill();
        }
        showMode();
    }

    void showMode() {
        const bool add = adding();
        setShown(&INTkDetRecord::UnitCost, add);
        setShown(netSalesPrice, add);
        setShown(valuationPrompt, !add);
        form().control(control(&INTkDetRecord::ValueType)).disable = !add;
        if (!add) {
            ReadStatus read;
            const std::string text = valuationText(companyCostingMethod(read));
            if (!warnOfFailedRead(read) && !text.empty()) form().control(control(valuationPrompt)).text = text;
        }
        setShown(serialNumber, serialTracked() && add);
        setShown(serialPicker, serialTracked() && !add);
    }

    bool offsetAccepted() {
        ReadStatus read;
        showOffset(read);
        return !warnOfFailedRead(read);
    }

    void showOffset(ReadStatus& read) {
        const std::optional<DestinationType> type = storedAs<DestinationType>(INTD.ValueType.view());
        const bool isJob = type == DestinationType::Job, isEquipment = type == DestinationType::Equipment;
        setShown(&INTkDetRecord::Account, !isJob && !isEquipment);
        setShown(&INTkDetRecord::JobID, isJob);
        setShown(&INTkDetRecord::CostCode, isJob);
        setShown(&INTkDetRecord::EquipmentID, isEquipment);
        setShown(&INTkDetRecord::CostCategory, isEquipment);
        setShown(description2, isJob || isEquipment);
        if (isJob) {
            description1_ = jobName(read);
            costCodeDescription(read);
        } else if (isEquipment) {
            description1_ = equipmentNameOf(read);
            description2_ = costCategoryNameOf(read);
        } else {
            description1_ = accountNameOf(read);
        }
    }

    static std::string jobName(ReadStatus& read) { return jobNameOf(read).substr(0, jobNameShown); }

    // A job typed as the beginning of its name is found before it is looked up.
    bool jobTyped() { return checking() || jobTypedAsName(*this); }

    bool showJob() {
        ReadStatus read;
        description1_ = jobName(read);
        return !warnOfFailedRead(read);
    }

    // A typed cost-code number takes its cost type before it is looked up among the job's; OK's
    // pass over the entries leaves the code as it stands.
    bool completeCostCodeTyped() { return checking() || completeTypedCostCode(INTD.CostCode, CostType::Labor); }

    // An inactive cost code is refused, also when OK checks the entries again.
    bool costCodeAccepted() {
        ReadStatus read;
        const bool refused = refuseInactiveCostCode(*this, read);
        if (!read.failed()) costCodeDescription(read);
        if (warnOfFailedRead(read)) return false;
        if (refused) form().display();
        return !refused;
    }

    void costCodeDescription(ReadStatus& read) {
        description2_ = described(
            JCCost, JCCostRecord::KeyJobCodeType,
            [] {
                JCC.JobID = INTD.JobID;
                JCC.CostCode = INTD.CostCode;
            },
            [] { return JCC.Description.clipped(); }, read);
    }

    // --- serial numbers -------------------------------------------------------------------

    // A removal holds the lot of the serial number chosen (given back when the line's save
    // fails); a lot the stored line no longer takes goes with the line's own write.
    bool holdRemovalSerial() {
        if (adding() || !serialTracked()) return true;
        return serials_.save(serials_.chosen.clipped(), holdLetter(LineKind::Removal)) == SerialOk::Saved;
    }

    // An addition names the serial number its posting brings in: its own INSerial row, written
    // with the line, which goes when its item keeps no serial numbers.
    std::function<int(std::string&)> additionSerial() {
        if (!adding()) return {};
        if (!serialTracked()) return [](std::string& operation) { return dropAdditionSerial(operation); };
        return
            [serial = serialText_.clipped()](std::string& operation) { return saveAdditionSerial(serial, operation); };
    }

    // --- OK -------------------------------------------------------------------------------

    bool readyToSave() {
        if (request == Request::View) return true;
        form().update();
        int blank = 0;
        const std::optional<DestinationType> type = storedAs<DestinationType>(INTD.ValueType.view());
        if (INTD.ItemID.blank()) blank = control(&INTkDetRecord::ItemID);
        else if (INTD.LocationFrom.blank()) blank = control(&INTkDetRecord::LocationFrom);
        else if (INTD.BinFrom.blank()) blank = control(&INTkDetRecord::BinFrom);
        else if (type == DestinationType::Job && INTD.JobID.blank())
            blank = control(&INTkDetRecord::JobID);
        else if (type == DestinationType::Job && INTD.CostCode.blank())
            blank = control(&INTkDetRecord::CostCode);
        else if (type == DestinationType::Equipment && INTD.EquipmentID.blank())
            blank = control(&INTkDetRecord::EquipmentID);
        else if (type == DestinationType::Equipment && INTD.CostCategory.blank())
            blank = control(&INTkDetRecord::CostCategory);
        else if (type != DestinationType::Job && type != DestinationType::Equipment && INTD.Account.blank())
            blank = control(&INTkDetRecord::Account);
        else if (INTD.Quantity.get().isZero())
            return missingQuantity();
        if (blank) {
            form().select(blank);
            return false;
        }
        if (!refreshItem()) return false;  // nothing is saved for an item that cannot be read
        if (!serialTracked()) return true;
        if (adding() && serialText_.blank()) return missingSerial("Please supply a serial number.", serialNumber);
        // A removal takes one of the lots listed; it never names a serial number of its own.
        if (!adding() && (serials_.chosen.blank() || INTD.SerialID == 0))
            return missingSerial("Please select a serial number.", serialPicker);
        return true;
    }

    // A blank or zero quantity would adjust nothing: the focus goes back to it.
    bool missingQuantity() {
        form().select(control(&INTkDetRecord::Quantity));
        return false;
    }

    bool missingSerial(const char* text, ControlName where) {
        ui::message(text, "Missing Serial Number");
        form().select(control(where));
        return false;
    }

    // The line as stored: an addition's place in the To fields. A failed write leaves the
    // form's fields as the user had them, so the next OK starts from the same line; one refused
    // because another user changed the line or its header shows them as they now stand, and
    // one another user removed closes the form.
    bool saveLine() {
        const INTkDetRecord edited = INTD;
        const std::function<int(std::string&)> serial = additionSerial();
        headerRefused_ = false;
        INTD.ExtQuantity = INTD.Quantity;
        if (adding()) {
            INTD.LocationTo = INTD.LocationFrom;
            INTD.BinTo = INTD.BinFrom;
            INTD.LocationFrom.clear();
            INTD.BinFrom.clear();
        }
        if (saveCommittedLine(
                nullptr, [this] { return headerStillAsRead(); }, serial) != 0) {
            INTD = edited;
            afterRefusedSave([this] { return rereadRefused(); });
            return false;
        }
        INT.Date = TransactionDate;
        if (TransDescription.blank()) TransDescription = "Adjustment - " + itemDescription_.clipped();
        logChange();
        return true;
    }

    // Inside the line's short write: a header its caller read, and another user posted,
    // changed or removed since, refuses the OK before the line is saved. A changed one is then
    // held as it now stands, so that a second OK, after the person was told, saves what they
    // typed over it. A header the caller only primed is left to the caller's own write.
    int headerStillAsRead() {
        const std::uint32_t ticketId = INT.TicketID;
        INTicketRecord held{};
        if (!INTicket.rowAsRead(held) || held.TicketID != ticketId) return 0;
        if (int code = refuseWhenPosted(ticketId)) return code;
        if (adjustmentHeaderAsRead(ticketId) == 0) return 0;
        INTicket.clear();
        INT.TicketID = ticketId;
        const int code = INTicket.get(INTicketRecord::KeyTicketID);
        if (rowNotThere(code))
            return refuseRemovedRecord("Adjustment Deleted",
                                       "This adjustment has been removed by another station since it was opened; "
                                       "nothing was saved.");
        if (code != 0) return code;
        headerRefused_ = true;
        return refuseChangedRecord("adjustment");
    }

    // After a refused OK: the header (when it was the one changed) and the stored line read
    // again as they now stand, held for the next OK; what the person typed into the header
    // stays when only the line was changed. False after a failed read was told.
    bool rereadRefused() {
        const std::uint32_t ticketId = INT.TicketID;
        const std::uint32_t detailId = INTD.DetailID;
        if (headerRefused_) {
            INTicket.clear();
            INT.TicketID = ticketId;
            ReadStatus read;
            if (!read.took(INTicket.get(INTicketRecord::KeyTicketID))) {
                if (!warnOfFailedRead(read)) ui::message(threadError().text + " Getting INTicket");
                return false;
            }
            showHeader();
        }
        if (request != Request::Insert) {
            if (!rereadRefusedLine(detailId)) return false;
            opened_ = INTD;
            ReadStatus read;
            showLine(read);
            if (warnOfFailedRead(read)) return false;
        }
        if (!refreshItem()) return false;
        showMode();
        ReadStatus read;
        showOffset(read);
        return !warnOfFailedRead(read);
    }

    void logChange() {
        if (request == Request::Insert) {
            logUserActivity("IN Adjustments", "Added adjustment: " + TransDescription.clipped());
        } else if (std::memcmp(&opened_, &INTD, sizeof(INTkDetRecord)) != 0) {
            logUserActivity("IN Adjustments", "Changed adjustment: " + TransDescription.clipped());
        }
    }

    INTkDetRecord opened_{};   // the line as the form opened it (From fields for an addition)
    FixedString<15> serialItem_;  // the item whose lots the serial list offers
    bool itemFound_ = false;
    bool saved_ = false;
    bool headerRefused_ = false;  // the last OK was refused for the header another user changed
    FixedString<60> itemDescription_;
    FixedString<8> unitName_;
    FixedString<20> description1_;
    FixedString<40> description2_;
    FixedString<40> serialText_;  // a stored number keeps all INS:SerialNo holds
    SerialList& serials_ = group<SerialList>();
};

}  // namespace
}  // namespace krv

void UpdateINAdjust() {
    using namespace krv;
    if (!requestAllowed(UserRight::Transactions, adjustmentFile) || removedOnDeleteRequest()) return;
    UpdateINAdjustWindow procedure;
    procedure.Run();
}
