#pragma once
// ARDetB: a line of an unposted batch invoice of receivables; the receivables side of the
// suite writes it. Only the fields the module reads are declared.
#include <cstddef>

#include "platform/runtime/data/file.h"

struct ARDetBRecord {
    krv::Long DetailID;
    krv::Long InvoiceID;  // the batch invoice (ARInvB) it belongs to
    krv::FixedString<15> ItemID;
    krv::PackedDecimal<17, 4> Quantity;
    krv::PackedDecimal<15, 2> Amount;  // the line's amount
    krv::Long SerialID;

    static const krv::FileDecl& declaration();
    static constexpr krv::KeyRef KeyDetailID{&ARDetBRecord::declaration, 0};
    static constexpr krv::KeyRef KeyInvoiceID{&ARDetBRecord::declaration, 1};
};

static_assert(sizeof(ARDetBRecord) == 44);
static_assert(offsetof(ARDetBRecord, Quantity) == 23);
static_assert(offsetof(ARDetBRecord, Amount) == 32);

extern thread_local ARDetBRecord ARDB;  // the thread's batch invoice line buffer
extern thread_local krv::File ARDetB;
