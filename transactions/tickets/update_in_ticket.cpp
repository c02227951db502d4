/*
 * Adds, changes or views one inventory pick ticket header in INT, whose lines are either
 * distribution lines or, when its type is Assembly, assemblies shown in a marked list. Opening or
 * re-priming the form snapshots the header into opened_, loads or clears the assembly marks and
 * rebuilds the distribution lines; the type box then shows one group of controls or the other. OK
 * writes everything in one write transaction (the other kind's lines, the marks, the ticket
 * number, the activity row and the header); on any failure it puts back the shown number and
 * status. Kill removes a new ticket that OK never stored, and the list's Insert, Change and Delete
 * run the assembly form through Run. The code shares the global records INT, INAH, INM and GLO
 * with the procedures it calls.
 */
#include "transactions/tickets/update_in_ticket.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "frame/activity_log.h"
#include "frame/delete_question.h"
#include "frame/failed_read_warning.h"
#include "frame/form/fetched_row.h"
#include "frame/form/form.h"
#include "frame/print_mode_popup.h"
#include "frame/sibling_calls.h"
#include "items/browse_in_loc.h"
#include "platform/runtime/core/clock.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/ui/dialogs.h"
#include "platform/runtime/ui/keys.h"
#include "records/file_managers.h"
#include "records/posted_tickets.h"
#include "records/short_write.h"
#include "records/vocabularies.h"
#include "records/write_refusal.h"
#include "suite/krvmisc.h"
#include "transactions/lines/known_places.h"
#include "transactions/lines/transaction_rights.h"
#include "transactions/lines/whole_ticket_removal.h"
#include "transactions/lines/write_failure.h"
#include "transactions/tickets/assembly_marks.h"
#include "transactions/tickets/batch_caption.h"
#include "transactions/tickets/distribution_group.h"
#include "transactions/tickets/distribution_list.h"
#include "transactions/tickets/distribution_list_rows.h"
#include "transactions/tickets/generate_purchase_orders.h"
#include "transactions/tickets/print_pick_ticket.h"
#include "transactions/tickets/ticket_counter.h"
#include "transactions/tickets/ticket_fill.h"
#include "transactions/tickets/update_in_as_hd.h"

namespace krv {

// Set to 1 on this thread when OK stores a new ticket; nothing in this file sets it back to 0.
thread_local std::uint8_t TicketAddedFlag = 0;

namespace {

using namespace form;

constexpr int assemblyForm = 6;          // the numbered run of the assembly form
constexpr int tagColumn = 1;             // the assemblies list's mark column
// A nonzero code, so the transaction counts as failed even when the base store set no error code
// of its own.
constexpr int storeRefused = -1;         // the header's store was refused (already reported)
// Placed in GLO.JOBFIELD before the notes browse opens.
constexpr std::string_view notesFile = "INTicket";
constexpr std::string_view activityArea = "IN Pick Tickets";

// Reads the global header, so its answer follows whatever INT holds at the moment of the call.
bool assemblyTicket() { return holds(INT.Type, TicketType::Assembly); }

// A zero number shows as a blank field, and any other number as its decimal digits, e.g. 1042
// gives "1042".
std::string digits(std::int32_t number) { return number == 0 ? std::string{} : std::to_string(number); }

class UpdateINTicketWindow : public DeclaredForm {
public:
    using Self = UpdateINTicketWindow;
    using WindowManager::Run;

    // View-only mode is decided once, from the global request, when the window is built.
    UpdateINTicketWindow() : UpdateINTicketWindow(requestOf(globalRequest()) == Request::View) {}

    std::string Caption() const override { return captionInBatch(DeclaredForm::Caption(), request); }

    void Opening() override {
        // The type box shows a variable and the destination type a drop list: their history
        // is the ticket's own fields.
        addHistoryField(control("?INT:TYPE"), fieldRef(&INTicketRecord::Type).number);
        addHistoryField(control("?INT:DefaultType"), fieldRef(&INTicketRecord::DefaultType).number);
        addItem(printMode_);
        // List requests go to Run(6), which opens the assembly form.
        browse("?LIST:2").askProcedure = assemblyForm;
        // A batch with ReInsert set to 1 offers a new blank ticket after each one is saved.
        if (request == Request::Insert && INB.ReInsert == 1) insertAction = InsertAction::Repeat;
        // A viewed ticket cannot generate purchase orders.
        if (request == Request::View) form().control(control("?GENERATEPO")).disable = true;
    }

