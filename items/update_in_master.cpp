#include "items/update_in_master.h"

#include <string>
#include <vector>

#include "frame/failed_read_warning.h"
#include "frame/form/form.h"
#include "frame/lookup_keys.h"
#include "items/item_assembly_tab.h"
#include "items/item_form_parts.h"
#include "items/item_history_print.h"
#include "items/item_notes.h"
#include "items/item_ok_checks.h"
#include "items/item_rules.h"
#include "items/item_save_writes.h"
#include "items/item_user_prompts.h"
#include "items/item_wizard.h"
#include "items/new_item_defaults.h"
#include "items/owner_id_check.h"
#include "items/photograph_tab.h"
#include "items/price_change_notes.h"
#include "items/price_editor.h"
#include "items/update_in_asmbly.h"
#include "items/update_in_cnvrt.h"
#include "items/update_in_vendor.h"
#include "items/view_serial_history.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/abandon_transaction.h"
#include "platform/runtime/data/transaction.h"
#include "platform/runtime/ui/dialogs.h"
#include "platform/runtime/ui/keys.h"
#include "suite/krvgl.h"
#include "suite/krvjc.h"
#include "suite/krvmisc.h"

namespace krv {
namespace {

using namespace form;

constexpr int tabCount = 8;
constexpr int transactionWaitSeconds = 10;
constexpr std::string_view helpPage = "html/IN_Maintain_Item_Price_File.htm";

// The help topic of each tab (tab 8 keeps the one in force).
const char* const tabHelp[] = {"#in_insert_or_change_an_item", "#in_sales_pricing_tab",
                               "#in_mipf_conversions_tab_defined", "#in_purchase_pricing_tab",
                               "#in_inventory_tab", "#in_mipf_user_defined_tab", "#im_mipf_photo__tab_"};

// The insert button the Insert key presses on each tab that has one.
struct TabInsert {
    const char* tab;
    const char* button;
};
constexpr TabInsert tabInserts[] = {{"?TAB:2", "?INSERT:3"}, {"?TAB:3", "?INSERT:2"}, {"?TAB:4", "?INSERT"},
                                    {"?TAB:6", "?INSERT:5"}, {"?TAB:8", "?INSERT:4"}};

class UpdateINMasterWindow : public ItemFormWindow {
public:
    using WindowManager::Run;
    using Self = UpdateINMasterWindow;

    UpdateINMasterWindow() : ItemFormWindow(declaration()) {
        form().control(control(&INMasterRecord::ItemID)).tip = "Item ID Number";
        for (int n = 1; n <= 15; ++n)
            form().control(control("?INM:UD" + std::to_string(n))).tip = "User Defined Field " + std::to_string(n);
        // The last field's entry shares its field with the assembly tab's check box.
        form().control(control("?INM:UD15")).useName = "?INM:UD15:2";
        // "Edit Prompts" is a check box of the form's own.
        const int edit = control(itemEditPrompts);
        form().control(edit).type = ui::ControlType::Check;
        form().bind(edit, ui::bindVariable(editPrompts_));
    }

    std::string Caption() const override {
        switch (request) {
        case Request::Insert: return "Adding an Item  (New)";
        case Request::Change: return "Changing an Item  (" + INM.Description.clipped() + ")";
        case Request::View: return "Viewing an Item";
        default: return "  (" + INM.Description.clipped() + ")";
        }
    }

    void PrimeFields() override {
        primeNewItem(INM);
        DeclaredForm::PrimeFields();
    }

    void Opening() override {
        browse("?LIST:3").askProcedure = ItemListTabs::conversionForm;
        browse("?LIST").askProcedure = ItemListTabs::vendorForm;
        lookupKeys_.add(control(&INMasterRecord::CostCode), control(itemCostCodeLookup));
        addItem(lookupKeys_);
        form().alerts.alert(ui::key::insert);
        hideTabsWithoutRights();
    }

