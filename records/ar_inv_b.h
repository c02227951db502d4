#pragma once
// ARInvB: an unposted batch invoice of receivables; the receivables side of the suite writes
// it. Only the fields the module reads are declared.
#include <cstddef>

#include "platform/runtime/data/file.h"

struct ARInvBRecord {
    krv::Long InvoiceID;
    krv::Long CustomerID;
    krv::FixedString<15> InvoiceNo;
    krv::DateField InvoiceDate;

    static const krv::FileDecl& declaration();
    static constexpr krv::KeyRef KeyInvoiceID{&ARInvBRecord::declaration, 0};
};

static_assert(sizeof(ARInvBRecord) == 27);

extern thread_local ARInvBRecord ARIB;  // the thread's batch invoice buffer
extern thread_local krv::File ARInvB;
