#pragma once
// DropList: one value offered by a drop-down list, such as an item category.
#include <cstddef>

#include "platform/runtime/data/file.h"

struct DropListRecord {
    krv::ULong RecordID;
    krv::FixedString<20> FieldName;  // the list, e.g. "INM Category"
    krv::FixedString<30> StringVal;

    static const krv::FileDecl& declaration();
    static constexpr krv::KeyRef KeyFieldName{&DropListRecord::declaration, 0};
    static constexpr krv::KeyRef KeyRecordID{&DropListRecord::declaration, 1};
};

static_assert(sizeof(DropListRecord) == 54);

extern thread_local DropListRecord DPL;  // the thread's drop list buffer
extern thread_local krv::File DropList;
