/*
 * Scans every JCCode record for the longest clipped CostCode and stores it in GLO.COSTCODELEN; a
 * per-thread flag makes the next caller rescan after a scan that failed.
 */
#include "records/cost_code_length.h"

#include <algorithm>
#include <cstdint>

#include "records/globals.h"
#include "records/jc_code.h"

namespace krv {
namespace {

thread_local bool lengthUnknown = false;  // the thread's last read of JCCode failed

}  // namespace

bool readCostCodeNumberLength(ReadStatus& read) {
    const bool wasOpen = JCCode.isOpen();
    // Raised before scanning and lowered only after a clean read, so any failure leaves it set.
    lengthUnknown = true;
    ReadStatus codes;
    std::size_t longest = 0;
    if (wasOpen || codes.took(JCCode.open())) {
        if (codes.took(JCCode.set(JCCodeRecord::KeyCostCode)))
            while (codes.took(JCCode.next())) longest = std::max(longest, JCD.CostCode.clipped().size());
        // Closes only a file this call opened.
        if (!wasOpen) (void)JCCode.close();
    }
    read.add(codes);
    if (codes.failed()) return false;
    lengthUnknown = false;
    GLO.COSTCODELEN = static_cast<std::uint8_t>(longest);
    return true;
}

std::optional<std::size_t> costCodeNumberLength(ReadStatus& read) {
    if (lengthUnknown && !readCostCodeNumberLength(read)) return std::nullopt;
    return GLO.COSTCODELEN;
}

}  // namespace krv
