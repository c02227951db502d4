#pragma once
// Fields of declared records read by name straight from record buffers: their values for
// filters and ranges, and their order for locators and for finding a record in a list.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/runtime/core/bindings.h"
#include "platform/runtime/core/expression_value.h"
#include "platform/runtime/data/file.h"
#include "platform/runtime/data/view.h"

namespace krv {

// Where a named field lives: its file and declaration, and whether it compares without
// regard to case (a case-insensitive key of its file holds it).
struct FieldLocation {
    File* file = nullptr;
    const FieldDecl* field = nullptr;
    bool noCase = false;
    explicit operator bool() const { return field != nullptr; }
};

// Finds "PRE:Name" among `files` by prefix; a name without a prefix belongs to the first file.
FieldLocation findField(const std::vector<File*>& files, std::string_view name);

// The value of `field` in `record`; texts borrow the record's bytes.
ExpressionValue fieldValue(const FieldDecl& field, const std::uint8_t* record);
// The same as a range bound.
RangeValue rangeValue(const FieldDecl& field, const std::uint8_t* record);

// Three-way order of the field's values in two records, as a key orders them.
int compareField(const FieldLocation& at, const std::uint8_t* a, const std::uint8_t* b);
// Three-way order of the field's value in `record` and a text a person typed: numbers by
// value, texts as far as the typed text goes (so "ab" meets "Abbot" when case is ignored).
int compareFieldWithText(const FieldLocation& at, const std::uint8_t* record, std::string_view text);

// Binds "PRE:Name" for every field of `file` that `bindings` does not know yet, read only,
// so that filters can name the fields of the files they read.
void bindFields(Bindings& bindings, File& file);

}  // namespace krv
