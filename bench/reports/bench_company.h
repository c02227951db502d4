#pragma once
// The large bench company the report benchmarks run over: 10,000 items (a few with
// lower-case ids and categories, which sort after 'Z') with 10,000 sales prices, 50 locations
// of 20 areas, about 47,000 stock rows (20 of items not on file), 300,000 purchase lots,
// 100,000 posted tickets of 10 lines (1,000,000 lines), 200,000 receivables
// lines, 50,000 purchase-order lines and 5,000 serial numbers, always the same rows.
// Made once in `folder` and kept there: a later run finds it and reuses it.
#include <string>

namespace krv::bench {

// Makes the company in `folder` unless it is there already; the calling thread's data
// session then uses it.
void useBenchCompany(const std::string& folder);

}  // namespace krv::bench
