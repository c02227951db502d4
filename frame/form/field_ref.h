#pragma once
// Typed references to the fields of declared records. A window names a field by its member,
// `fieldRef(&INBinRecord::LocationID)`, so that a misspelt field fails to compile; the
// reference gives what the runtime needs as text ("INBN:LocationID"), the field's number in
// its file and its place in any buffer of that file.
//
//     const FieldRef area = fieldRef(&INBinRecord::BinID);
//     view.AddRange(area.name(), RangeValue(std::string("A1")));
//     manager.addHistoryField(control, area.number);
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/runtime/data/file_decl.h"

namespace krv::form {

struct FieldRef {
    const FileDecl& (*file)() = nullptr;
    int number = 0;   // 1-based, in declaration order

    const FieldDecl& decl() const { return file().fields[static_cast<std::size_t>(number - 1)]; }
    std::string name() const;   // "PRE:Name"
    // The field inside `buffer`, a record of the field's file.
    std::uint8_t* in(std::uint8_t* buffer) const { return buffer + decl().offset; }
};

// The declared field of `file` at byte `offset`; a member that is not a declared field of
// its record is a programming error (std::logic_error).
FieldRef fieldAt(const FileDecl& (*file)(), std::size_t offset);

template <class R, class V>
FieldRef fieldRef(V R::*member) {
    static const R probe{};
    const auto* base = reinterpret_cast<const std::uint8_t*>(&probe);
    return fieldAt(&R::declaration, static_cast<std::size_t>(reinterpret_cast<const std::uint8_t*>(&(probe.*member)) - base));
}

// The member `member` of the record held in `buffer`.
template <class R, class V>
V& memberOf(std::uint8_t* buffer, V R::*member) {
    return reinterpret_cast<R*>(buffer)->*member;
}

}  // namespace krv::form
