/*
 * Adds, changes or views one line of a pick ticket: the INTkDet record held in INTD, belonging to
 * the ticket in INT. Opening primes a new line or takes the stored one. It then arranges the item,
 * source, destination and serial controls from the item's row in INM. Each entry's accept handler
 * keeps those controls in step and refreshes the descriptions. Read failures are gathered in a
 * ReadStatus and warned once. On OK, readyToSave checks the entries; TakeCompleted then saves the
 * serial before the line. On an insert with INB.ReInsert at 1, it starts another line in the same
 * window.
 */
#include "transactions/tickets/update_in_tk_det.h"

#include <memory>
#include <optional>
#include <string>

#include "frame/failed_read_warning.h"
#include "frame/form/fetched_row.h"
#include "frame/form/form.h"
#include "frame/sibling_calls.h"
#include "items/area_pickers.h"
#include "items/browse_in_loc.h"
#include "items/browse_in_master.h"
#include "items/item_rules.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/ui/desktop.h"
#include "platform/runtime/ui/dialogs.h"
#include "platform/runtime/ui/keys.h"
#include "records/short_write.h"
#include "records/systems.h"
#include "records/ticket_lines.h"
#include "records/vocabularies.h"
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
namespace {

using namespace form;

constexpr CostType plainCostType = CostType::Material;  // what a bare cost-code number gets on a pick line

// The controls that hold no field of the line.
constexpr ControlName manualCostOfGoodsSold{"?ManualCostOfGoodsSold"};
constexpr ControlName sourceGroup{"?SOURCEGROUP"};
constexpr ControlName bundleLocationPrompt{"?BUNDLELOCATIONPROMPT"};
constexpr ControlName bundlePrompt{"?BUNDLEPROMPT"};
// The serial list group is built on this control; refreshItem shows it only for serial-tracked
// items, and readyToSave selects it when no serial was chosen.
constexpr ControlName serialNumber{"?SERIALNUMBER"};

// Every handler reads and writes the shared record buffers INTD, INM, INT and INB directly; only
// opened_ holds a private copy of the line.
class UpdateINTkDetWindow : public DeclaredForm {
public:
    using Self = UpdateINTkDetWindow;
    using WindowManager::Run;

    UpdateINTkDetWindow() : DeclaredForm(declaration()) {}

    // A new line that got no number is given up before its window shows.
    void Opening() override {
        setHistoryFile(INTkDet);
        if (request == Request::Insert && !primeNewLine()) return withdraw();
        // The company switch is read before arrangeOpenedLine, whose showManualCost then zeroes or
        // enables the cost inside what is shown.
        showManualCostWhenAllowed();
        if (!arrangeOpenedLine()) return withdraw();
    }

    // An item whose own source replaced the stored line's has its area checked as soon as
    // the window is open.
    Level Open() override {
        const Level rc = DeclaredForm::Open();
        // The Accepted event goes to the BinFrom entry, so sourceAreaAccepted runs through the
        // form's events; the flag is cleared whatever Open returned, so the check is posted at
        // most once.
        if (rc == Level::Benign && areaAcceptPending_)
            form().post(ui::EventCode::Accepted, control(&INTkDetRecord::BinFrom));
        areaAcceptPending_ = false;
        return rc;
    }

    // The checks passed and every entry was accepted once more: only now the writes, so an
    // OK the accept-all pass stopped has written nothing and its retry writes once.
    Level TakeCompleted() override {
        // A view saves nothing and takes the base completion.
        if (request == Request::View) return DeclaredForm::TakeCompleted();
        // A refused serial keeps the line unsaved, and either failure returns Notify without
        // remembering history or setting the response.
        if (!saveSerial() || !saveLine()) return Level::Notify;
        rememberHistory();
        response = Response::Completed;
        // With the batch's ReInsert at 1, a saved new line is followed by a fresh one in the same
        // window; when priming fails, the form finishes as usual.
        if (request == Request::Insert && INB.ReInsert == 1 && primeNewLine()) {
            // Descriptions are refreshed only when the new line arranged without a failed read.
            if (arrangeOpenedLine()) refreshDescriptions();
            form().display();
            form().select(control(&INTkDetRecord::ItemID));
            return Level::Benign;
        }
        finish(Response::Completed);
        return Level::Benign;
    }

