#pragma once
// The form of one saved Inventory Count Worksheet format: item, location and category ranges,
// user-defined field limits, the sort order and which quantities are shown.
void UpdateINCountLimits();
