/*
 * One atomic byte total per session, taken from the session scope, gathers each charge's bytes;
 * each charge also counts its own, so reset or destruction subtracts exactly what it added.
 */
#include "platform/kits/report_writer/session_page_files.h"

#include <atomic>

#include "platform/runtime/core/session_scope.h"

namespace krv::reportwriter {

struct PageFilesCharge::SessionTotal {
    std::atomic<std::uint64_t> bytes = 0;
};

PageFilesCharge::PageFilesCharge() : total_(sessionScope().get<SessionTotal>()) {}

PageFilesCharge::~PageFilesCharge() { reset(); }

void PageFilesCharge::add(std::uint64_t bytes) {
    bytes_ += bytes;
    total_.bytes += bytes;
}

void PageFilesCharge::reset() {
    total_.bytes -= bytes_;
    bytes_ = 0;
}

std::uint64_t PageFilesCharge::sessionBytes() const { return total_.bytes; }

}  // namespace krv::reportwriter
