/*
 * Runs a list window over the item file whose rows are edited in place, through a row editor that
 * checks every edit and delete against the current user's item rights. Opening reads the user
 * record and sets the editor's refused flag. For select and view requests it also makes the editor
 * view-only and hides the update buttons. The editor locks the id column on rows being changed,
 * primes new rows through primeNewItem, and keeps Enter and Tab on the class library's defaults.
 * The Inventory Acct drop list is filled by ledgerAccounts, and numbered procedure 1 runs
 * UpdateINMaster.
 */
#include "items/edit_in_master_in_place.h"

#include <string>

#include "frame/access_denied.h"
#include "frame/failed_read_warning.h"
#include "frame/form/form.h"
#include "frame/user_record.h"
#include "items/new_item_defaults.h"
#include "items/update_in_master.h"
#include "platform/runtime/ui/window.h"
#include "records/file_managers.h"

namespace krv {
namespace {

using namespace form;

// Number of the Item ID column: identity() uses it as the key column, and Edit steps past it when
// a row is changed.
constexpr int idColumn = 1;
constexpr int itemForm = 1;   // the window's numbered procedure that runs the item form

// The general ledger's accounts, in account order, as a drop list's texts; none when they could
// not be read (told), rather than some of them as if they were all.
std::string ledgerAccounts() {
    std::string accounts;
    AccessGLMaster.Open();
    ReadStatus read;
    // The accounts are joined with a bar between them and no leading bar, so accounts A and B give
    // "A|B". The loop runs until read.took refuses a TryNext result.
    if (read.took(AccessGLMaster.SetKeyStart(GLMasterRecord::KeyAccount)))
        while (read.took(AccessGLMaster.TryNext())) accounts += (accounts.empty() ? "" : "|") + GLM.Account.clipped();
    // Closed whatever the read gave, matching the Open above.
    AccessGLMaster.Close();
    // warnOfFailedRead tells the user of the failure, and its true result throws away what was
    // gathered.
    if (warnOfFailedRead(read)) accounts.clear();
    return accounts;
}

// The rows edited in place: a new one primed as a new item, an item's id fixed once written,
// and nothing changed by a user without item rights.
class ItemRowEditor : public ListEditor {
public:
    // Set by the window's Opening from the user's ItemRights. While it is true, Edit and Delete
    // return Notify before anything changes.
    bool refused = false;

    // On a change (insert false), the id column is made read-only, and an edit begun on it moves
    // to the next column: column 1 becomes 2. On an insert the id stays editable so the new row
    // can be given one.
    Level Edit(bool insert, int column) override {
        if (refusedHere()) return Level::Notify;
        window().control(editorOf(idColumn).control()).readOnly = !insert;
        return ListEditor::Edit(insert, !insert && column == idColumn ? idColumn + 1 : column);
    }

    // A new row needs the company's costing method: one that cannot be read stops the insert.
    Level PrimeRecord() override {
        // Any result from the base priming other than Benign is reported as Notify, whatever its
        // level. primeNewItem then fills the INM buffer's new-item values, and its false result
        // stops the insert.
        if (ListEditor::PrimeRecord() != Level::Benign) return Level::Notify;
        return primeNewItem(INM) ? Level::Benign : Level::Notify;
    }

    Level Delete() override { return refusedHere() ? Level::Notify : ListEditor::Delete(); }

    // Enter and Tab keep the class library's own actions in this list.
    void Init(BrowseClass& browse, RelationManager& relation) override {
        ListEditor::Init(browse, relation);
        enterAction = EIPAction::Default;
        tabAction = EIPAction::Default;
    }

private:
    // Shows the refusal only while the list is editable, so a view-only list stays silent. The
    // flag is returned either way, so the change is still stopped.
    bool refusedHere() {
        if (refused && editable()) refuseChanges("Item Price File");
        return refused;
    }
};

class EditINMasterInPlaceWindow : public DeclaredForm {
public:
    using WindowManager::Run;

    EditINMasterInPlaceWindow() : DeclaredForm(declaration()) {}

    // Procedure 1: the item form, for the item in the INMaster buffer.
    Response Run(int number) override {
        // Any other procedure number goes to the window manager's own handling.
        if (number != itemForm) return WindowManager::Run(number);
        // UpdateINMaster reports its outcome through the global response, which becomes this
        // call's Response.
        UpdateINMaster();
        return responseOf(globalResponse());
    }

