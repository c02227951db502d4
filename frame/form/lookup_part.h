#pragma once
// What an entry's lookup states: the file whose row the entry's value names, the key and
// the key field it is found by, the picker that chooses among the rows, the other fields of
// the key (an area's location), the globals the picker reads, and the field of the row that
// describes it beside the entry. Declared on the entry (form_declaration.h):
//
//     entry(&INTkDetRecord::BinFrom, "Area")
//         .lookup(INBin, INBinRecord::KeyLocBin, &INBinRecord::BinID, BrowseINBinQ)
//         .within(&INBinRecord::LocationID, &INTkDetRecord::LocationFrom)
//         .global(GLO.JOBFIELD, &INTkDetRecord::LocationFrom)
//         .describedBy(&INBinRecord::Description, "?BINFROMDESC")
//
// DeclaredForm derives from it the lookup button beside the entry and F2 in the entry, the
// check when the person leaves the entry (a value not on file opens the picker on it; a
// pick replaces it, Cancel keeps it and the focus), the description shown beside it, and
// the rule that a form opened to view looks nothing up.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/form/box.h"
#include "frame/form/field_ref.h"
#include "platform/runtime/data/file.h"
#include "platform/runtime/ui/value_text.h"

namespace krv::form {

// The declared file whose records are `declaration`'s, in the window being run.
using FileResolver = std::function<File&(const FileDecl& (*declaration)())>;

// A value the lookup reads when it runs, as text: a field of a declared file or a variable.
using SourceText = std::function<std::string(const FileResolver& fileOf)>;

// The field's value in the buffer of its declared file.
SourceText fieldSource(FieldRef field);
template <class P, class W>
SourceText sourceText(W P::*field) {
    return fieldSource(fieldRef(field));
}
template <class V>
SourceText sourceText(const V& variable) {
    return [&variable](const FileResolver&) { return ui::valueText(variable); };
}

struct LookupPart {
    File* file = nullptr;
    KeyRef key{};
    FieldRef keyField;  // in the file's buffer
    void (*picker)() = nullptr;
    using Prime = std::function<void(const FileResolver& fileOf)>;
    std::vector<Prime> within;    // further key fields, set before the row is looked for or picked
    std::vector<Prime> globals;   // what the picker reads, set before it runs
    std::optional<FieldRef> described;  // the row's field shown as its description; none: no description
    std::string descriptionUseName;
    std::string descriptionPicture;
    Box descriptionBox;                      // none given: beside the button
    bool descriptionOutsideGroups = false;   // on the tab or window around the entry's group boxes
    std::string buttonUseName;               // blank: "?Lookup" and the entry's name
    Box buttonBox;                           // none given: right of the entry
    bool pressedByF2 = true;                 // F2 in the entry presses the button

    // Whether the key is a number (zero then is no value).
    bool numericKey() const;
};

LookupPart lookupOf(File& file, const KeyRef& key, FieldRef keyField, void (*picker)());

}  // namespace krv::form
