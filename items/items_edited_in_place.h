#pragma once
// Every item's id, description and UPC in a list of the window's own, edited in the list
// itself: the description and UPC cells are typed over (the id stays), rows are added and
// removed, and Esc puts back the row as it was when its editing began. The list lives only
// while the window is open; nothing is written to any file.
#include "frame/module_hooks.h"

KRVIN_EXPORT void TestAdiQueueHandler();
