#pragma once
// The storage types a record field can have; the data runtime maps each onto a column.
#include <cstdint>

namespace krv {

enum class FieldType : std::uint8_t {
    String,    // STRING(n): n bytes, blank padded, Windows-1252
    Decimal,   // DECIMAL(d,p): packed decimal, d/2+1 bytes
    Real,      // REAL: 8-byte binary floating point
    Byte,      // BYTE: unsigned 8 bits
    Short,     // SHORT: signed 16 bits
    UShort,    // USHORT: unsigned 16 bits
    Long,      // LONG: signed 32 bits
    ULong,     // ULONG: unsigned 32 bits
    Date,      // DATE: 4-byte calendar date (day, month, year), a day count when read
    Time,      // TIME: 4-byte clock time (hundredths, seconds, minutes, hours)
    Reserved,  // bytes of the layout that the module never reads; kept as they are
};

}  // namespace krv
