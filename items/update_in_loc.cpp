#include "items/update_in_loc.h"

#include <cstdint>
#include <string>

#include "frame/platform.h"
#include "items/area_editor.h"
#include "items/item_rules.h"
#include "items/location_id_check.h"
#include "items/location_notes.h"
#include "items/place_control.h"
#include "items/striped_browse.h"
#include "platform/suite/krvmisc.h"

namespace krv {
namespace {

struct AreaRow {
    FixedString<10> BinID;
    RowColours binColours;
    FixedString<60> Description;
    RowColours descriptionColours;
    std::uint32_t RecordID = 0;
    FixedString<10> LocationID;
};

struct NoteRow {
    long Date = 0;
    RowColours dateColours;
    FixedString<20> Heading;
    RowColours headingColours;
    FixedString<1000> Note;
    RowColours noteColours;
    FixedString<20> EntityID;
    FixedString<10> FileName;
    std::uint32_t RecordID = 0;
};

template <class T>
void append(std::vector<ui::RowField<T>>& fields, std::vector<ui::RowField<T>> more) {
    fields.insert(fields.end(), more.begin(), more.end());
}

std::vector<ui::RowField<AreaRow>> areaFields() {
    auto fields = colouredColumn(&AreaRow::BinID, &AreaRow::binColours);
    append(fields, colouredColumn(&AreaRow::Description, &AreaRow::descriptionColours));
    fields.push_back(ui::field(&AreaRow::RecordID));
    fields.push_back(ui::field(&AreaRow::LocationID));
    return fields;
}

std::vector<ui::RowField<NoteRow>> noteFields() {
    auto fields = colouredColumn(&NoteRow::Date, &NoteRow::dateColours);
    append(fields, colouredColumn(&NoteRow::Heading, &NoteRow::headingColours));
    append(fields, colouredColumn(&NoteRow::Note, &NoteRow::noteColours));
    fields.push_back(ui::field(&NoteRow::EntityID));
    fields.push_back(ui::field(&NoteRow::FileName));
    fields.push_back(ui::field(&NoteRow::RecordID));
    return fields;
}

class UpdateINLocWindow : public WindowManager {
public:
    using WindowManager::Run;

    UpdateINLocWindow() {
        procedureName = "UpdateINLoc";
        window.bind(idEntry, ui::bindVariable(INL.LocationID), "@s10");
        window.bind(descriptionEntry, ui::bindVariable(INL.Description), "@s60");
        window.bind(typeOption, ui::bindVariable(INL.Type));
        window.control(warehouseRadio).radioValue = std::string(1, LocationType::Warehouse);
        window.control(truckRadio).radioValue = std::string(1, LocationType::Truck);
        window.list(areaList).setFormat("40L(2)|M*~Area~@s10@180L(2)|*~Description~@s60@");
        window.control(areaSendTo).tip = "Send List Contents To...";
        window.list(noteList).setFormat("43R(2)|*~Date~C(0)@d1@80L(2)|M*~Heading~@s20@1020L(2)|M*~Note~@s255@");
        window.control(noteSendTo).tip = "Send List Contents to ...";
        layOut();
    }

