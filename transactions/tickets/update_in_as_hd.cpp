/*
 * Runs the form for one assembly of an assembly ticket: the item to build, its quantity, its place
 * and its serial number, with a list of its component lines in INTkDet. Accepting an item on a
 * header with no lines generates the components from the item's bill. Changing the quantity
 * rescales those components. OK checks the fields, each component's stock and serial, and the
 * serial rules before the class library stores the header. Cancel removes the components of a
 * header that was never stored and puts a changed header's components back to the stored quantity.
 * UpdateINAsHd checks rights, deletes without the window, or else runs the form.
 */
#include "transactions/tickets/update_in_as_hd.h"

#include <string>
#include <vector>

#include "frame/delete_question.h"
#include "frame/failed_read_warning.h"
#include "frame/form/fetched_row.h"
#include "frame/form/form.h"
#include "frame/wait_cursor.h"
#include "items/area_pickers.h"
#include "items/browse_in_loc.h"
#include "items/browse_in_master.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/ui/desktop.h"
#include "platform/runtime/ui/dialogs.h"
#include "records/in_ticket.h"
#include "records/short_write.h"
#include "records/vocabularies.h"
#include "transactions/lines/known_places.h"
#include "transactions/lines/removal_stock_check.h"
#include "transactions/lines/ticket_status.h"
#include "transactions/lines/transaction_rights.h"
#include "transactions/tickets/assembly_components.h"
#include "transactions/tickets/batch_caption.h"
#include "transactions/tickets/update_in_tk_det_a.h"

namespace krv {
namespace {

using namespace form;

// ui::message returns the number of the chosen button. Only the second one, Yes, lets the line
// pick from a short area.
constexpr int pickAnyway = 2;   // "&No|&Yes"

// The serial entry is bound to a form field, not a record column, so this name is what setShown
// and select use for it.
constexpr ControlName serialNumberEntry{"?LOC:SerialNumber"};

class UpdateINAsHdWindow : public DeclaredForm {
public:
    using Self = UpdateINAsHdWindow;
    using WindowManager::Run;

    // PrimeFields gives each new assembly its ticket from this copy, taken from INAH when the
    // window is built.
    UpdateINAsHdWindow() : DeclaredForm(declaration()), ticket_(INAH.TicketID) {}

    std::string Caption() const override { return captionInBatch(DeclaredForm::Caption(), request); }

    // After a saved assembly the form goes on with the next new one.
    void Opening() override { insertAction = InsertAction::Repeat; }

    void PrimeFields() override {
        DeclaredForm::PrimeFields();
        INAH.TicketID = ticket_;
        INAH.Quantity = Decimal(1);
        INAH.Listed = 1;   // the ticket form lists only listed assemblies
    }

    // When an existing assembly opens, the item's description, unit and serial flag are read. The
    // serial number text is looked up in INSerial by SerialID. Failures from both reads give one
    // warning. The serial entry shows when the header already has a serial or the item is
    // serial-tracked.
    Level PrimeUpdate() override {
        const Level rc = DeclaredForm::PrimeUpdate();
        ReadStatus read;
        describeItem(read);
        serialNumber_.clear();
        if (INAH.SerialID.get() != 0) {
            const std::int32_t id = INAH.SerialID;
            serialNumber_ = described(
                INSerial, INSerialRecord::KeySerialID, [id] { INS.SerialID = id; },
                [] { return INS.SerialNo.clipped(); }, read);
        }
        warnOfFailedRead(read);
        showSerialEntry(INAH.SerialID.get() != 0 || serialItem_);
        return rc;
    }

