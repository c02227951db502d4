/*
 * Ties each of four entry fields to its lookup button and picker procedure through a table of
 * closures built in the constructor. takeAccepted routes an accepted control to its row. A button
 * opens the picker at once; an entry is checked against the file and opens the picker only when
 * its value is not found. The closures work through shared record buffers: onFile fetches by the
 * entry's value, primeKey loads the picker's key, copyBack writes the chosen key into INM, and
 * describe refills the shown description.
 */
#include "items/item_lookups.h"

#include "frame/lookup_keys.h"
#include "platform/classlib/levels.h"
#include "records/file_managers.h"

namespace krv {
namespace {

constexpr int accountPicker = 1;
constexpr int locationPicker = 3;
constexpr int areaPicker = 4;

bool accountOnFile(std::string_view account) {
    GLM.Account = account;
    // Only Level::Benign counts as found; any other level is treated as not on file.
    return AccessGLMaster.TryFetch(GLMasterRecord::KeyAccount) == Level::Benign;
}

bool locationOnFile() {
    INL.LocationID = INM.Location;
    return AccessINLoc.TryFetch(INLocRecord::KeyLocationID) == Level::Benign;
}

// An area id means something only at its location: B2 of another location is not this one.
bool areaOnFile() {
    INBN.LocationID = INM.Location;
    INBN.BinID = INM.Bin;
    return AccessINBin.TryFetch(INBinRecord::KeyLocBin) == Level::Benign;
}

template <class Text>
void describe(Text& description, bool found, std::string_view text) {
    // When the row is not found the description is blanked, rather than showing text left in the
    // buffer by an earlier fetch.
    description = found ? text : std::string_view();
}

}  // namespace

ItemLookups::ItemLookups(WindowManager& form) : form_(form) {
    lookups_ = {
        {"?INM:GLAccount", "?CALLLOOKUP", accountPicker, [] { return accountOnFile(INM.GLAccount); },
         [] { GLM.Account = INM.GLAccount; }, [] { INM.GLAccount = GLM.Account; },
         [this] { describe(accountDescription, accountOnFile(INM.GLAccount), GLM.Description); }},
        {"?INM:IncomeAccount", "?CALLLOOKUP:4", accountPicker, [] { return accountOnFile(INM.IncomeAccount); },
         [] { GLM.Account = INM.IncomeAccount; }, [] { INM.IncomeAccount = GLM.Account; },
         [this] { describe(incomeDescription, accountOnFile(INM.IncomeAccount), GLM.Description); }},
        {"?INM:Location", "?CALLLOOKUP:2", locationPicker, locationOnFile, [] { INL.LocationID = INM.Location; },
         [] { INM.Location = INL.LocationID; },
         [this] { describe(locationDescription, locationOnFile(), INL.Description); }},
        {"?INM:Bin", "?CALLLOOKUP:3", areaPicker, areaOnFile,
         [] {
             // The area picker is primed with both parts of its key, the location and the area.
             INBN.LocationID = INM.Location;
             INBN.BinID = INM.Bin;
         },
         [] { INM.Bin = INBN.BinID; }, [this] { describe(areaDescription, areaOnFile(), INBN.Description); }},
    };
}

// Resolves the use name through the form's current window on every call.
int ItemLookups::control(const std::string& useName) const { return form_.window().number(useName); }

void ItemLookups::describeAll() {
    for (const Lookup& lookup : lookups_) lookup.describe();
}

void ItemLookups::addKeys(LookupKeys& keys) const {
    for (const Lookup& lookup : lookups_) keys.add(control(lookup.entry), control(lookup.button));
}

bool ItemLookups::takeAccepted(int accepted) {
    for (const Lookup& lookup : lookups_) {
        if (accepted != control(lookup.entry) && accepted != control(lookup.button)) continue;
        // The area picker lists the areas of the item's default location.
        if (lookup.picker == areaPicker) GLO.JOBFIELD = INM.Location;
        if (accepted == control(lookup.button)) buttonPressed(lookup);
        else if (!form_.window().acceptingAll()) entryAccepted(lookup);
        // The first row that matches claims the control; later rows are not examined.
        return true;
    }
    return false;
}

void ItemLookups::entryAccepted(const Lookup& lookup) {
    lookup.describe();
    const int entry = control(lookup.entry);
    // An empty or all-space entry is accepted as it is and never checked against the file.
    const bool blank = form_.window().control(entry).text.find_first_not_of(' ') == std::string::npos;
    if (!blank && !lookup.onFile()) {
        lookup.primeKey();
        if (!pick(lookup)) {
            form_.window().select(entry);
            return;
        }
        // Described again after copyBack, so the description follows the chosen row.
        lookup.describe();
    }
    form_.window().display();
}

void ItemLookups::buttonPressed(const Lookup& lookup) {
    ui::Window& window = form_.window();
    // update() first moves the typed text into INM so primeKey reads it. The entry is then posted
    // as accepted, so it gets handled as an accepted entry as well.
    window.update();
    window.post(ui::EventCode::Accepted, control(lookup.entry));
    lookup.primeKey();
    // The result is not checked here: when the picker is not completed, nothing is copied back.
    pick(lookup);
    window.display();
}

bool ItemLookups::pick(const Lookup& lookup) {
    // Only a Completed run copies the chosen key back; any other response leaves INM as it was.
    if (form_.Run(lookup.picker, Request::Select) != Response::Completed) return false;
    lookup.copyBack();
    return true;
}

}  // namespace krv
