#pragma once
// The suite's favourites launcher: the signed-in user's favourite report formats (MemLimit
// rows written by the reports' "Add to Favorite Reports"), one per row with its report and
// title. Choosing one opens that report's list of formats showing the favourite alone
// (GLOBALREPORTLIMIT holds its LimitID while the list is open); Close ends the launcher.
//
//     FavoriteReports([&](std::string_view browse) { return module.procedure(std::string(browse)); });
#include <functional>
#include <string_view>

namespace krv::suite {

using ReportBrowse = void (*)();

// The list of formats a favourite's report name ("I/N Reorder Report") opens: its procedure's
// name, blank for a name the launcher does not know.
std::string_view favoriteBrowseName(std::string_view favoriteName);

// Runs the launcher; `procedureNamed` finds a report's list of formats by its procedure's
// name (null when the module has none).
void FavoriteReports(const std::function<ReportBrowse(std::string_view name)>& procedureNamed);

}  // namespace krv::suite
