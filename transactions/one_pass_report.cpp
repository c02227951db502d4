/*
 * Turns one print-everything callback into the report frame's open, next, print and close steps:
 * open opens the files not yet open and remembers them, and close closes only those.
 */
#include "transactions/one_pass_report.h"

#include <vector>

#include "frame/show_warning.h"
#include "platform/classlib/error_class.h"
#include "platform/runtime/core/thread_error.h"

namespace krv {

void runInOnePass(report::Report& report, const ReportSettings& settings, std::initializer_list<File*> files,
                  const std::function<void()>& printAll) {
    std::vector<File*> opened;
    bool printed = false;
    ReportPass pass;
    pass.open = [&] {
        for (File* file : files) {
            if (file->isOpen()) continue;
            if (file->open() != 0) {
                ShowFileWarning(Msg::OpenFailed, file->declaration().name);
                return;
            }
            opened.push_back(file);
        }
    };
    // Answers 0 until print has run and recordNotAvailable after, so printAll runs on the first
    // step only.
    pass.next = [&] { return printed ? errors::recordNotAvailable : 0; };
    pass.print = [&] {
        printed = true;
        printAll();
    };
    pass.close = [&] {
        for (File* file : opened) (void)file->close();
    };
    ReportFrame(report, settings, pass).run();
}

}  // namespace krv
