#pragma once
// INTicket: a ticket header (pick ticket, assembly ticket, adjustment, counted adjustment).
#include <cstddef>

#include "platform/runtime/data/file.h"

struct INTicketRecord {
    krv::ULong TicketID;
    krv::FixedString<10> TicketNumber;
    krv::UShort BatchID;                  // 65534: an adjustment outside any batch
    krv::FixedString<50> Description;
    krv::PackedDecimal<15, 4> Reserved1;  // cleared when an adjustment header is created
    krv::Byte Posted;
    krv::FixedString<12> Reserved2;       // blanked when an adjustment header is created
    krv::FixedString<3> UserID;
    krv::DateField Date;
    krv::FixedString<10> DefaultLocFrom;
    krv::FixedString<10> DefaultType;     // "Location", "Job", "Equipment" or "GL Account"
    krv::FixedString<10> DefaultLocTo;
    krv::FixedString<10> DefaultJobID;
    krv::FixedString<10> DefaultEquipmentID;
    krv::FixedString<12> DefaultAccount;
    krv::FixedString<10> Reserved3;       // blanked when an adjustment header is created
    krv::FixedString<14> Reserved4;       // blanked when an adjustment header is created
    krv::UShort FiscalPeriod;
    krv::FixedString<5> FiscalPeriodName;
    krv::Byte Status;                     // pick ticket fill: 1 none, 2 some, 3 all lines filled
    krv::FixedString<1> Type;             // 'T' pick ticket, 'A' assembly ticket

    static const krv::FileDecl& declaration();
    static constexpr krv::KeyRef KeyTicketID{&INTicketRecord::declaration, 0};
    static constexpr krv::KeyRef KeyBatchID{&INTicketRecord::declaration, 1};
    static constexpr krv::KeyRef KeyPosted{&INTicketRecord::declaration, 2};
};

static_assert(sizeof(INTicketRecord) == 189);
static_assert(offsetof(INTicketRecord, TicketNumber) == 4);
static_assert(offsetof(INTicketRecord, BatchID) == 14);
static_assert(offsetof(INTicketRecord, Description) == 16);
static_assert(offsetof(INTicketRecord, Reserved1) == 66);
static_assert(offsetof(INTicketRecord, Posted) == 74);
static_assert(offsetof(INTicketRecord, Reserved2) == 75);
static_assert(offsetof(INTicketRecord, UserID) == 87);
static_assert(offsetof(INTicketRecord, Date) == 90);
static_assert(offsetof(INTicketRecord, DefaultLocFrom) == 94);
static_assert(offsetof(INTicketRecord, DefaultType) == 104);
static_assert(offsetof(INTicketRecord, DefaultLocTo) == 114);
static_assert(offsetof(INTicketRecord, DefaultJobID) == 124);
static_assert(offsetof(INTicketRecord, DefaultEquipmentID) == 134);
static_assert(offsetof(INTicketRecord, DefaultAccount) == 144);
static_assert(offsetof(INTicketRecord, Reserved3) == 156);
static_assert(offsetof(INTicketRecord, Reserved4) == 166);
static_assert(offsetof(INTicketRecord, FiscalPeriod) == 180);
static_assert(offsetof(INTicketRecord, FiscalPeriodName) == 182);
static_assert(offsetof(INTicketRecord, Status) == 187);
static_assert(offsetof(INTicketRecord, Type) == 188);

extern thread_local INTicketRecord INT;  // the thread's ticket header buffer
extern thread_local krv::File INTicket;
