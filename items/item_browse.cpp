/*
 * Implements the item browse window in three kinds. The catalogue lists the item file, the alias
 * picker lists the alias buffer INM1, and the vendor list shows item-vendor rows joined to their
 * items and vendors. The declaration varies the columns, buttons and photo panel by kind. Init
 * reads the vendor filter and the saved switches, Opening applies rights and layout, and Kill
 * writes the switches back to the user's settings files. Each row computes its on-hand and level-1
 * price before display, and Insert, Change and Delete pass through ask, which checks rights and
 * the delete rule.
 */
#include "items/item_browse.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frame/access_denied.h"
#include "frame/activity_log.h"
#include "frame/delete_question.h"
#include "frame/failed_read_warning.h"
#include "frame/form/form.h"
#include "frame/open_document.h"
#include "frame/user_record.h"
#include "items/duplicate_item.h"
#include "items/item_list_photo.h"
#include "items/item_rules.h"
#include "items/search_in_master.h"
#include "items/update_in_master.h"
#include "platform/runtime/core/ini_file.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/ui/desktop.h"
#include "platform/runtime/ui/dialogs.h"
#include "platform/runtime/ui/keys.h"
#include "records/item_delete_rule.h"
#include "suite/krvmisc.h"

namespace krv {

// The filter text must start with "Vendor". The number is read from the clipped characters 8 to
// 17, and a value outside 1 to 4294967295 gives 0. For example, "Vendor 42" gives 42.
std::uint32_t filterVendorOf(std::string_view reportFilter) {
    if (sub(reportFilter, 1, 6) != "Vendor") return 0;
    const double number = leadingNumber(clip(sub(reportFilter, 8, 10)));
    return number >= 1 && number <= 4294967295.0 ? static_cast<std::uint32_t>(number) : 0;
}

namespace {

using namespace form;

constexpr int narrowWidth = 470;   // the photo panel lies beyond
constexpr int wideWidth = 650;
constexpr std::int32_t inactiveForeground = 0x8000;          // green
constexpr std::int32_t inactiveSelectedForeground = 0xFF00;  // lime
constexpr const char* listName = "?BROWSE:1";
constexpr const char* imageName = "?IMAGE1";
constexpr const char* settingsSection = "Brentmoor Korvale";
constexpr const char* vendorFormatKey = "Item Browse Format";

std::string switchText(bool on) { return on ? "1" : "0"; }

class ItemBrowseWindow : public DeclaredForm {
public:
    using WindowManager::Run;
    using Self = ItemBrowseWindow;

    // item_ binds to INM1 for the alias picker and to INM otherwise, so row values and tips read
    // the buffer the list fills. The photo's third argument is false only for the vendor list.
    explicit ItemBrowseWindow(ItemBrowseKind kind)
        : DeclaredForm(declaration(kind)),
          kind_(kind),
          item_(kind == ItemBrowseKind::Alias ? INM1 : INM),
          photo_(form(), control(imageName), kind != ItemBrowseKind::Vendor) {}

    std::string Caption() const override {
        // Only the vendor list builds its own caption, from the filter vendor's number and name,
        // as in "... Vendor (42) name".
        if (kind_ != ItemBrowseKind::Vendor) return DeclaredForm::Caption();
        return "Browse the Item File: Vendor (" + std::to_string(filterVendor_) + ") " + vendorName_;
    }

    Level Init() override {
        if (kind_ == ItemBrowseKind::Vendor) {
            // When the read is not taken, the vendor buffer is cleared and the name stays blank.
            // The failure stays in vendorRead_ for Opening to report.
            filterVendor_ = filterVendorOf(GLO.REPORTFILTER.view());
            APV.VendorID = filterVendor_;
            if (!vendorRead_.took(AccessAPVendor.TryFetch(APV.KeyVendorID))) APVendor.clear();
            vendorName_ = APV.VendorName.clipped();
        }
        // Read before the base Init, so the list opens with the saved inactive filter and photo
        // setting.
        readSwitches();
        const Level rc = DeclaredForm::Init();
        // The photo is shown only when the base Init succeeded and left an open window.
        if (rc == Level::Benign && hasWindow() && form().isOpen()) showPhoto();   // of the row the list opened on
        return rc;
    }