    Level Kill() override {
        // A line number reserved by primeNewLine and never saved is given back; a failed cancel is
        // only reported, and the kill still goes on.
        if (INTkDet.hasReservation() && INTkDet.cancelReserve() != 0) ui::message(threadError().text + " Deleting INTkDet");
        // Runs on every kill, whether or not a reservation was held.
        retryUnreleasedHolds();
        return DeclaredForm::Kill();
    }

private:
    // Controls are tied to INTkDetRecord fields by member pointer. The four destination groups
    // share one box at 12,132 and arrangeDestination shows one at a time. The two description
    // lines at 172,136 and 172,152 serve all four groups.
    FormSpec declaration() {
        return {
            .procedure = "UpdateINTkDet",
            .caption = "Update the INTkDet File",
            .captions = {.insert = "Adding Pick Ticket Detail", .change = "Changing Pick Ticket Detail"},
            .size = {0, 0, 420, 290},
            .helpPage = "html/IN_Pick_Tickets.htm#in_ipt_insert_or_change_a_pull_ticket_detail_line_item",
            .helpKeyword = "UpdateINTkDet",
            .uses = {RelateINTkDet, RelateINTicket, AccessINBatch, AccessINMaster, AccessINItem, AccessINPurch,
                     AccessINSerial, AccessSystems},
            .parts = {
                entry(&INTkDetRecord::ItemID, "Item ID")
                    .promptAt(8, 8, 70, 10)
                    .at(84, 8, 70, 12)
                    .history()
                    .autoEntry()
                    .lookup(INMaster, INMasterRecord::KeyItemID, &INMasterRecord::ItemID, BrowseINMaster)
                    .describedBy(&INMasterRecord::Description, "?ITEMDESC")
                    .descriptionAt(172, 8, 240, 10)
                    .onAccepted(&Self::itemAccepted),
                entry(&INTkDetRecord::Quantity, "Quantity", "@n16.4b")
                    .promptAt(8, 24, 70, 10)
                    .at(84, 24, 70, 12)
                    .history()
                    .onAccepted(&Self::quantityAccepted),
                show("?INTD:UnitName", INTD.UnitName, "@s8").at(158, 24, 40, 10),
                check(manualCostOfGoodsSold, manualCost_, "Manually Specify Cost of Goods Sold:")
                    .at(8, 40, 150, 12)
                    .onAccepted(&Self::showManualCost),
                entry(&INTkDetRecord::CostOfGoodsSold, "", "@n-15.2b").at(160, 40, 70, 12).history(),

                groupBox(sourceGroup, "Source").at(4, 58, 412, 44),
                sourceLocation("?LOCATIONFROMDESC")
                    .promptAt(16, 70, 62, 10)
                    .at(84, 70, 50, 12)
                    .descriptionAt(172, 70, 240, 10),
                sourceArea("?BINFROMDESC")
                    .promptAt(16, 86, 62, 10)
                    .at(84, 86, 50, 12)
                    .descriptionAt(172, 86, 240, 10)
                    .onAccepted(&Self::sourceAreaAccepted),
                endGroupBox(),

                groupBox("?DESTINATIONGROUP", "Destination").at(4, 106, 412, 78),
                dropList(&INTkDetRecord::Type, "Type",
                         storedWords({DestinationType::Location, DestinationType::Job, DestinationType::Equipment,
                                      DestinationType::GLAccount}))
                    .promptAt(16, 118, 62, 10)
                    .at(84, 118, 70, 12)
                    .keyChooses(ui::key::keypad1, std::string(stored(DestinationType::Location)))
                    .keyChooses(ui::key::keypad5, std::string(stored(DestinationType::Job)))
                    .keyChooses(ui::key::keypadDecimal, std::string(stored(DestinationType::Equipment)))
                    .history()
                    .onAccepted(&Self::destinationTypeAccepted),

                // One group of entries for each type of destination, on the same place.
                groupBox("?LOCATIONGROUP", "").at(12, 132, 400, 48),
                entry(&INTkDetRecord::LocationTo, "Location")
                    .promptAt(16, 136, 62, 10)
                    .at(84, 136, 50, 12)
                    .history()
                    .autoEntry()
                    .lookup(INLoc, INLocRecord::KeyLocationID, &INLocRecord::LocationID, BrowseINLoc)
                    .onAccepted(&Self::destinationAccepted),
                entry(&INTkDetRecord::BinTo, "Area")
                    .promptAt(16, 152, 62, 10)
                    .at(84, 152, 50, 12)
                    .history()
                    .autoEntry()
                    .lookup(INBin, INBinRecord::KeyLocBin, &INBinRecord::BinID, BrowseINBin)
                    .within(&INBinRecord::LocationID, &INTkDetRecord::LocationTo)
                    .global(GLO.JOBFIELD, &INTkDetRecord::LocationTo)
                    .onAccepted(&Self::destinationAccepted),
                prompt(bundleLocationPrompt, "All component items will be moved to the location specified above.")
                    .at(16, 168, 300, 10),
                endGroupBox(),

                groupBox("?JOBGROUP", "").at(12, 132, 400, 48),
                entry(&INTkDetRecord::JobID, "Job")
                    .promptAt(16, 136, 62, 10)
                    .at(84, 136, 50, 12)
                    .history()
                    .autoEntry()
                    .lookup(JCHeader, JCHeaderRecord::KeyJobID, &JCHeaderRecord::JobID, BROWSEJCHEADER)
                    .onTyped(&Self::jobTyped)
                    .onAccepted(&Self::jobAccepted),
                entry(&INTkDetRecord::CostCode, "Cost Code")
                    .promptAt(16, 152, 62, 10)
                    .at(84, 152, 60, 12)
                    .history()
                    .autoEntry()
                    .lookup(JCCost, JCCostRecord::KeyJobCodeType, &JCCostRecord::CostCode, BROWSEJCCOST)
                    .within(&JCCostRecord::JobID, &INTkDetRecord::JobID)
                    .global(GLO.JOBFIELD, &INTkDetRecord::JobID)
                    .onTyped(&Self::completeCostCodeTyped)
                    .onAccepted(&Self::costCodeAccepted),
                prompt(bundlePrompt,
                       "The cost code above will only be used if the Component Item does not have a default cost code.")
                    .at(16, 168, 300, 10),
                endGroupBox(),

                groupBox("?EQUIPMENTGROUP", "").at(12, 132, 400, 48),
                entry(&INTkDetRecord::EquipmentID, "Equipment")
                    .promptAt(16, 136, 62, 10)
                    .at(84, 136, 50, 12)
                    .history()
                    .autoEntry()
                    .lookup(EQHeader, EQHeaderRecord::KeyEquipmentID, &EQHeaderRecord::EquipmentID, BROWSEEQHEADER)
                    .onAccepted(&Self::destinationAccepted),
                entry(&INTkDetRecord::CostCategory, "Cost Category")
                    .promptAt(16, 152, 62, 10)
                    .at(84, 152, 50, 12)
                    .history()
                    .autoEntry()
                    .lookup(EQCost, EQCostRecord::KeyCostCategory, &EQCostRecord::CostCategory, BROWSEEQCOST)
                    .within(&EQCostRecord::EquipmentID, &INTkDetRecord::EquipmentID)
                    .global(GLO.EQUIPFIELD, &INTkDetRecord::EquipmentID)
                    .onAccepted(&Self::destinationAccepted),
                endGroupBox(),

                groupBox("?GLGROUP", "").at(12, 132, 400, 48),
                entry(&INTkDetRecord::Account, "GL Account")
                    .promptAt(16, 136, 62, 10)
                    .at(84, 136, 60, 12)
                    .history()
                    .autoEntry()
                    .lookup(GLMaster, GLMasterRecord::KeyAccount, &GLMasterRecord::Account, BROWSEGLMASTER)
                    .onAccepted(&Self::destinationAccepted),

                endGroupBox(),

                show("?TODESC1", toDescription1_, "@s50").at(172, 136, 240, 10),
                show("?TODESC2", toDescription2_, "@s50").at(172, 152, 240, 10),
                endGroupBox(),

                prompt("?SERIALNUMBER:Prompt", "Serial No.").at(8, 190, 70, 10),
                form::group(std::make_shared<SerialList>(*this, serialNumber, Box{84, 190, 120, 12})),

                button("?OK", "OK", Action::Ok).at(260, 270, 45, 14).onAccepted(&Self::readyToSave),
                button("?Cancel", "Cancel", Action::Cancel).at(310, 270, 45, 14),
                button("?Help", "Help", Action::Help).at(360, 270, 45, 14),
            }};
    }