    // The built item's serial number, then the header through the class library; a new
    // assembly is not filled, and its ticket's status follows. A change refused because
    // another station changed the header shows the header as stored, and its components,
    // scaled to what the person typed, go back to that stored quantity.
    Level TakeCompleted() override {
        // A view stores nothing, so the serial and status steps are skipped.
        if (request == Request::View) return DeclaredForm::TakeCompleted();
        // The serial row must exist before the header is stored, since the header keeps its
        // SerialID. If that step fails, the header is not stored.
        if (!saveSerialNumber()) return Level::Notify;
        // The typed quantity is kept so that a reloaded stored header shows the difference. For
        // example, with 5 typed and 3 stored, components scaled for 5 are rescaled for 3.
        const Decimal typed = INAH.Quantity;
        const Level rc = DeclaredForm::TakeCompleted();
        if (request == Request::Change && response != Response::Completed && Decimal(INAH.Quantity) != typed) {
            (void)rescaleComponents(INAH);
            // The list is reset after each rescale so the rows shown are read again.
            browse("?LIST").ResetSort();
        }
        // Only a newly stored assembly changes the ticket's status. It does so in its own short
        // transaction after the header is stored, and a failure there is only told: the header
        // stays stored.
        if (response == Response::Completed && request == Request::Insert) {
            const std::uint32_t ticketId = INAH.TicketID;
            if (inWriteTransaction({&INTicket}, [&] { return followTicketStatus(ticketId); }) != 0)
                ui::message(threadError().text + " Saving INTicket");
        }
        return rc;
    }

    // Components written for a header that was never saved go with it; those of a change
    // given up go back to the quantity stored.
    Level Kill() override {
        // headerStored counts an unreadable header as stored, so a failed read never removes the
        // components of a header that may exist.
        if (request == Request::Insert && !headerStored(INAH.RecordID)) {
            ReadStatus read;
            if (removeComponents(INAH.RecordID, read) != 0) (void)warnOfFailedRead(read);
        }
        if (request == Request::Change && response != Response::Completed) restoreStoredScale();
        return DeclaredForm::Kill();
    }

