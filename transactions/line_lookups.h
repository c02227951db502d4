#pragma once
// The lookups of the ticket line forms (adjustment, pick line, component line): the row an
// entry names and its description, an entry checked against its file when the user leaves
// it (frame/form/checked_entry.h), and a job typed as the beginning of its name. The forms
// call them from their accepted handlers, never during the OK pass.
//
//   if (!lookedUp(*this, "?INTD:LocationFrom", INTD.LocationFrom, INLoc, INLocRecord::KeyLocationID,
//                 INL.LocationID, BrowseINLoc))
//       return Level::Notify;                       // the focus is back on the entry
//   description = described(INLoc, INLocRecord::KeyLocationID, [] { INL.LocationID = INTD.LocationFrom; },
//                           [] { return INL.Description.clipped(); });
#include <functional>
#include <string>
#include <string_view>

#include "frame/form/checked_entry.h"
#include "frame/form/declared_form.h"
#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/data/file.h"

namespace krv {

// The text of the row `key` finds once `prime` has set its fields, blank when there is none.
std::string described(File& file, const KeyRef& key, const std::function<void()>& prime,
                      const std::function<std::string()>& text);

// The job entry `entry` holding INTD.JobID, accepted by the user: a text that is no job id
// but begins the names of open jobs takes the one job it names, or the one the user chooses
// among several; a choice left blank selects the entry again and answers false. Any other
// text stays for the entry's lookup.
bool jobTypedAsName(form::DeclaredForm& window, std::string_view entry);

// Shows or hides the control `useName` of `window` together with its prompt ("...:Prompt").
void showWithPrompt(form::DeclaredForm& window, std::string_view useName, bool shown);

}  // namespace krv
