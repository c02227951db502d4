#pragma once
// The form of one saved Inventory History format: item, category, fiscal-period and date
// ranges, whether inactive items are listed, which kinds of movement the report shows, and
// "Use Standard Cost for valuations", which is only kept with the format.
void UpdateINHistoryLimits();
