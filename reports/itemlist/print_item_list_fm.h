#pragma once
// The user-designed item list: with FRB::REPORTEDITACTION set (for this one call) it opens
// the report-writer kit's designer on the report file FRB::REPORTFILENAME in
// FRB::REPORTSEARCHPATH, or on a new report when no file is named; otherwise it prints that
// file over the items and their vendor lines and shows the pages in the previewer.
// GLOBALRESPONSE is 1 when a report was produced or designed, 2 otherwise.
#include "frame/module_hooks.h"

KRVIN_EXPORT void PrintItemListFM();
