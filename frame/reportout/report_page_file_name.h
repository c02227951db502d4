// Names for a report's page files when the report's own naming is not wanted: the report's
// page folder, four digits of the time of day and the page number, e.g. "...\43170001.wmf".
#pragma once

#include <string>

namespace krv {

namespace report {
class Report;
}

// Creates a new, empty page file for `page` of `report` and returns its full name (module
// form). The file is created exclusively: a name already taken by anyone is never reused,
// the time digits move on instead. Blank when no file could be created.
std::string ReportPageFileName(report::Report& report, long page);

}  // namespace krv
