/*
 * Finds fields of a file's declaration by "PRE:Name" and reads them from a raw record at their
 * declared offsets, as expression values, range values or comparisons. A string field found
 * through findField compares without case when any case-insensitive key of its file contains it.
 * bindFields makes every field visible to expressions by name, through functions that read the
 * file's buffer when evaluated, so a bound name follows the record currently held.
 */
#include "platform/classlib/view_manager_fields.h"

#include <cstring>
#include <string>

#include "platform/runtime/core/date_time.h"
#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/fixed_string.h"

namespace krv {

namespace {

// The lengths must match as well as the no-case comparison.
bool sameName(std::string_view a, std::string_view b) { return compareClippedNoCase(a, b) == 0 && a.size() == b.size(); }

template <class T>
T read(const std::uint8_t* at) {
    T value;
    // memcpy reads the value at any offset in the record, whatever its alignment.
    std::memcpy(&value, at, sizeof(T));
    return value;
}

bool heldByNoCaseKey(const FileDecl& decl, std::string_view field) {
    for (const KeyDecl& key : decl.keys) {
        if (!key.caseInsensitive) continue;
        for (const KeyComponent& c : key.components) {
            if (sameName(c.field, field)) return true;
        }
    }
    return false;
}

std::string_view textOf(const FieldDecl& field, const std::uint8_t* record) {
    return {reinterpret_cast<const char*>(record + field.offset), field.size};
}

Decimal decimalOf(const FieldDecl& field, const std::uint8_t* record) {
    return unpackDecimal(record + field.offset, field.digits, field.places);
}

int threeWay(auto a, auto b) { return a < b ? -1 : (b < a ? 1 : 0); }

}  // namespace

FieldLocation findField(const std::vector<File*>& files, std::string_view name) {
    std::size_t colon = name.find(':');
    std::string_view prefix = colon == std::string_view::npos ? std::string_view() : name.substr(0, colon);
    std::string_view fieldName = colon == std::string_view::npos ? name : name.substr(colon + 1);
    for (File* file : files) {
        const FileDecl& decl = file->declaration();
        // A name without a prefix is looked for only in the first file, the primary one in a view.
        // With a prefix, each file whose prefix matches is searched in turn.
        if (!prefix.empty() && !sameName(prefix, decl.prefix)) continue;
        for (const FieldDecl& f : decl.fields) {
            // Reserved fields are never found.
            if (f.type != FieldType::Reserved && sameName(f.name, fieldName)) {
                return {file, &f, f.type == FieldType::String && heldByNoCaseKey(decl, f.name)};
            }
        }
        if (prefix.empty()) break;
    }
    // An empty location, which tests false, is returned when no file has the field.
    return {};
}

ExpressionValue fieldValue(const FieldDecl& field, const std::uint8_t* record) {
    const std::uint8_t* at = record + field.offset;
    switch (field.type) {
    case FieldType::String: return ExpressionValue::borrowedText(textOf(field, record));
    case FieldType::Decimal: return ExpressionValue::decimal(decimalOf(field, record));
    case FieldType::Real: return ExpressionValue::real(read<double>(at));
    case FieldType::Byte: return ExpressionValue::integer(*at);
    case FieldType::Short: return ExpressionValue::integer(read<std::int16_t>(at));
    case FieldType::UShort: return ExpressionValue::integer(read<std::uint16_t>(at));
    case FieldType::Long: return ExpressionValue::integer(read<std::int32_t>(at));
    case FieldType::ULong: return ExpressionValue::integer(read<std::uint32_t>(at));
    case FieldType::Date: return ExpressionValue::integer(read<DateField>(at).get());
    case FieldType::Time: return ExpressionValue::integer(read<TimeField>(at).get());
    case FieldType::Reserved: break;
    }
    // Reserved fields read as integer 0.
    return ExpressionValue::integer(0);
}

RangeValue rangeValue(const FieldDecl& field, const std::uint8_t* record) {
    ExpressionValue value = fieldValue(field, record);
    switch (value.kind()) {
    // Text is clipped before it bounds a range. Byte, short, long, date and time fields all become
    // integers.
    case ExpressionValue::Kind::Text: return clip(value.textView());
    case ExpressionValue::Kind::Decimal: return value.toDecimal();
    case ExpressionValue::Kind::Real: return value.toReal();
    case ExpressionValue::Kind::Integer: break;
    }
    return value.toInteger();
}

int compareField(const FieldLocation& at, const std::uint8_t* a, const std::uint8_t* b) {
    const FieldDecl& f = *at.field;
    switch (f.type) {
    case FieldType::String:
        return at.noCase ? compareClippedNoCase(textOf(f, a), textOf(f, b)) : compareClipped(textOf(f, a), textOf(f, b));
    case FieldType::Decimal: return threeWay(decimalOf(f, a), decimalOf(f, b));
    case FieldType::Real: return threeWay(read<double>(a + f.offset), read<double>(b + f.offset));
    // Every other type, dates and times included, compares by its integer value.
    default: return threeWay(fieldValue(f, a).toInteger(), fieldValue(f, b).toInteger());
    }
}

int compareFieldWithText(const FieldLocation& at, const std::uint8_t* record, std::string_view text) {
    const FieldDecl& f = *at.field;
    if (f.type == FieldType::String) {
        // Only as many leading characters as the text has are compared, so "WID" equals a field
        // holding "WIDGET-10" and a typed prefix matches.
        std::string_view value = textOf(f, record).substr(0, text.size());
        return at.noCase ? compareClippedNoCase(value, text) : compareClipped(value, text);
    }
    // Other types compare as numbers, with the text read as a decimal.
    Decimal typed = Decimal::fromText(text);
    return threeWay(fieldValue(f, record).toDecimal(), typed);
}

void bindFields(Bindings& bindings, File& file) {
    const FileDecl& decl = file.declaration();
    for (const FieldDecl& f : decl.fields) {
        if (f.type == FieldType::Reserved) continue;
        std::string name = std::string(decl.prefix) + ":" + std::string(f.name);
        // A name already bound is left alone, so repeated calls keep the first binding, and a file
        // whose prefix another file already uses does not replace it.
        if (bindings.find(name)) continue;
        const FieldDecl* field = &f;
        File* source = &file;
        // The function reads the buffer each time it is evaluated, not the value it held when
        // bound.
        bindings.bind(name, Binding{[field, source] { return fieldValue(*field, source->buffer()); }, {}});
    }
}

}  // namespace krv
