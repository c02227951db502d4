#pragma once
// The pages both serial number reports print: the column headings, an item's header, an
// event row with or without its item and serial number, a blank line, each with its export
// row, and the limit lines of a format. Each report lays its pages out through this and
// decides which band each event takes.
//
//     SerialPages pages(print_, /*ruledItems=*/true);
//     pages.printItem();                         // the item in INM
//     pages.printEvent(item, serialNo, event, true);
#include <string>
#include <vector>

#include "reports/formats/report_format_print.h"
#include "reports/serial/serial_events.h"

namespace krv {

// The parameter lines of the format in POL, after its menu and title lines, as stored (open
// ends show blank); the report by job adds its job line after the items line.
ReportLimitLines serialLimitLines(bool byJob);

// "(" + the item id + ") " + its description, cut at 40: the item in INM.
std::string itemDescriptionString();

// The export row heading the event columns.
inline constexpr const char* serialColumnRow = "Item ID\tSerial Number\tTransaction Type\tDate\tValue\tDescription";
// The report by job's: its rows name the item's description beside its id.
inline constexpr const char* serialJobColumnRow =
    "Item ID\tItem Description\tSerial Number\tTransaction Type\tDate\tValue\tDescription";

class SerialPages {
public:
    // `ruledItems`: a rule under each item's header.
    SerialPages(ReportFormatPrint& print, bool ruledItems);

    // The header of the item in INM, with its export row.
    void printItem();
    // `event` of serial number `serialNo` of `item`: as a serial number's first row (item and
    // serial number shown) or as a further one. `exportCells` are the export row's cells
    // before the type: for a first row the item and serial number, for a further one a blank
    // cell and the serial number.
    void printEvent(const std::string& item, const std::string& serialNo, const SerialEvent& event, bool first,
                    const std::string& exportCells);
    // A blank line, with an empty export row.
    void printSpace();

private:
    ReportFormatPrint& print_;
    int itemHeader_ = 0;
    int serialHeader_ = 0;
    int detail_ = 0;
    int space_ = 0;
    std::string itemText_;
    std::string item_;
    std::string serialNo_;
    SerialEvent event_;
};

}  // namespace krv