    void Opening() override {
        if (fetchCurrentUser().failed()) return withdraw();  // told
        // An ItemRights value of zero means no changes; any other value allows them.
        editor_.refused = USR.ItemRights.value == 0;
        // Select and view requests make the editor view-only and hide the three update buttons;
        // Close and Help stay visible.
        if (request == Request::Select || request == Request::View) {
            editor_.viewOnly = true;
            for (const char* button : {"?INSERT:4", "?CHANGE:4", "?DELETE:4"}) form().control(control(button)).hide = true;
        }
    }

private:
    // The list is sorted and located by item id, with that key's column as its identity. Every row
    // edit goes through editor_, whose address is handed to editInPlace.
    FormSpec declaration() {
        return {.procedure = "EditINMasterInPlace",
                .caption = "Inventory Price File Edit in Place",
                .size = {0, 0, 560, 250},
                .uses = {RelateGLMaster, RelateUserFile},
                .parts = {
                    list("?BROWSE:1", RelateINMaster)
                        .at(4, 4, 552, 220)
                        .column(&INMasterRecord::ItemID, "Item ID", 64, "@s15")
                        .aligned('L', "L(1)")
                        .resizable()
                        .required()
                        .upper()
                        .column(&INMasterRecord::Description, "Description", 91, "@s60")
                        .aligned('L', "L(1)")
                        .resizable()
                        .required()
                        .capitalise()
                        .column(&INMasterRecord::UPC, "UPC", 50, "@n_30b")
                        .aligned('R', "L(1)")
                        .resizable()
                        .editorPicture("@n_20")
                        .withoutAutoEntry()
                        .column(&INMasterRecord::Category, "Category", 68, "@s30")
                        .aligned('L', "L(1)")
                        .resizable()
                        .capitalise()
                        .column(&INMasterRecord::GLAccount, "Inventory Acct", 53, "@s12")
                        .aligned('L')
                        .resizable()
                        .dropDown(ledgerAccounts, "40L(2)|M")
                        .column(&INMasterRecord::IncomeAccount, "Income Acct", 53, "@s12")
                        .aligned('L', "L(1)")
                        .resizable()
                        .column(&INMasterRecord::Unit, "Unit Name", 41, "@s8")
                        .aligned('L', "L(1)")
                        .resizable()
                        .column(&INMasterRecord::ReOrderLevel, "Reorder Point", 57, "@n-21.2")
                        .aligned('R', "L(1)")
                        .resizable()
                        .withoutAutoEntry()
                        .column(&INMasterRecord::StandardCost, "Standard Cost", 60, "@n-20.4")
                        .aligned('R', "L(1)")
                        .resizable()
                        .withoutAutoEntry()
                        .sort(INMasterRecord::KeyItemID)
                        .stepLocator(&INMasterRecord::ItemID)
                        .sortHeaders()
                        .identity(INMasterRecord::KeyItemID, idColumn)
                        .editInPlace(&editor_),
                    button("?INSERT:4", "&Insert", Action::Insert).at(325, 230, 45, 14),
                    button("?CHANGE:4", "&Change", Action::Change).at(372, 230, 45, 14),
                    button("?DELETE:4", "&Delete", Action::Delete).at(419, 230, 45, 14),
                    button("?CLOSE", "&Close", Action::Close).at(466, 230, 45, 14),
                    button("?HELP", "&Help", Action::Help).at(513, 230, 45, 14),
                }};
    }

    // Owned by the window; the list reaches it through the address given in the declaration.
    ItemRowEditor editor_;
};

}  // namespace
}  // namespace krv

namespace krv {

// Gives a caller the window object itself, so it can run procedure 1 or the whole window without
// going through EditINMasterInPlace.
std::unique_ptr<WindowManager> makeEditINMasterInPlace() { return std::make_unique<EditINMasterInPlaceWindow>(); }

}  // namespace krv

// Exported entry point: builds the window on the stack and runs it until it closes.
void EditINMasterInPlace() {
    krv::EditINMasterInPlaceWindow procedure;
    procedure.Run();
}
