/*
 * Shows the library's numbered messages through an installable reporter or a default one, and
 * records each message in the current ErrorStatusClass. ThrowMessage is the path every Throw
 * variant takes. It records the number, texts and procedure, skips a failure message already told,
 * calls the reporter, then marks the failure told and stores it for Retell. The reporter is one
 * process-wide value guarded by reporterMutex. The ErrorClass in force is an atomic pointer that
 * falls back to a static library instance.
 */
#include "platform/classlib/error_class.h"

#include <atomic>
#include <mutex>

#include "platform/classlib/error_status_class.h"
#include "platform/runtime/core/error_reason.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/ui/dialogs.h"

namespace krv {
namespace {

// Guards installedReporter. ThrowMessage copies the reporter under this lock and calls it outside
// the lock, so a reporter may itself call setWarningReporter without blocking on the non-recursive
// mutex.
std::mutex reporterMutex;
WarningReporter& installedReporter() {
    static WarningReporter reporter;
    return reporter;
}

std::atomic<ErrorClass*> errorsInForce{nullptr};

// The buttons of the messages that ask something; the others only tell.
int buttonsOf(int number) {
    using namespace ui::button;
    // Button values are summed; any message not listed only tells, with OK.
    switch (number) {
    case Msg::ConfirmCancel:
    case Msg::AddAnother: return yes + no;
    case Msg::RetryAutoInc: return retry + cancel;
    case Msg::AbortReading:
    case Msg::ConfirmDelete: return ok + cancel;
    case Msg::SaveRecord: return yes + no + cancel;
    default: return ok;
    }
}

// The messages that tell of the thread's last error and ask nothing.
bool tellsError(int number) {
    switch (number) {
    case Msg::AddFailed:
    case Msg::PutFailed:
    case Msg::DeleteFailed:
    case Msg::OpenFailed:
    case Msg::TransactionFrame:
    case Msg::RecordRetrievalError:
    case Msg::ViewOpenFailed:
    // These count as telling a failure only while the thread holds an error; without one they are
    // shown as plain messages and are never skipped.
    case Msg::CloseFailed: return errorCode() != errors::noError;
    default: return false;
    }
}

}  // namespace

WarningReporter setWarningReporter(WarningReporter reporter) {
    std::lock_guard lock(reporterMutex);
    WarningReporter previous = std::move(installedReporter());
    installedReporter() = std::move(reporter);
    return previous;
}

// The text is the thread error's reason followed by text1 and text2, joined by single spaces. With
// no error, text1 "Saving" and empty text2 give "Saving"; with nothing at all, message 12 reads
// "Message 12".
int defaultWarningReporter(int number, std::string_view text1, std::string_view text2) {
    std::string text;
    if (errorCode() != errors::noError) text = errorReason(threadError());
    std::string operation(text1);
    if (!text2.empty()) operation += (operation.empty() ? "" : " ") + std::string(text2);
    if (!operation.empty()) text += (text.empty() ? "" : " ") + operation;
    if (text.empty()) text = "Message " + std::to_string(number);
    const int buttons = buttonsOf(number);
    const int answer = ui::message(text, {}, ui::MessageIcon::None, buttons);
    // OK-only messages always return 0, whatever the dialog answered.
    return buttons == ui::button::ok ? 0 : answer;
}

void ErrorClass::Init() {}
void ErrorClass::Kill() {}

void ErrorClass::SetProcedureName(std::string_view name) { status().pushProcedure(name); }
void ErrorClass::ClearProcedureName() { status().popProcedure(); }
std::string ErrorClass::GetProcedureName() const { return status().procedureName(); }

int ErrorClass::Throw(int number) { return ThrowMessage(number, {}, {}); }

int ErrorClass::ThrowFile(int number, std::string_view fileName) { return ThrowMessage(number, fileName, {}); }

int ErrorClass::ThrowMessage(int number, std::string_view text1, std::string_view text2) {
    ErrorStatusClass& s = status();
    s.lastMessage = number;
    s.lastText1 = text1;
    s.lastText2 = text2;
    s.lastProcedure = s.procedureName();
    // One failure, one message: a caller reporting what its callee has shown already leaves it.
    const bool tellsFailure = tellsError(number);
    // Returns 0 without showing anything, as if the message had been acknowledged.
    if (tellsFailure && errorAlreadyTold()) return 0;
    WarningReporter reporter;
    {
        std::lock_guard lock(reporterMutex);
        reporter = installedReporter();
    }
    const int answer = reporter ? reporter(number, text1, text2) : defaultWarningReporter(number, text1, text2);
    if (tellsFailure) {
        noteErrorTold();
        s.lastFailure = {number, std::string(text1), std::string(text2), threadError()};
    }
    return answer;
}

int ErrorClass::Retell(const ErrorStatusClass::Failure& failure) {
    ThreadError error = failure.error;
    error.serial = 0;  // raised anew, so that it is told again
    setThreadError(std::move(error));
    return ThrowMessage(failure.message, failure.text1, failure.text2);
}

int ErrorClass::ThrowFailedRead(const ReadStatus& read) {
    setThreadError(read.failure());  // the warning shows the failed read's error
    return ThrowFile(Msg::RecordRetrievalError, read.failure().fileName);
}

ErrorStatusClass& ErrorClass::status() const { return ErrorStatusClass::current(); }

// setCurrentErrors(nullptr) returns to the library's own instance; the pointer set is not owned
// and must outlive its use here.
ErrorClass& currentErrors() {
    static ErrorClass libraryErrors;
    ErrorClass* inForce = errorsInForce.load();
    return inForce ? *inForce : libraryErrors;
}

void setCurrentErrors(ErrorClass* errors) { errorsInForce = errors; }

}  // namespace krv