    Response Run(int number) override {
        // Procedure number 1 runs UpdateINTkDetA, the component form; its result comes back
        // through the global response.
        if (number != 1) return WindowManager::Run(number);
        UpdateINTkDetA();
        return responseOf(globalResponse());
    }

private:
    // The list's range ties it to the INTkDet lines whose AssemblyID is this header's RecordID.
    // Each row's description is looked up from its item just before the row shows.
    FormSpec declaration() {
        return {.procedure = "UpdateINAsHd",
                .caption = "Update the INTkDet File",
                .captions = {.insert = "Adding an Assembly Ticket",
                             .change = "Changing an Assembly Ticket",
                             .view = "View Record"},
                .size = {0, 0, 400, 250},
                .helpPage = "html/IN_Pick_Tickets.htm#in_ipt_insert_or_change_a_pull_ticket_detail_line_item",
                .helpKeyword = "UpdateINTkDet",
                .file = RelateINAsHd,
                .uses = {RelateINTkDet, AccessINMaster, AccessINMasterAlias, AccessINAsmbly, AccessINItem,
                         AccessINPurch, AccessINSerial, AccessINLoc, AccessINBin},
                .parts = {
                    groupBox("?ASSEMBLYGROUP", "Item(s) to be Assembled").at(4, 2, 392, 94),
                    entry(&INAsHdRecord::ItemID, "Item ID")
                        .promptAt(8, 16, 60, 10)
                        .at(72, 16, 70, 12)
                        .history()
                        .autoEntry()
                        .lookup(INMaster, INMasterRecord::KeyItemID, &INMasterRecord::ItemID, BrowseINMaster)
                        .lookupButton("?CallLookup")
                        .onAccepted(&Self::itemAccepted),
                    show("?ITEMDESC", itemDescription_, "@s40").at(160, 16, 200, 10),
                    entry(&INAsHdRecord::Quantity, "Quantity", "@n-15.4")
                        .promptAt(8, 32, 60, 10)
                        .at(72, 32, 60, 12)
                        .history()
                        .onAccepted(&Self::rescale),
                    show("?LOC:UnitName", unitName_, "@s8").at(136, 32, 40, 10),
                    dropList(&INAsHdRecord::DetailType, "Type",
                             storedWords({AssemblyDetailType::GLAccount, AssemblyDetailType::Job,
                                          AssemblyDetailType::Equipment}))
                        .promptAt(200, 32, 30, 10)
                        .at(232, 32, 70, 12)
                        .history(),
                    entry(&INAsHdRecord::Location, "Location")
                        .promptAt(8, 48, 60, 10)
                        .at(72, 48, 50, 12)
                        .history()
                        .autoEntry()
                        .lookup(INLoc, INLocRecord::KeyLocationID, &INLocRecord::LocationID, BrowseINLoc)
                        .lookupButton("?CallLookup:2")
                        .describedBy(&INLocRecord::Description, "?TODESC1")
                        .descriptionAt(160, 48, 200, 10),
                    entry(&INAsHdRecord::Bin, "Area")
                        .promptAt(8, 64, 60, 10)
                        .at(72, 64, 50, 12)
                        .history()
                        .autoEntry()
                        .lookup(INBin, INBinRecord::KeyLocBin, &INBinRecord::BinID, BrowseINBin)
                        .within(&INBinRecord::LocationID, &INAsHdRecord::Location)
                        .global(GLO.JOBFIELD, &INAsHdRecord::Location)  // the picker lists the location's areas
                        .lookupButton("?CallLookup:3")
                        .describedBy(&INBinRecord::Description, "?TODESC2")
                        .descriptionAt(160, 64, 200, 10),
                    entry(serialNumberEntry, serialNumber_, "Serial #", "@s40")
                        .promptAt(8, 80, 60, 10)
                        .at(72, 80, 160, 12)
                        .autoEntry(),
                    endGroupBox(),
                    groupBox("?COMPONENTGROUP", "Components").at(4, 98, 392, 126),
                    list("?LIST", RelateINTkDet)
                        .at(8, 110, 330, 110)
                        .column(&INTkDetRecord::ItemID, "Item ID", 60)
                        .column(componentDescription_, "Description", 140, "@s40")
                        .aligned('L')
                        .column(&INTkDetRecord::Quantity, "Quantity", 55, "@n-14.2")
                        .aligned('R')
                        .column(&INTkDetRecord::ExtQuantity, "Ext Quantity", 55, "@n-14.2")
                        .aligned('R')
                        .sort(INTkDetRecord::KeyAssemblyID)
                        .range(&INTkDetRecord::AssemblyID, &INAsHdRecord::RecordID)
                        .beforeRow([this] { componentDescription_ = memberDescription(); })
                        .ask([this](Request asked) { return editComponent(asked); })
                        .sortHeaders(),
                    button("?INSERT", "&Insert", Action::Insert).at(344, 110, 45, 14),
                    button("?CHANGE", "&Change", Action::Change).at(344, 128, 45, 14),
                    button("?DELETE", "&Delete", Action::Delete).at(344, 146, 45, 14),
                    endGroupBox(),
                    button("?OK", "OK", Action::Ok).at(244, 230, 45, 14).onAccepted(&Self::readyToSave),
                    button("?Cancel", "Cancel", Action::Cancel).at(294, 230, 45, 14),
                    button("?Help", "Help", Action::Help).at(344, 230, 45, 14),
                }};
    }

    // --- the item to build ----------------------------------------------------------------

    // An item that could not be read changes nothing, the failure added to `read`.
    void describeItem(ReadStatus& read) {
        // The read goes into its own status so that a failure leaves these fields as they were
        // instead of blanking them as for an unknown item. A blank item id reads nothing and
        // counts as not found.
        ReadStatus status;
        const bool found =
            !INAH.ItemID.blank() && fetched(
                                        INMaster, INMasterRecord::KeyItemID, [] { INM.ItemID = INAH.ItemID; }, status);
        read.add(status);
        if (status.failed()) return;
        itemFound_ = found;
        serialItem_ = itemFound_ && INM.Serialized != 0;
        itemDescription_ = itemFound_ ? INM.Description.clipped() : "";
        unitName_ = itemFound_ ? INM.Unit.clipped() : "";
    }