    void Opening() override {
        if (fetchCurrentUser().failed()) return withdraw();  // told
        // An ItemRights value of zero makes the window read-only; ask and duplicate then refuse
        // changes.
        readOnly_ = USR.ItemRights.value == 0;
        DeclaredBrowse& items = browse(listName);
        // A change to includeInactive_ resets the list, so its filter is applied again.
        items.AddResetField(includeInactive_);
        if (request == Request::View)
            for (const char* button : {"?INSERT:3", "?CHANGE:3", "?DELETE:3"}) form().control(control(button)).hide = true;
        ui::ListBox& list = form().list(control(listName));
        // The designed column format is kept for Restore Columns, and as the fallback when a saved
        // format will not parse.
        defaultFormat_ = list.formatText();
        if (kind_ == ItemBrowseKind::Vendor) {
            const std::optional<IniFile> setup = settingsFile("KVSetup.ini");
            // Without a profile folder, the designed format is used.
            const std::string saved = setup ? setup->read("Preferences", vendorFormatKey, defaultFormat_) : defaultFormat_;
            if (!list.setFormat(saved)) list.setFormat(defaultFormat_);   // a saved format that does not parse
        }
        // F2 runs the search; TakeEvent handles it.
        form().alerts.alert(ui::key::f2);
        form().width = displayImage_ ? wideWidth : narrowWidth;
        // A vendor list whose vendor could not be read is told, and does not open (its
        // settings were read, so that closing keeps them as they were).
        if (warnOfFailedRead(vendorRead_)) withdraw();
    }

    Response Run(int number) override {
        if (number != 1) return WindowManager::Run(number);
        UpdateINMaster();
        return responseOf(globalResponse());
    }

    Level TakeEvent() override {
        const ui::Event& e = event();
        // F2 does nothing special in the alias picker, which also has no search button.
        if (e.code == ui::EventCode::AlertKey && e.key == ui::key::f2 && kind_ != ItemBrowseKind::Alias) {
            search();
            return Level::Notify;
        }
        return DeclaredForm::TakeEvent();
    }

