#pragma once
// Names of report files: they end in ".krvrpt" and live in the kit's report folder.
//
//     std::string path, error;
//     if (!reportFileInFolder("Stock by Category", kit.SearchPath.clipped(), path, error)) show(error);
//     kit.FileName = path;   // "C:\Data\Reports\Stock by Category.krvrpt"
#include <string>
#include <string_view>

namespace krv::reportwriter {

inline constexpr std::string_view kReportFileExtension = ".krvrpt";

// Whether `name` ends in the report files' extension (in any case).
bool isReportFileName(std::string_view name);

// The file of `folder` (module form) that a person names by `typed`: a plain file name, which
// gets the extension when it has none. False with the reason in `error` for a name with a
// folder, a drive or a way up in it, a control character (a tab or a line break among them)
// or one of * ? < > | ", one that is blank, or one kept for the company's data or settings
// ("company.db", its journals, an INI file).
[[nodiscard]] bool reportFileInFolder(std::string_view typed, std::string_view folder, std::string& path,
                                      std::string& error);

}  // namespace krv::reportwriter
