#pragma once
// The last error of the calling thread: the runtime's code and text, the driver's own code
// and message beside code 90, the key that collided for code 40 and the file involved.
// Every thread keeps its own state.
#include <cstdint>
#include <string>
#include <string_view>

namespace krv {

// Codes the runtime reports.
namespace errors {
inline constexpr int noError = 0;
inline constexpr int fileNotFound = 2;
inline constexpr int accessDenied = 5;
inline constexpr int entryNotFound = 30;
inline constexpr int fileIsLocked = 32;
inline constexpr int recordNotAvailable = 33;
inline constexpr int recordNotFound = 35;
inline constexpr int fileNotOpen = 37;
inline constexpr int duplicateKey = 40;
inline constexpr int recordAlreadyLocked = 43;
inline constexpr int invalidRecordDeclaration = 47;
inline constexpr int unableToLogTransaction = 48;
inline constexpr int fileAlreadyOpen = 52;
inline constexpr int logoutAlreadyActive = 56;
inline constexpr int recordChanged = 89;
inline constexpr int fileSystemError = 90;
inline constexpr int noLogoutActive = 91;
inline constexpr int badExpression = 800;
inline constexpr int unknownExpressionName = 801;
}  // namespace errors

struct ThreadError {
    int code = 0;
    std::string text;
    int driverCode = 0;          // with code 90: the driver's own code
    std::string driverMessage;   // with code 90: the driver's own message
    std::string keyName;         // with code 40: the key that would have held a duplicate
    std::string fileName;        // the file the error happened on, when there was one
    std::uint64_t serial = 0;    // tells this failure from every other of the thread, even one
                                 // with the same code and text (0: no error)
};

// The calling thread's state.
const ThreadError& threadError();
int errorCode();

// The runtime's text for a code ("Record Not Found" for 35); "Unknown Error" otherwise.
std::string errorTextFor(int code);

void setError(int code, std::string_view fileName = {});                          // text from the table
void setErrorText(int code, std::string_view text, std::string_view fileName = {});
void setDriverError(int driverCode, std::string_view driverMessage, std::string_view fileName = {});  // code 90
void setDuplicateKeyError(std::string_view keyName, std::string_view fileName = {});                 // code 40
void clearError();
// The whole state at once: one taken from another thread whose work this thread waited for,
// or a failure met earlier raised again (it stays the same failure, told or not).
void setThreadError(ThreadError error);

// One failure is told to the person once: whoever shows the thread's error notes it, and a
// caller about to report the same failure its callee has already shown leaves it. A new
// failure (another read failing, even the same way) is told again.
void noteErrorTold();
bool errorAlreadyTold();

}  // namespace krv
