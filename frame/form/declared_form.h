#pragma once
// A window procedure built from its declaration (form_declaration.h): the window's controls in
// declaration order with their geometry, the declared files opened with the window (one that
// cannot be opened is told and the window does not open) and closed with it, the record of the
// update file edited by the request, field history, letter case, auto entry, lists, buttons
// and their standard actions, the resizer, help and spelling, the lookups its entries declare
// (lookup_part.h) and the hooks its controls name (control_hooks.h). A window's own behaviour
// goes into those hooks, the virtual hooks below and the engine's (WindowManager's) operations,
// which stay open to it; it names its controls by field, `control(&INTkDetRecord::BinFrom)`,
// or by a ControlName constant.
//
//     class BrowseINLocWindow : public form::DeclaredForm {
//     public:
//         using WindowManager::Run;
//         BrowseINLocWindow() : DeclaredForm(declaration()) {}
//         Response Run(int number) override { UpdateINLoc(); return responseOf(globalResponse()); }
//     };
//
// The standard behaviours of a form (Enter and the arrows as Tab, the edit popup) belong to
// a form with an update file, to a form of fields over the files it uses that writes no
// record of its own, and to a dialog over the window's variables that asks for them
// (FormSpec::keyNavigation). Field history works on every form: a record's fields through
// the update file or the file its fields show, a variable's entry from the value it held
// when the form last completed.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "frame/edit_popup_handler.h"
#include "frame/form/declared_drop.h"
#include "frame/form/declared_list.h"
#include "frame/form/declared_lookup.h"
#include "frame/form/form_group.h"
#include "frame/form/form_declaration.h"
#include "frame/form/sorted_rows.h"
#include "frame/form/striped_view.h"
#include "frame/key_navigation_class.h"
#include "frame/letter_case_popup.h"
#include "frame/lookup_keys.h"
#include "frame/standard_window_setup.h"
#include "platform/classlib/list_column_auto_width.h"
#include "platform/classlib/window_manager.h"
#include "platform/classlib/window_resize_class.h"
#include "platform/kits/autoentry/easy_auto_entry.h"
#include "platform/runtime/ui/window.h"

namespace krv::form {

class DeclaredForm : public WindowManager {
public:
    using WindowManager::Run;

    // Builds the window's controls from `spec`.
    explicit DeclaredForm(FormSpec spec);
    ~DeclaredForm() override;

    Level Init() override;
    Level Kill() override;
    Level TakeEvent() override;
    Level TakeAccepted() override;
    Level TakeSelected() override;
    Level TakeNewSelection() override;
    Level TakeFieldEvent() override;
    Level TakeCompleted() override;
    Level PrimeUpdate() override;

    // --- hooks ----------------------------------------------------------------------------
    // The window's caption when it opens: the declared one for its request, else the declared one.
    virtual std::string Caption() const;
    // The files are open and the parts wired: the window opens next (and reads its lists),
    // unless Opening withdraws it.
    virtual void Opening() {}
    // The update file's record has been written.
    virtual void Saved() {}
    // Whether the window takes MAXHEIGHT when it opens with OPENMAX set (frame/window_height.h);
    // a window whose list must first hold enough rows says so here (the files are open).
    virtual bool GrowsToMaxHeight() { return true; }

