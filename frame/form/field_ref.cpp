/*
 * Gives the type-independent part of field references. The functions read and write a field's
 * value in a record buffer as text, choosing the conversion from the declared field type, and they
 * find a field by its byte offset. A Reserved field has no value, so both text and assign throw
 * std::logic_error for it.
 */
#include "frame/form/field_ref.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/runtime/core/date_time.h"
#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/core/record_fields.h"
#include "platform/runtime/ui/value_text.h"

namespace krv::form {
namespace {

// The field's bytes as the field type that lays them out: a record buffer holds its record,
// and every field type has alignment 1.
template <class T>
T& fieldAs(std::uint8_t* at) {
    return *reinterpret_cast<T*>(at);
}

[[noreturn]] void noValue(const FieldRef& field) {
    throw std::logic_error(field.name() + " is reserved space, not a value");
}

}  // namespace

std::string FieldRef::name() const { return std::string(file().prefix) + ":" + std::string(decl().name); }

std::string FieldRef::text(const std::uint8_t* buffer) const {
    const FieldDecl& f = decl();
    // The pointer is made non-const only so that fieldAs can be shared with assign; this path
    // never writes through it.
    std::uint8_t* at = const_cast<std::uint8_t*>(buffer) + f.offset;  // only read
    switch (f.type) {
    // A String field is read as exactly its declared size in bytes and then clipped.
    case FieldType::String: return clip(std::string_view(reinterpret_cast<const char*>(at), f.size));
    // Decimal fields are packed, so they are decoded with the field's declared digits and places
    // rather than read as a type.
    case FieldType::Decimal: return ui::valueText(unpackDecimal(at, f.digits, f.places));
    case FieldType::Real: return ui::valueText(fieldAs<Real>(at));
    case FieldType::Byte: return ui::valueText(fieldAs<Byte>(at));
    case FieldType::Short: return ui::valueText(fieldAs<Short>(at));
    case FieldType::UShort: return ui::valueText(fieldAs<UShort>(at));
    case FieldType::Long: return ui::valueText(fieldAs<Long>(at));
    case FieldType::ULong: return ui::valueText(fieldAs<ULong>(at));
    case FieldType::Date: return ui::valueText(fieldAs<DateField>(at));
    case FieldType::Time: return ui::valueText(fieldAs<TimeField>(at));
    case FieldType::Reserved: break;
    }
    noValue(*this);
}

bool FieldRef::assign(std::uint8_t* buffer, std::string_view text) const {
    const FieldDecl& f = decl();
    std::uint8_t* at = buffer + f.offset;
    switch (f.type) {
    case FieldType::String: {
        // For a size-4 field, "AB" is stored as "AB" followed by two spaces, and "ABCDEF" is
        // stored as "ABCD"; a string assignment always succeeds.
        const std::size_t n = std::min<std::size_t>(text.size(), f.size);  // truncated or blank padded
        if (n > 0) std::memcpy(at, text.data(), n);
        std::memset(at + n, ' ', f.size - n);
        return true;
    }
    case FieldType::Decimal: {
        Decimal value;
        // The text is refused when it does not parse, when it overflows, or when it has more
        // digits or places than the field declares; in that case the field's bytes are never
        // written.
        if (!ui::assignText(value, text) || value.overflow() || !value.fits(f.digits, f.places)) return false;
        return packDecimal(value, f.digits, f.places, at);
    }
    case FieldType::Real: return ui::assignText(fieldAs<Real>(at), text);
    case FieldType::Byte: return ui::assignText(fieldAs<Byte>(at), text);
    case FieldType::Short: return ui::assignText(fieldAs<Short>(at), text);
    case FieldType::UShort: return ui::assignText(fieldAs<UShort>(at), text);
    case FieldType::Long: return ui::assignText(fieldAs<Long>(at), text);
    case FieldType::ULong: return ui::assignText(fieldAs<ULong>(at), text);
    case FieldType::Date: return ui::assignText(fieldAs<DateField>(at), text);
    case FieldType::Time: return ui::assignText(fieldAs<TimeField>(at), text);
    case FieldType::Reserved: break;
    }
    noValue(*this);
}

FieldRef fieldAt(const FileDecl& (*file)(), std::size_t offset) {
    const auto& fields = file().fields;
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].offset == offset) return {file, static_cast<int>(i + 1)};
    throw std::logic_error("not a declared field of " + std::string(file().name));
}

}  // namespace krv::form
