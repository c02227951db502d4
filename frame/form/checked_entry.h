#pragma once
// An entry checked against its file when the person leaves it: a value that no row holds
// opens the file's picker on it. A pick replaces the value; anything else puts the focus
// back on the entry. Windows call it from their accepted handlers, never during the OK pass.
//
//   if (!lookedUp(*this, "?INTD:LocationFrom", INTD.LocationFrom, INLoc, INLocRecord::KeyLocationID,
//                 INL.LocationID, BrowseINLoc))
//       return Level::Notify;                       // the focus is back on the entry
//   if (!lookedUpNumber(*this, "?POL:VendorFrom", POL.VendorFrom, APVendor, APVendorRecord::KeyVendorID,
//                       APV.VendorID, BROWSEAPVENDOR))
//       return Level::Notify;
#include <functional>
#include <string_view>

#include "frame/form/declared_form.h"
#include "frame/sibling_calls.h"
#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/data/file.h"

namespace krv {

// Whether `key` finds a row once `prime` has set its fields (the row is then in the buffer);
// the file is opened when closed.
bool fetched(File& file, const KeyRef& key, const std::function<void()>& prime);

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

// The same for a numbered row (a vendor, a customer): 0 is blank.
template <class Number, class KeyNumber>
bool lookedUpNumber(form::DeclaredForm& window, std::string_view entry, Number& value, File& file, const KeyRef& key,
                    KeyNumber& keyField, void (*picker)()) {
    if (value.get() == 0) return true;
    if (fetched(file, key, [&] { keyField = value.get(); })) return true;
    keyField = value.get();
    if (runPicker(picker)) {
        value = keyField.get();
        return true;
    }
    window.form().select(window.control(entry));
    return false;
}

}  // namespace krv
