#pragma once
// ARDetail: a line of a receivables invoice.
#include <cstddef>

#include "platform/runtime/data/file.h"

struct ARDetailRecord {
    krv::Long InvoiceID;
    krv::FixedString<15> ItemID;
    krv::PackedDecimal<17, 4> Quantity;
    krv::PackedDecimal<31, 15> UnitPrice;
    krv::PackedDecimal<15, 2> ExtendedPrice;
    krv::Byte TextFlag;  // a line of text only
    krv::Byte InventoryFlag;  // a line selling an inventory item
    krv::Long SerialID;
    krv::PackedDecimal<15, 2> UnitCost;
    krv::Long DetailID;  // the line's own id, by which a receipt names the line that sold it

    static const krv::FileDecl& declaration();
    static constexpr krv::KeyRef KeyInvoiceID{&ARDetailRecord::declaration, 0};
    static constexpr krv::KeyRef KeyDetailID{&ARDetailRecord::declaration, 1};
};

static_assert(sizeof(ARDetailRecord) == 70);

extern thread_local ARDetailRecord ARD;  // the thread's receivables line buffer
extern thread_local krv::File ARDetail;
