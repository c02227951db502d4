/*
 * Reads the session's page-file budget from the settings file and counts each report's share
 * against one shared total. Every PageFilesCharge binds to the same SessionTotal taken from the
 * session scope, so each report's charges see the bytes of the others. The destructor resets the
 * charge, which returns this report's bytes to that total.
 */
#include "platform/runtime/report/page_files_budget.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <string>

#include "platform/runtime/core/ini_file.h"
#include "platform/runtime/core/session_scope.h"

namespace krv::report {

std::uint64_t pageFilesBudget() {
    // Capping at 2^30 megabytes keeps the shift by 20 within 64 bits, at most 2^50 bytes.
    constexpr std::uint64_t mostMegabytes = 1ULL << 30;
    const std::string text = IniFile(kReportLimitsIni).read("Limits", "PageFilesMB");
    std::uint64_t megabytes = 0;
    const auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), megabytes);
    // An empty value, a value with trailing characters such as "512MB", or zero falls back to the
    // default.
    if (failed != std::errc() || end != text.data() + text.size() || megabytes == 0)
        megabytes = kDefaultPageFilesMegabytes;
    return std::min(megabytes, mostMegabytes) << 20;
}

struct PageFilesCharge::SessionTotal {
    std::atomic<std::uint64_t> bytes = 0;
};

PageFilesCharge::PageFilesCharge() : total_(sessionScope().get<SessionTotal>()) {}

PageFilesCharge::~PageFilesCharge() { reset(); }

PageRoom PageFilesCharge::take(std::uint64_t bytes, std::uint64_t most) {
    // The report's own total is checked first, so PastOwn is returned whenever its own bytes alone
    // would pass the budget.
    if (bytes_ + bytes > most) return PageRoom::PastOwn;
    std::uint64_t held = total_.bytes.load();
    // When the exchange fails, `held` is reloaded with the current total and the check is
    // repeated. The test and the add therefore act as one step against other reports.
    do {
        if (held + bytes > most) return PageRoom::PastSession;
    } while (!total_.bytes.compare_exchange_weak(held, held + bytes));
    bytes_ += bytes;
    return PageRoom::Taken;
}

void PageFilesCharge::giveBack(std::uint64_t bytes) {
    // Clamping stops a give-back larger than what was charged from driving either count below
    // zero.
    bytes = std::min(bytes, bytes_);
    bytes_ -= bytes;
    total_.bytes -= bytes;
}

void PageFilesCharge::reset() {
    total_.bytes -= bytes_;
    bytes_ = 0;
}

std::uint64_t PageFilesCharge::sessionBytes() const { return total_.bytes; }

}  // namespace krv::report
