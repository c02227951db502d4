/*
 * Records each print call as a job and reads every page's text lines at once, while the page files
 * still exist; it always reports success.
 */
#include "platform/kits/preview/printer_sink.h"

#include "platform/kits/preview/page_lines.h"

namespace krv::preview {

bool PrinterSink::print(const SpooledRows& pages, int copies, const std::string& jobName) {
    Job job{pages.toVector().value_or(std::vector<std::string>{}), copies, jobName, {}};
    for (const std::string& name : pages) job.pageLines.push_back(pageLinesOf(name));
    jobs_.push_back(std::move(job));
    return true;
}

}  // namespace krv::preview
