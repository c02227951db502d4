#pragma once
// Systems: the system record (its first row): costing method, default accounts, counters and the
// company header.
#include <cstddef>

#include "platform/runtime/data/file.h"

struct SystemsRecord {
    krv::FixedString<1> CostingMethod;  // 'F' FIFO, 'L' LIFO, 'S' standard, 'A' average, 'C' last cost
    krv::FixedString<12> DefaultInventoryAccount;
    krv::Byte AutoTicketNumber;
    krv::Long NextTicketNumber;
    krv::Byte AutoPONumber;
    krv::Long NextPONumber;
    krv::FixedString<50> CompanyAddress1;
    krv::FixedString<50> CompanyAddress2;
    krv::FixedString<30> CompanyCity;
    krv::FixedString<2> CompanyState;
    krv::FixedString<10> CompanyZip;
    krv::FixedString<20> CompanyPhone;
    krv::Byte PrintCompanyPhone;
    krv::Byte UseUniversalLogo;
    krv::FixedString<20> InvoiceLogoID;
    krv::Byte PickLineManualCost;  // 1: a pick line may be given its cost of goods sold by hand; 0 (the default) hides it

    static const krv::FileDecl& declaration();
};

static_assert(sizeof(SystemsRecord) == 208);

extern thread_local SystemsRecord SYS;  // the thread's system record buffer
extern thread_local krv::File Systems;

namespace krv {
// Reads the system record (the first row of Systems, which must be open) into SYS; the
// runtime code.
[[nodiscard]] int readSystemRecord();
}  // namespace krv
