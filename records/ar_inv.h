#pragma once
// ARInv: a receivables invoice; the receivables side of the suite writes it.
#include <cstddef>

#include "platform/runtime/data/file.h"

struct ARInvRecord {
    krv::Long InvoiceID;
    krv::Byte Posted;
    krv::UShort FiscalPeriod;
    krv::Long JournalID;
    krv::Long CustomerID;
    krv::FixedString<15> InvoiceNo;
    krv::DateField InvoiceDate;
    krv::FixedString<10> JobID;  // blank when none

    static const krv::FileDecl& declaration();
    static constexpr krv::KeyRef KeyInvoiceID{&ARInvRecord::declaration, 0};
    static constexpr krv::KeyRef KeyCustomerID{&ARInvRecord::declaration, 1};
    static constexpr krv::KeyRef KeyCustomerInvoiceNo{&ARInvRecord::declaration, 2};
};

static_assert(sizeof(ARInvRecord) == 44);

extern thread_local ARInvRecord ARI;  // the thread's receivables invoice buffer
extern thread_local krv::File ARInv;
