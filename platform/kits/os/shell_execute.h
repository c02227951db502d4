#pragma once
// Opening a document with the program associated with it, and starting a program. Nothing
// goes through a shell: the opener or program is started with posix_spawnp and the file is
// handed over as one argument, whatever characters it holds.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/kits/os/windows_types.h"

namespace krv {

// Results of ShellExecuteA: above 32 is success; the others are the call's error codes.
namespace shellresult {
inline constexpr std::intptr_t outOfMemory = 0;
inline constexpr std::intptr_t fileNotFound = 2;
inline constexpr std::intptr_t pathNotFound = 3;
inline constexpr std::intptr_t accessDenied = 5;
inline constexpr std::intptr_t notEnoughMemory = 8;
inline constexpr std::intptr_t noAssociation = 31;
inline constexpr std::intptr_t success = 42;
}  // namespace shellresult

// The program that opens documents ("xdg-open" unless set): it is given the document's
// native path as its only argument and reports by its exit status (0 opened, 2 no such
// file, anything else no program for the file).
void setDocumentOpener(std::string_view program);
std::string documentOpener();

// The window that owns dialogs opened for the desktop itself.
WinHandle GetDesktopWindow();

// `operation` "open" (any letter case) or null/empty. Without `parameters`, `file` is a
// document (module form): offered to the thread's user when the front end takes files (a
// browser reads it there), else handed to the opener, whose verdict is awaited for up to five
// seconds (an opener still running then is taken to have found a program). With `parameters`,
// `file` is a program (found on PATH unless it has a folder) started with the parameters, a
// file name in module form, as its one argument. `directory`, when given, is the program's
// working folder. The window and show state are not used.
std::intptr_t ShellExecuteA(WinHandle window, const char* operation, const char* file, const char* parameters,
                            const char* directory, int showCommand);

}  // namespace krv
