#pragma once
// Services of neighbouring parts of the module that the item master calls but may not reach:
// the bill of materials; the item history listing and its saved formats. Each one, called
// while its part is not built (or not linked in), tells the person it is not built yet and
// changes nothing. They are not entry points of the module, so no menu lists them. A part
// that is built provides its procedures here when the library loads.
namespace krv {

// Stock and catalogue reports.
void PrintBillOfMaterials();

// Movement reports: the item history listing and its saved formats, run through the procedures
// the movement reports provide when they are linked in.
void PrintINHistory();
void BrowseINHistoryLimits();
void provideHistoryReports(void (*print)(), void (*browseFormats)());

}  // namespace krv
