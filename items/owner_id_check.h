#pragma once
// Rows that hang on a record by its id (a location's areas and notes; an item's prices,
// conversions, vendor lines, members and notes) cannot be added before the record has one:
// false, and the user is told, while the id in the buffer is blank.
namespace krv {

// The location in the INLoc buffer.
bool locationIdGiven();
// The item in the INMaster buffer.
bool itemIdGiven();

}  // namespace krv
