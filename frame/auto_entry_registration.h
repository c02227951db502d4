#pragma once
// Registers a form's or browse's entries with its own auto-entry object, under the
// procedure's name: InitSection, RegControl for each entry (its mixed-case use name such as
// "?LocationLocator"), then a blank filter.
#include <initializer_list>
#include <string_view>

#include "platform/kits/autoentry/easy_auto_entry.h"

namespace krv {

void registerAutoEntry(EasyAutoEntryClass& autoEntry, std::string_view procedureName,
                       std::initializer_list<std::string_view> entries);

}  // namespace krv
