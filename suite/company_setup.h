#pragma once
// The company's database, made whole or not at all, and its own setup, kept by the data
// library in the company's data folder
// ("Company.ini", section [Company]): its name, which a session puts in COMPANYNAME and the
// reports print in their page headers.
//
//     suite::setCompanyName(folder, "Demo Contractors");
//     std::string name = suite::companyName(folder);
#include <string>
#include <string_view>

namespace krv::suite {

// Makes the company database of `dataFolder` when it has none (an existing one is kept as it
// is). It is made under a temporary folder inside `dataFolder` and renamed into place, so a
// process killed on the way never leaves a half-made company under the company's name; what
// such a kill left there before (an empty file, or a database with no row that was never
// marked a company's) is replaced. A database that was ever a company's is never touched. False with the thread's
// error set when the folder is missing or cannot be written, or when it holds another
// program's database, which is left as it is.
bool createCompany(std::string_view dataFolder);

// The name of the company whose data folder is `dataFolder` (module or native form); blank
// when its setup names none.
std::string companyName(std::string_view dataFolder);

// Sets the company's name (cut to the 40 characters COMPANYNAME holds). False, with the
// thread's error telling why, when the setup cannot be written.
bool setCompanyName(std::string_view dataFolder, std::string_view name);

}  // namespace krv::suite