    // --- a new line and the line opened ----------------------------------------------------

    // A new line of the ticket in INT, primed from the ticket's defaults, with its number.
    bool primeNewLine() {
        // Fields not set below keep their cleared values; AssemblyID and SerialID start at 0.
        INTkDet.clear();
        INTD.TicketID = INT.TicketID;
        INTD.AssemblyID = 0;
        INTD.Source = "TIK";
        INTD.SerialID = 0;
        if (!INT.DefaultLocFrom.blank()) INTD.LocationFrom = INT.DefaultLocFrom;
        INTD.Type =
            INT.DefaultType.blank() ? std::string(stored(DestinationType::Location)) : INT.DefaultType.clipped();
        // Only the default matching the chosen type is copied. Example: default type Job with
        // DefaultLocTo and DefaultJobID both set leaves LocationTo blank and takes DefaultJobID. A
        // blank default type gives a Location line.
        const std::optional<DestinationType> type = storedAs<DestinationType>(INTD.Type.view());
        if (type == DestinationType::Location && !INT.DefaultLocTo.blank()) INTD.LocationTo = INT.DefaultLocTo;
        if (type == DestinationType::Job && !INT.DefaultJobID.blank()) INTD.JobID = INT.DefaultJobID;
        if (type == DestinationType::Equipment && !INT.DefaultEquipmentID.blank())
            INTD.EquipmentID = INT.DefaultEquipmentID;
        if (type == DestinationType::GLAccount && !INT.DefaultAccount.blank()) INTD.Account = INT.DefaultAccount;
        // A serial chosen for the previous line must not carry into a line added after ReInsert.
        serials_.chosen.clear();
        // Both the open and the reserve that numbers the line must return 0; either failure shows
        // the thread error and gives the line up.
        if (openFiles({&INTkDet}) == 0 && INTkDet.reserve() == 0) return true;
        ui::message(threadError().text + " Autoincrementing INTkDet");
        return false;
    }

