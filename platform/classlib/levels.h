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
enum class Level : int { Benign = 0, User = 1, Program = 2, Fatal = 3, Cancel = 4, Notify = 5 };

// What a caller asks of a procedure, and what the procedure answers. Their numbers are the
// protocol's: they travel as the bytes of globalRequest() and globalResponse().
enum class Request : std::uint8_t { None = 0, Insert = 1, Change = 2, Delete = 3, Select = 4, View = 6 };
enum class Response : std::uint8_t { None = 0, Completed = 1, Cancelled = 2 };

// The protocol edge: a request or response as its byte, and a byte as what it means. A
// byte outside the vocabulary keeps its number (a procedure treats it as no known request).
constexpr std::uint8_t toByte(Request request) { return static_cast<std::uint8_t>(request); }
constexpr std::uint8_t toByte(Response response) { return static_cast<std::uint8_t>(response); }
constexpr Request requestOf(std::uint8_t byte) { return static_cast<Request>(byte); }
constexpr Response responseOf(std::uint8_t byte) { return static_cast<Response>(byte); }

// The calling thread's request and response variables. They live with the module's
// globals; until the module installs them the class library keeps a pair of its own.
using RequestVariable = std::uint8_t& (*)();
std::uint8_t& globalRequest();
std::uint8_t& globalResponse();
void setRequestVariables(RequestVariable request, RequestVariable response);

}  // namespace krv
