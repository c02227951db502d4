/*
 * Holds the text of two built-in report layouts, written in a JSON form, and writes them into a
 * company's reports folder. demoReportText maps a layout's file name to its text. writeDemoReports
 * creates the folder and then writes each layout the folder lacks, taking the text from
 * demoReportText. Both layouts share the paper size, fonts, header rule and page footer. The plain
 * layout lists items one per row and counts them. The grouped one sorts and groups them by
 * category and totals stock value per category and overall.
 */
#include "suite/host/demo_reports.h"

#include <cstdint>
#include <filesystem>
#include <span>

#include "platform/runtime/core/private_files.h"
#include "platform/runtime/report/metafile/file_output.h"

namespace krv::host {

namespace {

// Layout of the plain item list. Records are ordered on INM:ItemID alone, and the detail band
// prints one row per item. The summary band's count total has reset "report", so it counts every
// row of the report, not the rows of one page or group. Its header band names the columns that the
// detail band's fields fill, at the same x positions and widths. A column moved in one band must
// be moved in the other to stay aligned.
constexpr std::string_view plainItemList = R"({
  "format": "KRVIN report",
  "version": 1,
  "type": "PrintItemListFM",
  "name": "Item List",
  "filter": "",
  "order": "+INM:ItemID",
  "paper": {"width": 8500, "height": 11000, "orientation": "portrait"},
  "bands": [
    {"kind": "pageHeader", "height": 1000, "controls": [
      {"kind": "text", "x": 500, "y": 300, "width": 3500, "height": 300, "text": "Item List", "picture": "",
       "font": {"face": "Arial", "size": 14, "weight": 700, "italic": false}, "align": "left"},
      {"kind": "field", "x": 4500, "y": 300, "width": 3500, "height": 250, "field": "CompanyName", "picture": "@s50",
       "font": {"face": "Arial", "size": 10, "weight": 400, "italic": false}, "align": "right"},
      {"kind": "text", "x": 500, "y": 700, "width": 1400, "height": 200, "text": "Item ID", "picture": "",
       "font": {"face": "Arial", "size": 9, "weight": 700, "italic": false}, "align": "left"},
      {"kind": "text", "x": 2000, "y": 700, "width": 2900, "height": 200, "text": "Description", "picture": "",
       "font": {"face": "Arial", "size": 9, "weight": 700, "italic": false}, "align": "left"},
      {"kind": "text", "x": 5000, "y": 700, "width": 1400, "height": 200, "text": "Category", "picture": "",
       "font": {"face": "Arial", "size": 9, "weight": 700, "italic": false}, "align": "left"},
      {"kind": "text", "x": 6500, "y": 700, "width": 1500, "height": 200, "text": "On Hand", "picture": "",
       "font": {"face": "Arial", "size": 9, "weight": 700, "italic": false}, "align": "right"},
      {"kind": "line", "x": 500, "y": 950, "width": 7500, "height": 0, "lineWidth": 10}
    ]},
    {"kind": "detail", "height": 220, "controls": [
      {"kind": "field", "x": 500, "y": 20, "width": 1400, "height": 200, "field": "INM:ItemID", "picture": "@s15",
       "font": {"face": "Arial", "size": 9, "weight": 400, "italic": false}, "align": "left"},
      {"kind": "field", "x": 2000, "y": 20, "width": 2900, "height": 200, "field": "INM:Description", "picture": "@s60",
       "font": {"face": "Arial", "size": 9, "weight": 400, "italic": false}, "align": "left"},
      {"kind": "field", "x": 5000, "y": 20, "width": 1400, "height": 200, "field": "INM:Category", "picture": "@s30",
       "font": {"face": "Arial", "size": 9, "weight": 400, "italic": false}, "align": "left"},
      {"kind": "field", "x": 6500, "y": 20, "width": 1500, "height": 200, "field": "INM:OnHand", "picture": "@n-12.2",
       "font": {"face": "Arial", "size": 9, "weight": 400, "italic": false}, "align": "right"}
    ]},
    {"kind": "summary", "height": 400, "controls": [
      {"kind": "line", "x": 500, "y": 50, "width": 7500, "height": 0, "lineWidth": 10},
      {"kind": "text", "x": 500, "y": 120, "width": 1400, "height": 200, "text": "Items listed:", "picture": "",
       "font": {"face": "Arial", "size": 9, "weight": 700, "italic": false}, "align": "left"},
      {"kind": "total", "x": 2000, "y": 120, "width": 800, "height": 200, "function": "count", "expression": "",
       "reset": "report", "picture": "@n6",
       "font": {"face": "Arial", "size": 9, "weight": 700, "italic": false}, "align": "left"}
    ]},
    {"kind": "pageFooter", "height": 600, "controls": [
      {"kind": "text", "x": 6000, "y": 100, "width": 2000, "height": 200, "text": "", "picture": "pPage <<<#p",
       "font": {"face": "Arial", "size": 8, "weight": 400, "italic": false}, "align": "right"}
    ]}
  ]
}
)";

