#pragma once
// UserFile: a user of the suite, with rights and preferences.
#include <cstddef>

#include "platform/runtime/data/file.h"

struct UserFileRecord {
    krv::ULong RecordID;
    krv::FixedString<3> UserID;
    krv::FixedString<20> FirstName;
    krv::FixedString<20> LastName;
    krv::Byte ItemRights;  // 0: items may not be changed
    krv::Byte LocationRights;  // 0: locations may not be changed
    krv::Byte BackupBeforePosting;
    krv::Reserved<322> Reserved1;
    krv::FixedString<8> ItemTabRights;  // one flag per item form tab, "0" hides it
    krv::FixedString<500> EmailSignature;

    static const krv::FileDecl& declaration();
    static constexpr krv::KeyRef KeyUserID{&UserFileRecord::declaration, 0};
};

static_assert(sizeof(UserFileRecord) == 880);
static_assert(offsetof(UserFileRecord, ItemTabRights) == 372);

extern thread_local UserFileRecord USR;  // the thread's user buffer
extern thread_local krv::File UserFile;
