#pragma once
// The length of the cost-code numbers the company's job cost keeps (the longest of them), which
// the session gives every module in GLO.COSTCODELEN, so that a code's type letter is read after
// its number. A JCCode that cannot be read leaves the length unknown, never 0 as for a company
// that keeps no codes: whoever needs it then reads it again and stops on the failure.
//
//     ReadStatus read;
//     const std::optional<std::size_t> length = costCodeNumberLength(read);
//     if (warnOfFailedRead(read)) return;
#include <cstddef>
#include <optional>

#include "platform/runtime/data/read_status.h"

namespace krv {

// Reads the length into GLO.COSTCODELEN (JCCode opened when closed). False when JCCode could not
// be opened or read (kept in `read`): the length is then unknown until a later read succeeds.
bool readCostCodeNumberLength(ReadStatus& read);

// GLO.COSTCODELEN, read again first when the last read failed; none when it fails again (kept
// in `read`).
std::optional<std::size_t> costCodeNumberLength(ReadStatus& read);

}  // namespace krv
