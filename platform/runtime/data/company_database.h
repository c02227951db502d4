#pragma once
// What a data folder's database file was, for the creation of a company: one that was ever a
// company's is never replaced; what a creation cut short left there may be.
//
//   bool company = true;
//   if (wasEverACompany(folder, company) == 0 && !company) ... make the company anew
#include <string_view>

namespace krv {

// Whether the database file that `folder` holds (it exists) was ever a company's: marked as
// one when it was made whole or opened, or holding rows beside tables this system made. An
// empty file, or a database whose making was cut short before anything was stored in it, was
// not. The runtime code; a file that is no database, and another program's database (tables,
// none of them made by this system), are reported (90), never taken for none.
[[nodiscard]] int wasEverACompany(std::string_view folder, bool& company);

}  // namespace krv