    void PrimeFields() override {
        DeclaredForm::PrimeFields();
        // batch_ was taken from INT when the window was built, and it is written back after the
        // base priming.
        INT.BatchID = batch_;
        INT.UserID = GLO.USERID;
        INT.Date = static_cast<std::int32_t>(clock().today());
        INT.Type = stored(TicketType::Pick);
        // The offered counter value is kept so that OK can tell whether the person left it
        // unchanged.
        offered_ = offeredTicketNumber();
        INT.TicketNumber = digits(offered_);
        // The clipped text is what OK compares the number field against.
        offeredText_ = INT.TicketNumber.clipped();
    }

    Level Open() override {
        const Level rc = DeclaredForm::Open();
        // Only a successful open of a form still on screen is arranged; a failed open leaves the
        // members untouched.
        if (rc == Level::Benign && form().isOpen()) arrangeOpenedTicket();
        return rc;
    }

    // A saved ticket followed by another new one (repeated insert) is arranged afresh.
    Level PrimeUpdate() override {
        const Level rc = DeclaredForm::PrimeUpdate();
        if (rc == Level::Benign && form().isOpen()) arrangeOpenedTicket();
        return rc;
    }

    // The type can change only while the ticket is new and neither list holds a row.
    // Assemblies that cannot be read keep it as it is (OK tells the failure).
    void Reset(bool force) override {
        ReadStatus read;
        // Any assembly row or distribution line locks the type, and so does a failed read, so the
        // type never changes on an unknown list.
        form().control(control("?INT:TYPE")).disable =
            request != Request::Insert || !distribution_.empty() || ticketHasAssemblies(read) || read.failed();
        DeclaredForm::Reset(force);
    }

    Level TakeEvent() override {
        const ui::Event& e = event();
        const int assemblies = control("?LIST:2");
        // A left click outside the mark column keeps its default handling, which selects the row.
        // A click inside the column skips it, so the AlertKey case below toggles the mark.
        if (e.control == assemblies && e.code == ui::EventCode::PreAlertKey) {
            if (e.key == ui::key::mouseLeft && !tagColumnClicked()) form().allowDefault();
            return Level::Notify;
        }
        if (e.control == assemblies && e.code == ui::EventCode::AlertKey) {
            // A click first selects the clicked row, so the toggle applies to that row and not to
            // the row highlighted before.
            if (e.key == ui::key::mouseLeft) browse("?LIST:2").selectRow(form().list(assemblies).mouseDownRow);
            toggleHighlighted();
            return Level::Notify;
        }
        if (e.code == ui::EventCode::AlertKey && e.key == historyKey && e.control == control("?INT:TYPE")) {
            // The base handling restores the type's history value first; the check box and the
            // groups are then brought into line with it.
            const Level rc = DeclaredForm::TakeEvent();
            createAssemblies_ = assemblyTicket() ? 1 : 0;
            arrangeGroups();
            Reset(true);
            return rc;
        }
        if (e.code == ui::EventCode::AlertKey && e.key == historyKey && e.control == control("?INT:DefaultType")) {
            const Level rc = DeclaredForm::TakeEvent();
            // A restored destination type changes which destination entry shows.
            arrangeDestination();
            return rc;
        }
        return DeclaredForm::TakeEvent();
    }

