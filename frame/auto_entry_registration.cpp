/*
 * Registers each named entry, in the given order, with the auto-entry object under the procedure's
 * section, then sets a blank filter.
 */
#include "frame/auto_entry_registration.h"

namespace krv {

void registerAutoEntry(EasyAutoEntryClass& autoEntry, std::string_view procedureName,
                       const std::vector<std::string>& entries) {
    autoEntry.InitSection(procedureName);
    for (const std::string& entry : entries) autoEntry.RegControl(entry);
    autoEntry.SetFilter({});
}

}  // namespace krv
