#pragma once
// Kit-wide set-up of the spell checker: the program folder it works from and the full
// names of its files there.
#include <string>
#include <string_view>

namespace krv {

// The program folder in module form; blank until set.
void JSPELL_SETEXEPATH(std::string_view folder);
std::string spellProgramFolder();

// The full name (module form) of the kit's file `name` in the program folder.
std::string JSPELL_GETINIFILENAME(std::string_view name);

}  // namespace krv
