#pragma once
// A small record for the data runtime's tests: every field type, reserved bytes between
// fields and at the end, and keys of every kind.
#include <cstddef>

#include "platform/runtime/core/record_fields.h"
#include "platform/runtime/data/file.h"
#include "platform/runtime/data/file_decl.h"

namespace krv::test {

struct PartRecord {
    ULong RecordID;                // auto-numbered by KeyRecordID
    FixedString<10> Code;          // unique, without regard to case
    FixedString<20> Name;
    PackedDecimal<9, 2> Price;
    Reserved<3> Spare1;
    DateField Added;
    TimeField AddedAt;
    Short Rank;
    Real Weight;
    Byte Active;
    Reserved<5> Spare2;

    static const FileDecl& declaration();
    static const KeyRef KeyRecordID;   // RecordID, unique, auto-numbered
    static const KeyRef KeyCode;       // Code, unique, case-insensitive
    static const KeyRef KeyPriceDesc;  // -Price, Name
    static const KeyRef KeyAddedRank;  // Added, -Rank
    static const KeyRef KeyName;       // Name, duplicates allowed, case-sensitive
};
static_assert(sizeof(PartRecord) == 66);
static_assert(offsetof(PartRecord, Added) == 42);

// A second record of another file, to join parts to.
struct StockRecord {
    ULong RecordID;
    FixedString<10> Code;       // the part
    FixedString<6> Place;
    PackedDecimal<11, 3> Quantity;

    static const FileDecl& declaration();
    static const KeyRef KeyCodePlace;  // Code, Place
};

// Lines numbered within their ticket: the last field of the key is auto-numbered.
struct LineRecord {
    ULong TicketID;
    FixedString<8> Text;
    UShort LineNo;

    static const FileDecl& declaration();
    static const KeyRef KeyTicketLine;  // TicketID, LineNo; unique, auto-numbered
};

// Lots of parts: a partial key holds those with something left.
struct LotRecord {
    FixedString<10> Code;
    DateField Received;
    PackedDecimal<9, 2> Quantity;
    PackedDecimal<9, 2> Used;

    static const FileDecl& declaration();
    static const KeyRef KeyOpenCodeReceived;  // Code, Received; only lots whose Used is below Quantity
};

extern thread_local PartRecord PRT;
extern thread_local PartRecord PRT2;   // the alias buffer
extern thread_local File Parts;
extern thread_local File PartsAlias;
extern thread_local StockRecord STK;
extern thread_local File Stock;
extern thread_local LineRecord LIN;
extern thread_local File Lines;
extern thread_local LotRecord LOT;
extern thread_local File Lots;

}  // namespace krv::test
