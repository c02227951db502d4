#pragma once
// The item, location and area ids of the assembly forms: whether the ids a form is about to
// save name rows on file, and the picks of their lookup buttons. An id not on file is refused
// with a message naming it, so that nothing is stored against a row that does not exist; one
// that could not be read is refused with the record retrieval warning; a blank id passes
// (each form says itself whether it may be blank).
#include <string>
#include <string_view>

#include "frame/sibling_calls.h"
#include "platform/runtime/core/fixed_string.h"

namespace krv {

bool itemKnown(std::string_view itemId);
bool locationKnown(std::string_view locationId);
bool areaKnown(std::string_view locationId, std::string_view areaId);

// A lookup button's pick: runs `picker` on the typed `value` (put into the picked file's
// `keyField`); a pick replaces the value.
template <std::size_t N, std::size_t M>
void pickInto(void (*picker)(), FixedString<N>& keyField, FixedString<M>& value) {
    keyField = value.view();
    if (runPicker(picker)) value = keyField.view();
}

}  // namespace krv