    // Everything OK writes goes in one short write: the lines of the other kind, the marks,
    // the status, the ticket number, the activity row and the header itself.
    Level TakeCompleted() override {
        if (request == Request::View) return DeclaredForm::TakeCompleted();
        const bool isNew = request == Request::Insert;
        // These copies are taken before the transaction, so a failure can restore the number and
        // status and compare against them.
        const std::int32_t offered = offered_;
        const INTicketRecord before = INT;
        // Compared byte by byte with the header as the form opened it; any difference counts as an
        // edit and gets an activity row.
        const bool edited = std::memcmp(&before, &opened_, sizeof(INTicketRecord)) != 0;   // by the user
        TicketNumberTaken taken;
        std::string failedStep;
        ReadStatus read;
        // A nonzero result from the body means nothing in these files was written.
        const int code =
            inWriteTransaction({&INTicket, &INTkDet, &INAsHd, &INPurch, &INItem, &Systems, &UserLog}, [&]() -> int {
                // Cleared at the start of the body, so a failed read reported after the
                // transaction belongs to this pass.
                read = {};
                if (!isNew)
                    if (int rc = refuseWhenTicketRemoved(INT.TicketID)) {
                        failedStep = " Saving INTicket";
                        return rc;
                    }
                // Changing the type after lines were entered is allowed only before the first
                // save; this drops the lines the current type no longer uses.
                if (int rc = removeLinesOfOtherKind(INT.TicketID, assemblyTicket(), read)) return rc;
                if (int rc = storeFillMarks(read)) {
                    failedStep = " Saving INTkDet";
                    return rc;
                }
                // The counter is taken only when the person kept the offered number. For example,
                // with 1042 offered and "1042" left in the field, takeTicketNumber(1042) runs; if
                // it returns 1043, the field becomes "1043" and the message below reports the
                // change.
                if (isNew && INT.TicketNumber.clipped() == offeredText_) {
                    taken = takeTicketNumber(offered);
                    if (taken.code != 0) {
                        failedStep = " Saving Systems";
                        return taken.code;
                    }
                    if (taken.numbered) INT.TicketNumber = digits(taken.number);
                }
                // A header that printing already wrote would collide with the form's insert, so it
                // is removed first.
                if (isNew && printed_)
                    if (int rc = forgetPrintedHeader()) return rc;
                if (isNew || edited) logActivity(isNew);
                // Copied before the base completion, whose store may change INT, so savedTicket_
                // holds the stored ticket's ID.
                const INTicketRecord saved = INT;
                if (DeclaredForm::TakeCompleted() != Level::Benign || response != Response::Completed)
                    return errorCode() != 0 ? errorCode() : storeRefused;
                savedTicket_ = saved.TicketID;
                return 0;
            });
        if (code != 0) {   // nothing was written: the form shows the ticket as it was
            INT.TicketNumber = before.TicketNumber;
            INT.Status = before.Status;
            // A failed read is warned of alone; the person fixes it and presses OK again.
            if (warnOfFailedRead(read)) return Level::Notify;  // the marks stay as the person set them
            if (!failedStep.empty()) showWriteFailure(failedStep);
            // A ticket another user deleted cannot be saved, so the form closes as cancelled.
            if (ticketRemoved()) {
                finish(Response::Cancelled);
                return Level::Benign;
            }
            (void)distribution_.rebuild();  // the lines as they are on file, beside the header shown
            form().display();
            return Level::Notify;
        }
        // Runs only when the transaction returned 0.
        if (isNew) TicketAddedFlag = 1;
        if (taken.changed)
            ui::message("The automatically assigned Ticket Number will be changed |from " + std::to_string(offered) +
                            " to " + std::to_string(taken.number) + ".",
                        "Ticket Number Change", ui::MessageIcon::Information);
        return Level::Benign;
    }

    // A new ticket given up leaves nothing: its lines (their commitments and holds with
    // them), assemblies, notes and a header its printing wrote.
    Level Kill() override {
        // Only a new ticket that reached the file (its ID is set) and that OK has not stored is
        // removed, together with all that hangs on it.
        if (request == Request::Insert && currentTicket_ != 0 && currentTicket_ != savedTicket_)
            (void)removeWholeTicket(currentTicket_, TicketHeader::Remove);
        // Marks are cleared on every close, so they never carry over to the next ticket.
        clearAssemblyMarks();
        return DeclaredForm::Kill();
    }

    Response Run(int number) override {
        // Every other procedure number is left to the base window manager.
        if (number != assemblyForm) return WindowManager::Run(number);
        UpdateINAsHd();
        // The assembly form's answer comes back through the global response.
        return responseOf(globalResponse());
    }

private:
    explicit UpdateINTicketWindow(bool viewOnly)
        : DeclaredForm(declaration({.viewOnly = viewOnly,
                                    .rowsChanged = [this] { Reset(true); },
                                    .ticketGone = [this] { return ticketGone(); },
                                    .lineFormClosed = [this] { closeWhenRemoved(); }})),
          printMode_(form(), control("?PRINT")),
          batch_(INT.BatchID) {
        ui::Control& assemblies = form().control(control("?LIST:2"));
        // Space and left click reach TakeEvent as alert keys and are not handled by the list.
        assemblies.alerts.alert(ui::key::space);
        assemblies.alerts.alert(ui::key::mouseLeft);
    }

