#pragma once
// The notes of a location: Notes rows of file "INLoc" whose entity is the location id.
#include <cstdint>
#include <string_view>
#include <vector>

namespace krv {

inline constexpr std::string_view locationNotesFile = "INLoc";

// The record ids of the location's notes, in key order.
std::vector<std::uint32_t> locationNoteIds(std::string_view locationId);
// The highest note record id of any file; new notes are numbered above it.
std::uint32_t lastNoteId();
// Deletes the location's notes numbered above `above` (all of them with 0). A note that
// cannot be deleted is reported (" Deleting Notes") and the others still go.
void deleteLocationNotes(std::string_view locationId, std::uint32_t above = 0);

}  // namespace krv
