#pragma once
// What REPORTEXPORT (krvmisc.h) wrote last: the export rows of a report go, tab-separated
// as the report gave them, to "Report Export.txt" in the session's folder (output_files.h:
// the company's data folder on the desktop). A person in a browser downloads it under the
// report's own name ("Stock Status Report.txt", after the PDF the report names).
#include <string>
#include <string_view>
#include <vector>

namespace krv::suite {

inline constexpr std::string_view reportExportFileName = "Report Export.txt";

struct ReportExport {
    std::string file;               // native path; empty when nothing was exported yet
    std::vector<std::string> rows;  // as written, trailing blanks removed
};

// The last export of this session, its rows read back from its file (a long report's rows
// are never all in memory).
ReportExport lastReportExport();

}  // namespace krv::suite
