#pragma once
// ARCust: a customer of the receivables side of the suite.
#include <cstddef>

#include "platform/runtime/data/file.h"

struct ARCustRecord {
    krv::Long CustomerID;
    krv::FixedString<50> CustomerName;
    krv::Byte PriceLevel;  // the sales price level

    static const krv::FileDecl& declaration();
    static constexpr krv::KeyRef KeyCustomerID{&ARCustRecord::declaration, 0};
};

static_assert(sizeof(ARCustRecord) == 55);

extern thread_local ARCustRecord ARC;  // the thread's customer buffer
extern thread_local krv::File ARCust;
