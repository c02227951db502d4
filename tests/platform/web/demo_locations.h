/*
 * Lets tests drive a browse and a form through the window runtime, with rows kept apart by
 * company. LocationStore is one process-wide store, guarded by a mutex, that holds each company's
 * locations sorted by id. The browse reads and writes it under the calling thread's
 * sessionCompany, which must be set before any window opens. browseLocations re-reads a copy of
 * the rows after every action and passes a copy of one row to editLocation; the store changes only
 * when that form answers true. stockMove opens the browse in select mode and takes back the chosen
 * id.
 */
#pragma once
// A small browse-and-form pair built on the window runtime alone, to drive the web front end
// in tests: "Demo Locations" lists the locations of the session's company (Insert, Change,
// Delete, Select, Close; Insert key and double click work too), the "Demo Location" form
// edits one with its areas, and "Demo Stock Move" picks a location through the browse.
// Each company keeps its own locations, so two users of two companies see their own rows.
#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/ui/dialogs.h"
#include "platform/runtime/ui/keys.h"
#include "platform/runtime/ui/list_rows.h"
#include "platform/runtime/ui/window.h"
#include "platform/web/menu_entry.h"

namespace krv::web::demo {

// One location row; id is the key that put and remove match on, and areas keep the order they were
// added in.
struct Location {
    std::string id;
    std::string description;
    std::vector<std::string> areas;
};

// The locations of every company, by company id.
class LocationStore {
public:
    // One store for the whole process, built on first call; session threads share it, which is why
    // every member locks mutex_.
    static LocationStore& instance() {
        static LocationStore store;
        return store;
    }
    // Answers a copy, so callers may keep it across later puts; asking for an unknown company adds
    // an empty entry to the map.
    std::vector<Location> all(const std::string& company) {
        std::lock_guard lock(mutex_);
        return companies_[company];
    }
    void put(const std::string& company, const Location& location) {
        std::lock_guard lock(mutex_);
        auto& rows = companies_[company];
        auto it = std::find_if(rows.begin(), rows.end(), [&](const Location& l) { return l.id == location.id; });
        if (it != rows.end()) *it = location;
        else rows.push_back(location);
        // Sorting after each put keeps rows in id order, so browse row n is the nth id; for
        // example, putting B into [A, C] gives [A, B, C].
        std::sort(rows.begin(), rows.end(), [](const Location& a, const Location& b) { return a.id < b.id; });
    }
    // Removing an id that is absent leaves the rows as they were.
    void remove(const std::string& company, const std::string& id) {
        std::lock_guard lock(mutex_);
        auto& rows = companies_[company];
        rows.erase(std::remove_if(rows.begin(), rows.end(), [&](const Location& l) { return l.id == id; }), rows.end());
    }
    void clear() {
        std::lock_guard lock(mutex_);
        companies_.clear();
    }

private:
    std::mutex mutex_;
    std::map<std::string, std::vector<Location>> companies_;
};

// The company of the session thread, set by the session's start hook.
inline thread_local std::string sessionCompany;

// Drops the trailing spaces of a padded value: for "AB  " the last non-space is at 1, giving "AB";
// for an all-space or empty text, npos + 1 wraps to 0, giving an empty string.
inline std::string clipped(const std::string& text) { return text.substr(0, text.find_last_not_of(' ') + 1); }

// The form: true when the location was saved.
inline bool editLocation(Location& location, bool inserting) {
    ui::Window window(inserting ? "Demo Location - Adding" : "Demo Location - Changing");
    window.procedureName = "DemoLocationForm";
    // The entries edit fixed-width copies; location itself is assigned only on a valid Completed,
    // so a cancelled form leaves the caller's row unchanged.
    FixedString<10> id(location.id);
    FixedString<30> description(location.description);
    FixedString<10> areaName;
    std::vector<std::string> areas = location.areas;
    ui::TextRows areaRows;
    auto refreshAreas = [&] {
        areaRows.clear();
        for (const std::string& a : areas) areaRows.add({a});
    };
    refreshAreas();

    window.add(ui::ControlType::Prompt, "?LOC:Location:Prompt", "&Location:");
    int idEntry = window.add(ui::ControlType::Entry, "?LOC:Location");
    window.bind(idEntry, ui::bindVariable(id), "@s10");
    window.control(idEntry).upper = true;
    // The id is fixed when changing, so the put that follows replaces the same row; an insert
    // whose id is already stored also replaces that row.
    window.control(idEntry).readOnly = !inserting;
    window.add(ui::ControlType::Prompt, "?LOC:Description:Prompt", "&Description:");
    int descriptionEntry = window.add(ui::ControlType::Entry, "?LOC:Description");
    window.bind(descriptionEntry, ui::bindVariable(description), "@s30");
    int areasGroup = window.add(ui::ControlType::Group, "?AreasGroup", "Areas");
    int areaList = window.add(ui::ControlType::List, "?Areas", {}, areasGroup);
    window.list(areaList).setFormat("60L(2)|M~Area~@s10@");
    window.list(areaList).bind(&areaRows);
    window.add(ui::ControlType::Prompt, "?AreaName:Prompt", "&Area:", areasGroup);
    int areaEntry = window.add(ui::ControlType::Entry, "?AreaName", {}, areasGroup);
    window.bind(areaEntry, ui::bindVariable(areaName), "@s10");
    window.control(areaEntry).upper = true;
    int addArea = window.add(ui::ControlType::Button, "?AddArea", "Add Area", areasGroup);
    int deleteArea = window.add(ui::ControlType::Button, "?DeleteArea", "Delete Area", areasGroup);
    int ok = window.add(ui::ControlType::Button, "?OK", "&OK");
    window.control(ok).isDefault = true;
    int cancel = window.add(ui::ControlType::Button, "?Cancel", "Cancel");

    bool saved = false;
    window.open();
    window.select(inserting ? idEntry : descriptionEntry);
    // Only Accepted and Completed events are acted on; any other event just loops.
    while (auto e = window.nextEvent()) {
        if (e->code != ui::EventCode::Accepted && e->code != ui::EventCode::Completed) continue;
        if (e->code == ui::EventCode::Completed) {
            // The id is checked at completion: an empty id keeps the form open, with focus back on
            // the id entry.
            if (clipped(id.str()).empty()) {
                ui::message("A location needs an id.", "Demo Location", ui::MessageIcon::Exclamation);
                window.select(idEntry);
                continue;
            }
            location = {clipped(id.str()), clipped(description.str()), areas};
            saved = true;
            window.post(ui::EventCode::CloseWindow);
        } else if (e->control == addArea) {
            // update copies the typed text into areaName before it is read; without it the add
            // would see the previous value.
            window.update(areaEntry);
            std::string name = clipped(areaName.str());
            // Empty names and names already listed are skipped, so areas never hold a duplicate.
            if (!name.empty() && std::find(areas.begin(), areas.end(), name) == areas.end()) areas.push_back(name);
            areaName = "";
            refreshAreas();
            window.display();
            window.select(areaEntry);
        } else if (e->control == deleteArea) {
            // List rows count from 1, and 0 means none; with 3 areas and row 3 chosen, erasing
            // leaves 2 and the selection moves to min(3, 2) = 2, while 0 stays 0.
            int row = window.list(areaList).selected;
            if (row >= 1 && row <= static_cast<int>(areas.size())) areas.erase(areas.begin() + (row - 1));
            window.list(areaList).selected = std::min(row, static_cast<int>(areas.size()));
            refreshAreas();
        } else if (e->control == ok) {
            // The OK button saves nothing itself; the row is written only in the Completed branch
            // above.
            window.select(0);
        } else if (e->control == cancel) {
            window.post(ui::EventCode::CloseWindow);
        }
    }
    return saved;
}

// The browse; in select mode it answers the chosen location's id (empty when cancelled).
inline std::string browseLocations(bool selecting) {
    ui::Window window(selecting ? "Select a Demo Location" : "Demo Locations");
    window.procedureName = "DemoLocationBrowse";
    ui::TextRows rows;
    std::vector<Location> locations;
    int list = window.add(ui::ControlType::List, "?Browse:1");
    window.list(list).setFormat("50L(2)|M~Location~@s10@120L(2)|M~Description~@s30@40R(2)|M~Areas~@n3@");
    window.list(list).bind(&rows);
    // The Insert key and a double click on the list come back as AlertKey events, which are mapped
    // to buttons below.
    window.control(list).alerts.alert(ui::key::insert);
    window.control(list).alerts.alert(ui::key::mouseLeft2);
    int insert = window.add(ui::ControlType::Button, "?Insert", "&Insert");
    int change = window.add(ui::ControlType::Button, "?Change", "&Change");
    int remove = window.add(ui::ControlType::Button, "?Delete", "&Delete");
    int select = window.add(ui::ControlType::Button, "?Select", "&Select");
    window.control(select).hide = !selecting;
    int close = window.add(ui::ControlType::Button, "?Close", "Close");
    // Re-reads the session company's rows after each action, so changes made by other sessions of
    // that company show too, then clamps the selection: with 4 rows a selection of 6 becomes 4,
    // and an empty list gives 0.
    auto refresh = [&] {
        locations = LocationStore::instance().all(sessionCompany);
        rows.clear();
        for (const Location& l : locations) rows.add({l.id, l.description, std::to_string(l.areas.size())});
        {
            int& selected = window.list(list).selected;
            selected = locations.empty() ? 0 : std::clamp(selected, 1, static_cast<int>(locations.size()));
        }
    };
    // Points into the local snapshot, not the store; it is null when nothing is selected, which
    // makes Change, Delete and Select do nothing.
    auto current = [&]() -> Location* {
        int row = window.list(list).selected;
        return row >= 1 && row <= static_cast<int>(locations.size()) ? &locations[row - 1] : nullptr;
    };
    refresh();

    std::string chosen;
    window.open();
    window.select(list);
    while (auto e = window.nextEvent()) {
        int pressed = 0;
        if (e->code == ui::EventCode::Accepted) pressed = e->control;
        if (e->code == ui::EventCode::AlertKey && e->control == list) {
            // The Insert key acts as Insert; a double click picks the row in select mode and
            // changes it otherwise.
            pressed = e->key == ui::key::insert ? insert : (selecting ? select : change);
        }
        if (pressed == insert) {
            Location added;
            if (editLocation(added, true)) LocationStore::instance().put(sessionCompany, added);
            refresh();
        } else if (pressed == change && current()) {
            // A copy is edited, so a cancelled form leaves the store alone.
            Location edited = *current();
            if (editLocation(edited, false)) LocationStore::instance().put(sessionCompany, edited);
            refresh();
        } else if (pressed == remove && current()) {
            // message answers the 1-based button chosen, so 1 is Yes; a No still refreshes the
            // rows.
            if (ui::message("Delete location " + current()->id + "?", "Demo Locations", ui::MessageIcon::Question,
                            "&Yes|&No") == 1) {
                LocationStore::instance().remove(sessionCompany, current()->id);
            }
            refresh();
        } else if (pressed == select && current()) {
            // Only Select fills chosen; Close, or closing the window, returns it empty.
            chosen = current()->id;
            window.post(ui::EventCode::CloseWindow);
        } else if (pressed == close) {
            window.post(ui::EventCode::CloseWindow);
        }
    }
    return chosen;
}

// A form that picks its location through the browse.
inline void stockMove() {
    ui::Window window("Demo Stock Move");
    window.procedureName = "DemoStockMove";
    FixedString<10> location;
    window.add(ui::ControlType::Prompt, "?Location:Prompt", "&Location:");
    int entry = window.add(ui::ControlType::Entry, "?Location");
    window.bind(entry, ui::bindVariable(location), "@s10");
    int lookup = window.add(ui::ControlType::Button, "?LookupLocation", "...");
    // Two tabs, the second hidden: the page shows only the first.
    int sheet = window.add(ui::ControlType::Sheet, "?Sheet");
    int moveTab = window.add(ui::ControlType::Tab, "?MoveTab", "Move", sheet);
    int historyTab = window.add(ui::ControlType::Tab, "?HistoryTab", "History", sheet);
    window.add(ui::ControlType::Prompt, "?Quantity:Prompt", "Quantity:", moveTab);
    window.add(ui::ControlType::Entry, "?Quantity", {}, moveTab);
    window.control(historyTab).hide = true;
    int close = window.add(ui::ControlType::Button, "?Close", "Close");
    window.open();
    while (auto e = window.nextEvent()) {
        if (e->code != ui::EventCode::Accepted) continue;
        if (e->control == lookup) {
            // A cancelled browse answers empty and the entry keeps its old value; display shows a
            // newly chosen one.
            std::string id = browseLocations(true);
            if (!id.empty()) location = id;
            window.display();
        } else if (e->control == close) {
            window.post(ui::EventCode::CloseWindow);
        }
    }
}

// The menu the demo host offers; the item's own browse is listed but not built.
inline std::vector<MenuEntry> menu() {
    // The third entry has an empty action.
    return {
        {"Items", "DemoLocations", "Demo Locations", [] { browseLocations(false); }},
        {"Items", "DemoStockMove", "Demo Stock Move", [] { stockMove(); }},
        {"Items", "BrowseINMaster", "Browse the Item File", {}},
    };
}

}  // namespace krv::web::demo
