#pragma once
// One row of a file read by its key into the file's buffer, for a form that shows what a
// value names or checks that it names anything.
//
//     if (!fetched(INLoc, INLocRecord::KeyLocationID, [] { INL.LocationID = INTD.LocationFrom; })) ...
//     text = described(INLoc, INLocRecord::KeyLocationID, [] { INL.LocationID = INTD.LocationFrom; },
//                      [] { return INL.Description.clipped(); });
#include <functional>
#include <string>

#include "platform/runtime/data/file.h"

namespace krv {

// Whether `key` finds a row once `prime` has set its fields (the row is then in the buffer);
// the file is opened when closed.
bool fetched(File& file, const KeyRef& key, const std::function<void()>& prime);

// The text of the row `key` finds once `prime` has set its fields, blank when there is none.
std::string described(File& file, const KeyRef& key, const std::function<void()>& prime,
                      const std::function<std::string()>& text);

}  // namespace krv