    // The order of the parts matters, because showControls hides and shows runs of control numbers
    // between the group boxes "?DEFAULTGROUP", "?DETAILGROUP", "?ASSEMBLYGROUP" and "?PRINT".
    FormSpec declaration(DistributionHost distribution) {
        FormSpec spec{
            .procedure = "UpdateINTicket",
            .caption = "Update the INTicket File",
            .captions = {.insert = "Adding a Pick Ticket", .change = "Changing a Pick Ticket", .view = "View Record"},
            .size = {0, 0, 480, 322},
            .helpPage = "html/IN_Pick_Tickets.htm#in_inventory_insert_or_change_a_pick_ticket",
            .helpKeyword = "UpdateINTicket",
            .file = RelateINTicket,
            .uses = {AccessINBatch, AccessINMaster, AccessINTkDet, AccessINItem, AccessINPurch, AccessINLoc,
                     AccessEQHeader, AccessJCHeader, AccessGLMaster, AccessSystems, AccessUserLog},
            .parts = {
                groupBox("?GROUP2", "General Information").at(4, 4, 272, 62),
                entry(&INTicketRecord::TicketNumber, "Ticket Number")
                    .promptAt(8, 18, 60, 10)
                    .at(70, 18, 60, 12)
                    .history()
                    .autoEntry(),
                entry(&INTicketRecord::Description, "Description")
                    .promptAt(8, 34, 60, 10)
                    .at(70, 34, 200, 12)
                    .history()
                    .letterCase()
                    .autoEntry(),
                entry(&INTicketRecord::Date, "Date", "@d1b").promptAt(8, 50, 60, 10).at(70, 50, 50, 12).history(),
                lookupButton("?POPCALENDAR", "?INT:Date",
                             [this] {
                                 // A viewed ticket ignores the calendar.
                                 if (request == Request::View) return;
                                 // A zero from the picker leaves the date unchanged.
                                 if (const long date = ui::pickDate(INT.Date, "Select a Date"))
                                     INT.Date = static_cast<std::int32_t>(date);
                             })
                    .at(122, 50, 12, 12),
                check("?INT:TYPE", createAssemblies_, "Create Assemblies")
                    .at(150, 50, 90, 12)
                    .onAccepted(&Self::ticketTypeChosen),
                endGroupBox(),

                groupBox("?DEFAULTGROUP", "Detail Entry Defaults").at(280, 4, 196, 62),
                entry(&INTicketRecord::DefaultLocFrom, "Source Location")
                    .promptAt(284, 18, 66, 10)
                    .at(352, 18, 60, 12)
                    .history()
                    .autoEntry()
                    .lookup(INLoc, INLocRecord::KeyLocationID, &INLocRecord::LocationID, BrowseINLoc)
                    .lookupButton("?CALLLOOKUP"),
                dropList(&INTicketRecord::DefaultType, "Destination Type",
                         storedWords({DestinationType::Location, DestinationType::Job, DestinationType::Equipment,
                                      DestinationType::GLAccount}))
                    .promptAt(284, 34, 66, 10)
                    .at(352, 34, 70, 12)
                    .keyChooses(ui::key::keypad1, std::string(stored(DestinationType::Location)))
                    .keyChooses(ui::key::keypad5, std::string(stored(DestinationType::Job)))
                    .keyChooses(ui::key::keypadDecimal, std::string(stored(DestinationType::Equipment)))
                    .onAccepted(&Self::arrangeDestination),
                entry(&INTicketRecord::DefaultLocTo, "Location ID")
                    .promptAt(284, 50, 66, 10)
                    .at(352, 50, 60, 12)
                    .history()
                    .autoEntry()
                    .lookup(INLoc, INLocRecord::KeyLocationID, &INLocRecord::LocationID, BrowseINLoc)
                    .lookupButton("?CALLLOOKUP:2"),
                entry(&INTicketRecord::DefaultEquipmentID, "Equipment ID")
                    .promptAt(284, 50, 66, 10)
                    .at(352, 50, 60, 12)
                    .history()
                    .autoEntry()
                    .lookup(EQHeader, EQHeaderRecord::KeyEquipmentID, &EQHeaderRecord::EquipmentID, BROWSEEQHEADER)
                    .lookupButton("?CALLLOOKUP:4"),
                entry(&INTicketRecord::DefaultJobID, "Job ID")
                    .promptAt(284, 50, 66, 10)
                    .at(352, 50, 60, 12)
                    .history()
                    .autoEntry()
                    .lookup(JCHeader, JCHeaderRecord::KeyJobID, &JCHeaderRecord::JobID, BROWSEJCHEADER)
                    .lookupButton("?CALLLOOKUP:3"),
                entry(&INTicketRecord::DefaultAccount, "GL Account")
                    .promptAt(284, 50, 66, 10)
                    .at(352, 50, 70, 12)
                    .history()
                    .autoEntry()
                    .lookup(GLMaster, GLMasterRecord::KeyAccount, &GLMasterRecord::Account, BROWSEGLMASTER)
                    .lookupButton("?CALLLOOKUP:5"),
                endGroupBox(),

                groupBox("?DETAILGROUP", "Distribution Detail").at(4, 70, 472, 218),
            }};
        // The distribution lines sit inside the detail group box, before its end, so showControls
        // hides and shows them with that group.
        spec.parts.push_back(form::group(makeDistributionGroup(*this, std::move(distribution), {8, 82, 464, 200})));
        std::vector<Part> rest = {
            endGroupBox(),
            groupBox("?ASSEMBLYGROUP", "Assemblies to be Created").at(4, 70, 472, 218),
            list("?LIST:2", RelateINAsHd)
                .at(8, 82, 400, 200)
                .column(tag_, "", 10, "@s1")
                .aligned('C')
                // The marks show as the distribution list's tick boxes.
                .icon([this] {
                    return tag_ == "*" ? DistributionListRows::markedIcon : DistributionListRows::unmarkedIcon;
                })
                .column(&INAsHdRecord::ItemID, "Item ID", 70)
                .column(itemDescription_, "Item Description", 200, "@s40")
                .aligned('L')
                .column(&INAsHdRecord::Quantity, "Quantity", 50, "@n-11.2")
                .aligned('R')
                .icons({"~Checkoff.ico", "~Checkon.ico"})
                .sort(INAsHdRecord::KeyTicketID)
                .range(&INAsHdRecord::TicketID, &INTicketRecord::TicketID)
                .rowFilter([this] { return assemblyShown(shown_, INAH.RecordID); })
                .beforeRow([this] { describeAssemblyRow(); })
                .ask([this](Request asked) { return editAssembly(asked); })
                .sortHeaders(),
            button("?DASSHOWTAG:2", showTagsText(ShowTags::All), [this] { nextShowMode(); })
                .tip(showTagsText(ShowTags::All))
                .at(410, 82, 62, 14),
            button("?DASTAG:2", "&Tag as Filled", [this] { toggleHighlighted(); }).at(410, 100, 62, 14),
            button("?DASTAGALL:2", "Tag &All", [this] { markShown(); }).at(410, 116, 62, 14),
            button("?DASUNTAGALL:2", "&Untag All", [this] { unmarkAll(); }).at(410, 132, 62, 14),
            button("?DASREVTAG:2", "&Rev tags", [this] { reverseMarks(); }).at(410, 148, 62, 14),
            button("?INSERT:2", "&Insert", Action::Insert).at(410, 172, 62, 14),
            button("?CHANGE:2", "&Change", Action::Change).at(410, 188, 62, 14),
            button("?DELETE:2", "&Delete", Action::Delete).at(410, 204, 62, 14),
            endGroupBox(),

            button("?PRINT", "&Print Pick Ticket", [this] { print(); }).at(8, 298, 80, 14),
            button("?NOTES", "Notes...", [this] { notes(); }).at(92, 298, 50, 14),
            button("?GENERATEPO", "&Generate Purchase Orders", [this] { generateOrders(); }).at(146, 298, 112, 14),
            button("?OK", "OK", Action::Ok).at(330, 298, 45, 14).onAccepted(&Self::readyToSave),
            button("?CANCEL", "Cancel", Action::Cancel).at(378, 298, 45, 14),
            button("?HELP", "Help", Action::Help).at(426, 298, 45, 14),
        };
        // The parts are appended after the distribution group, which keeps the declaration order
        // that control numbers follow.
        for (Part& part : rest) spec.parts.push_back(std::move(part));
        return spec;
    }

