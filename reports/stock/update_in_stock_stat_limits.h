#pragma once
// The form of one saved Inventory Stock Status format: item, category and location ranges,
// whether inactive items are listed and whether items without stock get a line.
void UpdateINStockStatLimits();
