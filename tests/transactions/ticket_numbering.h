#pragma once
// The system record's pick-ticket counter as the ticket tests set and read it.
#include <gtest/gtest.h>

#include <cstdint>

#include "records/systems.h"

namespace krv::test {

// Automatic numbering on (1) or off (0), the next number `next`.
inline void setTicketNumbering(int automatic, std::int32_t next) {
    Systems.clear();
    const bool stored = Systems.set() == 0 && Systems.next() == 0;
    SYS.AutoTicketNumber = static_cast<unsigned>(automatic);
    SYS.NextTicketNumber = next;
    ASSERT_EQ(stored ? Systems.put() : Systems.add(), 0);
}

inline std::int32_t nextTicketNumber() {
    Systems.clear();
    EXPECT_EQ(Systems.set(), 0);
    EXPECT_EQ(Systems.next(), 0);
    return SYS.NextTicketNumber;
}

}  // namespace krv::test
