#pragma once
// The notes of a location: Notes rows of file "INLoc" whose entity is the location id.
#include <string_view>

namespace krv {

inline constexpr std::string_view locationNotesFile = "INLoc";

}  // namespace krv