    int Init() override {
        if (int rc = WindowManager::Init()) return rc;
        RelateINLoc.Open();
        RelateINBin.Open();
        RelateNotes.Open();
        AccessINBin.UseFile();   // the lists read them from the start
        AccessNotes.UseFile();
        AccessINItem.Open();
        setWindow(window);
        setUpdateFile(RelateINLoc);
        okControl = okButton;
        cancelControl = cancelButton;
        window.caption = caption();
        if (request != Request::Change) addHistoryField(idEntry, 2);
        markIdentityKey(INL.KeyLocationID, idEntry, "Location ID");
        addHistoryField(descriptionEntry, 3);
        for (int type : {typeOption, warehouseRadio, truckRadio}) addHistoryField(type, 4);
        // A location keeps its id: its areas, notes and stock hang on it.
        window.control(idEntry).readOnly = request == Request::Change;

        areas.Init(areaList, areaRows, areaView, *this);
        areaRows.assign(&AreaRow::BinID, INBN.BinID);
        areaRows.assign(&AreaRow::Description, INBN.Description);
        areaRows.assign(&AreaRow::RecordID, INBN.RecordID);
        areaRows.assign(&AreaRow::LocationID, INBN.LocationID);
        areas.AddSortOrder(INBN.KeyLocationID);
        areaView.AddRange("INBN:LocationID", INLoc, "INL:LocationID");
        areas.AddResetField(INL.LocationID);
        areas.AddPopupItem("SendTo", areaSendTo);
        areaEditor.Init(areas, RelateINBin);
        areaEditor.insertControl = areaInsert;
        areaEditor.changeControl = areaChange;
        areaEditor.deleteControl = areaDelete;
        areaEditor.viewOnly = request == Request::View;

        notes.Init(noteList, noteRows, noteView, *this);
        noteRows.assign(&NoteRow::Date, NOTE.Date);
        noteRows.assign(&NoteRow::Heading, NOTE.Heading);
        noteRows.assign(&NoteRow::Note, NOTE.Note);
        noteRows.assign(&NoteRow::EntityID, NOTE.EntityID);
        noteRows.assign(&NoteRow::FileName, NOTE.FileName);
        noteRows.assign(&NoteRow::RecordID, NOTE.RecordID);
        notes.AddSortOrder(NOTE.KeyEntityID);
        noteView.AddRange("NOTE:FileName", RangeValue(std::string(locationNotesFile)));
        noteView.AddRange("NOTE:EntityID", INLoc, "INL:LocationID");
        notes.AddResetField(INL.LocationID);
        notes.AddPopupItem("SendTo", noteSendTo);

        areaSort.Init(areas, {"INBN:BinID", "INBN:Description"});
        areaWidth.Init(*this, areaList);
        noteWidth.Init(*this, noteList);
        resizer.Init(window);
        resizer.SetStrategy(areaList, Anchor::Grow, Anchor::Grow);
        resizer.SetStrategy(noteList, Anchor::Grow, Anchor::Grow);
        for (int button : {okButton, cancelButton, helpButton}) resizer.SetStrategy(button, Anchor::Move, Anchor::Move);
        if (applyOpenMax(window)) resizer.Resize();
        addItem(areaEditor);   // before its list: it takes the list's events first
        addItem(areas);
        addItem(areaSort);
        addItem(areaWidth);
        addItem(notes);
        addItem(noteWidth);
        addItem(areaSendToButton);
        addItem(noteSendToButton);
        addItem(letterCase);
        addItem(resizer);
        addItem(standard);
        addItem(editPopup);
        letterCase.add(descriptionEntry, "INL:Description");
        registerAutoEntry(autoEntry, procedureName,
                          {"?INL:Description", "?INL:LocationID", "EIP:INBN:BinID", "EIP:INBN:Description"});
        if (int rc = Open()) return rc;
        if (window.isOpen()) {
            standard.Open();
            letterCase.applyStored();
        }
        navigation.AddExcludedControl(okButton);
        for (int editor : areaEditor.editorControls()) navigation.AddExcludedControl(editor);
        navigation.Init(window, 0);
        return Level::Benign;
    }

    int Kill() override {
        int rc = WindowManager::Kill();
        AccessINItem.Close();
        RelateNotes.Close();
        RelateINBin.Close();
        RelateINLoc.Close();
        return rc;
    }

    int TakeEvent() override {
        if (navigation.TakeEvent()) return Level::Notify;
        int rc = WindowManager::TakeEvent();
        // A type put back from the history shows on its radios.
        if (event().code == ui::EventCode::AlertKey && event().key == historyKey &&
            (field() == warehouseRadio || field() == truckRadio))
            window.display(typeOption);
        if (window.isOpen()) {
            areaSendToButton.Reset(false);
            noteSendToButton.Reset(false);
        }
        return rc;
    }

    int TakeAccepted() override {
        const int control = accepted();
        if (control == noteInsert || control == noteChange || control == noteDelete) {
            editNote(control == noteInsert ? Request::Insert : control == noteChange ? Request::Change : Request::Delete);
        } else if (control == helpButton) {
            window.pressKey(ui::key::f1);
        } else {
            return WindowManager::TakeAccepted();
        }
        return Level::Notify;
    }

    int Run(int number) override {
        if (number != 1) return WindowManager::Run(number);
        UPDATENOTES();
        return globalResponse();
    }

private:
    std::string caption() const {
        switch (request) {
        case Request::Insert: return "Adding a Location  (New)";
        case Request::Change: return "Changing a Location  (" + INL.Description.clipped() + ")";
        case Request::Delete: return "  (" + INL.Description.clipped() + ")";
        case Request::View: return "View Record";
        default: return {};
        }
    }

    void editNote(int noteRequest) {
        if (request == Request::View) return;
        if (noteRequest == Request::Insert) {
            if (!locationIdGiven()) return;
            GLO.JOBFIELD = locationNotesFile;
            GLO.REPORTFILTER = INL.LocationID;
        } else if (notes.UpdateViewRecord() != Level::Benign) {
            return;
        }
        WindowManager::Run(1, noteRequest);
        notes.ResetSort();
    }

