/*
 * Swaps in a warning reporter for the object's lifetime that records each report and replies with
 * `answer`; the destructor restores the saved one.
 */
#include "tests/platform/classlib/reported_warnings.h"

#include "platform/runtime/core/thread_error.h"

namespace krv::test {

ReportedWarnings::ReportedWarnings(int answer) : answer(answer) {
    previous_ = setWarningReporter([this](int number, std::string_view text1, std::string_view text2) {
        reports_.push_back({number, std::string(text1), std::string(text2), ErrorStatusClass::current().procedureName(),
                            errorCode()});
        // Read at each call, so a test may change the answer between steps.
        return this->answer;
    });
}

ReportedWarnings::~ReportedWarnings() { setWarningReporter(std::move(previous_)); }

}  // namespace krv::test