    Level Kill() override {
        // Settings are written only when the window was actually opened.
        photo_.hide();
        if (hasWindow()) keepSettings();
        return DeclaredForm::Kill();
    }

private:
    FormSpec declaration(ItemBrowseKind kind) {
        const bool catalogue = kind == ItemBrowseKind::Catalogue, alias = kind == ItemBrowseKind::Alias,
                   vendor = kind == ItemBrowseKind::Vendor;
        FormSpec spec{.procedure = catalogue ? "BrowseINMaster"
                                   : alias   ? "BrowseINMasterAlias"
                                             : "BrowseINVendor",
                      .caption = alias ? "Select From the Item File" : "Browse the Item File",
                      .icon = "in.ico",
                      .size = {0, 0, narrowWidth, 250},
                      .helpPage = "html/IN_Maintain_Item_Price_File.htm",
                      .uses = {AccessDropList, AccessImages, RelateUserFile, AccessINPrice, AccessAPVendor}};
        // The vendor list names the item relation in its join rather than in its uses.
        if (!vendor) spec.uses.push_back(RelateINMaster);
        // Only the catalogue logs deletes, so only it uses the user log.
        if (catalogue) spec.uses.push_back(AccessUserLog);

        ListPart items = list(listName, alias ? FileUse(RelateINMasterAlias) : vendor ? FileUse(AccessINVendor)
                                                                                     : FileUse(RelateINMaster));
        // The alias picker's list is narrower, and its quantity and price show blank when zero.
        const std::array<int, 8> widths =
            alias ? std::array{50, 108, 49, 50, 45, 45, 42, 52} : std::array{50, 105, 46, 38, 52, 52, 43, 88};
        items.at(4, 20, 400, 200)
            .column(&INMasterRecord::ItemID, "Item ID", widths[0])
            .resizable()
            .styled()
            .column(&INMasterRecord::Description, "Description", widths[1])
            .resizable()
            .column(&INMasterRecord::Category, "Category", widths[2])
            .resizable()
            .column(&INMasterRecord::UPC, "UPC", widths[3], "@n_30b")
            .aligned('R')
            .resizable()
            .column(quantityOnHand_, "On Hand", widths[4], alias ? "@n-15.4b" : "@n-20.4")
            .indented(alias ? 1 : 2)
            .resizable()
            .column(&INMasterRecord::OnOrder, "On Order", widths[5], "@n-14.4b")
            .aligned('R')
            .indented(1)
            .resizable()
            .column(&INMasterRecord::Unit, "Selling Unit", widths[6])
            .resizable()
            .column(level1Price_, "Selling Price", widths[7], alias ? "@n-13.2b" : "@n-21.2")
            .resizable()
            .sortHeaders()
            .bindName("IncludeInactive", includeInactive_)
            .beforeRow([this](ReadStatus& read) { fillRowValues(read); })
            .rowColours([this] { return rowColours(); })
            .onNewSelection(&Self::showPhoto);
        if (!alias) {  // the headers stand on the left; the list's own cells say what a narrow column may cut
            for (Column& column : items.columns) column.headerJustification = "L(1)";
            const auto description = [this] { return item_.Description.clipped(); };
            const auto none = [] { return std::string(); };
            // The tips follow the eight columns in order. UPC, On Hand and Selling Price show no
            // tip, while On Order and Selling Unit show the description.
            const std::function<std::string()> tips[] = {
                [this] { return item_.ItemID.clipped(); }, description, [this] { return item_.Category.clipped(); },
                none, none, description, description, none};
            for (std::size_t n = 0; n < items.columns.size(); ++n) items.columns[n].tip = tips[n];
        }
        if (vendor) {
            // The vendor list joins each item-vendor row to its item and vendor, and sorts by the
            // item-vendor key. It keeps rows of the filter vendor only, and of active items only
            // unless inactive ones are included.
            items.join(RelateINMaster, INMasterRecord::KeyItemID, {"INV:ItemID"})
                .join(AccessAPVendor, APVendorRecord::KeyVendorID, {"INV:VendorID"})
                .sort(INVendorRecord::KeyItemVendor)
                .incrementalLocator(&INVendorRecord::ItemID, "?ITEMLOCATOR")
                .bindName("LOC:FilterVendor", filterVendor_)
                .filter("(INV:VendorID=LOC:FilterVendor AND (IncludeInactive=1 OR (IncludeInactive=0 AND INM:Active=1)))");
        } else {
            // The other kinds sort by item id, and send Insert, Change and Delete through ask.
            items.sort(INMasterRecord::KeyItemID)
                .incrementalLocator(&INMasterRecord::ItemID, "?ITEMLOCATOR")
                .filter("(IncludeInactive=1 OR (IncludeInactive=0 AND INM:Active=1))")
                .ask([this](Request request) { return ask(request); });
        }

        spec.parts.push_back(locatorEntry("?ITEMLOCATOR").at(4, 4, 90, 12));
        spec.parts.push_back(std::move(items));
        spec.parts.push_back(button("?SELECT:2", "&Select", Action::Select).at(410, 20, 55, 14));
        if (!alias) spec.parts.push_back(button("?SEARCH", "...", [this] { search(); }).tip("Search").at(96, 4, 16, 12));
        // The vendor list has no update buttons.
        if (!vendor) {
            spec.parts.push_back(button("?INSERT:3", "&Insert", Action::Insert).at(410, 38, 55, 14));
            spec.parts.push_back(button("?CHANGE:3", "&Change", Action::Change).at(410, 56, 55, 14));
            spec.parts.push_back(button("?DELETE:3", "&Delete", Action::Delete).at(410, 74, 55, 14));
        }
        if (catalogue) {
            spec.parts.push_back(button("?DUPLICATE", "&Duplicate", [this] { duplicate(); }).at(410, 92, 55, 14));
            spec.parts.push_back(button("?TRAINING", {}, [this] { playTraining(); }).icon("~training.ico").tip("Play training video")
                                     .at(410, 110, 55, 14));
        }
        spec.parts.push_back(sendTo("?SENDTO", [] { return std::string("Inventory Items"); }).at(410, 128, 55, 14));
        if (!alias)
            spec.parts.push_back(button("?RESTORECOLUMNS", {}, [this] { restoreColumns(); })
                                     .icon("~refresh.ico")
                                     .tip("Restore Default Column Widths").at(410, 146, 55, 14));
        spec.parts.push_back(check("?INCLUDEINACTIVE", includeInactive_, "Show Inactive Items").at(4, 228, 90, 12));
        spec.parts.push_back(check("?DISPLAYIMAGE", displayImage_, alias ? "Display I&mage" : "Display Image")
                                 .at(100, 228, 70, 12)
                                 .onAccepted(&Self::displayImageToggled));
        // The photo and the region over it, designed beyond the narrow window.
        ImagePart photo = image(imageName);
        if (alias) photo.at(476, 23, 164, 180);
        else photo.at(477, 27, 159, 172);
        // Only lists other than the vendor list open the photo on a click and change the cursor
        // over it.
        if (!vendor) photo.clickRegion("?IMAGEREGION").onAccepted(&Self::openPhoto).onEvent(&Self::pointerOverPhoto);
        spec.parts.push_back(std::move(photo));
        spec.parts.push_back(button("?CLOSE", "Cl&ose", Action::Close).at(410, 212, 55, 14));
        spec.parts.push_back(button("?HELP", "&Help", Action::Help).at(410, 230, 55, 14));
        return spec;
    }

