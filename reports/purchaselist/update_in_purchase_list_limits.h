#pragma once
// The form of one saved Purchase Information Listing format: an item range, whether inactive
// items and items without purchase information are listed, the order of each item's
// purchase rows and a category range.
void UpdateINPurchaseListLimits();