    // --- the ticket opened ----------------------------------------------------------------

    void arrangeOpenedTicket() {
        currentTicket_ = INT.TicketID;
        // The snapshot that OK compares against to decide whether the person edited the header.
        opened_ = INT;
        printed_ = false;
        createAssemblies_ = assemblyTicket() ? 1 : 0;
        // A new ticket starts with no marks; a stored ticket's marks are loaded, and a failed load
        // closes the form.
        if (request == Request::Insert) clearAssemblyMarks();
        else if (warnOfFailedRead(loadAssemblyMarks(INT.TicketID)))
            return finish(Response::Cancelled);
        // Without its lines on file the ticket cannot be shown correctly, so a failed rebuild
        // closes the form as well.
        if (!distribution_.rebuild()) return finish(Response::Cancelled);
        arrangeGroups();
        browse("?LIST:2").ResetSort();
        // A stored ticket that already has lines opens with the focus on its number.
        if (request != Request::Insert && !distribution_.empty()) form().select(control("?INT:TicketNumber"));
        Reset(true);
    }

    // The controls from `first` up to (not including) `end`, in declaration order.
    void showControls(const char* first, const char* end, bool shown) {
        // Relies on the controls from first to end being numbered contiguously in declaration
        // order.
        for (int c = control(first); c < control(end); ++c) form().control(c).hide = !shown;
    }