    // A row that could not be read is told once and leaves its description blank; false then.
    bool arrangeOpenedLine() {
        // itemAccepted compares against this snapshot to tell whether the item changed since
        // opening.
        opened_ = INTD;
        // The manual-cost box starts ticked exactly when the stored cost is not zero.
        manualCost_ = !Decimal(INTD.CostOfGoodsSold).isZero();
        showManualCost();
        ReadStatus read;
        refreshItem(read);
        if (request == Request::Change) {
            // Only a stored serial of a serial-tracked item is looked up by its ID into the list's
            // text; a failed read is noted and warned at the end.
            if (serialTracked() && INTD.SerialID.get() > 0) {
                const std::int32_t id = INTD.SerialID;
                serials_.chosen = described(
                    INSerial, INSerialRecord::KeySerialID, [id] { INS.SerialID = id; },
                    [] { return INS.SerialNo.clipped(); }, read);
                serials_.refill();
            }
            // On a change, the item's own source may replace the stored one, and the area check
            // for it is left to Open.
            if (itemFound_) areaAcceptPending_ = takeItemSource();
        }
        arrangeDestination(read);
        // Only a new line takes the default cost code here; a changed line keeps the code it
        // stored.
        if (request == Request::Insert) applyDefaultCostCode(read);
        // Failures from every step above share one ReadStatus, so a single warning covers them.
        return !warnOfFailedRead(read);
    }

    // --- the item --------------------------------------------------------------------------

    bool serialTracked() const { return itemFound_ && INM.Serialized == 1; }
    bool bundle() const { return itemFound_ && assemblyTypeOf(INM) == AssemblyType::Bundle; }

    // Reads the line's item into INM by ItemID; callers rely on INM holding that item afterwards.
    bool itemOnFile(ReadStatus& read) {
        return fetched(
            INMaster, INMasterRecord::KeyItemID, [] { INM.ItemID = INTD.ItemID; }, read);
    }

    // The item's unit and serial controls; INM keeps the item.
    void refreshItem(ReadStatus& read) {
        // A blank item skips the read, so it fails no read and simply counts as not found.
        itemFound_ = !INTD.ItemID.blank() && itemOnFile(read);
        if (!itemFound_) INMaster.clear();
        if (itemFound_) INTD.UnitName = INM.Unit;
        if (serialTracked()) {
            // A serial-tracked line always carries one unit, and its quantity entry is disabled
            // below.
            INTD.Quantity = Decimal(1);
        } else {
            // Any other item drops the serial, including one chosen while a serial-tracked item
            // was entered.
            INTD.SerialID = 0;
            serials_.chosen.clear();
        }
        setShown(serialNumber, serialTracked());
        form().control(control(&INTkDetRecord::Quantity)).disable = serialTracked();
        setShown(bundleLocationPrompt, bundle());
    }