    Level PrimeUpdate() override {
        if (Level rc = DeclaredForm::PrimeUpdate(); rc != Level::Benign) return rc;
        readCopy_ = RelateINMaster.Me().SaveBuffer();
        // Everything the form reads comes before what it writes (a new prompts row): a failed
        // read leaves the company as it was.
        ReadStatus read;
        atOpen_ = readPrices(INM.ItemID, read);
        if (warnOfFailedRead(read)) return Level::Notify;
        if (request == Request::Change) settleAssemblyType(INM);
        shown_.read();
        // Viewing changes nothing: the lists offer no updates.
        if (request == Request::View)
            for (const std::string& button : ItemListTabs::updateButtons()) form().control(control(button)).hide = true;
        applyExemptState();
        showSerialButton();
        prompts_.read();
        showPrompts();
        return Level::Benign;
    }

    // A new item's id is fixed once rows hang on it (a price, a vendor line, ...).
    Level TakeEvent() override {
        const ui::Event& e = event();
        Level rc = Level::Notify;
        if (e.code == ui::EventCode::AlertKey && e.key == ui::key::insert)
            pressTabInsert();
        else
            rc = DeclaredForm::TakeEvent();
        if (request == Request::Insert) fixIdOnceRowsHang(form(), control(&INMasterRecord::ItemID), newRecordHasRows());
        return rc;
    }

    // --- the General tab's controls ----------------------------------------------------------
    // The category list's update procedure reads which list it edits.
    void categorySelected() override { GLO.REPORTFILTER = itemCategoryList; }

    void categoryAccepted() override {
        if (!form().acceptingAll()) categoryPending_ = true;
    }

    void unitAccepted() override {
        shown_.unit = INM.Unit;
        form().display(control(itemUnitShown));
    }

    void exemptAccepted() override {
        applyExemptState();
        form().display();
    }

    void serializedAccepted() override {
        showSerialButton();
        form().display();
    }

    void serialHistoryPressed() override {
        form().update();
        ViewSerialHistory();
        form().display();
    }

    void costCodeLookupPressed() override {
        GLO.CODETYPEGROUPFIELD = INM.CostCode;
        CODETYPELOOKUP();
        INM.CostCode = GLO.CODETYPEGROUPFIELD;
        form().display(control(&INMasterRecord::CostCode));
    }

    // The item, its price notes, its vendor lines and the log row go in together.
    Level TakeCompleted() override {
        if (request != Request::Insert && request != Request::Change) return DeclaredForm::TakeCompleted();
        for (FileManager* file : {&AccessINMaster, &AccessINVendor, &AccessNotes, &AccessUserLog, &AccessUserDef, &AccessImages})
            if (file->UseFile() != Level::Benign) return Level::Notify;  // the manager has said which
        if (beginTransaction(transactionWaitSeconds, {&INMaster, &INVendor, &Notes, &UserLog, &UserDef, &Images}) != 0) {
            ui::message(threadError().text + " Saving INMaster", "Item Not Saved", ui::MessageIcon::Exclamation);
            return Level::Notify;
        }
        saving_ = true;
        const Level rc = DeclaredForm::TakeCompleted();
        saving_ = false;
        if (response != Response::Completed) {
            abandonTransaction();
        } else if (commitTransaction() != 0) {   // nothing of the save is kept
            reports_.addError(" Saving INMaster");
            abandonTransaction();
            response = Response::Cancelled;
        }
        reports_.show();
        return rc;
    }

    // After a change refused because another station changed the item, the form shows the
    // item as it now is; a later save is compared with that.
    void Reset(bool force) override {
        if (saving_) readCopy_ = RelateINMaster.Me().SaveBuffer();
        DeclaredForm::Reset(force);
    }

    void Saved() override {
        if (INM.Serialized) clearVendorConversions(INM.ItemID, reports_);
        prompts_.writeEdited(reports_);
        ReadStatus read;
        const PriceSnapshot saved = readPrices(INM.ItemID, read);
        if (!warnOfFailedRead(read)) writePriceNotes(INM.ItemID, priceChangeNotes(atOpen_, saved), reports_);
        photo_.save(reports_);
        if (request == Request::Insert || !RelateINMaster.Me().EqualBuffer(readCopy_))
            logItemSaved(request == Request::Insert);
    }

