#pragma once
// Typed references to the fields of declared records. A window names a field by its member,
// `fieldRef(&INBinRecord::LocationID)`, so that a misspelt field fails to compile; the
// reference gives what the runtime needs as text ("INBN:LocationID"), the field's number in
// its file, its place in any buffer of that file and its value there as text. Everything but
// turning the member into the reference is compiled once, here, whatever the field's type.
//
//     const FieldRef area = fieldRef(&INBinRecord::BinID);
//     view.AddRange(area.name(), RangeValue(std::string("A1")));
//     manager.addHistoryField(control, area.number);
//     area.assign(INBin.buffer(), "A1");
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/data/file_decl.h"

namespace krv::form {

struct FieldRef {
    const FileDecl& (*file)() = nullptr;
    int number = 0;   // 1-based, in declaration order

    const FieldDecl& decl() const { return file().fields[static_cast<std::size_t>(number - 1)]; }
    std::string name() const;   // "PRE:Name"
    // The field inside `buffer`, a record of the field's file.
    std::uint8_t* in(std::uint8_t* buffer) const { return buffer + decl().offset; }
    // The field's value in `buffer` as text, as a control shows it without a picture: strings
    // clipped, numbers as the runtime writes them.
    std::string text(const std::uint8_t* buffer) const;
    // Stores `text` (a value as text() writes it) into the field in `buffer`; false when the
    // field cannot hold it.
    bool assign(std::uint8_t* buffer, std::string_view text) const;
};

// The declared field of `file` at byte `offset`; a member that is not a declared field of
// its record is a programming error (std::logic_error).
FieldRef fieldAt(const FileDecl& (*file)(), std::size_t offset);

// The byte offset of `member` in its record. The C++ ABI of our compilers (the Itanium ABI)
// holds a pointer to a data member as exactly that offset, so no record is made to measure it.
template <class R, class V>
std::size_t memberOffset(V R::*member) {
    static_assert(sizeof(member) == sizeof(std::ptrdiff_t), "a data member pointer is its offset");
    return static_cast<std::size_t>(std::bit_cast<std::ptrdiff_t>(member));
}

template <class R, class V>
FieldRef fieldRef(V R::*member) {
    return fieldAt(&R::declaration, memberOffset(member));
}

// The member `member` of the record held in `buffer`.
template <class R, class V>
V& memberOf(std::uint8_t* buffer, V R::*member) {
    return reinterpret_cast<R*>(buffer)->*member;
}

}  // namespace krv::form
