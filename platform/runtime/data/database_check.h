#pragma once
// The check of a company's database for the person who looks after it: SQLite's own
// integrity check, run on a connection that knows the collations its keys are ordered by
// (a plain SQLite shell does not, and stops at the first key it meets).
//
//   std::vector<std::string> problems;
//   if (checkCompanyDatabase("/data/DEMO", problems) == 0 && problems.empty()) ... sound
#include <string>
#include <string_view>
#include <vector>

namespace krv {

// Checks the company database of the data folder `folder` (native form), read only, and
// leaving the database and the files beside it byte for byte as they were, and
// gives what the check found wrong in `problems` (empty when the database is sound):
// SQLite's integrity check, each damage named by the table it is in, each column a table
// lacks of those the company's layout record names for it, and a journal that a writer
// stopped mid-write left waiting to be rolled back.
// Returns 0, or the error code with the thread's error set when the check could not run
// (2 without a database there, 90 with the driver's message, also for a database that is
// not a company's: another program's, or one that never held a company's data).
[[nodiscard]] int checkCompanyDatabase(std::string_view folder, std::vector<std::string>& problems);

}  // namespace krv
