#pragma once
// The form of one saved format of the Inventory Profitability: items, invoice dates, fiscal
// periods and customers, the grouping and the ranking.
void UpdateINProfitLimits();
