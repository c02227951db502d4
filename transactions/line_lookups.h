#pragma once
// The lookups of the ticket line forms (adjustment, pick line, component line): the row an
// entry names and its description, an entry checked against its file when the user leaves
// it (a value not on file opens the file's picker on it), and a job typed as the beginning
// of its name. The forms call them from their accepted handlers, never during the OK pass.
//
//   if (!lookedUp(*this, "?INTD:LocationFrom", INTD.LocationFrom, INLoc, INLocRecord::KeyLocationID,
//                 INL.LocationID, BrowseINLoc))
//       return Level::Notify;                       // the focus is back on the entry
//   description = described(INLoc, INLocRecord::KeyLocationID, [] { INL.LocationID = INTD.LocationFrom; },
//                           [] { return INL.Description.clipped(); });
#include <functional>
#include <string>
#include <string_view>

#include "frame/form/declared_form.h"
#include "frame/form/fetched_row.h"
#include "frame/sibling_calls.h"
#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/data/file.h"

namespace krv {

// The entry `entry` of `window` holding `value`: blank, or a row of `file` whose `key` finds
// it once its key field `keyField` (and, by `alsoPrime`, the key's other fields) is set,
// passes. Otherwise `picker` runs on the typed value: a pick replaces the value, anything
// else selects the entry again and answers false.
template <std::size_t N, std::size_t M>
bool lookedUp(form::DeclaredForm& window, std::string_view entry, FixedString<N>& value, File& file, const KeyRef& key,
              FixedString<M>& keyField, void (*picker)(), const std::function<void()>& alsoPrime = {}) {
    if (value.blank()) return true;
    if (fetched(file, key, [&] {
            keyField = value.view();
            if (alsoPrime) alsoPrime();
        }))
        return true;
    keyField = value.view();
    if (runPicker(picker)) {
        value = keyField.view();
        return true;
    }
    window.form().select(window.control(entry));
    return false;
}

// The job entry `entry` holding INTD.JobID, accepted by the user: a text that is no job id
// but begins the names of open jobs takes the one job it names, or the one the user chooses
// among several; a choice left blank selects the entry again and answers false. Any other
// text stays for the entry's lookup.
bool jobTypedAsName(form::DeclaredForm& window, std::string_view entry);

// Shows or hides the control `useName` of `window` together with its prompt ("...:Prompt").
void showWithPrompt(form::DeclaredForm& window, std::string_view useName, bool shown);

}  // namespace krv