// Layout of the grouped item list. Ordering on INM:Category before INM:ItemID keeps each
// category's items together, so the group header and footer bands keyed on INM:Category wrap one
// run of rows per category. The value column is the expression INM:OnHand * INM:LastCost: 12 on
// hand at a last cost of 2.50 shows 30.00. The group footer sums that expression with reset
// "group", starting again for each category. The summary sums the same expression with reset
// "report", over all items. The count totals follow the same split.
constexpr std::string_view groupedItemList = R"({
  "format": "KRVIN report",
  "version": 1,
  "type": "PrintItemListFM",
  "name": "Items by Category",
  "filter": "",
  "order": "+INM:Category,+INM:ItemID",
  "paper": {"width": 8500, "height": 11000, "orientation": "portrait"},
  "bands": [
    {"kind": "pageHeader", "height": 1000, "controls": [
      {"kind": "text", "x": 500, "y": 300, "width": 3500, "height": 300, "text": "Items by Category", "picture": "",
       "font": {"face": "Arial", "size": 14, "weight": 700, "italic": false}, "align": "left"},
      {"kind": "field", "x": 4500, "y": 300, "width": 3500, "height": 250, "field": "CompanyName", "picture": "@s50",
       "font": {"face": "Arial", "size": 10, "weight": 400, "italic": false}, "align": "right"},
      {"kind": "text", "x": 700, "y": 700, "width": 1300, "height": 200, "text": "Item ID", "picture": "",
       "font": {"face": "Arial", "size": 9, "weight": 700, "italic": false}, "align": "left"},
      {"kind": "text", "x": 2100, "y": 700, "width": 2800, "height": 200, "text": "Description", "picture": "",
       "font": {"face": "Arial", "size": 9, "weight": 700, "italic": false}, "align": "left"},
      {"kind": "text", "x": 5000, "y": 700, "width": 1300, "height": 200, "text": "On Hand", "picture": "",
       "font": {"face": "Arial", "size": 9, "weight": 700, "italic": false}, "align": "right"},
      {"kind": "text", "x": 6400, "y": 700, "width": 1600, "height": 200, "text": "Value", "picture": "",
       "font": {"face": "Arial", "size": 9, "weight": 700, "italic": false}, "align": "right"},
      {"kind": "line", "x": 500, "y": 950, "width": 7500, "height": 0, "lineWidth": 10}
    ]},
    {"kind": "groupHeader", "group": "INM:Category", "height": 300, "controls": [
      {"kind": "field", "x": 500, "y": 60, "width": 4000, "height": 220, "field": "INM:Category", "picture": "@s30",
       "font": {"face": "Arial", "size": 10, "weight": 700, "italic": false}, "align": "left"}
    ]},
    {"kind": "detail", "height": 220, "controls": [
      {"kind": "field", "x": 700, "y": 20, "width": 1300, "height": 200, "field": "INM:ItemID", "picture": "@s15",
       "font": {"face": "Arial", "size": 9, "weight": 400, "italic": false}, "align": "left"},
      {"kind": "field", "x": 2100, "y": 20, "width": 2800, "height": 200, "field": "INM:Description", "picture": "@s60",
       "font": {"face": "Arial", "size": 9, "weight": 400, "italic": false}, "align": "left"},
      {"kind": "field", "x": 5000, "y": 20, "width": 1300, "height": 200, "field": "INM:OnHand", "picture": "@n-12.2",
       "font": {"face": "Arial", "size": 9, "weight": 400, "italic": false}, "align": "right"},
      {"kind": "expression", "x": 6400, "y": 20, "width": 1600, "height": 200, "expression": "INM:OnHand * INM:LastCost",
       "picture": "@n-14.2", "font": {"face": "Arial", "size": 9, "weight": 400, "italic": false}, "align": "right"}
    ]},
    {"kind": "groupFooter", "group": "INM:Category", "height": 350, "controls": [
      {"kind": "text", "x": 700, "y": 60, "width": 800, "height": 200, "text": "Total for", "picture": "",
       "font": {"face": "Arial", "size": 9, "weight": 700, "italic": false}, "align": "left"},
      {"kind": "field", "x": 1500, "y": 60, "width": 2000, "height": 200, "field": "INM:Category", "picture": "@s30",
       "font": {"face": "Arial", "size": 9, "weight": 700, "italic": false}, "align": "left"},
      {"kind": "total", "x": 3600, "y": 60, "width": 700, "height": 200, "function": "count", "expression": "",
       "reset": "group", "picture": "@n6", "font": {"face": "Arial", "size": 9, "weight": 700, "italic": false},
       "align": "right"},
      {"kind": "text", "x": 4350, "y": 60, "width": 600, "height": 200, "text": "items", "picture": "",
       "font": {"face": "Arial", "size": 9, "weight": 700, "italic": false}, "align": "left"},
      {"kind": "total", "x": 6400, "y": 60, "width": 1600, "height": 200, "function": "sum",
       "expression": "INM:OnHand * INM:LastCost", "reset": "group", "picture": "@n-14.2",
       "font": {"face": "Arial", "size": 9, "weight": 700, "italic": false}, "align": "right"}
    ]},
    {"kind": "summary", "height": 400, "controls": [
      {"kind": "line", "x": 500, "y": 50, "width": 7500, "height": 0, "lineWidth": 10},
      {"kind": "text", "x": 500, "y": 120, "width": 1000, "height": 200, "text": "Grand total", "picture": "",
       "font": {"face": "Arial", "size": 9, "weight": 700, "italic": false}, "align": "left"},
      {"kind": "total", "x": 3600, "y": 120, "width": 700, "height": 200, "function": "count", "expression": "",
       "reset": "report", "picture": "@n6", "font": {"face": "Arial", "size": 9, "weight": 700, "italic": false},
       "align": "right"},
      {"kind": "text", "x": 4350, "y": 120, "width": 600, "height": 200, "text": "items", "picture": "",
       "font": {"face": "Arial", "size": 9, "weight": 700, "italic": false}, "align": "left"},
      {"kind": "total", "x": 6400, "y": 120, "width": 1600, "height": 200, "function": "sum",
       "expression": "INM:OnHand * INM:LastCost", "reset": "report", "picture": "@n-14.2",
       "font": {"face": "Arial", "size": 9, "weight": 700, "italic": false}, "align": "right"}
    ]},
    {"kind": "pageFooter", "height": 600, "controls": [
      {"kind": "text", "x": 6000, "y": 100, "width": 2000, "height": 200, "text": "", "picture": "pPage <<<#p",
       "font": {"face": "Arial", "size": 8, "weight": 400, "italic": false}, "align": "right"}
    ]}
  ]
}
)";

}  // namespace

