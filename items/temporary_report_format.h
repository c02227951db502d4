#pragma once
// Reports of one record printed from a form through a temporary saved format: a POLimits
// row that exists only while the report prints.
//
//     printThroughTemporaryFormat([] { POL.Report = "IN History List"; ... }, PrintINHistory);
#include <functional>

namespace krv {

// Adds a cleared POLimits row numbered by auto-increment and filled by `fill`, puts its id in
// REPORTFILTER, runs `print`, and deletes that row again, found by its own id. When the row
// cannot be numbered or added nothing is printed and the failure is shown (the runtime's
// error text, and " Inserting POLimits" for the insert); false then.
bool printThroughTemporaryFormat(const std::function<void()>& fill, const std::function<void()>& print);

}  // namespace krv
