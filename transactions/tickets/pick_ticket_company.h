#pragma once
// The company block printed at the top of a pick ticket: the company's name and up to four
// address lines, compacted upward so that a missing address line leaves no gap.
#include <array>
#include <string>

#include "records/systems.h"

namespace krv {

struct CompanyBlock {
    std::array<std::string, 4> lines;  // the fourth at most 25 characters, the others 40
};

// From the company's address in `system`: address line 1 and line 2 (each cut to 30
// characters) when present, then "City, ST  Zip", then "Phone: " + the phone when it is to be
// printed; the lines left over are blank.
CompanyBlock companyBlock(const SystemsRecord& system);

}  // namespace krv
