#pragma once
// Entries of the ticket forms that name a row of another file (an item, a location, an area,
// a job, an account): the row the entry names, its description, and the picker that opens
// when the typed value is not on file.
//
//   locationText_ = described(INLoc, INLocRecord::KeyLocationID, [] { INL.LocationID = INTD.LocationFrom; },
//                             [] { return INL.Description.clipped(); });
//   if (!lookedUp(*this, "?INTD:LocationFrom", INTD.LocationFrom, INLoc, INLocRecord::KeyLocationID,
//                 INL.LocationID, BrowseINLoc))
//       return Level::Notify;   // the user is back in the entry
#include <functional>
#include <string>
#include <string_view>

#include "frame/form/declared_form.h"
#include "frame/sibling_calls.h"
#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/data/file.h"

namespace krv {

// Whether `key` finds a row once `prime` has set its fields (the row is then in the buffer;
// the file is opened when closed).
bool fetched(File& file, const KeyRef& key, const std::function<void()>& prime);

// The text of the row `key` finds once `prime` has set its fields, blank when there is none.
std::string described(File& file, const KeyRef& key, const std::function<void()>& prime,
                      const std::function<std::string()>& text);

// The description of a location, and of an area of a location; blank when not on file.
std::string locationDescription(std::string_view locationId);
std::string areaDescription(std::string_view locationId, std::string_view areaId);

// A lookup button's pick: runs `picker` on the typed `value` (put into the picked file's
// `keyField`); a pick replaces the value.
template <std::size_t N, std::size_t M>
void pickInto(void (*picker)(), FixedString<N>& keyField, FixedString<M>& value) {
    keyField = value.view();
    if (runPicker(picker)) value = keyField.view();
}

// An entry `entry` of `window` naming a row that is not on file (its key field `keyField` of
// `file`, with `alsoPrime` setting the key's other fields) runs `picker` on the typed value;
// a pick replaces the value, anything else sends the user back to the entry. A blank value
// or one on file passes.
template <std::size_t N, std::size_t M>
bool lookedUp(form::DeclaredForm& window, const char* entry, FixedString<N>& value, File& file, const KeyRef& key,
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

}  // namespace krv
