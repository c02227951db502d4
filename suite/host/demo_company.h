#pragma once
// The demo company: a data folder named "Demo Contractors" in its setup, with a few items and
// their selling prices and accounts (an assembly and a bundle among them, with their members),
// two locations with their areas and the stock kept there, the system
// record, one user, vendors, customers, jobs, accounts, fiscal periods and equipment for the
// pickers, a year of history (demo_history.h), and the report files of the item list a person
// designs (demo_reports.h).
#include <string>
#include <string_view>
#include <vector>

namespace krv::host {

inline constexpr std::string_view demoUserId = "ADM";
inline constexpr std::string_view demoCompanyId = "DEMO";
inline constexpr std::string_view demoCompanyName = "Demo Contractors";

struct DemoSummary {
    std::string folder;  // native path
    long long items = 0;
    long long locations = 0;
    long long areas = 0;
    long long stockRows = 0;
    long long users = 0;
    std::vector<std::string> userIds;  // in id order
};

// What the company holds, in words for the start message: "8 items, 2 locations with 3 areas,
// 8 stock rows, 3 users (ADM, BOB, CAT)", each count with its noun in the singular for one.
std::string describeCompany(const DemoSummary& summary);

// Creates the demo company in `folder` (made when missing) on the calling thread, whose
// data session then points at it. Rows already there are kept, so running it again changes
// nothing. False with the thread's error set (the file and the driver's reason) at the first
// row that cannot be read or written: a row that cannot be read is never taken for one to add.
bool createDemoCompany(const std::string& folder, DemoSummary& summary);

// Counts what the company in the thread's data folder holds; false with the thread's error
// set when a file cannot be read.
bool summarizeCompany(DemoSummary& summary);

}  // namespace krv::host