    Response Run(int number) override {
        switch (number) {
        case ItemListTabs::vendorForm: UpdateINVendor(); break;
        case ItemListTabs::conversionForm: UpdateINCnvrt(); break;
        case itemCategoryForm: UPDATEDROPLIST(); break;
        case ItemAssemblyTab::memberForm: UpdateINAsmbly(); break;
        case ItemNotes::noteForm: UPDATENOTES(); break;
        default: return WindowManager::Run(number);
        }
        return responseOf(globalResponse());
    }

private:
    FormSpec declaration() {
        FormSpec spec{
            .procedure = "UpdateINMaster",
            .caption = "Inventory Item Entry",
            .size = {0, 0, 470, 280},
            .helpPage = std::string(helpPage).append(tabHelp[0]),
            .file = RelateINMaster,
            .uses = {RelateGLMaster, RelateINBin, AccessINLoc, RelateJCCode, RelateSystems, RelateUserDef,
                     RelateUserLog, RelateDropList, RelateAPVendor, RelateNotes, AccessINMasterAlias, AccessImages},
        };
        spec.parts.push_back(sheet(itemTabs));
        spec.parts.push_back(tab("?TAB:1", "&General"));
        for (Part& part : itemGeneralTab(shown_)) spec.parts.push_back(std::move(part));
        auto askChild = [this](int childForm, Request childRequest) { return this->askChild(childForm, childRequest); };
        for (Part& part : listTabs_.parts(priceEditor_, shown_, askChild)) spec.parts.push_back(std::move(part));
        spec.parts.push_back(tab("?TAB:6", "&Notes / User"));
        for (Part& part : itemUserTab([this] { promptsToggled(); })) spec.parts.push_back(std::move(part));
        spec.parts.push_back(form::group(std::make_shared<ItemNotes>(*this)));
        spec.parts.push_back(tab("?TAB:7", "&Photograph"));
        spec.parts.push_back(form::group(std::make_shared<PhotographTab>(*this)));
        spec.parts.push_back(tab("?TAB:8", "&Assembly"));
        spec.parts.push_back(form::group(std::make_shared<ItemAssemblyTab>(*this)));
        spec.parts.push_back(endSheet());
        spec.parts.push_back(form::group(std::make_shared<ItemWizard>(*this, itemTabs, tabCount)));
        spec.parts.push_back(button("?PRINT", "&Print History", [this] { printHistory(); }).at(80, 260, 60, 14));
        spec.parts.push_back(prompt(itemRequiredLegend, "* Required Entry").at(8, 262, 60, 10));
        spec.parts.push_back(button(itemOkButton, "OK", Action::Ok).at(320, 260, 45, 14).onAccepted(&Self::okPressed));
        spec.parts.push_back(button("?CANCEL", "Cancel", Action::Cancel).at(368, 260, 45, 14));
        spec.parts.push_back(button("?HELP", "Help", Action::None).at(416, 260, 45, 14).onAccepted(&Self::showTabHelp));
        return spec;
    }

    int tabControl(int position) { return form().sheetTab(control(itemTabs), position); }
    int selectedTab() { return tabControl(form().control(control(itemTabs)).sheetSelected); }

    // A "0" in the user's flag of a tab hides that tab.
    void hideTabsWithoutRights() {
        const std::string_view rights = USR.ItemTabRights.view();
        for (int n = 1; n <= tabCount; ++n)
            if (rights[static_cast<std::size_t>(n - 1)] == '0') form().control(tabControl(n)).hide = true;
    }

    void pressTabInsert() {
        const int tab = selectedTab();
        for (const TabInsert& insert : tabInserts)
            if (tab == control(insert.tab)) form().post(ui::EventCode::Accepted, control(insert.button));
    }

