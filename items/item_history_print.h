#pragma once
// "Print History" of the item form: the user prints the movement history of the item in the
// INMaster buffer now, through a temporary saved format of that item alone, or opens the
// saved history formats. The item and the prompts stay as the form shows them.
#include <functional>

#include "frame/neighbour_services.h"

namespace krv {

// The history listing's procedures the item form runs.
struct HistoryReports {
    std::function<void()> print = PrintINHistory;                 // the format whose id is in REPORTFILTER
    std::function<void()> browseFormats = BrowseINHistoryLimits;  // the saved formats
};

void printItemHistory(const HistoryReports& reports = {});

}  // namespace krv
