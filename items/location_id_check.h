#pragma once
// Areas and notes hang on a location by its id, so neither can be added to the location in
// the INLoc buffer before it has one: false, and the user is told, while the id is blank.
namespace krv {

bool locationIdGiven();

}  // namespace krv