    // --- the window's parts ---------------------------------------------------------------
    ui::Window& form() { return window_; }
    // The window's spell checker (F7), set up when the window has opened.
    ProcedureSpellChecker& spellChecker() { return standard_->spellChecker(); }
    // The number of the control that shows `field` (an entry, option group, drop list):
    // `control(&INTkDetRecord::BinFrom)`. A field the window does not show is a programming
    // error (std::out_of_range).
    template <class R, class V>
    int control(V R::*field) const {
        return fieldControl(fieldRef(field));
    }
    // The number of a control that holds no field, named by its constant.
    int control(ControlName name) const { return control(std::string_view(name.useName)); }
    // The number of the control with `useName` (std::out_of_range when there is none).
    int control(std::string_view useName) const;
    // Shows or hides a control with its prompt and, for an entry with a lookup, its lookup
    // button and description.
    template <class R, class V>
    void setShown(V R::*field, bool shown) {
        showControl(control(field), shown);
    }
    void setShown(ControlName name, bool shown) { showControl(control(name), shown); }
    // The descriptions of the entries with lookups, from the values they now hold (after
    // each accepted control and when the window opens, and when a hook changed values). A row
    // that could not be read leaves its description blank and is told once by the record
    // retrieval warning; false then.
    bool refreshDescriptions();
    // The group of type `G` the window declared (form_group.h).
    template <class G>
    G& group() const {
        for (const auto& declared : groups_)
            if (auto* mine = dynamic_cast<G*>(declared.get())) return *mine;
        throw std::logic_error(procedureName + " declares no such group");
    }
    // The window's accept-all pass is running (OK's check of every control): hooks that ask
    // the person something leave it out.
    bool checking() const { return window_.acceptingAll(); }
    // The browse of the list with `useName`.
    DeclaredBrowse& browse(std::string_view useName);
    // Row `shown` of the rows list `useName` as a row of the window's own rows, and back: the
    // same number unless the list's header sorted them.
    std::size_t ownRow(std::string_view useName, int shown) const;
    int shownRow(std::string_view useName, std::size_t own) const;
    // Replaces the texts of the drop list with `useName`; the row holding its value is chosen.
    void setChoices(std::string_view useName, const std::vector<std::string>& choices);
    // Shows the picture file `file` (a path in the module's form) in the image `useName`: the
    // "no photo" picture when no such file exists; a blank name hides the image.
    void showImage(std::string_view useName, std::string_view file);
    EasyAutoEntryClass& autoEntry() { return autoEntry_; }
    // In Opening: the window gives up before it shows (a new record that got no number).
    void withdraw() { withdrawn_ = true; }
    // After the form's own write of its record failed and the person was told why: a record
    // another user removed meanwhile closes the form (told once, nothing more to save); one
    // another user changed is shown as it now stands (`reread`, see showStoredAfterRefusal);
    // any other failure leaves what the person typed shown for the next OK.
    void afterRefusedSave(const std::function<bool()>& reread);

private:
    // The descriptions refreshed; a row that could not be read is told when `tell`.
    bool describeLookups(bool tell);
    Level takeDeclaredEvent();  // TakeEvent's handling
    void expandGroups();
    void opened();
    bool isForm() const;
    bool takeVariableHistory();
    void rememberVariables();
    int fieldControl(const FieldRef& field) const;
    void showControl(int c, bool shown);
    void buildLookup(const FieldPart& field, int entry);
    void addHooks(int c, const ControlHooks& hooks);
    const ControlHooks* hooksOf(int c) const;
    DeclaredLookup* lookupOf(int entry) const;
    bool takeLookupButton(int c);
    void build();
    void buildField(const FieldPart& field);
    void buildDropList(const DropListPart& dropList);
    void buildRowsList(const RowsListPart& list);
    void buildButton(const ButtonPart& button);
    void chooseHeldValue(int dropList);
    bool chooseByKey();
    bool refuseRejected();
    const SortedRows* sortedRowsOf(std::string_view useName) const;
    bool spinInRange(int control);
    int addControl(ui::ControlType type, std::string useName, std::string text, const Box& box);
    int addList(const std::string& useName, const std::string& format, const Box& box);
    File& declaredFile(const FileDecl& (*declaration)());
    std::vector<FileUse> declaredFiles() const;   // the update file, the uses, the lists' files
    void initFields();
    std::vector<std::string> autoEntryNames() const;

    FormSpec spec_;
    ui::Window window_;
    int parent_ = 0;                 // the tab or group box being declared
    std::vector<int> outerParents_;  // around the group boxes being declared
    int sheet_ = 0;
    std::vector<std::unique_ptr<ListRuntime>> lists_;
    struct RowsView {                       // how a list of the window's own rows shows them
        int list = 0;
        std::unique_ptr<SortedRows> sorted;
        std::unique_ptr<StripedView> striped;
        std::unique_ptr<ListColumnAutoWidth> width;   // a divider's double click fits its column
    };
    std::vector<RowsView> rowsViews_;       // the lists of the window's own rows
    std::vector<std::pair<int, const FieldPart*>> fields_;   // control, its field
    std::vector<std::pair<int, FieldRef>> fieldControls_;    // control, the record field it shows
    std::vector<int> dataControls_;                          // the entries, boxes, radios and drop lists of values
    std::vector<std::pair<int, const ButtonPart*>> buttons_;
    std::vector<int> dropLists_;            // of declared or set texts
    std::vector<std::unique_ptr<DropRuntime>> fileDrops_;
    std::vector<std::pair<int, std::string>> letterCasedDrops_;   // control, its field's name
    std::vector<std::pair<int, int>> historyDrops_;               // control, its field's number
    std::vector<std::pair<int, const DropListPart*>> keyChosenDrops_;   // drop lists with choosing keys
    std::vector<int> moving_;               // controls that move with the window's corner
    std::vector<std::unique_ptr<DeclaredLookup>> declaredLookups_;
    std::vector<std::shared_ptr<FormGroup>> groups_;
    std::map<int, const ControlHooks*> hooks_;   // control (a radio: its group's), its hooks
    EasyAutoEntryClass autoEntry_;
    WindowResizeClass resizer_;
    LetterCasePopup letterCase_{window_};
    LookupKeys lookups_{window_};
    EditPopupHandler editPopup_{window_};
    KeyNavigationClass navigation_;
    std::optional<StandardWindowSetup> standard_;   // once the controls are made
    std::vector<FileUse> opened_;
    bool scoped_ = false;                    // a binding scope was pushed for the lists' filters
    bool navigating_ = false;
    bool withdrawn_ = false;
};

}  // namespace krv::form
