/*
 * Keeps each thread's last error in a thread-local ThreadError that every setter overwrites whole,
 * so no field of an earlier failure stays beside a new one. Each real failure draws a serial from
 * one process-wide counter. A thread-local copy of the last serial shown lets errorAlreadyTold
 * recognise that same failure, and only that one, when it comes back up the call chain.
 * setDriverError and setDuplicateKeyError first set the table entry through setError, then add
 * their own fields.
 */
#include "platform/runtime/core/thread_error.h"

#include <atomic>

namespace krv {

namespace {

thread_local ThreadError state;
// Process-wide, so that a failure handed over from another thread stays unlike this one's.
std::atomic<std::uint64_t> lastSerial{0};
thread_local std::uint64_t toldSerial = 0;

// Serials start at 1, so 0 can stand for no error; relaxed order is enough because only distinct
// values are needed.
std::uint64_t nextSerial() { return lastSerial.fetch_add(1, std::memory_order_relaxed) + 1; }

void assign(int code, std::string_view text, std::string_view fileName) {
    // Reset first, so the driverCode, driverMessage and keyName of a previous error are cleared.
    state = ThreadError{};
    state.code = code;
    state.serial = code == errors::noError ? 0 : nextSerial();
    state.text = text;
    state.fileName = fileName;
}

}  // namespace

const ThreadError& threadError() { return state; }

int errorCode() { return state.code; }

std::string errorTextFor(int code) {
    switch (code) {
        case errors::noError: return "";
        case errors::fileNotFound: return "File Not Found";
        case errors::accessDenied: return "Access Denied";
        case errors::entryNotFound: return "Entry Not Found";
        case errors::fileIsLocked: return "File Is Locked";
        case errors::recordNotAvailable: return "Record Not Available";
        case errors::recordNotFound: return "Record Not Found";
        case errors::fileNotOpen: return "File Not Open";
        case errors::duplicateKey: return "Creates Duplicate Key";
        case errors::recordAlreadyLocked: return "Record Is Already Locked";
        case errors::invalidRecordDeclaration: return "Invalid Record Declaration";
        case errors::unableToLogTransaction: return "Unable to Log Transaction";
        case errors::fileAlreadyOpen: return "File Already Open";
        case errors::logoutAlreadyActive: return "Logout Already Active";
        case errors::recordChanged: return "Record Changed By Another Station";
        case errors::fileSystemError: return "File System Error";
        case errors::noLogoutActive: return "No Logout Active";
        case errors::badExpression: return "Bad Expression";
        case errors::unknownExpressionName: return "Unknown Name In Expression";
        default: return "Unknown Error";
    }
}

void setError(int code, std::string_view fileName) { assign(code, errorTextFor(code), fileName); }

void setErrorText(int code, std::string_view text, std::string_view fileName) { assign(code, text, fileName); }

void setDriverError(int driverCode, std::string_view driverMessage, std::string_view fileName) {
    // This must come before the driver fields, because assign clears the whole state.
    setError(errors::fileSystemError, fileName);
    state.driverCode = driverCode;
    state.driverMessage = driverMessage;
}

void setDuplicateKeyError(std::string_view keyName, std::string_view fileName) {
    setError(errors::duplicateKey, fileName);
    state.keyName = keyName;
}

void clearError() { state = ThreadError{}; }

void setThreadError(ThreadError error) {
    state = std::move(error);
    // A handed-over failure keeps its serial and so stays the same failure; one built without a
    // serial gets a fresh one.
    if (state.code != errors::noError && state.serial == 0) state.serial = nextSerial();
}

void noteErrorTold() { toldSerial = state.serial; }

// A serial of zero never matches, so a cleared state never counts as told.
bool errorAlreadyTold() { return state.serial != 0 && state.serial == toldSerial; }

}  // namespace krv