    void arrangeGroups() {
        const bool assemblies = assemblyTicket();
        showControls("?DEFAULTGROUP", "?DETAILGROUP", !assemblies);
        showControls("?DETAILGROUP", "?ASSEMBLYGROUP", !assemblies);
        // The assemblies run ends before "?PRINT", so the bottom buttons stay visible for both
        // types.
        showControls("?ASSEMBLYGROUP", "?PRINT", assemblies);
        if (!assemblies) arrangeDestination();
    }

    void ticketTypeChosen() {
        // The box value 1 stores Assembly and 0 stores Pick.
        INT.Type = stored(createAssemblies_ ? TicketType::Assembly : TicketType::Pick);
        arrangeGroups();
        Reset(true);
    }

    // Only the destination of the chosen type shows its entry; none before a type is chosen.
    void arrangeDestination() {
        // Empty when DefaultType holds no known word, so a new ticket shows no destination entry.
        const std::optional<DestinationType> type = storedAs<DestinationType>(INT.DefaultType.view());
        const bool lines = !assemblyTicket();
        setShown(&INTicketRecord::DefaultLocTo, lines && type == DestinationType::Location);
        setShown(&INTicketRecord::DefaultJobID, lines && type == DestinationType::Job);
        setShown(&INTicketRecord::DefaultEquipmentID, lines && type == DestinationType::Equipment);
        setShown(&INTicketRecord::DefaultAccount, lines && type == DestinationType::GLAccount);
        form().display();
    }

    // OK saves a pick ticket only with its lines.
    bool readyToSave() { return request == Request::View || hasLineItems(); }

    // --- the assemblies list ----------------------------------------------------------------

    // An assembly whose item could not be read shows no description; the warning tells it
    // once for the window, not once for each row shown.
    void describeAssemblyRow() {
        // The row's mark shows as "*" in the mark column, and the icon follows it.
        tag_ = assemblyMarked(INAH.RecordID) ? "*" : "";
        ReadStatus read;
        itemDescription_ = described(
            INMaster, INMasterRecord::KeyItemID, [] { INM.ItemID = INAH.ItemID; },
            [] { return INM.Description.clipped(); }, read);
        // Once a failure has been told, later rows no longer warn.
        if (!rowFailureTold_) rowFailureTold_ = warnOfFailedRead(read);
    }

    bool ticketHasAssemblies(ReadStatus& read) {
        // ticketAssemblies reads through the INAH buffer that the list's current row uses, so the
        // buffer is restored afterwards.
        const INAsHdRecord held = INAH;
        const bool any = !ticketAssemblies(INT.TicketID, read).empty();
        INAH = held;
        return any;
    }

    bool tagColumnClicked() {
        const ui::ListBox& rows = form().list(control("?LIST:2"));
        return rows.mouseDownZone == ui::ListZone::Row && rows.mouseDownColumn == tagColumn;
    }

    // The assembly form works on this ticket; a delete is confirmed first.
    Response editAssembly(Request asked) {
        if (request == Request::View) return Response::Cancelled;
        // Screen values reach INT before its TicketID is used.
        form().update();
        DeclaredBrowse& assemblies = browse("?LIST:2");
        if (asked == Request::Insert) {
            // A new assembly starts from a cleared record that belongs to this ticket.
            INAsHd.clear();
            INAH.TicketID = INT.TicketID;
        }
        // A delete needs a selected row (0 means none) and the person's confirmation.
        if (asked == Request::Delete && (assemblies.selectedRow() == 0 || !deleteConfirmed()))
            return Response::Cancelled;
        const Response answer = assemblies.askForm(asked);
        // Adding or deleting an assembly can lock or unlock the type box.
        Reset(true);
        return answer;
    }

