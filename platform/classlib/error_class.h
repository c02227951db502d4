#pragma once
// The error object: the class library reports file and record errors through it, by
// message number. The numbers are the module's standard warnings (`Msg` below); the texts
// belong to a reporter installed at load (setWarningReporter), so that there is one
// catalogue of messages. Until one is installed, the default reporter shows the runtime's
// error text and the operation in a plain message box.
//
// An error object is shared by every thread; what it knows per thread (the procedure
// running, the last report) lives in the thread's ErrorStatusClass.
//
//     errors.SetProcedureName("UpdateINLoc");       // when the window opens
//     errors.ThrowFile(Msg::RecordRetrievalError, "INLoc");
//     errors.ClearProcedureName();                  // when it closes
#include <functional>
#include <string>
#include <string_view>

#include "platform/classlib/error_status_class.h"
#include "platform/runtime/data/read_status.h"

namespace krv {

// Message numbers the class library raises.
namespace Msg {
enum : int {
    ProcedureNotDefined = 6,
    RestrictUpdate = 12,        // T1: the file that references the record
    RestrictDelete = 13,        // T1: the file that references the record
    AddFailed = 14,
    PutFailed = 15,             // T1: probable cause; error 89 or none: changed by another station
    DeleteFailed = 17,          // T1: the file
    InsertIllegal = 19,
    ChangeIllegal = 20,
    DeleteIllegal = 21,
    ConfirmCancel = 23,
    DuplicateKey = 24,          // T1: the key that collided
    RetryAutoInc = 25,
    AbortReading = 27,
    OpenFailed = 30,            // T1: the file
    ConfirmDelete = 32,
    SaveRecord = 33,
    TransactionFrame = 34,      // T1: the operation, T2: the file
    RecordRetrievalError = 35,  // T1: the file
    ViewOpenFailed = 36,
    AddAnother = 37,
    ChangedByOtherStation = 38,
    // Beyond the standard warnings: the class library's own.
    FieldRequired = 101,        // T1: the field's prompt (its use name when it has none)
    IdentityBlank = 102,        // T1: the whole text, naming the blank identity field
    CloseFailed = 103,          // T1: the file
};
}

// Shows message `number` with its two texts and returns the button pressed (0 when the
// message has no choice).
using WarningReporter = std::function<int(int number, std::string_view text1, std::string_view text2)>;

// Installs the process's reporter (an empty one restores the default) and returns the one
// it replaces, so that a reporter can hand numbers it does not know to its predecessor.
WarningReporter setWarningReporter(WarningReporter reporter);
// The default: the runtime's last error text and code, then the texts; the messages that
// ask something offer their standard buttons and return the one pressed.
int defaultWarningReporter(int number, std::string_view text1, std::string_view text2);

class ErrorClass {
public:
    ErrorClass() = default;
    virtual ~ErrorClass() = default;
    ErrorClass(const ErrorClass&) = delete;
    ErrorClass& operator=(const ErrorClass&) = delete;

    virtual void Init();
    virtual void Kill();

    // Names the procedure that opens on the calling thread; ClearProcedureName goes back to
    // the one that called it.
    virtual void SetProcedureName(std::string_view name);
    virtual void ClearProcedureName();
    std::string GetProcedureName() const;

    // Reports message `number` through the reporter; returns what it returns.
    virtual int Throw(int number);
    virtual int ThrowFile(int number, std::string_view fileName);
    virtual int ThrowMessage(int number, std::string_view text1, std::string_view text2 = {});
    // Tells `failure`, told before, again as a new failure of the thread: for a later press of
    // the person that it stops.
    int Retell(const ErrorStatusClass::Failure& failure);
    // Tells the failure `read` kept by the record retrieval warning, naming the file whose row
    // could not be read and showing its error.
    int ThrowFailedRead(const ReadStatus& read);

    // The calling thread's status.
    ErrorStatusClass& status() const;
};

// The error object the class library reports through when no other is set: the one in
// force (setCurrentErrors), else a library-wide default.
ErrorClass& currentErrors();
void setCurrentErrors(ErrorClass* errors);

}  // namespace krv
