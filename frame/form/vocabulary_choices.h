#pragma once
// An option group's radios for the choices of a stored vocabulary: each radio stores the
// choice's word and shows its text.
//
//   option(&INLocRecord::Type, "Type", radiosOf({LocationType::Warehouse, LocationType::Truck}))
#include <initializer_list>
#include <string>
#include <vector>

#include "frame/form/form_declaration.h"
#include "records/vocabularies.h"

namespace krv::form {

template <class Choice>
std::vector<Radio> radiosOf(std::initializer_list<Choice> choices) {
    std::vector<Radio> radios;
    for (Choice c : choices) radios.push_back(Radio{std::string(stored(c)), std::string(shown(c))});
    return radios;
}

}  // namespace krv::form
