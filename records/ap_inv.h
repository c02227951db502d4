#pragma once
// APInv: an accounts payable invoice; the payables side of the suite writes it.
#include <cstddef>

#include "platform/runtime/data/file.h"

struct APInvRecord {
    krv::Long VendorID;
    krv::FixedString<30> InvoiceNo;
    krv::UShort FiscalPeriod;
    krv::Long JournalID;
    krv::DateField InvoiceDate;

    static const krv::FileDecl& declaration();
    static constexpr krv::KeyRef KeyVendorInvoiceNo{&APInvRecord::declaration, 0};
};

static_assert(sizeof(APInvRecord) == 44);

extern thread_local APInvRecord API;  // the thread's payables invoice buffer
extern thread_local krv::File APInv;