    bool itemAccepted() {
        // While the entries are checked again on OK nothing is redone here; readyToSave reads the
        // item itself.
        if (checking()) return true;
        if (INTD.ItemID != opened_.ItemID) {   // another item's serial number is none of this line's
            INTD.SerialID = 0;
            serials_.chosen.clear();
        }
        ReadStatus read;
        refreshItem(read);
        // A failed item read stops here, before the source, serial list or destination change.
        if (warnOfFailedRead(read)) return false;
        // When the item's default area replaced the source, its stock question is raised through
        // an Accepted event on the area entry.
        if (itemFound_ && takeItemSource()) form().post(ui::EventCode::Accepted, control(&INTkDetRecord::BinFrom));
        if (serialTracked()) serials_.refill();
        arrangeDestination(read);
        // Unlike opening a changed line, a newly accepted item may fill a blank job cost code.
        applyDefaultCostCode(read);
        return !warnOfFailedRead(read);
    }

    // A bundle takes no stock of its own: its source is hidden. Any other item's default
    // location replaces the line's source, and its default area too when both are set;
    // true when the area was replaced (its check is due).
    bool takeItemSource() {
        setShown(sourceGroup, !bundle());
        setShown(&INTkDetRecord::LocationFrom, !bundle());
        setShown(&INTkDetRecord::BinFrom, !bundle());
        // Example: an item with a location but a blank area changes LocationFrom, keeps the old
        // BinFrom and returns false, so no area check is posted.
        if (bundle() || INM.Location.blank()) return false;
        INTD.LocationFrom = INM.Location;
        if (INM.Bin.blank()) return false;
        INTD.BinFrom = INM.Bin;
        return true;
    }

    // --- the source and its stock ----------------------------------------------------------

    std::string locationText(const FixedString<10>& location, ReadStatus& read) {
        // Gives the location's description, or blank when it is not on file; a failed read is
        // noted in read.
        return described(
            INLoc, INLocRecord::KeyLocationID, [&] { INL.LocationID = location; },
            [] { return INL.Description.clipped(); }, read);
    }

    std::string areaText(const FixedString<10>& location, const FixedString<10>& area, ReadStatus& read) {
        // A blank area gives a blank text without any read.
        if (area.blank()) return {};
        return described(
            INBin, INBinRecord::KeyLocBin,
            [&] {
                INBN.LocationID = location;
                INBN.BinID = area;
            },
            [] { return INBN.Description.clipped(); }, read);
    }

    bool quantityAccepted() {
        // A No answer zeroes the quantity and returns the cursor to it, so the line cannot keep a
        // quantity the area lacks without a Yes.
        if (checking() || stockQuestionAnswered()) return true;
        INTD.Quantity = Decimal(0);
        form().display();
        form().select(control(&INTkDetRecord::Quantity));
        return false;
    }

    bool sourceAreaAccepted() {
        if (checking()) return true;
        if (!stockQuestionAnswered()) {
            // Here a No answer clears the area instead of the quantity.
            INTD.BinFrom.clear();
            if (serialTracked()) serials_.refill();  // the list follows the area, also one given up
            form().display();
            form().select(control(&INTkDetRecord::BinFrom));
            return false;
        }
        // After a Yes the serial list is refilled for the area now chosen.
        if (serialTracked()) serials_.refill();
        return true;
    }

    // A pick from an area without the stock asked for is confirmed first; true when there is
    // nothing to ask (no item, area or quantity yet) or the user answered Yes.
    bool stockQuestionAnswered() {
        // Example: a quantity of 5 asked from an area whose check reports 3 on hand, with enough
        // false, shows the question with 5 and 3.
        const Decimal quantity = INTD.Quantity;
        // A zero or negative quantity skips the check, like a blank item or area.
        if (INTD.ItemID.blank() || INTD.BinFrom.blank() || quantity <= Decimal(0)) return true;
        const StockCheck stock =
            removalStockCheck({INTD.ItemID.view(), INTD.LocationFrom.view(), INTD.BinFrom.view()}, quantity);
        // A failed stock read counts as not answered, so the caller clears its entry.
        if (warnOfFailedRead(stock.read)) return false;
        if (stock.enough) return true;
        ui::beep();
        const int answer = ui::message(
            "You have entered a quantity of " + quantity.toString() + ", |but area " + INTD.BinFrom.clipped() +
                " in location " + INTD.LocationFrom.clipped() + "|shows an available quantity of " +
                stock.onHand.toString() +
                ".|Picking from this area will result in|a NEGATIVE QUANTITY at this area!||Are you CERTAIN you wish to "
                "pick from|this location and area?.",
            "Confirm Selection", ui::MessageIcon::Question, "&No|&Yes");
        // The buttons are No then Yes, so 2 is Yes; any other answer counts as No.
        return answer == 2;
    }

