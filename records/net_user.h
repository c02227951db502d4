#pragma once
// NetUser: a user's network status per company, with the posting the user is running.
#include <cstddef>

#include "platform/runtime/data/file.h"

// 108 bytes: the record ends with the posting in progress.
struct NetUserRecord {
    krv::FixedString<3> UserID;
    krv::Reserved<4> Reserved1;
    krv::FixedString<5> CompanyID;
    krv::Reserved<16> Reserved2;
    krv::FixedString<50> CurrentCompany;  // the company the user is working in
    krv::FixedString<30> PostingProcess;  // blank when the user posts nothing

    static const krv::FileDecl& declaration();
    static constexpr krv::KeyRef KeyUserCompany{&NetUserRecord::declaration, 0};
};

static_assert(sizeof(NetUserRecord) == 108);
static_assert(offsetof(NetUserRecord, Reserved1) == 3);
static_assert(offsetof(NetUserRecord, CompanyID) == 7);
static_assert(offsetof(NetUserRecord, Reserved2) == 12);
static_assert(offsetof(NetUserRecord, CurrentCompany) == 28);
static_assert(offsetof(NetUserRecord, PostingProcess) == 78);

extern thread_local NetUserRecord NET;  // the thread's network status buffer
extern thread_local krv::File NetUser;
