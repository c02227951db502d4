/*
 * Lays out the UserDef row field by field as the file stores it: the owning file's name and
 * fifteen 40-character prompts, plus KeyRef handles that pick its keys by position.
 */
#pragma once
// UserDef: the prompts of the user-defined fields of one file.
#include <cstddef>

#include "platform/runtime/data/file.h"

struct UserDefRecord {
    krv::ULong RecordID;
    krv::FixedString<8> File;  // e.g. "INMaster"
    krv::FixedString<40> U1;
    krv::FixedString<40> U2;
    krv::FixedString<40> U3;
    krv::FixedString<40> U4;
    krv::FixedString<40> U5;
    krv::FixedString<40> U6;
    krv::FixedString<40> U7;
    krv::FixedString<40> U8;
    krv::FixedString<40> U9;
    krv::FixedString<40> U10;
    krv::FixedString<40> U11;
    krv::FixedString<40> U12;
    krv::FixedString<40> U13;
    krv::FixedString<40> U14;
    krv::FixedString<40> U15;

    static const krv::FileDecl& declaration();
    // These indexes are positions in the key list of declaration(), so reordering those keys means
    // changing these.
    static constexpr krv::KeyRef KeyRecordID{&UserDefRecord::declaration, 0};
    static constexpr krv::KeyRef KeyFile{&UserDefRecord::declaration, 1};
};

// Pins 612 bytes: 4 for RecordID, 8 for File and 15 prompts of 40 each, which leaves no room for
// padding between the fields.
static_assert(sizeof(UserDefRecord) == 612);

extern thread_local UserDefRecord USD;  // the thread's user-defined prompts buffer
extern thread_local krv::File UserDef;
