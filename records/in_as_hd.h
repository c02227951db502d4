#pragma once
// INAsHd: one item to be assembled on an assembly ticket; its components are INTkDet lines
// whose AssemblyID holds this RecordID.
#include <cstddef>

#include "platform/runtime/data/file.h"

struct INAsHdRecord {
    krv::ULong RecordID;
    krv::ULong TicketID;
    krv::FixedString<15> ItemID;
    krv::PackedDecimal<15, 2> Quantity;
    krv::FixedString<10> Location;
    krv::FixedString<10> Bin;
    krv::Long SerialID;
    krv::Byte Filled;
    krv::FixedString<11> DetailType;  // "G/L Account", "Job" or "Equipment"
    krv::Reserved<56> Reserved1;
    krv::Byte Listed;                 // the ticket form lists the assembly only while this is set
    krv::Byte Expanded;               // 1 while the ticket form shows the components
    krv::Reserved<40> Reserved2;

    static const krv::FileDecl& declaration();
    static constexpr krv::KeyRef KeyRecordID{&INAsHdRecord::declaration, 0};
    static constexpr krv::KeyRef KeyTicketID{&INAsHdRecord::declaration, 1};
};

static_assert(sizeof(INAsHdRecord) == 165);
static_assert(offsetof(INAsHdRecord, TicketID) == 4);
static_assert(offsetof(INAsHdRecord, ItemID) == 8);
static_assert(offsetof(INAsHdRecord, Quantity) == 23);
static_assert(offsetof(INAsHdRecord, Location) == 31);
static_assert(offsetof(INAsHdRecord, Bin) == 41);
static_assert(offsetof(INAsHdRecord, SerialID) == 51);
static_assert(offsetof(INAsHdRecord, Filled) == 55);
static_assert(offsetof(INAsHdRecord, DetailType) == 56);
static_assert(offsetof(INAsHdRecord, Reserved1) == 67);
static_assert(offsetof(INAsHdRecord, Listed) == 123);
static_assert(offsetof(INAsHdRecord, Expanded) == 124);
static_assert(offsetof(INAsHdRecord, Reserved2) == 125);

extern thread_local INAsHdRecord INAH;  // the thread's assembly header buffer
extern thread_local krv::File INAsHd;
