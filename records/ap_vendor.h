#pragma once
// APVendor: a vendor of the payables side of the suite.
#include <cstddef>

#include "platform/runtime/data/file.h"

struct APVendorRecord {
    krv::ULong VendorID;
    krv::FixedString<50> VendorName;
    krv::FixedString<50> Address;
    krv::FixedString<50> Address2;
    krv::FixedString<30> City;
    krv::FixedString<2> State;
    krv::FixedString<10> ZipCode;
    krv::FixedString<20> Phone;
    krv::FixedString<60> Email;
    krv::FixedString<40> Contact;

    static const krv::FileDecl& declaration();
    static constexpr krv::KeyRef KeyVendorID{&APVendorRecord::declaration, 0};
};

static_assert(sizeof(APVendorRecord) == 316);

extern thread_local APVendorRecord APV;  // the thread's vendor buffer
extern thread_local krv::File APVendor;
