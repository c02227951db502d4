#pragma once
// The report files the demo company ships with, in the "Reports" folder of its data folder
// where the report-writer kit looks for them: a plain item list and the items grouped by
// category with counts and value totals.
#include <string>
#include <string_view>

namespace krv::host {

inline constexpr std::string_view reportsFolderName = "Reports";
inline constexpr std::string_view plainItemListFile = "Item List.krvrpt";
inline constexpr std::string_view groupedItemListFile = "Items by Category.krvrpt";

// The text of a shipped report file, by its file name (empty for another name).
std::string_view demoReportText(std::string_view fileName);

// Writes the shipped report files into `<companyFolder>/Reports` (native path), each one
// unless a file of its name is there already. False with the reason in `error`.
bool writeDemoReports(const std::string& companyFolder, std::string& error);

}  // namespace krv::host
