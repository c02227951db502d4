#pragma once
// Declarations of shared data files: the byte layout of a record, its fields and its keys.
// A record is a struct of byte-aligned field types (see core/record_fields.h); its
// declaration lists the fields with KRV_FIELD, in declaration order.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/runtime/core/field_types.h"
#include "platform/runtime/core/record_fields.h"

namespace krv {

struct FieldDecl {
    std::string_view name;   // without prefix: "ItemID"
    FieldType type;
    std::uint32_t offset;    // byte offset in the record
    std::uint32_t size;      // bytes in the record
    std::uint8_t digits = 0; // DECIMAL(d,p)
    std::uint8_t places = 0;
};

struct KeyComponent {
    std::string_view field;  // a field name of the same file
    bool descending = false;
};

// Two fields of the same type of one record, the first below the second.
struct FieldBelow {
    std::string_view field;  // empty: no condition
    std::string_view limit;
};

struct KeyDecl {
    std::string_view name;                 // "KeyItemID"
    std::vector<KeyComponent> components;
    bool unique = false;                   // refuses duplicates (error 40 names this key)
    bool caseInsensitive = false;          // string components compare without regard to case
    bool autoNumber = false;               // the last component is numbered highest + 1 on insert
    // A partial key holds only the rows where `only` holds ({"QuantityUsed", "Quantity"}: the
    // lots with something left), and the file's get, set and next through it see only those;
    // its index stays as small as that set of rows however large the file grows.
    FieldBelow only = {};
};

struct FileDecl {
    std::string_view name;    // "INMaster": the table
    std::string_view prefix;  // "INM"
    std::uint32_t recordSize;
    std::vector<FieldDecl> fields;
    std::vector<KeyDecl> keys;
};

// Identifies one key of a declared file; record structs expose their keys as static
// members of this type, so that `INM.KeyItemID` names the key as the module writes it.
struct KeyRef {
    const FileDecl& (*file)();
    int index;
};

template <class T>
FieldDecl fieldOf(std::string_view name, std::size_t offset) {
    FieldDecl f{name, T::fieldType, static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(sizeof(T))};
    if constexpr (T::fieldType == FieldType::Decimal) {
        f.digits = static_cast<std::uint8_t>(T::digits);
        f.places = static_cast<std::uint8_t>(T::places);
    }
    return f;
}

}  // namespace krv

// One field of record type Rec, named after the member.
#define KRV_FIELD(Rec, Member) ::krv::fieldOf<decltype(Rec::Member)>(#Member, offsetof(Rec, Member))
