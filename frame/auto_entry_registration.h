#pragma once
// Registers a form's or browse's entries with its own auto-entry object, under the
// procedure's name: InitSection, RegControl for each entry (its mixed-case use name such as
// "?LocationLocator"), then a blank filter.
#include <string>
#include <string_view>
#include <vector>

#include "platform/kits/autoentry/easy_auto_entry.h"

namespace krv {

void registerAutoEntry(EasyAutoEntryClass& autoEntry, std::string_view procedureName,
                       const std::vector<std::string>& entries);

}  // namespace krv