    // --- the destination -------------------------------------------------------------------

    bool destinationTypeAccepted() {
        ReadStatus read;
        arrangeDestination(read);
        return !warnOfFailedRead(read);
    }

    // A destination entry only refreshes the two descriptions; it clears no field.
    bool destinationAccepted() {
        ReadStatus read;
        describeDestination(read);
        return !warnOfFailedRead(read);
    }

    // Shows the group of the line's destination type and clears the others' fields.
    void arrangeDestination(ReadStatus& read) {
        const std::optional<DestinationType> type = storedAs<DestinationType>(INTD.Type.view());
        // A type matching none of the four, or unreadable, is handled as Location, so exactly one
        // group is shown.
        const bool toLocation =
            type != DestinationType::Job && type != DestinationType::Equipment && type != DestinationType::GLAccount;
        const bool toJob = type == DestinationType::Job, toEquipment = type == DestinationType::Equipment,
                   toAccount = type == DestinationType::GLAccount;
        setShown(ControlName{"?LOCATIONGROUP"}, toLocation);
        setShown(ControlName{"?JOBGROUP"}, toJob);
        setShown(ControlName{"?EQUIPMENTGROUP"}, toEquipment);
        setShown(ControlName{"?GLGROUP"}, toAccount);
        setShown(&INTkDetRecord::LocationTo, toLocation);
        setShown(&INTkDetRecord::BinTo, toLocation);
        setShown(&INTkDetRecord::JobID, toJob);
        setShown(&INTkDetRecord::CostCode, toJob);
        setShown(&INTkDetRecord::EquipmentID, toEquipment);
        setShown(&INTkDetRecord::CostCategory, toEquipment);
        setShown(&INTkDetRecord::Account, toAccount);
        // The bundle cost-code note shows only on a job line whose bundle item has UD15 set to 1.
        setShown(bundlePrompt, toJob && bundle() && INM.UD15.clipped() == "1");
        setShown(bundleLocationPrompt, toLocation && bundle());
        // Fields of the hidden groups are blanked, so switching type never leaves a second
        // destination on the line.
        if (!toLocation) {
            INTD.LocationTo.clear();
            INTD.BinTo.clear();
        }
        if (!toJob) {
            INTD.JobID.clear();
            INTD.CostCode.clear();
        }
        if (!toEquipment) {
            INTD.EquipmentID.clear();
            INTD.CostCategory.clear();
        }
        if (!toAccount) INTD.Account.clear();
        describeDestination(read);
    }

    void describeDestination(ReadStatus& read) {
        const std::optional<DestinationType> type = storedAs<DestinationType>(INTD.Type.view());
        if (type == DestinationType::Job) {
            toDescription1_ = jobNameOf(read);
            toDescription2_ = costCodeText(read);
        } else if (type == DestinationType::Equipment) {
            toDescription1_ = equipmentNameOf(read);
            toDescription2_ = costCategoryNameOf(read);
        } else if (type == DestinationType::GLAccount) {
            toDescription1_ = accountNameOf(read);
            toDescription2_.clear();
        } else {
            // Any other type is shown as a location; a blank location skips its read.
            toDescription1_ = INTD.LocationTo.blank() ? std::string{} : locationText(INTD.LocationTo, read);
            toDescription2_ = areaText(INTD.LocationTo, INTD.BinTo, read);
        }
    }

    bool costCodeOnFile(const FixedString<14>& code, ReadStatus& read) {
        return fetched(
            JCCost, JCCostRecord::KeyJobCodeType,
            [&] {
                // The code is looked up within the line's job; JCC holds the row when it is found.
                JCC.JobID = INTD.JobID;
                JCC.CostCode = code;
            },
            read);
    }

    std::string costCodeText(ReadStatus& read) {
        return costCodeOnFile(INTD.CostCode, read) ? JCC.Description.clipped() : std::string{};
    }

    // A job typed as the beginning of its name is found before it is looked up.
    bool jobTyped() { return checking() || jobTypedAsName(*this); }

    bool jobAccepted() {
        ReadStatus read;
        // The name replaces the first description only when found; a job not found keeps the old
        // text.
        const std::string name = jobNameOf(read);
        if (!name.empty()) toDescription1_ = name;
        // The default cost code is not applied during the check on OK or after a failed name read.
        if (!checking() && !read.failed()) applyDefaultCostCode(read);
        return !warnOfFailedRead(read);
    }

