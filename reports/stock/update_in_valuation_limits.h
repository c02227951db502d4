#pragma once
// The form of one saved Inventory Valuation format: item, category and location ranges and
// whether inactive items are valued.
void UpdateINValuationLimits();
