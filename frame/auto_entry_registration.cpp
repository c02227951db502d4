#include "frame/auto_entry_registration.h"

namespace krv {

void registerAutoEntry(EasyAutoEntryClass& autoEntry, std::string_view procedureName,
                       std::initializer_list<std::string_view> entries) {
    autoEntry.InitSection(procedureName);
    for (std::string_view entry : entries) autoEntry.RegControl(entry);
    autoEntry.SetFilter({});
}

}  // namespace krv