    // The selected tab's help topic; false: the help is all the button does.
    bool showTabHelp() {
        const int tab = selectedTab();
        for (int n = 1; n < tabCount; ++n)
            if (tab == tabControl(n)) form().helpTopic = std::string(helpPage) + tabHelp[n - 1];
        form().pressKey(ui::key::f1);
        return false;
    }

    // OK in a view keeps the edited prompts; otherwise OK's checks decide whether it saves.
    bool okPressed() {
        if (request != Request::View) return readyToSave();
        prompts_.writeEdited(reports_);
        reports_.show();
        return true;
    }

    // An exempt item's quantities are not tracked: no quantity groups; only it can be labour.
    void applyExemptState() {
        const bool exempt = !quantityTracked(INM);
        if (!exempt) INM.Labor = 0;
        form().control(control(&INMasterRecord::Labor)).hide = !exempt;
        for (ControlName group : itemQuantityGroups) form().control(control(group)).disable = exempt;
    }

    void showSerialButton() { form().control(control(itemSerialButton)).hide = !INM.Serialized; }

    // Prompts are shown as text, or as entries while "Edit Prompts" is on.
    void showPrompts() {
        for (int n = 1; n <= 15; ++n) {
            form().control(control(promptStringOf(n))).hide = editPrompts_ != 0;
            form().control(control(promptEntryOf(n))).hide = editPrompts_ == 0;
        }
    }

    void promptsToggled() {
        if (form().acceptingAll()) return;
        showPrompts();
        form().display();
        form().select(control(editPrompts_ ? promptEntryOf(1) : std::string("?INM:UD1")));
    }

    void printHistory() {
        form().update();
        printItemHistory();
        form().display();
    }

    // The update form of a conversion or vendor line; a new one needs the item's id.
    Response askChild(int childForm, Request childRequest) {
        form().update();
        if (childRequest == Request::Insert && request != Request::View && !itemIdGiven()) return Response::Cancelled;
        DeclaredBrowse& list = browse(childForm == ItemListTabs::vendorForm ? "?LIST" : "?LIST:3");
        return list.askForm(childRequest);
    }

    // OK's checks; the first that fails sends the user to its control.
    bool readyToSave() {
        form().update();
        ReadStatus checkRead;
        const ItemCheckFailure failure = firstFailedItemCheck(INM, categoryPending_, checkRead);
        if (failure.categoryPending) categoryPending_ = false;
        if (!failure.control.empty()) {
            if (!warnOfFailedRead(checkRead) && !failure.message.empty())
                ui::message(failure.message, failure.title, ui::MessageIcon::Exclamation);
            // A required field takes the wizard back to it; any other check shows its field
            // and leaves the wizard's step, so that Finish stays offered.
            if (failure.stepsWizardBack)
                wizard_.showTabOf(control(failure.control));
            else
                wizard_.revealTabOf(control(failure.control));
            form().select(control(failure.control));
            return false;
        }
        if (!photo_.readyToSave()) {
            wizard_.showTabOf(form().focus());
            return false;
        }
        ReadStatus read;
        const std::optional<CostingMethod> method = companyCostingMethod(read);
        if (warnOfFailedRead(read)) return false;
        settlePickMethod(INM, method);
        return true;
    }

    LookupKeys lookupKeys_{DeclaredForm::form()};
    ItemShownValues shown_;
    ItemListTabs listTabs_;
    PriceEditor priceEditor_;
    ItemUserPrompts prompts_;
    PhotographTab& photo_ = group<PhotographTab>();
    ItemWizard& wizard_ = group<ItemWizard>();
    SaveReports reports_;
    Byte editPrompts_;
    bool categoryPending_ = false;
    bool saving_ = false;
    std::vector<std::uint8_t> readCopy_;
    PriceSnapshot atOpen_;
};

}  // namespace
}  // namespace krv

void UpdateINMaster() {
    krv::UpdateINMasterWindow procedure;
    procedure.Run();
}