    // A job line without a cost code takes the item's default cost code when the job budgets it.
    void applyDefaultCostCode(ReadStatus& read) {
        // Example: a Job line with a job and a blank cost code, whose item has a default code,
        // reads that code for the job. If found, it fills CostCode and its text; if not, the user
        // is told and CostCode stays blank.
        if (storedAs<DestinationType>(INTD.Type.view()) != DestinationType::Job || INTD.JobID.blank() ||
            !INTD.CostCode.blank())
            return;
        // An earlier failed read stops here, so the caller's single warning covers it.
        if (read.failed() || !itemOnFile(read) || INM.CostCode.blank()) return;
        const FixedString<14> code = INM.CostCode;
        if (!costCodeOnFile(code, read)) {
            // A failed read is not reported as an unbudgeted code; the caller warns of it.
            if (read.failed()) return;
            ui::message("The default cost code for Item " + INTD.ItemID.clipped() + "|is " + code.clipped() +
                            ".  This cost code has not |been budgeted on Job " + INTD.JobID.clipped() + ".",
                        "Cost Code Not Found");
            return;
        }
        INTD.CostCode = code;
        toDescription2_ = JCC.Description.clipped();
    }

    // A typed cost-code number takes its cost type before the code is looked up among the job's.
    bool completeCostCodeTyped() { return completeTypedCostCode(INTD.CostCode, plainCostType); }

    // An inactive cost code is refused, also when OK checks the entries again.
    bool costCodeAccepted() {
        ReadStatus read;
        // True means the code was refused. A failed read is warned instead of clearing the
        // description.
        if (refuseInactiveCostCode(*this, read)) {
            if (warnOfFailedRead(read)) return false;
            toDescription2_.clear();
            form().display();
            return false;
        }
        toDescription2_ = costCodeText(read);
        return !warnOfFailedRead(read);
    }

    // --- manual cost of goods sold ---------------------------------------------------------

    // The company's switch shows the box and the cost, or keeps both hidden.
    void showManualCostWhenAllowed() {
        // The system record must read with 0 and its switch be nonzero; otherwise both controls
        // stay hidden.
        const bool allowed = readSystemRecord() == 0 && SYS.PickLineManualCost != 0;
        clearError();   // a company without its system record allows no manual cost
        setShown(manualCostOfGoodsSold, allowed);
        setShown(&INTkDetRecord::CostOfGoodsSold, allowed);
    }

    void showManualCost() {
        // Unticking the box zeroes the cost, so a line without a manual cost is saved with zero.
        if (!manualCost_) INTD.CostOfGoodsSold = Decimal(0);
        form().control(control(&INTkDetRecord::CostOfGoodsSold)).disable = !manualCost_;
    }

    // --- OK --------------------------------------------------------------------------------

    bool readyToSave() {
        if (request == Request::View) return true;
        // Screen values are copied into INTD before any check reads them.
        form().update();
        const int item = control(&INTkDetRecord::ItemID);
        // Checks run in screen order and stop at the first failure, selecting its entry; a blank
        // item or a zero quantity is refused without a message.
        if (INTD.ItemID.blank()) return refuse(item);
        ReadStatus read;
        if (!itemOnFile(read))
            return refuse(item, read, "Item " + INTD.ItemID.clipped() + " is not on file.", "Item Not Found");
        if (Decimal(INTD.Quantity).isZero()) return refuse(control(&INTkDetRecord::Quantity));
        // A blank source location or area is allowed; only a given one must be on file. The area
        // is read under the source location, so an area of another location fails.
        if (!INTD.LocationFrom.blank() && !placeOnFile(read))
            return refuse(control(&INTkDetRecord::LocationFrom), read,
                          "Location " + INTD.LocationFrom.clipped() + " is not on file.", "Location Not Found");
        if (!INTD.BinFrom.blank() && !areaOnFile(read))
            return refuse(
                control(&INTkDetRecord::BinFrom), read,
                "Area " + INTD.BinFrom.clipped() + " is not on file at location " + INTD.LocationFrom.clipped() + ".",
                "Area Not Found");
        if (const int missing = missingDestination()) return refuse(missing);
        // The item is refreshed again so the serial rule below uses the item just read, and a
        // serial-tracked line gets quantity 1.
        refreshItem(read);
        if (warnOfFailedRead(read)) return refuse(item);
        if (serialTracked() && serials_.chosen.blank()) {
            ui::beep();
            return refuse(control(serialNumber), "You must supply a serial number |for serialized inventory",
                          "No Serial Number");
        }
        return true;
    }