    // The item's default place receives it; a new assembly's components come from its bill.
    bool itemAccepted() {
        ReadStatus read;
        describeItem(read);
        if (warnOfFailedRead(read)) return false;
        // While checking() holds, the item is read and any read warning is given, but the
        // defaults, the serial entry and the components are left alone.
        if (checking()) return true;
        // The area follows the item only together with its location: an item with an area but no
        // location changes neither field.
        if (itemFound_ && !INM.Location.blank()) {
            INAH.Location = INM.Location;
            if (!INM.Bin.blank()) INAH.Bin = INM.Bin;
        }
        showSerialEntry(serialItem_);
        // Components are generated only when the header has no lines yet. Choosing another item
        // after lines exist therefore keeps the list as it is.
        const bool hasLines = !componentLineIds(INAH.RecordID, read).empty();
        if (warnOfFailedRead(read)) return false;
        if (hasLines) return true;
        {
            // The wait cursor lasts only as long as the generation; its scope ends before the list
            // is refreshed.
            WaitCursor waiting;
            (void)generateComponents(INAH);
        }
        browse("?LIST").ResetSort();
        return true;
    }

    void rescale() {
        // While checking, the quantity is only taken. Otherwise every component is rescaled to the
        // new quantity.
        if (checking()) return;
        (void)rescaleComponents(INAH);
        browse("?LIST").ResetSort();
    }

    void showSerialEntry(bool shown) { setShown(serialNumberEntry, shown); }

    // --- components -----------------------------------------------------------------------

    // A component whose item could not be read shows no description; the warning tells it
    // once for the window, not once for each row shown.
    std::string memberDescription() {
        ReadStatus read;
        std::string text = described(
            INMasterAlias, INMasterRecord::KeyItemID, [] { INM1.ItemID = INTD.ItemID; },
            [] { return INM1.Description.clipped(); }, read);
        // Once a failure has been warned of, later rows give no warning for the rest of the
        // window's life.
        if (!rowFailureTold_) rowFailureTold_ = warnOfFailedRead(read);
        return text;
    }

    // The component form works on this assembly as the form shows it; a delete asks first.
    Response editComponent(Request asked) {
        // The screen fields are copied into INAH first, so the component form works with the item
        // and quantity as typed, not as last stored.
        form().update();
        // The question is asked only when a row is selected. Answering no returns Cancelled
        // without opening the component form.
        if (asked == Request::Delete && browse("?LIST").selectedRow() != 0 && !deleteConfirmed())
            return Response::Cancelled;
        return browse("?LIST").askForm(asked);
    }

    // --- OK -------------------------------------------------------------------------------

    bool refuse(const char* text, const char* title, int focus = 0) {
        ui::message(text, title, ui::MessageIcon::Exclamation);
        if (focus) form().select(focus);
        return false;
    }

    bool readyToSave() {
        if (request == Request::View) return true;
        form().update();
        int blank = 0;
        // The first failing check picks the field that gets focus. The order is: zero quantity,
        // then a blank location or area, then a blank or unknown item, then an unknown location,
        // then an unknown area. For example, a blank item together with a zero quantity focuses
        // Quantity.
        if (Decimal(INAH.Quantity).isZero()) blank = control(&INAsHdRecord::Quantity);
        // NOLINTNEXTLINE(bugprone-branch-clone): the first failing check picks the field
        else if (INAH.Location.blank() || INAH.Bin.blank()) blank = control(&INAsHdRecord::Location);
        else if (INAH.ItemID.blank() || !itemKnown(INAH.ItemID.view())) blank = control(&INAsHdRecord::ItemID);
        else if (!locationKnown(INAH.Location.view())) blank = control(&INAsHdRecord::Location);
        else if (!areaKnown(INAH.Location.view(), INAH.Bin.view())) blank = control(&INAsHdRecord::Bin);
        if (blank) {
            form().select(blank);
            return false;
        }
        ReadStatus read;
        // The item is read again so that serialItem_ matches the item id now in the buffer.
        describeItem(read);
        if (warnOfFailedRead(read)) return false;
        const std::vector<std::uint32_t> lines = componentLineIds(INAH.RecordID, read);
        if (warnOfFailedRead(read)) return false;
        if (lines.empty())
            return refuse("This assembly cannot be saved without any component items in the list box.", "Cannot Save");
        // A serial-tracked item is built one unit at a time, because a header keeps one SerialID.
        if (serialItem_ && Decimal(INAH.Quantity) > Decimal(1))
            return refuse("Only one serialized assembly can be created |at a time, please reduce the quantity to 1.",
                          "Quantity Too Large for Serialized Inventory", control(&INAsHdRecord::Quantity));
        if (serialItem_ && serialNumber_.blank())
            return refuse("Please supply a serial number for the newly assembled item.", "Missing Serial Number",
                          control(serialNumberEntry));
        return componentsReady(lines);
    }

