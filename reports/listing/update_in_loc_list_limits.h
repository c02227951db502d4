#pragma once
// The form of one saved Inventory Location Listing format: a location range and whether each
// location's areas are listed beside it.
void UpdateINLocListLimits();
