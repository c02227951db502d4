#pragma once
// "Select a Category": the item categories (the drop list "INM Category") to choose one
// from. Called with the select request (4), "&Select" or a double click answers Completed
// with the chosen row in the DropList buffer (DPL:StringVal the category) and "&Close"
// answers Cancelled; called otherwise, "&Close" answers Completed.
#include "frame/module_hooks.h"

KRVIN_EXPORT void SelectCategories();
