#pragma once
// EQCost: a cost category of one piece of equipment.
#include <cstddef>

#include "platform/runtime/data/file.h"

struct EQCostRecord {
    krv::FixedString<10> EquipmentID;
    krv::FixedString<10> CostCategory;
    krv::FixedString<50> Description;

    static const krv::FileDecl& declaration();
    static constexpr krv::KeyRef KeyCostCategory{&EQCostRecord::declaration, 0};
};

static_assert(sizeof(EQCostRecord) == 70);

extern thread_local EQCostRecord EQC;  // the thread's equipment cost category buffer
extern thread_local krv::File EQCost;
