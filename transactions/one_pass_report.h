#pragma once
// A report printed whole in one step of the report frame's pass (a listing that reads its own
// rows, a form of one ticket): the frame's progress window, output sequence and close
// routine around it, and the report's files opened for the run.
//
//     runInOnePass(report, settings, {&INTicket, &INTkDet}, [&] { printEverything(); });
#include <functional>
#include <initializer_list>

#include "frame/reportout/report_frame.h"
#include "platform/runtime/data/file.h"
#include "platform/runtime/report/report.h"

namespace krv {

// Opens the closed ones of `files` (a file that cannot be opened is named in the standard
// warning, and the run goes on), runs `printAll` on the pass's first step, and closes again
// the files it opened.
void runInOnePass(report::Report& report, const ReportSettings& settings, std::initializer_list<File*> files,
                  const std::function<void()>& printAll);

}  // namespace krv
