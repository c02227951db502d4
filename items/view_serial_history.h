#pragma once
// "Serial Number History": for the item in the INMaster buffer, its serial numbers and, for
// the one selected, every movement that carried it, newest first.
#include "frame/module_hooks.h"

KRVIN_EXPORT void ViewSerialHistory();
