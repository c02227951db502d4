#pragma once
// The library's life: load and unload, the start and end of each host thread, and the
// set-up and end routines that load and unload run. The host reaches them through the
// exported entry points of module_hooks.h.
#include <string>
#include <string_view>

namespace krv {

void LibraryLoad();
void LibraryUnload();
void ThreadStart();
void ThreadEnd();

// The set-up and end routines.
void ProgramSetup();
void ProgramEnd();

// The auto-entry kit's data file in `folder`: "EasyAutoEntry.tps" after the folder and one
// backslash.
std::string autoEntryDataFile(std::string_view folder);

// Switches the library's auto-entry object on or off and sets it up again with the data file
// in `folder`; nothing before the library is loaded.
void resetLibraryAutoEntry(bool on, std::string_view folder);

}  // namespace krv