    // --- settings -------------------------------------------------------------------------
    // The user's settings file `name` in their profile folder; none when the host gave no
    // profile folder, and then the list starts from its defaults and keeps nothing.
    static std::optional<IniFile> settingsFile(std::string_view name) {
        // A blank INIPATH means no settings are read or written.
        if (GLO.INIPATH.blank()) return std::nullopt;
        return IniFile(GLO.INIPATH.clipped() + "\\" + std::string(name));
    }

    void readSwitches() {
        const std::optional<IniFile> settings = settingsFile("Korvale.ini");
        const std::string images = settings ? settings->read(settingsSection, "INImages", "0") : "0";
        const std::string inactive = settings ? settings->read(settingsSection, "INItems", "0") : "0";
        // Any leading non-zero number turns the photo on; a missing key reads as "0".
        displayImage_ = leadingNumber(images) != 0 ? 1 : 0;
        // "", "1" and "5" show inactive items, and "0" hides them.
        includeInactive_ = clip(inactive).empty() || leadingNumber(inactive) != 0 ? 1 : 0;   // present but blank: on
    }

    // The switches, and the vendor list's format, for the next window the user opens.
    void keepSettings() {
        // Each write pairs its file with a section, key and value. A missing file (no profile
        // folder) is skipped without a message. The first write that fails is reported, and the
        // writes after it are not tried.
        std::vector<std::pair<std::optional<IniFile>, std::array<std::string, 3>>> writes;
        writes.push_back({settingsFile("Korvale.ini"), {settingsSection, "INImages", switchText(displayImage_ == 1)}});
        writes.push_back({settingsFile("Korvale.ini"), {settingsSection, "INItems", switchText(includeInactive_ == 1)}});
        if (kind_ == ItemBrowseKind::Vendor)
            writes.push_back({settingsFile("KVSetup.ini"),
                              {"Preferences", vendorFormatKey, form().list(control(listName)).formatText()}});
        for (const auto& [file, write] : writes) {
            if (!file || file->write(write[0], write[1], write[2])) continue;
            ui::message("The list's settings could not be kept in " + file->nativeFileName() + ".|" +
                            threadError().text,
                        "Settings Not Kept", ui::MessageIcon::Exclamation);
            return;
        }
    }

