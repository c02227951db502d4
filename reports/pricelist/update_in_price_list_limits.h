#pragma once
// The form of one saved Complete Item Price Listing format: an item range, whether inactive
// items are listed, and a category range.
void UpdateINPriceListLimits();
