#pragma once
// Notes: a note attached to an item, a location or a ticket.
#include <cstddef>

#include "platform/runtime/data/file.h"

struct NotesRecord {
    krv::ULong RecordID;
    krv::FixedString<10> FileName;  // the owner's file, e.g. "INMaster"
    krv::FixedString<20> EntityID;  // the owner's id
    krv::DateField Date;
    krv::FixedString<20> Heading;
    krv::FixedString<1000> Note;

    static const krv::FileDecl& declaration();
    static constexpr krv::KeyRef KeyRecordID{&NotesRecord::declaration, 0};
    static constexpr krv::KeyRef KeyEntityID{&NotesRecord::declaration, 1};
};

static_assert(sizeof(NotesRecord) == 1058);

extern thread_local NotesRecord NOTE;  // the thread's note buffer
extern thread_local krv::File Notes;
