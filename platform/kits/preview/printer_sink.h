// A print service for tests: instead of printing it keeps each job's page files, copy
// count, job name and the text lines of its pages (read while the files still exist).
#pragma once

#include <string>
#include <vector>

#include "platform/kits/preview/printer.h"

namespace krv::preview {

class PrinterSink : public PrintService {
public:
    explicit PrinterSink(bool makesCopies = true) : makesCopies_(makesCopies) {}

    struct Job {
        std::vector<std::string> pages;
        int copies = 0;
        std::string jobName;
        std::vector<std::vector<std::string>> pageLines;
    };

    bool print(const SpooledRows& pages, int copies, const std::string& jobName) override;
    bool makesCopies() const override { return makesCopies_; }
    const std::vector<Job>& jobs() const { return jobs_; }

private:
    bool makesCopies_;
    std::vector<Job> jobs_;
};

// Installs a print service for the life of a scope.
class ScopedPrintService {
public:
    explicit ScopedPrintService(PrintService& replacement) { setPrintService(&replacement); }
    ~ScopedPrintService() { setPrintService(nullptr); }
    ScopedPrintService(const ScopedPrintService&) = delete;
    ScopedPrintService& operator=(const ScopedPrintService&) = delete;
};

}  // namespace krv::preview
