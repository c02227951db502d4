#pragma once
// Byte-aligned numeric fields of record buffers. Every field type has alignment 1, so a
// record struct has exactly its declared layout without packing pragmas.
#include <cstdint>
#include <cstring>

#include "platform/runtime/core/date_time.h"
#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/field_types.h"
#include "platform/runtime/core/fixed_string.h"

namespace krv {

template <class T, FieldType Type>
struct UnalignedField {
    static constexpr FieldType fieldType = Type;
    using value_type = T;
    std::uint8_t bytes[sizeof(T)] = {};

    UnalignedField() = default;
    UnalignedField(T value) { set(value); }  // NOLINT
    UnalignedField& operator=(T value) { set(value); return *this; }
    void set(T value) { std::memcpy(bytes, &value, sizeof(T)); }
    T get() const { T value; std::memcpy(&value, bytes, sizeof(T)); return value; }
    operator T() const { return get(); }  // NOLINT
};

using Real = UnalignedField<double, FieldType::Real>;
using Short = UnalignedField<std::int16_t, FieldType::Short>;
using UShort = UnalignedField<std::uint16_t, FieldType::UShort>;
using Long = UnalignedField<std::int32_t, FieldType::Long>;
using ULong = UnalignedField<std::uint32_t, FieldType::ULong>;

struct Byte {
    static constexpr FieldType fieldType = FieldType::Byte;
    std::uint8_t value = 0;
    Byte() = default;
    Byte(unsigned v) : value(static_cast<std::uint8_t>(v)) {}  // NOLINT
    Byte& operator=(unsigned v) { value = static_cast<std::uint8_t>(v); return *this; }
    operator std::uint8_t() const { return value; }  // NOLINT
};

// Bytes of the shared layout that the module never reads; every write keeps them.
template <std::size_t N>
struct Reserved {
    static constexpr FieldType fieldType = FieldType::Reserved;
    std::uint8_t bytes[N] = {};
};

// Every field type lays out as its bare bytes.
template <class T, std::size_t Size>
constexpr bool isPackedField = alignof(T) == 1 && sizeof(T) == Size;
static_assert(isPackedField<FixedString<1>, 1> && isPackedField<FixedString<255>, 255>);
static_assert(isPackedField<PackedDecimal<3, 0>, 2> && isPackedField<PackedDecimal<11, 2>, 6>);
static_assert(isPackedField<PackedDecimal<15, 4>, 8> && isPackedField<PackedDecimal<31, 0>, 16>);
static_assert(isPackedField<DateField, 4> && isPackedField<TimeField, 4>);
static_assert(isPackedField<Real, 8> && isPackedField<Short, 2> && isPackedField<UShort, 2>);
static_assert(isPackedField<Long, 4> && isPackedField<ULong, 4> && isPackedField<Byte, 1>);
static_assert(isPackedField<Reserved<7>, 7>);

}  // namespace krv
