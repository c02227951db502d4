#pragma once
// The report designer as a plain form over the report of a kit object (its Layout and the
// fields FileName, ReportName, Filter and Order): the report's name, filter, sort order and
// paper in entries, its bands and the controls of the highlighted band in lists, and the
// highlighted band's and control's properties in entries under them, and the kit's field
// dictionary in a list from which Use Field puts a field on the highlighted control. Save and Save As write
// through the kit (which checks the whole report first and names the place of a fault); a
// design with unsaved changes asks before it closes. Returns 1 when the report was saved.
//
//     kit.designer = designReportOnForm;
//     kit.EditPage();
#include "platform/kits/report_writer/runtime_report.h"

namespace krv {

long designReportOnForm(reportwriter::CRuntimeReport& kit);

}  // namespace krv
