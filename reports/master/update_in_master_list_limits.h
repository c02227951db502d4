#pragma once
// The form of one saved Item Master Listing format: the item and category ranges, the
// report format, the photograph and its height, supplier lines and the vendors that count.
void UpdateINMasterListLimits();
