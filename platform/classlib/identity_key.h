#pragma once
// A record's identity key (a location's id, an area's id within its location, an item's id)
// may not be saved blank: every window that writes such a record refuses it the same way.
#include <string_view>

#include "platform/runtime/data/file.h"

namespace krv {

class ErrorClass;

// The first text field of `key` that is blank in `file`'s buffer; null when none is.
const FieldDecl* blankKeyField(const File& file, const KeyRef& key);

// Tells the user that `label` must be given ("Location ID cannot be blank ...").
void reportBlankKey(ErrorClass& errors, std::string_view label);

}  // namespace krv
