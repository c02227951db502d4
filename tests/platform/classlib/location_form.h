#pragma once
// A toy form over the location file, as the module's forms are built: a window manager
// whose update file is INLoc, an entry per field (the id required), OK and Cancel. A new
// location starts as a warehouse. Run(1) stands for a lookup the form may open.
#include <functional>

#include "platform/classlib/window_manager.h"
#include "records/file_managers.h"

namespace krv::test {

class LocationForm : public WindowManager {
public:
    using WindowManager::Run;

    ui::Window window{"Location"};
    int idEntry, descriptionEntry, typeEntry, lookupButton, ok, cancel;
    int lookups = 0;                        // Run(1) calls
    std::function<void()> onPrimeFields;    // what the test looks at when a record is primed
    std::function<void()> onLookup;         // called as the looked-up procedure

    LocationForm() {
        procedureName = "UpdateLocation";
        idEntry = window.add(ui::ControlType::Entry, "?INL:LocationID");
        window.bind(idEntry, ui::bindVariable(INL.LocationID), "@s10");
        window.control(idEntry).required = true;
        descriptionEntry = window.add(ui::ControlType::Entry, "?INL:Description");
        window.bind(descriptionEntry, ui::bindVariable(INL.Description), "@s60");
        typeEntry = window.add(ui::ControlType::Entry, "?INL:Type");
        window.bind(typeEntry, ui::bindVariable(INL.Type), "@s1");
        lookupButton = window.add(ui::ControlType::Button, "?Lookup", "...");
        ok = window.add(ui::ControlType::Button, "?OK", "OK");
        cancel = window.add(ui::ControlType::Button, "?Cancel", "Cancel");
    }

    Level Init() override {
        if (Level rc = WindowManager::Init(); rc != Level::Benign) return rc;
        RelateINLoc.Open();
        setWindow(window);
        setUpdateFile(RelateINLoc);
        okControl = ok;
        cancelControl = cancel;
        addHistoryField(idEntry, 2);
        addHistoryField(descriptionEntry, 3);
        return Open();
    }

    Level Kill() override {
        Level rc = WindowManager::Kill();
        RelateINLoc.Close();
        return rc;
    }

    void PrimeFields() override {
        INL.Type = "W";
        if (onPrimeFields) onPrimeFields();
    }

    Level TakeAccepted() override {
        if (accepted() == lookupButton) lookupAnswer = WindowManager::Run(1, Request::Select);
        return WindowManager::TakeAccepted();
    }

    Response Run(int number) override {
        ++lookups;
        lookupRequest = requestOf(globalRequest());
        globalRequest() = toByte(Request::None);
        if (onLookup) onLookup();
        globalResponse() = toByte(number == 1 ? Response::Completed : Response::Cancelled);
        return responseOf(globalResponse());
    }

    Response lookupAnswer = Response::None;
    Request lookupRequest = Request::None;
};

}  // namespace krv::test