    // Each line in list order: the stock question for a short source, and the serial checks.
    bool componentsReady(const std::vector<std::uint32_t>& lines) {
        bool missingSerial = false, oversizedSerial = false;
        // Every line is checked before either serial message shows. A failed read or a No to the
        // stock question stops at once. The serial refusals do not name the line.
        for (std::uint32_t id : lines) {
            ReadStatus read;
            if (!fetched(
                    INTkDet, INTkDetRecord::KeyDetailID, [id] { INTD.DetailID = id; }, read)) {
                if (warnOfFailedRead(read)) return false;
                continue;  // gone meanwhile
            }
            const INTkDetRecord line = INTD;
            // The component's item is read through the alias buffer INM1, so INM still holds the
            // built item that describeItem read.
            const bool serial =
                fetched(
                    INMasterAlias, INMasterRecord::KeyItemID, [&] { INM1.ItemID = line.ItemID; }, read) &&
                INM1.Serialized != 0;
            if (warnOfFailedRead(read)) return false;
            missingSerial = missingSerial || (serial && line.SerialID.get() == 0);
            // The extended quantity is checked here, not the quantity for one assembly.
            oversizedSerial = oversizedSerial || (serial && Decimal(line.ExtQuantity) > Decimal(1));
            if (!stockConfirmed(line)) return false;
        }
        if (missingSerial)
            return refuse("One or more of the component items require serial numbers.  This record cannot be saved until "
                          "serial numbers are selected.  Please select serial number before attempting to proceed.",
                          "Serial Number Warning");
        if (oversizedSerial)
            return refuse("One or more of the component line items require serial numbers.  These serialized items "
                          "cannot be saved with a quantity of more than 1.  Please reduce the quantity of any serialized "
                          "component items to 1.  You may find it necessary to insert the same component item multiple "
                          "times.",
                          "Serial Quantity Warning");
        return true;
    }

    bool stockConfirmed(const INTkDetRecord& line) {
        // removalStockCheck weighs the line's extended quantity against what its source location
        // and area hold. A short source, such as 5 needed where 3 are on hand, only beeps and
        // asks.
        const StockCheck stock =
            removalStockCheck({line.ItemID.view(), line.LocationFrom.view(), line.BinFrom.view()}, line.ExtQuantity);
        if (warnOfFailedRead(stock.read)) return false;
        if (stock.enough) return true;
        ui::beep();
        return ui::message("This assembly requires item " + line.ItemID.clipped() + " in a quantity of " +
                               Decimal(line.ExtQuantity).toString() + " from area " + line.BinFrom.clipped() +
                               " in location " + line.LocationFrom.clipped() +
                               ".  However, this area and location shows an available quantity of " +
                               stock.onHand.toString() +
                               ".  Picking from this area will result in a NEGATIVE QUANTITY at this area!||Are you "
                               "CERTAIN you wish to pick from this location and area?.",
                           "Confirm Selection", ui::MessageIcon::Question, "&No|&Yes") == pickAnyway;
    }