    // --- rows -----------------------------------------------------------------------------
    // An item without a level-1 price shows 0; one whose price could not be read stops the list.
    void fillRowValues(ReadStatus& read) {
        // On hand less its deduction: 10 on hand with 2.5 deducted shows 7.5.
        quantityOnHand_ = item_.OnHand.get() - item_.OnHandDeduction.get();
        // Rounded to two places, so 3.456 shows as 3.46.
        level1Price_ = listedSellingPrice(item_.ItemID.view(), read).rounded(2);
    }

    RowColours rowColours() const {
        RowColours colours;
        // Only rows with Active 0 get their own colours; active items keep the list's colours.
        if (item_.Active == 0) {
            colours.normalForeground = inactiveForeground;
            colours.selectedForeground = inactiveSelectedForeground;
        }
        return colours;
    }

    // --- the item form --------------------------------------------------------------------
    // A user without the item right changes no item: Insert, Change and Delete are refused.
    Response ask(Request request) {
        // View is never refused.
        if (readOnly_ && request != Request::View) {
            refuseChanges("Item Price File");
            return Response::Cancelled;
        }
        if (kind_ == ItemBrowseKind::Alias) return askThroughAlias(request);
        DeclaredBrowse& items = browse(listName);
        // Insert and Change go straight to the form. A delete first needs the highlighted record
        // read into INM.
        if (request != Request::Delete) return items.askForm(request);
        if (items.UpdateViewRecord() != Level::Benign) return Response::Cancelled;
        // Said before the question; the delete checks again as it deletes.
        ReadStatus read;
        if (const std::string refusal = itemDeleteRefusal(INM.ItemID.view(), read); !refusal.empty()) {
            ui::message(refusal, itemDeleteRefusalTitle, ui::MessageIcon::Exclamation);
            return Response::Cancelled;
        }
        // A read that failed during the check is told, and the delete is cancelled.
        if (warnOfFailedRead(read)) return Response::Cancelled;
        if (!deleteConfirmed()) return Response::Cancelled;
        // Built before the delete, while INM still holds the item.
        const std::string deleted = "Deleted item (" + INM.ItemID.clipped() + ") " + INM.Description.str();
        const Response answer = items.askForm(Request::Delete);
        // Only a delete that completed is logged.
        if (answer == Response::Completed) logUserActivity("IN Maintain Item Price file", deleted);
        return answer;
    }

    // The item form works on the INMaster buffer, which the alias picker leaves as its caller
    // set it: the highlighted item goes to the form there and comes back to the alias buffer.
    Response askThroughAlias(Request request) {
        DeclaredBrowse& items = browse(listName);
        // An insert needs no highlighted row.
        if (request != Request::Insert && items.UpdateViewRecord() != Level::Benign) return Response::Cancelled;
        // The caller's INM is saved here and put back after the form, whatever the form answers.
        const INMasterRecord callers = INM;
        if (request != Request::Insert) INM = INM1;
        const Response answer = WindowManager::Run(1, request);
        const INMasterRecord edited = INM;
        INM = callers;
        // A completed insert or change copies the edited item into the alias buffer and moves the
        // list to it. Otherwise the list is only refreshed.
        if (answer == Response::Completed && request != Request::Delete) {
            INM1 = edited;
            items.ResetFromBuffer();
        } else {
            items.ResetSort();
        }
        return answer;
    }