    // Reads the source location exactly as INTD holds it.
    bool placeOnFile(ReadStatus& read) {
        return fetched(
            INLoc, INLocRecord::KeyLocationID, [] { INL.LocationID = INTD.LocationFrom; }, read);
    }

    // Reads the source area under the source location, as INTD holds both.
    bool areaOnFile(ReadStatus& read) {
        return fetched(
            INBin, INBinRecord::KeyLocBin,
            [] {
                INBN.LocationID = INTD.LocationFrom;
                INBN.BinID = INTD.BinFrom;
            },
            read);
    }

    // The first entry of the destination's group left blank, none when it is complete.
    int missingDestination() const {
        const std::optional<DestinationType> type = storedAs<DestinationType>(INTD.Type.view());
        // Example: a job line with JobID set and CostCode blank returns the JobID control, not the
        // cost code's.
        if (type == DestinationType::Job)
            return INTD.JobID.blank() || INTD.CostCode.blank() ? control(&INTkDetRecord::JobID) : 0;
        if (type == DestinationType::Equipment)
            return INTD.EquipmentID.blank() || INTD.CostCategory.blank() ? control(&INTkDetRecord::EquipmentID) : 0;
        if (type == DestinationType::GLAccount) return INTD.Account.blank() ? control(&INTkDetRecord::Account) : 0;
        // Any other type, including an unreadable one, needs both location and area.
        return INTD.LocationTo.blank() || INTD.BinTo.blank() ? control(&INTkDetRecord::LocationTo) : 0;
    }

    // Always false, so handlers can return it directly; an empty text shows no message.
    bool refuse(int entry, const std::string& text = {}, const std::string& title = {}) {
        if (!text.empty()) ui::message(text, title, ui::MessageIcon::Exclamation);
        form().select(entry);
        return false;
    }

    // A row not on file is refused with `text`; one that could not be read with the warning.
    bool refuse(int entry, const ReadStatus& read, const std::string& text, const std::string& title) {
        if (warnOfFailedRead(read)) return refuse(entry);
        return refuse(entry, text, title);
    }

    // A line whose item is not serial-tracked saves no serial and keeps SerialID 0.
    bool saveSerial() {
        if (!serialTracked()) {
            INTD.SerialID = 0;
            return true;
        }
        // The serial chosen in the list is saved with the pick hold letter; any result but Saved
        // stops the line from being saved.
        return serials_.save(serials_.chosen.clipped(), holdLetter(LineKind::Pick)) == SerialOk::Saved;
    }

    // A save refused because another user changed the line shows it as it now stands; one
    // whose line or ticket another user removed closes the form.
    bool saveLine() {
        // 0 means the line was written.
        if (saveCommittedLine(nullptr) == 0) return true;
        // The detail ID is captured by value, so the callback rereads this line whatever INTD
        // holds by then; it returns false when the line can no longer be reread.
        const std::uint32_t detailId = INTD.DetailID;
        afterRefusedSave([this, detailId] {
            if (!rereadRefusedLine(detailId)) return false;
            if (arrangeOpenedLine()) refreshDescriptions();
            return true;
        });
        // Either way the save failed, so TakeCompleted returns Notify.
        return false;
    }

    INTkDetRecord opened_{};   // the line as the form opened it
    // True when the line's item was read into INM; serialTracked and bundle depend on it.
    bool itemFound_ = false;
    // Set when opening a changed line replaced its source area; Open consumes it.
    bool areaAcceptPending_ = false;
    // Backs the manual-cost check box; nonzero means ticked.
    std::uint8_t manualCost_ = 0;
    // The two description lines shared by all destination groups, filled by describeDestination
    // and the job and cost-code handlers.
    FixedString<50> toDescription1_;
    FixedString<50> toDescription2_;
    // Bound to the SerialList group made in declaration; its chosen text is the serial number
    // saved with the line.
    SerialList& serials_ = group<SerialList>();
};

}  // namespace
}  // namespace krv

void UpdateINTkDet() {
    using namespace krv;
    // A request without the Transactions right for the pick ticket file, or one that
    // removedOnDeleteRequest reports, opens no window.
    if (!requestAllowed(UserRight::Transactions, pickTicketFile) || removedOnDeleteRequest()) return;
    UpdateINTkDetWindow procedure;
    procedure.Run();
}
