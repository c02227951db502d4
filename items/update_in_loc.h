#pragma once
// The form of one location: its id, description and type, its areas edited in place in the
// list (each row is written as it is saved, whatever becomes of the form), and its notes.
// Run by the location list with request 1, 2, 3 (delete without a window) or 6.
#include "frame/module_hooks.h"

KRVIN_EXPORT void UpdateINLoc();
