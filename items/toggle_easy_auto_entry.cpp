/*
 * Passes GLO's auto-entry flag and clipped data folder to the library reset.
 */
#include "items/toggle_easy_auto_entry.h"

#include "frame/life_cycle.h"
#include "records/globals.h"

void TOGGLEEASYAUTOENTRYIN() { krv::resetLibraryAutoEntry(GLO.EASYAUTOENTRY != 0, GLO.DATAPATH.clipped()); }
