/*
 * Per-window front of the shared auto-entry store. A section is opened by name, and registrations
 * and the filter are cleared with it. Updates and lookups for registered entries go to the store
 * under a key of section, clipped use name and filter. The last lookup's result is kept as the
 * shown list, and the list window counts as open while that list is non-empty. The kit-wide calls
 * only forward to the store.
 */
#include "platform/kits/autoentry/easy_auto_entry.h"

#include <algorithm>

#include "platform/kits/autoentry/auto_entry_store.h"
#include "platform/runtime/core/fixed_string.h"

namespace krv {

void EasyAutoEntryClass::globalSetup(std::string_view dataFile, std::string_view /*secondText*/, long /*flag*/) {
    autoEntryStore().setDataFile(dataFile);
}

void EasyAutoEntryClass::setStatus(bool on, long /*option*/) {
    autoEntryStore().setOn(on);
    // Switching off also empties this object's shown list, which closes its window.
    if (!on) CloseWindow();
}

void EasyAutoEntryClass::InitSection(std::string_view section, std::string_view okControl) {
    section_ = clip(section);
    okControl_ = clip(okControl);
    controls_.clear();
    filter_.clear();
}

bool EasyAutoEntryClass::registered(std::string_view useName) const {
    // Names match after clipping and ignoring letter case, so registering a name already present
    // in another case adds nothing.
    std::string name = clip(useName);
    return std::any_of(controls_.begin(), controls_.end(),
                       [&](const std::string& known) { return compareClippedNoCase(known, name) == 0; });
}

void EasyAutoEntryClass::RegControl(std::string_view useName) {
    if (!registered(useName)) controls_.push_back(clip(useName));
}

void EasyAutoEntryClass::unregControl(std::string_view useName) {
    std::erase_if(controls_, [&](const std::string& known) { return compareClippedNoCase(known, useName) == 0; });
}

void EasyAutoEntryClass::SetFilter(std::string_view filter) { filter_ = clip(filter); }

bool EasyAutoEntryClass::Update(std::string_view useName, std::string_view value) {
    // Unregistered entries report success, so callers need not check registration first.
    if (!registered(useName)) return true;
    return autoEntryStore().remember({section_, clip(useName), filter_}, value);
}

std::vector<std::string> EasyAutoEntryClass::offer(std::string_view useName, std::string_view typed) {
    // Cleared first so an unregistered entry, or no match, closes the window.
    shown_.clear();
    if (registered(useName)) shown_ = autoEntryStore().completions({section_, clip(useName), filter_}, typed);
    return shown_;
}

void EasyAutoEntryClass::CloseWindow() { shown_.clear(); }

}  // namespace krv
