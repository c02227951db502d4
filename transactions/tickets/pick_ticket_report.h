#pragma once
// The pages of the printed pick ticket: on every page the form with the company block, the
// logo, the ticket's number, description, date and page text and the column headings; one
// row per line (quantity required, blanks for pulled and short, source, weight, unit,
// destination, item and description); "Continued on next page." before a forced page break;
// after the last row the "Date:" and "Filled by:" lines and the footer message. The ticket
// fields come from the thread's INT buffer, weight and unit from INM, as they are when the
// band prints.
#include <array>
#include <string>
#include <vector>

#include "platform/runtime/core/decimal.h"
#include "platform/runtime/report/report.h"

namespace krv {

struct PickTicketValues {
    std::string companyName;
    std::array<std::string, 4> companyLines;
    std::string pageOfPage;
    Decimal quantityNeeded;
    std::string locationArea;
    std::string moveTo;
    std::string itemAndDescription;
};

struct PickTicketLayout {
    int line = 0;          // one row per ticket line
    int destination = 0;   // the row's destination text
    int continued = 0;     // ends the page
    int filledBy = 0;      // once, after the last row
    int logo = 0;          // the image control
    std::vector<int> companyTexts;  // the name and the four address lines
};

PickTicketLayout layOutPickTicket(report::Report& report, const PickTicketValues& values);

// Sets the row's destination in a smaller type when `moveTo` is wider than its column, so that
// the whole destination prints on the row's one line.
void fitDestination(report::Report& report, const PickTicketLayout& layout, const std::string& moveTo);

}  // namespace krv
