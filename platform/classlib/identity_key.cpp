/*
 * Finds a blank text field among a record's key fields, looking only at the file's current buffer,
 * and reports such a key through the error class. A caller can use the two together to refuse
 * saving the record. reportBlankKey clears the thread's error before it throws its message.
 */
#include "platform/classlib/identity_key.h"

#include <algorithm>
#include <string>

#include "platform/classlib/error_class.h"
#include "platform/runtime/core/thread_error.h"

namespace krv {

const FieldDecl* blankKeyField(const File& file, const KeyRef& key) {
    const FileDecl& decl = file.declaration();
    // A key from another file's declaration, or an index out of range, gives null rather than a
    // field.
    if (&key.file() != &decl || key.index < 0 || key.index >= static_cast<int>(decl.keys.size())) return nullptr;
    for (const KeyComponent& component : decl.keys[static_cast<std::size_t>(key.index)].components) {
        auto field = std::find_if(decl.fields.begin(), decl.fields.end(),
                                  [&](const FieldDecl& f) { return f.name == component.field; });
        // Components naming no declared field, and fields that are not strings, are skipped, so
        // only text fields can be found blank.
        if (field == decl.fields.end() || field->type != FieldType::String) continue;
        const std::uint8_t* bytes = file.buffer() + field->offset;
        // A field made only of spaces and zero bytes counts as blank; a zero-size field passes
        // all_of and so is blank too.
        if (std::all_of(bytes, bytes + field->size, [](std::uint8_t b) { return b == ' ' || b == 0; })) return &*field;
    }
    return nullptr;
}

void reportBlankKey(ErrorClass& errors, std::string_view label) {
    clearError();  // the message is about the entry, not about an earlier file error
    errors.ThrowMessage(Msg::IdentityBlank, std::string(label) + " cannot be blank: it identifies the record.");
}

}  // namespace krv