    // The assemblies list read again with its marks, showing those of the show mode.
    void refreshAssemblies() { browse("?LIST:2").ResetSort(); }

    void toggleHighlighted() {
        DeclaredBrowse& assemblies = browse("?LIST:2");
        // UpdateViewRecord loads the selected row into INAH; the mark is toggled only when that
        // load succeeds.
        if (assemblies.selectedRow() == 0 || assemblies.UpdateViewRecord() != Level::Benign) return;
        toggleAssemblyMark(INAH.RecordID);
        refreshAssemblies();
    }

    void markShown() {
        ReadStatus read;
        // Only the assemblies of the current show mode are marked, matching what the list shows.
        const std::vector<std::uint32_t> shown = ticketAssemblies(INT.TicketID, read, shown_);
        if (warnOfFailedRead(read)) return;
        markAssemblies(shown);
        refreshAssemblies();
    }

    void unmarkAll() {
        clearAssemblyMarks();
        refreshAssemblies();
    }

    void reverseMarks() {
        ReadStatus read;
        const std::vector<std::uint32_t> shown = ticketAssemblies(INT.TicketID, read, shown_);
        if (warnOfFailedRead(read)) return;
        // Reverses only the rows in the current show mode.
        reverseAssemblyMarks(shown);
        refreshAssemblies();
    }

    void nextShowMode() {
        shown_ = nextShowTags(shown_);
        ui::Control& button = form().control(control("?DASSHOWTAG:2"));
        // The button's text and tip name the new mode.
        button.text = button.tip = showTagsText(shown_);
        refreshAssemblies();
    }

    // --- OK ---------------------------------------------------------------------------------

    // The refusal of a stored ticket another user has deleted meanwhile, as a line form or OK
    // told it.
    static bool ticketRemoved() { return writeRefused() && refusalTitle() == ticketDeletedTitle; }

    // A stored ticket another user deleted meanwhile: the person is told once, as OK tells it,
    // and the form closes with nothing written. Checked before a line form opens (the line is
    // then neither opened nor deleted), and after one closed, which told the person itself
    // when its OK was refused for it.
    bool ticketGone() {
        // The refusal count is recorded before every line form, so closeWhenRemoved can tell
        // whether that form reported the deletion itself.
        refusalsBeforeLineForm_ = refusalsSet();
        if (request != Request::Change) return false;
        const int code = refuseWhenTicketRemoved(INT.TicketID);
        if (code == 0) return false;
        // The read failed for some other reason: the person is warned, and returning true keeps
        // the line form from opening.
        if (!ticketRemoved()) {  // the ticket could not be read: told, and the line waits
            ReadStatus read;
            (void)read.took(code);
            (void)warnOfFailedRead(read);
            return true;
        }
        showWriteFailure(" Saving INTicket");
        finish(Response::Cancelled);
        return true;
    }

    void closeWhenRemoved() {
        if (request != Request::Change) return;
        // The line form already told the person only when a refusal was set after it opened and
        // that refusal is the deleted-ticket one.
        const bool told = refusalsSet() != refusalsBeforeLineForm_ && refusalTitle() == ticketDeletedTitle;
        if (told) return finish(Response::Cancelled);
        (void)ticketGone();
    }

    bool hasLineItems() {
        // Screen values reach INT first, so the type tested is the one shown.
        form().update();
        ReadStatus read;
        const bool any = assemblyTicket() ? ticketHasAssemblies(read) : !distribution_.empty();
        // A failed read blocks OK with its own warning and shows no empty-lines message.
        if (warnOfFailedRead(read)) return false;
        if (any) return true;
        ui::message("This ticket cannot be saved with no line items attached.", "Please Enter Line Items",
                    ui::MessageIcon::Exclamation);
        return false;
    }

    // "Added pick ticket " or "Changed pick ticket " and the number stored.
    static void logActivity(bool isNew) {
        logUserActivity(activityArea, std::string(isNew ? "Added" : "Changed") + " pick ticket " + INT.TicketNumber.str());
    }

    // A new ticket its printing wrote is stored anew by the form's insert.
    int forgetPrintedHeader() {
        // INT is restored after the fetch and removal, so the form keeps the shown values; the
        // code returned is the fetch's or the removal's.
        const INTicketRecord shown = INT;
        INTicket.clear();
        INT.TicketID = shown.TicketID;
        int code = INTicket.get(INTicketRecord::KeyTicketID);
        if (code == 0) code = INTicket.remove();
        INT = shown;
        return code;
    }

    // --- print, notes, purchase orders -------------------------------------------------------

