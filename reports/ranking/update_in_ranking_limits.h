#pragma once
// The form of one saved format of the Inventory Ranking Report: items, categories, fiscal
// periods and dates, and the measure the items are ranked by.
void UpdateINRankingLimits();
