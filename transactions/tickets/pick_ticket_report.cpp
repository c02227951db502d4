/*
 * Creates the pick ticket's report controls. The header band holds the logo image, the bound
 * company name and four address lines, the title, a boxed block of ticket number, description,
 * page text and date, and the column headings. The remaining bands are a detail row, a break band
 * for page continuation, and a closing band to sign. Controls bind to the fields of the given
 * PickTicketValues and to the INT, INM and GLO buffers, so the caller sets those before printing
 * each band. The returned ids let the caller print bands and refit the destination per row.
 */
#include "transactions/tickets/pick_ticket_report.h"

#include "platform/runtime/report/font_metrics.h"
#include "platform/runtime/report/report_binding.h"
#include "records/globals.h"
#include "records/in_master.h"
#include "records/in_ticket.h"
#include "frame/reportout/report_controls.h"

namespace krv {
namespace {

using report::Align;
using report::ControlType;

const metafile::Font plain{.face = "Arial", .height = 111};
const metafile::Font bold{.face = "Arial", .height = 111, .weight = 700};
const metafile::Font large{.face = "Arial", .height = 153, .weight = 700};
const metafile::Font title{.face = "Arial", .height = 222, .weight = 700};

constexpr int rowHeight = 200;  // 32 rows and the closing lines fill a page

// Columns of the rows, from the detail area's left edge.
constexpr int itemX = 0, itemW = 2500;
constexpr int requiredX = 2550, requiredW = 500;
// Pulled and short share blankW because both are empty rules to fill in by hand.
constexpr int pulledX = 3150, shortX = 3600, blankW = 380;
constexpr int sourceX = 4050, sourceW = 1300;
constexpr int weightX = 5350, weightW = 450;
constexpr int unitX = 5850, unitW = 380;
constexpr int destinationX = 6250, destinationW = 1250;

void addColumnHeadings(report::Report& report, int band, int y) {
    addLabel(report, band, itemX, y + 150, itemW, "ITEM NUMBER & DESCRIPTION", bold);
    // The QUANTITY heading spans from required to the end of short: 3600 + 380 - 2550 = 1430,
    // centred over the three quantity columns. The other headings sit 150 lower.
    addLabel(report, band, requiredX, y, shortX + blankW - requiredX, "QUANTITY", bold, Align::Center);
    addLabel(report, band, requiredX, y + 150, requiredW, "required", bold, Align::Right);
    addLabel(report, band, pulledX, y + 150, blankW, "pulled", bold, Align::Center);
    addLabel(report, band, shortX, y + 150, blankW, "short", bold, Align::Center);
    addLabel(report, band, sourceX, y + 150, sourceW, "SOURCE", bold);
    addLabel(report, band, weightX, y + 150, weightW, "WEIGHT", bold, Align::Right);
    addLabel(report, band, unitX, y + 150, unitW, "UNIT", bold);
    addLabel(report, band, destinationX, y + 150, destinationW, "DESTINATION", bold);
    // With y = 1650, the rule under the headings lies at 1980, inside the 2050-high header band.
    addRule(report, band, 0, y + 330, 7500);
}

}  // namespace

PickTicketLayout layOutPickTicket(report::Report& report, const PickTicketValues& values) {
    using report::bindValue;
    report.setPaper(8500, 11000);
    report.detailArea() = {500, 2500, 7500, 8000};
    PickTicketLayout layout;

    int form = addBand(report, ControlType::HeaderBand, 500, 400, 7500, 2050);
    report::ReportControl image;
    image.type = ControlType::Image;
    image.parent = form;
    image.x = 300;
    // Only x and parent are set here; the logo's size and position are left to placeCompanyLogo,
    // which takes this id.
    layout.logo = report.add(image);
    layout.companyTexts.push_back(addBound(report, form, 1000, 0, 3300, bindValue(values.companyName, "@s40"), large));
    // The address lines step 160 down from 230 (230, 390, 550, 710). The fourth uses the
    // 25-character picture, matching CompanyBlock's limit.
    for (int n = 0; n < 4; ++n) {
        layout.companyTexts.push_back(addBound(report, form, 1000, 230 + n * 160, 3300,
                                               bindValue(values.companyLines[n], n == 3 ? "@s25" : "@s40"), plain));
    }
    addLabel(report, form, 4400, 0, 3100, "PICK TICKET", title, Align::Right);
    report::ReportControl box;
    box.type = ControlType::Box;
    box.parent = form;
    box.x = 4400;
    box.y = 380;
    box.width = 3100;
    box.height = 800;
    report.add(box);
    // The four label and value pairs step 180 down from 430 (430, 610, 790, 970), all inside the
    // box running from 380 to 1180.
    int y = 430;
    // These bind straight to INT fields, so they show whatever ticket the buffer holds when the
    // header prints.
    for (auto [label, source] : {std::pair{"TICKET NUMBER:", bindValue(INT.TicketNumber, "@s10")},
                                 std::pair{"DESCRIPTION:", bindValue(INT.Description, "@s50")},
                                 std::pair{"PAGE:", bindValue(values.pageOfPage, "@s12")},
                                 std::pair{"DATE:", bindValue(INT.Date, "@d1b")}}) {
        addLabel(report, form, 4500, y, 1100, label, bold);
        addBound(report, form, 5600, y, 1850, source, plain);
        y += 180;
    }
    addColumnHeadings(report, form, 1650);

    layout.line = addBand(report, ControlType::DetailBand, 0, 0, 7500, rowHeight);
    addBound(report, layout.line, itemX, 0, itemW, bindValue(values.itemAndDescription, "@s80"), plain);
    addBound(report, layout.line, requiredX, 0, requiredW, bindValue(values.quantityNeeded, "@n-14.2"), plain,
             Align::Right);
    // Pulled and short print only an underline at 160, left blank for writing.
    addRule(report, layout.line, pulledX, 160, blankW);
    addRule(report, layout.line, shortX, 160, blankW);
    addBound(report, layout.line, sourceX, 0, sourceW, bindValue(values.locationArea, "@s40"), plain);
    addBound(report, layout.line, weightX, 0, weightW, bindValue(INM.Weight, "@n10.2b"), plain, Align::Right);
    addBound(report, layout.line, unitX, 0, unitW, bindValue(INM.Unit, "@s8"), plain);
    // The destination's id is kept so fitDestination can change its font for each row.
    layout.destination =
        addBound(report, layout.line, destinationX, 0, destinationW, bindValue(values.moveTo, "@s40"), plain);

    // Printed by the caller before a forced page break.
    layout.continued = addBand(report, ControlType::BreakBand, 0, 0, 7500, 300);
    addLabel(report, layout.continued, 0, 100, 7500, "Continued on next page.", bold, Align::Center);

    layout.filledBy = addBand(report, ControlType::DetailBand, 0, 0, 7500, 900);
    addLabel(report, layout.filledBy, 0, 300, 500, "Date:", bold);
    addRule(report, layout.filledBy, 500, 430, 2000);
    addLabel(report, layout.filledBy, 3500, 300, 800, "Filled by:", bold);
    addRule(report, layout.filledBy, 4300, 430, 3200);
    // The footer binds to GLO.REPORTFOOTERMESSAGE and prints once, after the last row.
    addBound(report, layout.filledBy, 0, 650, 7500, bindValue(GLO.REPORTFOOTERMESSAGE, "@s100"), plain,
             Align::Center);
    return layout;
}

void fitDestination(report::Report& report, const PickTicketLayout& layout, const std::string& moveTo) {
    // fittedFont starts from plain and may go down to two thirds of its height (111 * 2 / 3 = 74)
    // to fit moveTo into the 1250-wide column.
    report.control(layout.destination).font = report::fittedFont(plain, moveTo, destinationW, plain.height * 2 / 3);
}

}  // namespace krv
