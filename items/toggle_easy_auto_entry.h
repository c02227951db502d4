#pragma once
// Switches the auto-completion of entries on or off for the whole library, as
// GLO.EASYAUTOENTRY says, and keeps its typed values in the company's data folder (DATAPATH)
// from now on.
#include "frame/module_hooks.h"

KRVIN_EXPORT void TOGGLEEASYAUTOENTRYIN();
