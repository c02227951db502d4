/*
 * Handles the lookup of one entry at run time. An entry's value is primed into the lookup file's
 * key field, together with any declared "within" fields, and then read by key through fetched.
 * check accepts a blank value or a value found on file; otherwise it offers the picker. describe
 * reads the row only to produce its description and restores the file's buffer afterwards, so the
 * read leaves no trace on the record.
 */
#include "frame/form/declared_lookup.h"

#include <cstring>
#include <vector>

#include "frame/form/fetched_row.h"
#include "frame/sibling_calls.h"
#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/file.h"
#include "platform/runtime/ui/window.h"

namespace krv::form {

// Only these four members are filled in; every other member of the LookupPart keeps its default.
LookupPart lookupOf(File& file, const KeyRef& key, FieldRef keyField, void (*picker)()) {
    LookupPart part;
    part.file = &file;
    part.key = key;
    part.keyField = keyField;
    part.picker = picker;
    return part;
}

SourceText fieldSource(FieldRef field) {
    // The file is resolved each time the text is read, so the value comes from whichever buffer
    // the resolver returns at that moment.
    return [field](const FileResolver& fileOf) { return field.text(fileOf(field.file).buffer()); };
}

bool LookupPart::numericKey() const {
    // Every type other than String counts as numeric, so for such a key the text "0" also counts
    // as blank.
    return keyField.decl().type != FieldType::String;
}

DeclaredLookup::DeclaredLookup(const LookupPart& part, ui::Window& window, int entry, int button, FileResolver fileOf)
    : part_(part), window_(window), entry_(entry), button_(button), fileOf_(std::move(fileOf)) {}

std::string DeclaredLookup::value() const { return window_.control(entry_).binding->get(); }

bool DeclaredLookup::blank(const std::string& value) const {
    const std::string text = clip(value);
    // For example, an all-space value is blank for any key, while "0" is blank for a numeric key
    // but is a real value for a string key.
    return text.empty() || (part_.numericKey() && text == "0");
}

void DeclaredLookup::primeKey(const std::string& value) {
    part_.keyField.assign(part_.file->buffer(), value);
    for (const auto& prime : part_.within) prime(fileOf_);
}

bool DeclaredLookup::found(const std::string& value, ReadStatus& read) {
    return fetched(
        *part_.file, part_.key, [&] { primeKey(value); }, read);
}

bool DeclaredLookup::check(ReadStatus& read) {
    const std::string typed = value();
    if (blank(typed)) return true;
    ReadStatus status;
    if (found(typed, status)) return true;
    read.add(status);
    // The picker runs only for a plain miss; when the read itself failed, the entry is selected
    // again and the failure stays in read.
    if (!status.failed() && pick()) return true;
    window_.select(entry_);
    return false;
}

bool DeclaredLookup::pick() {
    primeKey(value());
    // The global primes come after the key and the within primes, so they are the last values set
    // before the picker runs.
    for (const auto& prime : part_.globals) prime(fileOf_);
    if (!runPicker(part_.picker)) return false;
    // A pick writes the picked row's key field, as text, back into the entry's binding.
    window_.control(entry_).binding->set(part_.keyField.text(part_.file->buffer()));
    return true;
}

void DeclaredLookup::describe(ReadStatus& read) {
    if (!part_.described) return;
    File& file = *part_.file;
    const std::string typed = value();
    if (blank(typed)) {
        text_.clear();
        return;
    }
    // The whole record is saved, because found clears the buffer and primes it before reading.
    std::vector<std::uint8_t> kept(file.buffer(), file.buffer() + file.declaration().recordSize);
    text_ = found(typed, read) ? part_.described->text(file.buffer()) : std::string{};
    std::memcpy(file.buffer(), kept.data(), kept.size());
    clearError();
}

}  // namespace krv::form
