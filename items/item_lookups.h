#pragma once
// The item form's four looked-up entries: the inventory and income accounts (GLMaster), the
// default location (INLoc) and the default area at that location (INBin). Each shows the
// description of what it names. A value accepted by the user that is not on file opens the
// entry's picker (Cancel there keeps the typed value and the focus on the entry); nothing
// is looked up while the window re-accepts its fields for OK. A lookup button opens the
// picker at once. The area is known by its location and its id together.
//
//     ItemLookups lookups(manager);               // before the window's declaration binds
//     show("?ACCOUNTDESCRIPTION", lookups.accountDescription, "@s50");
//     if (lookups.takeAccepted(control)) return Level::Notify;   // in TakeAccepted
#include <functional>
#include <string>
#include <vector>

#include "platform/classlib/window_manager.h"
#include "platform/runtime/core/fixed_string.h"

namespace krv {

class LookupKeys;

class ItemLookups {
public:
    // Pickers run through `form`'s numbered procedures: 1 accounts, 3 locations, 4 areas.
    explicit ItemLookups(WindowManager& form);

    FixedString<50> accountDescription;
    FixedString<50> incomeDescription;
    FixedString<30> locationDescription;
    FixedString<40> areaDescription;

    // Fills the four descriptions from the INMaster buffer.
    void describeAll();
    // F2 on each entry presses its lookup button.
    void addKeys(LookupKeys& keys) const;
    // Handles an accepted entry or lookup button; false for other controls.
    bool takeAccepted(int control);

private:
    struct Lookup {
        std::string entry, button;
        int picker;
        std::function<bool()> onFile;     // fetches the row the entry names
        std::function<void()> primeKey;   // the entry's value into the picker's buffer
        std::function<void()> copyBack;   // the chosen row's key into the item
        std::function<void()> describe;
    };
    void entryAccepted(const Lookup& lookup);
    void buttonPressed(const Lookup& lookup);
    bool pick(const Lookup& lookup);
    int control(const std::string& useName) const;

    WindowManager& form_;
    std::vector<Lookup> lookups_;
};

}  // namespace krv