    // --- buttons --------------------------------------------------------------------------
    void search() {
        // Cleared so that a search closed without a choice leaves it blank and the list does not
        // move.
        SearchResultItemID.clear();
        SearchINMaster();
        if (SearchResultItemID.blank()) return;
        DeclaredBrowse& items = browse(listName);
        if (kind_ == ItemBrowseKind::Vendor) {   // the found item's line for this vendor, or the next line
            INV.ItemID = SearchResultItemID;
            INV.VendorID = filterVendor_;
        } else {
            INM.ItemID = SearchResultItemID;
            // An item that cannot be read leaves the list where it was.
            if (!itemRead()) return;
        }
        items.ResetFromBuffer();
        form().display();
        showPhoto();
    }

    // The item INM names, read into INM; false when it is not on file or could not be read (told).
    bool itemRead() {
        ReadStatus read;
        if (read.took(AccessINMaster.TryFetch(INM.KeyItemID))) return true;
        warnOfFailedRead(read);
        return false;
    }

    void duplicate() {
        if (readOnly_) {
            refuseChanges("Item Price File");
            return;
        }
        DeclaredBrowse& items = browse(listName);
        if (items.UpdateViewRecord() != Level::Benign) return;
        // The copy's source is the highlighted item. The target id starts blank, and its
        // description defaults to "Copy of " plus the source's description.
        MOD.SourceItemID = INM.ItemID;
        MOD.SourceItemDescription = INM.Description;
        MOD.TargetItemID.clear();
        MOD.TargetItemDescription = "Copy of " + INM.Description.clipped();
        DuplicateItem();
        // A blank target afterwards means no copy was made.
        if (MOD.TargetItemID.blank()) return;
        INM.ItemID = MOD.TargetItemID;
        if (!itemRead()) return;
        items.ResetFromBuffer();
        form().display();
        showPhoto();
    }

    void playTraining() {
        PLAYTRAINING("INItem");
        form().pressKey(ui::key::tab);
    }

    void restoreColumns() {
        form().update();
        form().list(control(listName)).setFormat(defaultFormat_);
        form().display();
    }

    void displayImageToggled() {
        form().width = displayImage_ ? wideWidth : narrowWidth;
        showPhoto();
        // Focus goes back to the list after the check box is clicked.
        form().select(control(listName));
    }

    void openPhoto() {
        // Only a photo that is shown is opened.
        if (photo_.shown()) OpenDocument(static_cast<WinHandle>(form().id()), photo_.picture());
    }

    // The hand while the pointer is over a photo shown.
    void pointerOverPhoto() {
        const ui::Event& e = event();
        if (e.code == ui::EventCode::MouseIn && photo_.shown()) ui::setCursor(pictureHandCursor);
        if (e.code == ui::EventCode::MouseOut) ui::setCursor("");
    }

    void showPhoto() {
        if (displayImage_ != 1) {
            photo_.hide();
            return;
        }
        ui::Window& w = form();
        const ui::ListBox& list = w.list(control(listName));
        // With nothing highlighted (0), the photo is hidden.
        if (list.selected < 1) {
            photo_.hide();
            return;
        }
        // The photo is named by the highlighted row's first field, the item id.
        photo_.show(list.field(static_cast<std::size_t>(list.selected), 0));
    }

    ItemBrowseKind kind_;
    INMasterRecord& item_;   // the buffer the list reads its items into
    // Holds 0 or 1. It is bound to its check box and, under the name IncludeInactive, to the
    // list's filter.
    std::uint8_t includeInactive_ = 0;
    std::uint8_t displayImage_ = 0;
    // Bound to LOC:FilterVendor in the vendor list's filter. It stays 0 when the report filter
    // names no vendor.
    std::uint32_t filterVendor_ = 0;
    std::string vendorName_;  // the vendor of the vendor list
    // The result of Init's vendor read, reported in Opening.
    ReadStatus vendorRead_;
    Decimal quantityOnHand_;
    Decimal level1Price_;
    bool readOnly_ = false;
    std::string defaultFormat_;
    ItemListPhoto photo_;
};

}  // namespace

void runItemBrowse(ItemBrowseKind kind) {
    ItemBrowseWindow procedure(kind);
    procedure.Run();
}

}  // namespace krv
