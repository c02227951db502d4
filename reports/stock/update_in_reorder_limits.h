#pragma once
// The form of one saved Item Reorder Report format: an item range, a category range and
// whether inactive items are listed.
void UpdateINReorderLimits();
