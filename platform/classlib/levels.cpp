/*
 * Keeps the request and response variables behind two atomic function pointers, each starting at a
 * thread-local byte of this file.
 */
#include "platform/classlib/levels.h"

#include <atomic>

namespace krv {
namespace {

std::uint8_t& ownRequest() {
    thread_local std::uint8_t value = 0;
    return value;
}

std::uint8_t& ownResponse() {
    thread_local std::uint8_t value = 0;
    return value;
}

std::atomic<RequestVariable> requestVariable{&ownRequest};
std::atomic<RequestVariable> responseVariable{&ownResponse};

}  // namespace

std::uint8_t& globalRequest() { return requestVariable.load()(); }
std::uint8_t& globalResponse() { return responseVariable.load()(); }

void setRequestVariables(RequestVariable request, RequestVariable response) {
    // A null pointer brings back the class library's own variable, so the getters always have a
    // function to call.
    requestVariable = request ? request : &ownRequest;
    responseVariable = response ? response : &ownResponse;
}

}  // namespace krv
