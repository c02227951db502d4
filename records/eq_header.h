#pragma once
// EQHeader: a piece of equipment.
#include <cstddef>

#include "platform/runtime/data/file.h"

struct EQHeaderRecord {
    krv::FixedString<10> EquipmentID;
    krv::FixedString<50> Description;

    static const krv::FileDecl& declaration();
    static constexpr krv::KeyRef KeyEquipmentID{&EQHeaderRecord::declaration, 0};
};

static_assert(sizeof(EQHeaderRecord) == 60);

extern thread_local EQHeaderRecord EQH;  // the thread's equipment buffer
extern thread_local krv::File EQHeader;