// Matches only the two known file names, compared exactly. Any other name gives a default
// string_view, with a null data pointer and size 0. Both layout texts are non-empty, so an empty
// result always means the name is not one of them.
std::string_view demoReportText(std::string_view fileName) {
    if (fileName == plainItemListFile) return plainItemList;
    if (fileName == groupedItemListFile) return groupedItemList;
    return {};
}

// Fills error and returns false when the folder cannot be made or a file cannot be written. The
// layouts go under companyFolder joined with reportsFolderName.
bool writeDemoReports(const std::string& companyFolder, std::string& error) {
    const std::filesystem::path folder = std::filesystem::path(companyFolder) / reportsFolderName;
    // The folder must exist before any file is written into it, so a failure here stops the whole
    // call before the loop runs.
    if (!makePrivateFolders(folder.string(), error)) return false;
    // The names are the same two constants that demoReportText recognises, so each lookup in the
    // loop returns non-empty text. Adding a layout means adding its name both here and there.
    for (std::string_view name : {plainItemListFile, groupedItemListFile}) {
        const std::filesystem::path file = folder / name;
        // A file already present is left as it is, so a layout the company has changed survives a
        // later call. Calling this again writes nothing once both files exist.
        if (std::filesystem::exists(file)) continue;
        const std::string_view text = demoReportText(name);
        // Views the same characters as unsigned bytes, with the same length, without copying them.
        // The text lives in a constant with static storage, so the span stays valid for the write.
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
        // Stops at the first failed write with error as that call left it. A layout written
        // earlier in the loop stays on disk, so a later call writes only what is still missing.
        if (!metafile::writeFileAtomically(file, std::span(bytes, text.size()), error)) return false;
    }
    // Reached only when both layout files existed already or were written by this call.
    return true;
}

}  // namespace krv::host
