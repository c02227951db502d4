#pragma once
// The class library's result levels, the request and response codes of the procedure call
// protocol, and the calling thread's request and response variables.
//
// A caller puts a request into globalRequest() and calls a procedure; the procedure's
// window manager takes the request and clears both variables, and leaves its answer in
// globalResponse() when it returns.
#include <cstdint>

namespace krv {

// Results of the class library's operations: Benign goes on, Notify means "handled, or
// nothing there" (an event that goes no further, a record not found), the others are
// failures of rising weight.
namespace Level {
enum : int { Benign = 0, User = 1, Program = 2, Fatal = 3, Cancel = 4, Notify = 5 };
}

namespace Request {
enum : int { None = 0, Insert = 1, Change = 2, Delete = 3, Select = 4, View = 6 };
}

namespace Response {
enum : int { None = 0, Completed = 1, Cancelled = 2 };
}

// The calling thread's request and response variables. They live with the module's
// globals; until the module installs them the class library keeps a pair of its own.
using RequestVariable = std::uint8_t& (*)();
std::uint8_t& globalRequest();
std::uint8_t& globalResponse();
void setRequestVariables(RequestVariable request, RequestVariable response);

}  // namespace krv
