#pragma once
// Whether the ids a ticket form is about to save name rows on file: the item, the location
// and the area of that location. An id not on file is refused with a message naming it, so
// that nothing is stored against a row that does not exist; a blank id passes (each form
// says itself whether it may be blank).
#include <string_view>

namespace krv {

bool itemKnown(std::string_view itemId);
bool locationKnown(std::string_view locationId);
bool areaKnown(std::string_view locationId, std::string_view areaId);

}  // namespace krv
