#pragma once
// The report designer over the report of a kit object (its Layout and the fields FileName,
// ReportName, Filter and Order): a design surface shows the page at its paper size with the
// bands stacked, the toolbox and the kit's field dictionary as a tree; controls are placed,
// moved and resized with the mouse or the arrow keys, selected several at once, aligned,
// copied and deleted, and every change can be undone and redone (report_design.h). A property
// sheet beside it edits the selected controls and the report. New, Open, Save and Save As
// work on report files of the kit's folder (SearchPath) by plain file name; Preview runs the
// kit's previewer on the design as it stands. Saving checks the whole report first and names
// the place of a fault; a design with unsaved changes asks before it closes or is replaced.
// Returns 1 when the report was saved.
//
//     kit.designer = designReportOnForm;
//     kit.EditPage();
#include "platform/kits/report_writer/runtime_report.h"

namespace krv {

long designReportOnForm(reportwriter::CRuntimeReport& kit);

}  // namespace krv
