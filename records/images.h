#pragma once
// Images: a stored image (an item photograph, a logo) and where it came from.
#include <cstddef>

#include "platform/runtime/data/file.h"

struct ImagesRecord {
    krv::ULong RecordID;
    krv::FixedString<15> Type;  // "Item", "UniversalLogo", "ARInvoice"
    krv::FixedString<20> StringID;
    krv::Long NumericID;
    krv::FixedString<50> Description;
    krv::FixedString<10> ImageType;
    krv::FixedString<250> FileName;
    krv::DateField FileDate;
    krv::TimeField FileTime;
    krv::FixedString<20> LogoPlacement;
    krv::Long LogoSize;

    static const krv::FileDecl& declaration();
    static constexpr krv::KeyRef KeyRecordID{&ImagesRecord::declaration, 0};
    static constexpr krv::KeyRef KeyTypeStringID{&ImagesRecord::declaration, 1};
    static constexpr krv::KeyRef KeyTypeNumericID{&ImagesRecord::declaration, 2};
};

static_assert(sizeof(ImagesRecord) == 385);

extern thread_local ImagesRecord IMG;  // the thread's image buffer
extern thread_local krv::File Images;
