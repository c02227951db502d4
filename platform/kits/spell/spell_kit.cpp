/*
 * Keeps the program folder behind a mutex and builds the kit's file names from it.
 */
#include "platform/kits/spell/spell_kit.h"

#include <mutex>

#include "platform/runtime/core/fixed_string.h"

namespace krv {
namespace {
std::mutex folderMutex;
std::string programFolder;
}  // namespace

void JSPELL_SETEXEPATH(std::string_view folder) {
    std::lock_guard lock(folderMutex);
    programFolder = clip(folder);
}

std::string spellProgramFolder() {
    std::lock_guard lock(folderMutex);
    return programFolder;
}

std::string JSPELL_GETINIFILENAME(std::string_view name) {
    std::string folder = spellProgramFolder();
    // A separator is added only when missing: folder C:\KIT and name SPELL.INI give
    // C:\KIT\SPELL.INI; a blank folder gives the name alone.
    if (!folder.empty() && folder.back() != '\\') folder += '\\';
    return folder + clip(name);
}

}  // namespace krv
