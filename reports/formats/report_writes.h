#pragma once
// The rows a report writes while it runs (a fiscal-period fill, a run's work rows), gathered
// and written together in one short write transaction: all of them or none, and a failure
// says so with the runtime's error text and the operation.
//
//     ReportWrites writes;
//     for (...) writes.add([=] { fillPeriod(...); return GLFiscal.put(); });
//     if (!writes.commit({&GLFiscal}, " Saving GLFiscal")) return;   // the message has been shown
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/data/file.h"

namespace krv {

class ReportWrites {
public:
    // A write: 0, or the error code it left in the thread's error.
    void add(std::function<int()> write) { writes_.push_back(std::move(write)); }
    std::size_t pending() const { return writes_.size(); }

    // Writes everything gathered in one transaction over `files`; on the first failure
    // nothing is kept, the error text followed by `operation` is shown, and the answer is
    // false. Nothing is left gathered afterwards.
    bool commit(std::initializer_list<File*> files, std::string_view operation);

private:
    std::vector<std::function<int()>> writes_;
};

}  // namespace krv