    // The header is written with what the form shows, so the printed ticket shows it too.
    bool writeHeaderAsShown() {
        const INTicketRecord shown = INT;
        const int code = inWriteTransaction({&INTicket}, [&] {
            INTicket.clear();
            INT.TicketID = shown.TicketID;
            const int found = INTicket.get(INTicketRecord::KeyTicketID);
            INT = shown;
            // recordNotFound is cleared and not passed back, since a new ticket is expected to be
            // absent.
            if (found == errors::recordNotFound) {   // a new ticket: added under its reserved number
                clearError();
                if (RelateINTicket.Me().TryInsert() != Level::Benign) return errorCode();
                printed_ = true;
                return 0;
            }
            // A stored header found on file is overwritten with the shown values; any other read
            // error is returned.
            return found != 0 ? found : INTicket.put();
        });
        // The shown values are restored whether the transaction succeeded or not.
        INT = shown;
        if (code == 0) return true;
        ui::message(threadError().text + " Saving INTicket");
        return false;
    }

    void takeBackPrintedHeader() {
        const int code = inWriteTransaction({&INTicket}, [&] { return forgetPrintedHeader(); });
        // printed_ stays set when the removal failed, so OK still removes the header before its
        // insert.
        if (code == 0)
            printed_ = false;
        else
            ui::message(threadError().text + " Saving INTicket");
    }

    // A new ticket's header written for a printing that stopped at a failure is taken back: the
    // failed print leaves nothing on file, and OK stores the ticket as it would have.
    void print() {
        form().update();
        // Records whether an earlier print had already written the header, so a failure now does
        // not take that one back.
        const bool headerWasOnFile = printed_;
        // A viewed ticket is printed as stored, with nothing written.
        if (request != Request::View && !writeHeaderAsShown()) return;
        const INTicketRecord shown = INT;
        // The ticket ID is passed to the printing through GLO.DECIMALVARIABLE.
        GLO.DECIMALVARIABLE = Decimal(static_cast<long long>(shown.TicketID.get()));
        const bool printed = printPickTicket();
        INT = shown;
        // Only a header this print wrote, for a print that failed, is taken back.
        if (printed_ && !headerWasOnFile && !printed) takeBackPrintedHeader();
        restorePrintPreview();
        form().display();
    }

    void notes() {
        form().update();
        std::string owner = std::to_string(INT.TicketID.get());
        // The ID is padded to 15 characters ahead of the title, e.g. ID 57 becomes "57" followed
        // by 13 spaces.
        owner.resize(15, ' ');
        GLO.JOBFIELD = notesFile;
        GLO.REPORTFILTER = owner + "Notes for Unposted Inventory Pick Ticket " + INT.TicketNumber.clipped();
        BROWSENOTE();
    }

    void generateOrders() {
        form().update();
        const INTicketRecord shown = INT;
        generatePurchaseOrders();
        // The purchase-order run may leave INT changed, so the shown header is put back.
        INT = shown;
        form().display();
    }

    DistributionGroup& distribution_ = group<DistributionGroup>();
    PrintModePopup printMode_;
    std::uint16_t batch_ = 0;              // the batch a new ticket goes into
    std::int32_t offered_ = 0;             // the counter's value offered to a new ticket
    std::string offeredText_;              // as the number field showed it
    INTicketRecord opened_{};              // the header as the form opened it
    std::uint64_t refusalsBeforeLineForm_ = 0;  // refusals set on the thread before a line form opened
    std::uint32_t currentTicket_ = 0;      // the ticket on the form
    std::uint32_t savedTicket_ = 0;        // the last ticket OK stored
    bool printed_ = false;                 // a new ticket's header written for its printing
    // 1 while the ticket's type is Assembly, else 0; bound to the type check box.
    std::uint8_t createAssemblies_ = 0;
    // Decides which assemblies the list, Tag All and Rev tags work on.
    ShowTags shown_ = ShowTags::All;
    // "*" for a marked row, else empty.
    FixedString<1> tag_;
    FixedString<40> itemDescription_;
    bool rowFailureTold_ = false;  // an assembly row's item that could not be read was told
};

}  // namespace
}  // namespace krv

void UpdateINTicket() {
    // Without the Transactions right on the pick ticket file, no window opens.
    if (!krv::requestAllowed(krv::UserRight::Transactions, krv::pickTicketFile)) return;
    krv::UpdateINTicketWindow procedure;
    procedure.Run();
}