    // A serial-tracked item built gets the INSerial row of its number, an existing one kept;
    // any other item has none.
    bool saveSerialNumber() {
        // An item that is not serial-tracked clears any SerialID left on the header, so changing
        // to such an item drops the serial number.
        if (!serialItem_) {
            INAH.SerialID = 0;
            return true;
        }
        const std::string number = serialNumber_.clipped();
        std::string operation = " Autoincrementing INSerial";
        std::int32_t serialId = 0;
        // The number is looked up by SerialNo and its row is reused; a new row is added only on
        // recordNotFound. Any other read error ends the transaction with that code. operation
        // names the step that failed, for the message.
        const int code = inWriteTransaction({&INSerial}, [&] {
            INSerial.clear();
            INS.SerialNo = number;
            const int found = INSerial.get(INSerialRecord::KeySerialNo);
            if (found != 0 && found != errors::recordNotFound) return found;
            if (found != 0) {
                INSerial.clear();
                INS.SerialNo = number;
                operation = " Inserting INSerial";
                if (int rc = INSerial.add()) return rc;
            }
            serialId = INS.SerialID;
            return 0;
        });
        if (code != 0) {
            ui::message(threadError().text + operation);
            return false;
        }
        // The header gets the id only after the transaction has succeeded.
        INAH.SerialID = serialId;
        return true;
    }

    void restoreStoredScale() {
        // The shown header is kept while the stored one is read into INAH to compare quantities,
        // then put back so the form's fields do not change. For example, shown 5 and stored 3
        // rescales the components to 3.
        const INAsHdRecord shown = INAH;
        const std::uint32_t recordId = shown.RecordID;
        ReadStatus read;
        if (fetched(
                INAsHd, INAsHdRecord::KeyRecordID, [recordId] { INAH.RecordID = recordId; }, read) &&
            Decimal(INAH.Quantity) != Decimal(shown.Quantity))
            (void)rescaleComponents(INAH);
        INAH = shown;
        warnOfFailedRead(read);
    }

    // A header that could not be read is told, and taken as stored: its components stay.
    bool headerStored(std::uint32_t recordId) {
        // The shown header is restored after the read, so the check leaves the form's buffer as it
        // was.
        const INAsHdRecord shown = INAH;
        ReadStatus read;
        const bool stored = fetched(
            INAsHd, INAsHdRecord::KeyRecordID, [recordId] { INAH.RecordID = recordId; }, read);
        INAH = shown;
        return warnOfFailedRead(read) || stored;
    }

    const std::uint32_t ticket_;   // the ticket new assemblies belong to, as the caller primed it
    bool itemFound_ = false;
    // This flag decides whether the serial entry shows, whether the serial checks at OK apply and
    // whether saveSerialNumber stores a serial.
    bool serialItem_ = false;
    // This is set once a component row's failed read has been warned of.
    bool rowFailureTold_ = false;
    // These are display buffers for the form's show and entry controls; they are not record
    // columns.
    FixedString<40> itemDescription_;
    FixedString<8> unitName_;
    FixedString<40> serialNumber_;
    FixedString<40> componentDescription_;
};

}  // namespace
}  // namespace krv

// A delete request never opens the window. The assembly goes through removeAssembly, and the
// global response reports Completed only when the removal returned 0.
void UpdateINAsHd() {
    using namespace krv;
    // A user without transaction rights on the pick ticket file gets nothing, not even a delete.
    if (!requestAllowed(UserRight::Transactions, pickTicketFile)) return;
    if (requestOf(globalRequest()) == Request::Delete) {
        globalRequest() = 0;
        ReadStatus read;
        const int code = removeAssembly(INAH.RecordID, read);
        (void)warnOfFailedRead(read);
        globalResponse() = toByte(code == 0 ? Response::Completed : Response::Cancelled);
        return;
    }
    UpdateINAsHdWindow procedure;
    procedure.Run();
}
