/*
 * Gives tests a ready browse window over INLoc and two helpers that read or fill that file
 * directly. LocationBrowse builds its controls in the constructor. Init then opens the related
 * files, wires the browse to the list, queue and view, and registers the browse, sort header and
 * auto width as items before opening the window. Kill closes the files and drops the ShowTrucks
 * binding. Tests steer and watch it through onForm, afterEvent, handled and formRequests, and read
 * the result with ids and highlighted; each helper opens and closes AccessINLoc around its own
 * work.
 */
#pragma once
// A toy browse over the location file, as the module's browses are built: a locator entry,
// the list (id and description), Select, Insert, Change, Delete and Close, and a "Show
// Trucks" switch that the list's filter reads and that re-reads the list when it changes.
// Its numbered procedure 1 is the toy location form.
#include <string>
#include <vector>

#include "platform/classlib/browse_class.h"
#include "platform/classlib/incremental_locator_class.h"
#include "platform/classlib/list_column_auto_width.h"
#include "platform/classlib/list_sort_header.h"
#include "platform/classlib/view_manager.h"
#include "platform/classlib/window_manager.h"
#include "platform/runtime/core/bindings.h"
#include "platform/runtime/ui/queue_rows.h"
#include "records/file_managers.h"
#include "tests/platform/classlib/location_form.h"

namespace krv::test {

// One list row, its fields in the order of the list's two columns.
struct LocationRow {
    FixedString<10> id;
    FixedString<60> description;
};

class LocationBrowse : public WindowManager {
public:
    using WindowManager::Run;

    ui::Window window{"Locations"};
    Queue<LocationRow> queue;
    // Ties the queue's fields to list columns 1 and 2; the rows.assign calls in Init say which
    // record fields fill each.
    BrowseQueue<LocationRow> rows{queue, {ui::field(&LocationRow::id), ui::field(&LocationRow::description)}};
    ViewManager view{INLoc};
    BrowseClass browse;
    IncrementalLocatorClass locator;
    ListSortHeader sortHeader;
    ListColumnAutoWidth autoWidth;
    // Bound to the check box, so 1 means checked; starting at 1 lists trucks too.
    long showTrucks = 1;
    int locatorEntry, list, selectButton, insertButton, changeButton, deleteButton, trucksCheck, closeButton;
    // Also filled in Init's browse wiring, below; the second group of names are the control
    // numbers window.add hands back.
    std::vector<Request> formRequests;   // the request of each form run
    // Called on each form before it runs, so a test can script or inspect it.
    std::function<void(LocationForm&)> onForm;
    std::function<void(const ui::Event&)> afterEvent;   // a test's look at each handled event
    Level handled = Level::Benign;                        // how the last event was handled

    LocationBrowse() {
        procedureName = "BrowseLocations";
        locatorEntry = window.add(ui::ControlType::Entry, "?LocationLocator");
        list = window.add(ui::ControlType::List, "?BROWSE:1");
        window.list(list).setFormat("40L(2)|M~Location ID~@s10@80L(2)|M~Description~@s60@");
        selectButton = window.add(ui::ControlType::Button, "?SELECT:2", "&Select");
        insertButton = window.add(ui::ControlType::Button, "?INSERT:3", "&Insert");
        changeButton = window.add(ui::ControlType::Button, "?CHANGE:3", "&Change");
        deleteButton = window.add(ui::ControlType::Button, "?DELETE:3", "&Delete");
        trucksCheck = window.add(ui::ControlType::Check, "?ShowTrucks", "Show Trucks");
        window.bind(trucksCheck, ui::bindVariable(showTrucks));
        closeButton = window.add(ui::ControlType::Button, "?CLOSE", "Close");
    }

    Level Init() override {
        // The base Init runs first; any level other than Benign ends Init before this class opens
        // a file.
        if (Level rc = WindowManager::Init(); rc != Level::Benign) return rc;
        RelateINLoc.Open();
        if (Level rc = AccessINLoc.UseFile(); rc != Level::Benign) return rc;
        setWindow(window);
        // Registers showTrucks under the name the filter string below refers to; Kill unbinds it.
        Bindings::current().bind("ShowTrucks", showTrucks);
        browse.Init(list, rows, view, *this);
        rows.assign(&LocationRow::id, INL.LocationID);
        rows.assign(&LocationRow::description, INL.Description);
        browse.AddSortOrder(INL.KeyLocationID);
        locator.Init("INL:LocationID", locatorEntry);
        browse.AddLocator(locator);
        browse.AddResetField(showTrucks);
        // A row passes when trucks are shown or its type is not 'T': with showTrucks 0 a 'T' row
        // is hidden. A nonzero SetFilter result fails Init as Fatal.
        if (view.SetFilter("ShowTrucks=1 OR INL:Type<>'T'") != 0) return Level::Fatal;
        browse.selectControl = selectButton;
        browse.insertControl = insertButton;
        browse.changeControl = changeButton;
        browse.deleteControl = deleteButton;
        browse.closeControl = closeButton;
        // Select, Insert, Change and Delete ask through Run(1), the location form.
        browse.askProcedure = 1;
        // Column names in the list's column order: id first, then description.
        sortHeader.Init(browse, {"INL:LocationID", "INL:Description"});
        autoWidth.Init(*this, list);
        addItem(browse);
        addItem(sortHeader);
        addItem(autoWidth);
        return Open();
    }

    Level Kill() override {
        // The base Kill goes first; its level is the one returned even after the file close and
        // unbind.
        Level rc = WindowManager::Kill();
        RelateINLoc.Close();
        Bindings::current().unbind("ShowTrucks");
        return rc;
    }

    Level TakeEvent() override {
        // Stored before the hook runs, so afterEvent can read how this event was handled.
        handled = WindowManager::TakeEvent();
        if (afterEvent) afterEvent(event());
        return handled;
    }

    Response Run(int number) override {
        if (number != 1) return WindowManager::Run(number);
        // Records which request (insert, change, delete) asked for the form before the form runs.
        formRequests.push_back(requestOf(globalRequest()));
        LocationForm form;
        if (onForm) onForm(form);
        // The form's response goes back to the browse that asked.
        return form.Run();
    }

    // The ids the list shows, in order.
    std::vector<std::string> ids() const {
        std::vector<std::string> out;
        for (const LocationRow& row : queue.rows()) out.push_back(row.id.clipped());
        return out;
    }
    std::string highlighted() const {
        // The browse counts rows from 1; 0 or a row past the queue, as on an empty list, gives an
        // empty string.
        int row = browse.selectedRow();
        return row >= 1 && row <= static_cast<int>(queue.records()) ? queue.rows()[row - 1].id.clipped() : "";
    }
};

// -1 when the file cannot be opened.
inline long long locationRows() {
    AccessINLoc.Open();
    // The access object is closed whether or not UseFile succeeded.
    const long long rows = AccessINLoc.UseFile() == Level::Benign ? INLoc.records() : -1;
    AccessINLoc.Close();
    return rows;
}

// Adds locations as (id, description, type).
inline void addLocations(const std::vector<std::vector<const char*>>& locations) {
    AccessINLoc.Open();
    for (const auto& l : locations) {
        // Primes the buffer before each row, so fields not set below keep their primed values.
        AccessINLoc.PrimeRecord();
        INL.LocationID = l[0];
        INL.Description = l[1];
        INL.Type = l[2];
        alreadyReported(AccessINLoc.Insert());  // a message no test expects
    }
    AccessINLoc.Close();
}

}  // namespace krv::test
