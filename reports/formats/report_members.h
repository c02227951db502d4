#pragma once
// The reports printed from saved formats, stated once: for each report the texts and names
// that tie its formats, its favourites, its windows and its pages together. A report's
// browse, form and print read their constants here instead of repeating them.
//
//     const ReportMember& reorder = reportMember("IN Reorder");
//     POL.Report = reorder.reportKey;                      // a new format of the report
//     ML.Report = reorder.favoriteName;                    // one of its favourites
//     "Inventory > Reports > " + std::string(reorder.menuText);   // its first parameter line
#include <span>
#include <string_view>

namespace krv {

// What a right click on a format browse's Print button does.
enum class PrintRightClick {
    ModePopup,   // offers preview or direct print
    PrintAtOnce, // prints the highlighted format in the current output mode
};

struct ReportMember {
    std::string_view menuText;       // "Item Reorder Report": the end of the first parameter line
    std::string_view reportKey;      // POL:Report of the report's formats
    std::string_view favoriteName;   // ML:Report of their favourites
    std::string_view browse;         // the exported list of formats
    std::string_view form;           // the form of one format
    std::string_view print;          // the report
    std::string_view secondPrint;    // a second report over the same formats; blank when none
    std::string_view caption;        // the browse's caption
    std::string_view icon;           // the browse's icon; blank for none
    std::string_view browseHelp;     // the browse's help topic
    std::string_view formHelp;       // the form's help topic
    std::string_view addingCaption;  // the form's caption for a new format
    std::string_view changingCaption;
    bool limitIdRepair;              // Print first numbers a format whose LimitID is 0
    PrintRightClick printRightClick;
    bool defaultsAskedAsWarning = false;  // Load Defaults asks under the exclamation icon, else the question icon
};

// Every report printed from saved formats, in menu order.
std::span<const ReportMember> reportMembers();

// The report whose formats carry `reportKey` (std::out_of_range when none does).
const ReportMember& reportMember(std::string_view reportKey);

}  // namespace krv
