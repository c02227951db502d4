#pragma once
// Catches the class library's warnings for one test: each report is kept, and the reporter
// answers with `answer`. The previous reporter comes back at the end of the scope.
#include <string>
#include <vector>

#include "platform/classlib/error_class.h"
#include "platform/classlib/error_status_class.h"

namespace krv::test {

struct ReportedWarning {
    int number = 0;
    std::string text1;
    std::string text2;
    std::string procedure;
    int errorCode = 0;   // the runtime's error when it was reported
};

class ReportedWarnings {
public:
    explicit ReportedWarnings(int answer = 0);
    ~ReportedWarnings();
    ReportedWarnings(const ReportedWarnings&) = delete;
    ReportedWarnings& operator=(const ReportedWarnings&) = delete;

    const std::vector<ReportedWarning>& all() const { return reports_; }
    int answer;

private:
    std::vector<ReportedWarning> reports_;
    WarningReporter previous_;
};

}  // namespace krv::test