    void layOut() {
        window.width = 320;
        window.height = 240;
        placeControl(window, idPrompt, 8, 4, 50, 10);
        placeControl(window, idEntry, 60, 4, 50, 12);
        placeControl(window, descriptionPrompt, 8, 20, 50, 10);
        placeControl(window, descriptionEntry, 60, 20, 240, 12);
        placeControl(window, typeOption, 60, 36, 120, 20);
        placeControl(window, areaList, 8, 76, 230, 120);
        placeControl(window, noteList, 8, 76, 230, 120);
        int y = 76;
        for (int button : {areaSendTo, areaInsert, areaChange, areaDelete}) {
            placeControl(window, button, 244, y, 45, 14);
            y += 18;
        }
        y = 76;
        for (int button : {noteSendTo, noteInsert, noteChange, noteDelete}) {
            placeControl(window, button, 244, y, 45, 14);
            y += 18;
        }
        placeControl(window, okButton, 160, 220, 45, 14);
        placeControl(window, cancelButton, 210, 220, 45, 14);
        placeControl(window, helpButton, 260, 220, 45, 14);
    }

    ui::Window window;
    int idPrompt = window.add(ui::ControlType::Prompt, "?INL:LocationID:Prompt", "Location ID");
    int idEntry = window.add(ui::ControlType::Entry, "?INL:LocationID");
    int descriptionPrompt = window.add(ui::ControlType::Prompt, "?INL:Description:Prompt", "Description");
    int descriptionEntry = window.add(ui::ControlType::Entry, "?INL:Description");
    int typeOption = window.add(ui::ControlType::Option, "?INL:Type", "Type");
    int warehouseRadio = window.add(ui::ControlType::Radio, "?INL:Type:Radio1", "Warehouse", typeOption);
    int truckRadio = window.add(ui::ControlType::Radio, "?INL:Type:Radio2", "Truck", typeOption);
    int sheet = window.add(ui::ControlType::Sheet, "?SHEET1");
    int areasTab = window.add(ui::ControlType::Tab, "?TAB1", "Areas at This Location", sheet);
    int areaList = window.add(ui::ControlType::List, "?LIST", {}, areasTab);
    int areaSendTo = window.add(ui::ControlType::Button, "?SENDTO", {}, areasTab);
    int areaInsert = window.add(ui::ControlType::Button, "?INSERT", "&Insert", areasTab);
    int areaChange = window.add(ui::ControlType::Button, "?CHANGE", "&Change", areasTab);
    int areaDelete = window.add(ui::ControlType::Button, "?DELETE", "&Delete", areasTab);
    int notesTab = window.add(ui::ControlType::Tab, "?TAB2", "Notes", sheet);
    int noteList = window.add(ui::ControlType::List, "?LIST:2", {}, notesTab);
    int noteSendTo = window.add(ui::ControlType::Button, "?SENDTO:2", {}, notesTab);
    int noteInsert = window.add(ui::ControlType::Button, "?INSERT:2", "&Insert", notesTab);
    int noteChange = window.add(ui::ControlType::Button, "?CHANGE:2", "&Change", notesTab);
    int noteDelete = window.add(ui::ControlType::Button, "?DELETE:2", "&Delete", notesTab);
    int okButton = window.add(ui::ControlType::Button, "?OK", "OK");
    int cancelButton = window.add(ui::ControlType::Button, "?CANCEL", "Cancel");
    int helpButton = window.add(ui::ControlType::Button, "?HELP", "Help");

    Queue<AreaRow> areaQueue;
    BrowseQueue<AreaRow> areaRows{areaQueue, areaFields()};
    ViewManager areaView{INBin};
    StripedBrowse<AreaRow> areas{areaQueue, &AreaRow::binColours, &AreaRow::descriptionColours};
    EasyAutoEntryClass autoEntry;
    AreaEditor areaEditor{window, autoEntry};
    ListSortHeader areaSort;
    ListColumnAutoWidth areaWidth;

    Queue<NoteRow> noteQueue;
    BrowseQueue<NoteRow> noteRows{noteQueue, noteFields()};
    ViewManager noteView{Notes};
    StripedBrowse<NoteRow> notes{noteQueue, &NoteRow::dateColours, &NoteRow::headingColours, &NoteRow::noteColours};
    ListColumnAutoWidth noteWidth;

    SendToButton areaSendToButton{window, areaList, areaSendTo, [] {
        return "Areas at Location (" + INL.LocationID.clipped() + ") " + INL.Description.str();
    }};
    SendToButton noteSendToButton{window, noteList, noteSendTo, [] {
        return "Notes for Location (" + INL.LocationID.clipped() + ") " + INL.Description.str();
    }};
    EditPopupHandler editPopup{window};
    WindowResizeClass resizer;
    KeyNavigationClass navigation;
    LetterCasePopup letterCase{window};
    StandardWindowSetup standard{
        window, {.helpKeyword = "UpdateINLoc",
                 .helpPage = "html/IN_Locations.htm#in_locations_insert_or_change_a_location"}};
};

}  // namespace
}  // namespace krv

void UpdateINLoc() {
    krv::UpdateINLocWindow procedure;
    procedure.Run();
}
