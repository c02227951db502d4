#pragma once
// Forms and browses declared as data. A window states once what it shows: its procedure,
// the file it edits and the files it uses, its fields (entries, option groups, spin fields,
// drop lists, text boxes), images, sheets and tabs, its lists of a file with their columns, sort orders, ranges and
// filters, lists of rows the window keeps itself, and its buttons with their standard actions
// (lookup buttons among them); a DeclaredForm (declared_form.h) builds the window, opens and
// closes the files and wires the engine's parts from it. Parts are numbered as controls in the
// order they are declared.
//
//     FormSpec spec{.procedure = "BrowseINLoc", .caption = "Locations", .size = {360, 220},
//                   .helpPage = "html/IN_Locations.htm", .uses = {RelateINItem}};
//     spec.parts = {
//         locatorEntry("?LocationLocator").at(4, 4, 90, 12),
//         list("?BROWSE:1", RelateINLoc).at(4, 20, 300, 170)
//             .sort(INLocRecord::KeyLocationID).incrementalLocator(&INLocRecord::LocationID, "?LocationLocator")
//             .column(&INLocRecord::LocationID, "Location ID", 45).column(&INLocRecord::Description, "Description", 240)
//             .sortHeaders(),
//         button("?SELECT:2", "&Select", Action::Select).at(310, 20, 45, 14),
//         button("?CLOSE", "Close", Action::Close).at(310, 180, 45, 14)};
//
// A list column named by a record field shows that field of the list's file (or of a file
// joined to it, or of another declared file, in the buffer the list reads); it is also the
// column's sort header and, in an edit-in-place list, its editor. Buttons with a list action
// belong to the list declared last before them.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "frame/form/box.h"
#include "frame/form/control_hooks.h"
#include "frame/form/field_ref.h"
#include "frame/form/lookup_part.h"
#include "frame/row_striping.h"
#include "platform/classlib/browse_class.h"
#include "platform/classlib/file_manager.h"
#include "platform/classlib/relation_manager.h"
#include "platform/classlib/view_manager.h"
#include "platform/runtime/core/bindings.h"
#include "platform/runtime/ui/binding.h"
#include "platform/runtime/ui/list_rows.h"

namespace krv::form {

class ListEditor;

// A file a window uses: through its relation manager (with its related files) or its file
// manager alone.
struct FileUse {
    FileUse(RelationManager& relation) : relation(&relation), access(&relation.Me()) {}   // NOLINT: a use is its manager
    FileUse(FileManager& manager) : access(&manager) {}                                   // NOLINT
    RelationManager* relation = nullptr;
    FileManager* access = nullptr;
    File& file() const { return access->file(); }
};

// A control's variable found in a record buffer of a declared file.
using BufferBinding = std::function<std::shared_ptr<ui::Binding>(std::uint8_t* buffer)>;

// The binding of `field` in whichever buffer of its file the window gives.
BufferBinding bindField(FieldRef field);
template <class R, class V>
BufferBinding bindMember(V R::*member) {
    return bindField(fieldRef(member));
}

// --- fields -----------------------------------------------------------------------------

enum class FieldKind { Entry, Option, Check, Spin, Text };

struct Radio {
    std::string value;   // the field's value when the radio is chosen
    std::string text;
};

struct FieldPart : Hooked<FieldPart> {
    FieldPart();
    FieldPart(const FieldPart&);
    FieldPart(FieldPart&&) noexcept;
    FieldPart& operator=(const FieldPart&);
    FieldPart& operator=(FieldPart&&) noexcept;
    ~FieldPart();

    FieldRef field;
    BufferBinding bind;
    FieldKind kind = FieldKind::Entry;
    std::string prompt;
    std::string picture;
    std::vector<Radio> radios;
    long low = 0, high = 0;   // a spin field's range
    Box promptBox, box;
    bool isRequired = false, isUpper = false, isCapitalised = false;
    bool hasHistory = false;
    bool hasLetterCase = false;
    std::string letterCaseKey;    // blank: the field's own name
    bool fixedOnChange = false;   // shown read-only when the record is changed, and kept out of its history
    bool disabledOnChange = false;  // fixed when changed by being disabled, not read-only
    bool hasAutoEntry = false;
    std::optional<KeyRef> identityKey;   // the record's identity: never saved blank
    std::string variableUseName;         // an entry of a variable of the window: its use name
    std::string checkOffValue = "0";     // a check box's value when it is not ticked

    FieldPart& promptAt(int x, int y, int width, int height) { return promptBox = {x, y, width, height}, *this; }
    FieldPart& at(int x, int y, int width, int height) { return box = {x, y, width, height}, *this; }
    FieldPart& required() { return isRequired = true, *this; }
    FieldPart& upper() { return isUpper = true, *this; }
    FieldPart& capitalise() { return isCapitalised = true, *this; }
    FieldPart& history() { return hasHistory = true, *this; }
    // A check box whose field holds a blank, not "0", when it is not ticked.
    FieldPart& offBlank() { return checkOffValue.clear(), *this; }
    FieldPart& letterCase() { return hasLetterCase = true, *this; }
    // The letter case kept under `key` ("INT:Description"): an entry of a variable that the
    // window copies into a record field keeps that field's case.
    FieldPart& letterCase(std::string key) { return letterCaseKey = std::move(key), letterCase(); }
    FieldPart& fixedWhenChanged() { return fixedOnChange = true, *this; }
    // Fixed when the record is changed, shown disabled.
    FieldPart& disabledWhenChanged() { return disabledOnChange = true, fixedWhenChanged(); }
    FieldPart& autoEntry() { return hasAutoEntry = true, *this; }
    // The field is (part of) `key`, which identifies the record: OK refuses it blank.
    FieldPart& identity(const KeyRef& key) { return identityKey = key, *this; }
    std::string useName() const { return variableUseName.empty() ? "?" + field.name() : variableUseName; }

    // --- its lookup (lookup_part.h) -------------------------------------------------------
    std::optional<LookupPart> lookupPart;

    // The entry names a row of `file`, found by `key` with `keyField` holding the entry's
    // value; `picker` chooses among the rows (a numeric key takes zero as no value).
    template <class L, class K>
    FieldPart& lookup(File& file, const KeyRef& key, K L::*keyField, void (*picker)()) {
        return lookupPart = lookupOf(file, key, fieldRef(keyField), picker), *this;
    }
    // A further field of the key, set from `source` (a field of a declared file or a
    // variable) before the row is looked for and before the picker runs, which shows only
    // the rows it names.
    template <class L, class K, class S>
    FieldPart& within(K L::*keyField, const S& source) {
        return withinKey(fieldRef(keyField), sourceText(source));
    }
    FieldPart& withinKey(FieldRef keyField, SourceText source);
    // A global the picker reads, set from `source` before it runs.
    template <class G, class S>
    FieldPart& global(G& variable, const S& source) {
        lookupPart->globals.push_back([&variable, text = sourceText(source)](const FileResolver& fileOf) {
            ui::assignText(variable, text(fileOf));
        });
        return *this;
    }
    // The row's `field` shown beside the entry in a string `useName` (blank: the entry's name
    // and ":Description"), blank while the value names no row.
    template <class L, class D>
    FieldPart& describedBy(D L::*field, std::string useName = {}) {
        const FieldRef described = fieldRef(field);
        return describedByField(described, std::move(useName));
    }
    FieldPart& describedByField(FieldRef field, std::string useName);
    FieldPart& descriptionAt(int x, int y, int width, int height) {
        return lookupPart->descriptionBox = {x, y, width, height}, *this;
    }
    // The description stands on the tab or window around the group boxes the entry is in.
    FieldPart& descriptionOutsideGroups() { return lookupPart->descriptionOutsideGroups = true, *this; }
    // The description shown through `picture` ("@s30"); unless said, as wide as its field.
    FieldPart& descriptionPicture(std::string picture) {
        return lookupPart->descriptionPicture = std::move(picture), *this;
    }
    // The lookup button's use name (blank: "?Lookup" and the entry's name) and place.
    FieldPart& lookupButton(std::string useName) { return lookupPart->buttonUseName = std::move(useName), *this; }
    FieldPart& lookupButtonAt(int x, int y, int width, int height) {
        return lookupPart->buttonBox = {x, y, width, height}, *this;
    }
    // F2 in the entry does nothing: only the button opens the picker.
    FieldPart& withoutF2() { return lookupPart->pressedByF2 = false, *this; }
};

// An entry with a prompt before it; the picture defaults to the field's width.
FieldPart fieldEntry(FieldRef field, std::string prompt, std::string picture);
template <class R, class V>
FieldPart entry(V R::*member, std::string prompt, std::string picture = {}) {
    return fieldEntry(fieldRef(member), std::move(prompt), std::move(picture));
}

// An entry `useName` of a variable of the window (not of a record) with a prompt before it.
FieldPart variableEntry(std::string useName, BufferBinding bind, std::string prompt, std::string picture);
template <class V>
FieldPart entry(std::string useName, V& variable, std::string prompt, std::string picture) {
    return variableEntry(std::move(useName), [&variable](std::uint8_t*) { return ui::bindVariable(variable); },
                         std::move(prompt), std::move(picture));
}

// A check box `useName` showing `text`, ticked while `variable` is 1.
template <class V>
FieldPart check(std::string useName, V& variable, std::string text) {
    FieldPart part = entry(std::move(useName), variable, std::move(text), {});
    part.kind = FieldKind::Check;
    return part;
}

// An option group titled `prompt` with one radio per value.
template <class R, class V>
FieldPart option(V R::*member, std::string prompt, std::vector<Radio> radios) {
    FieldPart part = entry(member, std::move(prompt), "@s1");
    part.kind = FieldKind::Option;
    part.picture.clear();
    part.radios = std::move(radios);
    return part;
}

// A number spun with the arrow keys between `low` and `high`, or typed; OK refuses a typed
// number outside the range with a message.
template <class R, class V>
FieldPart spin(V R::*member, std::string prompt, std::string picture, long low, long high) {
    FieldPart part = entry(member, std::move(prompt), std::move(picture));
    part.kind = FieldKind::Spin;
    part.low = low;
    part.high = high;
    return part;
}

// A spin `useName` of a variable of the window (not of a record), as above.
template <class V>
FieldPart spin(std::string useName, V& variable, std::string prompt, std::string picture, long low, long high) {
    FieldPart part = entry(std::move(useName), variable, std::move(prompt), std::move(picture));
    part.kind = FieldKind::Spin;
    part.low = low;
    part.high = high;
    return part;
}

// A multi-line text box with a prompt before it; the lines are kept in the field as typed.
template <class R, class V>
FieldPart textBox(V R::*member, std::string prompt) {
    FieldPart part = entry(member, std::move(prompt));
    part.kind = FieldKind::Text;
    return part;
}

// --- drop lists -------------------------------------------------------------------------

// A drop list: the text chosen goes into a record field or a variable. Its texts are
// declared, or set while the window runs (DeclaredForm::setChoices); the row shown chosen is
// the one holding the value, when the record is primed or read and when the texts are set.
//
// A drop list over a file shows one field of the file's rows instead, read with the window.
// With an update procedure (a number of the window's Run) a person may also type a value
// that is not among them: it is offered to that procedure as a new row, primed with the
// typed text, and when the procedure completes the rows are read again and the value stays.
//
// Keys may choose a text of the list directly (keyChooses): the key is alerted on the list,
// and pressing it chooses the text and accepts the list, as choosing it with the mouse would.
struct DropListPart : Hooked<DropListPart> {
    DropListPart();
    DropListPart(const DropListPart&);
    DropListPart(DropListPart&&) noexcept;
    DropListPart& operator=(const DropListPart&);
    DropListPart& operator=(DropListPart&&) noexcept;
    ~DropListPart();

    std::string useName;
    std::string prompt;                         // a field's prompt, shown before it
    std::optional<FieldRef> field;              // none: a variable
    BufferBinding bind;                         // the field
    std::shared_ptr<ui::Binding> variable;
    std::string picture;
    std::string listFormat;  // the format of its list; blank: one plain column
    std::vector<std::string> choices;
    Box promptBox, box;
    struct Source {
        FileUse file;
        KeyRef order;
        FieldRef shown;
        std::vector<std::pair<FieldRef, std::string>> ranges;   // a field and the text it must hold
    };
    std::optional<Source> source;               // none: the declared or set texts
    int updateProcedure = 0;                    // 0: none
    bool takesTypedText = false;                // a value typed that is none of the rows stays
    bool hasLetterCase = false;
    bool hasAutoEntry = false;
    bool hasHistory = false;  // a field's: the history key puts back its last saved value
    struct ChoosingKey {
        int key;
        std::string choice;
    };
    std::vector<ChoosingKey> choosingKeys;

    DropListPart& promptAt(int x, int y, int width, int height) { return promptBox = {x, y, width, height}, *this; }
    DropListPart& at(int x, int y, int width, int height) { return box = {x, y, width, height}, *this; }
    // The rows of `file` in `order`, each showing `shown`.
    template <class R, class V>
    DropListPart& over(FileUse file, const KeyRef& order, V R::*shown) {
        source = Source{file, order, fieldRef(shown), {}};
        return *this;
    }
    // Only the rows of the file whose `member` holds `value`.
    template <class R, class V>
    DropListPart& range(V R::*member, std::string value) {
        source->ranges.emplace_back(fieldRef(member), std::move(value));
        return *this;
    }
    DropListPart& updatedBy(int procedure) { return updateProcedure = procedure, *this; }
    // Its list laid out by `text`, the runtime's list format ("120L(2)|M@s30@").
    DropListPart& format(std::string text) { return listFormat = std::move(text), *this; }
    // A person may type a value that is none of the file's rows; it stays as typed.
    DropListPart& typedText() { return takesTypedText = true, *this; }
    DropListPart& letterCase() { return hasLetterCase = true, *this; }
    DropListPart& history() { return hasHistory = true, *this; }
    // The text typed in it is offered again by the auto-entry kit (a combo's).
    DropListPart& autoEntry() { return hasAutoEntry = true, *this; }
    // Pressing `key` on the list chooses `choice`, shows it and accepts the list.
    DropListPart& keyChooses(int key, std::string choice) {
        choosingKeys.push_back({key, std::move(choice)});
        return *this;
    }
};

DropListPart fieldDropList(FieldRef field, std::string prompt, std::vector<std::string> choices);
template <class R, class V>
DropListPart dropList(V R::*member, std::string prompt, std::vector<std::string> choices = {}) {
    return fieldDropList(fieldRef(member), std::move(prompt), std::move(choices));
}

template <class V>
DropListPart dropList(std::string useName, V& variable, std::string picture, std::vector<std::string> choices = {}) {
    DropListPart part;
    part.useName = std::move(useName);
    part.variable = ui::bindVariable(variable);
    part.picture = std::move(picture);
    part.choices = std::move(choices);
    return part;
}

// --- shown texts ------------------------------------------------------------------------

struct TextPart {
    TextPart();
    TextPart(const TextPart&);
    TextPart(TextPart&&) noexcept;
    TextPart& operator=(const TextPart&);
    TextPart& operator=(TextPart&&) noexcept;
    ~TextPart();

    std::string useName;
    std::string text;                          // a prompt's text
    std::shared_ptr<ui::Binding> binding;      // a string shown from a variable; null: a prompt
    std::string picture;
    Box box;
    TextPart& at(int x, int y, int width, int height) { return box = {x, y, width, height}, *this; }
};

TextPart prompt(std::string useName, std::string text);

// A string showing `variable` through `picture`.
template <class V>
TextPart show(std::string useName, V& variable, std::string picture) {
    TextPart part;
    part.useName = std::move(useName);
    part.binding = ui::bindVariable(variable);
    part.picture = std::move(picture);
    return part;
}

// The entry an incremental locator reads (named by the list's locator).
struct LocatorEntryPart {
    std::string useName;
    Box box;
    LocatorEntryPart& at(int x, int y, int width, int height) { return box = {x, y, width, height}, *this; }
};

LocatorEntryPart locatorEntry(std::string useName);

// An image control, hidden until the window shows a picture in it (DeclaredForm::showImage);
// a click region laid over it, when named, takes the person's clicks on the picture and
// runs the part's hooks (accepted: a click; event: the pointer coming in and going out).
struct ImagePart : Hooked<ImagePart> {
    std::string useName;
    Box box;
    std::string regionUseName;
    ImagePart& at(int x, int y, int width, int height) { return box = {x, y, width, height}, *this; }
    ImagePart& clickRegion(std::string useName) { return regionUseName = std::move(useName), *this; }
};

ImagePart image(std::string useName);

// A design surface: the page draws a report on it and sends each change the person makes as
// a command, which reaches the part's accepted hook (the window reads it from the event,
// `event().command`); the window puts the design's state, as JSON, in the control's text.
struct DesignSurfacePart : Hooked<DesignSurfacePart> {
    std::string useName;
    Box box;
    DesignSurfacePart& at(int x, int y, int width, int height) { return box = {x, y, width, height}, *this; }
};

DesignSurfacePart designSurface(std::string useName);

// --- lists ------------------------------------------------------------------------------

struct Column {
    Column();
    Column(const Column&);
    Column(Column&&) noexcept;
    Column& operator=(const Column&);
    Column& operator=(Column&&) noexcept;
    ~Column();

    std::string header;
    int width = 0;
    char side = 'L';                          // L or R
    int indent = 2;                           // of the cells, from their side
    bool isResizable = false;
    bool rightBorder = true;
    bool styled = false;                      // each cell carries a style number (always the first, 0)
    std::string headerJustification;          // "C(0)"; blank: as the column
    std::string picture;
    std::optional<FieldRef> field;            // a field of the list's file; none: a variable
    std::function<std::string(std::uint8_t* buffer)> value;   // the value as text, from the file's buffer
    BufferBinding bind;                       // the field, for an editor
    std::function<std::string()> tip;         // the cell's tip, from the row's records; none: no tip
    std::function<int()> icon;                // the cell's icon number (ListPart::icons), from the row's records
    std::string groupHeader;                  // the first column of a group: the header over the group
    std::string groupHeaderJustification;     // the first column of a group: "L(2)"; blank: the group's own
    int groupSize = 0;                        // the first column of a group: its number of columns
    int groupWidth = 0;                       // the first column of a group: the group's width; 0: its columns'
    // Its editor in an edit-in-place list: a row is not written while a required one is
    // blank; a drop list offers the texts `dropItems` gives ("1200|4000") when the list opens,
    // laid out by `dropFormat` when given;
    // it edits in `picture` (blank: the column's) and offers what was typed before unless
    // `autoEntry` is off.
    struct Editor {
        bool required = false, upper = false, capitalise = false, autoEntry = true;
        std::function<std::string()> dropItems;
        std::string dropFormat;
        std::string picture;
    };
    Editor editor;

    // The column's part of the list's format.
    std::string format() const;
};

enum class Locator { None, Step, Incremental };

// What a declared range is applied to when its list is built.
class RangeTarget {
public:
    virtual ~RangeTarget() = default;
    virtual ViewManager& view() = 0;
    virtual BrowseClass& browse() = 0;
    // The file whose records are `declaration`'s: the list's own, else the window's declared one.
    virtual File& fileOf(const FileDecl& (*declaration)()) = 0;
};

// A list of the rows of a file. Its hooks run on the list's events; a new selection's hook
// runs once the list has moved to the row (and read the rows it needed).
struct ListPart : Hooked<ListPart> {
    ListPart(std::string useName, FileUse file);
    ListPart(const ListPart&);
    ListPart(ListPart&&) noexcept;
    ListPart& operator=(const ListPart&);
    ListPart& operator=(ListPart&&) noexcept;
    ~ListPart();


    std::string useName;
    FileUse file;
    Box box;
    std::vector<Column> columns;
    std::vector<std::string> iconNames;
    std::vector<KeyRef> sorts;
    Locator locatorKind = Locator::None;
    std::optional<FieldRef> locatorField;
    std::string locatorControl;
    struct Range {
        std::function<void(RangeTarget&)> apply;   // to the view, when the list is built
        std::function<void(RangeTarget&)> prime;   // to a new row of the list
    };
    std::vector<Range> ranges;
    ListEditor* editor = nullptr;              // edit-in-place: the window's own editor
    std::string filterText;
    std::vector<std::function<void(Bindings&)>> filterNames;
    bool hasSortHeaders = false;
    bool isEditInPlace = false;
    std::optional<KeyRef> identityKey;         // a row's identity, entered in column identityColumn
    int identityColumn = 0;
    struct Join {
        FileUse file;
        KeyRef key;
        std::vector<std::string> links;
    };
    std::vector<Join> joins;                   // files read with each row of the list's file
    // Before each row's columns are read; a read it adds a failure to stops the list, told once.
    std::function<void(ReadStatus& read)> beforeRowHook;
    std::function<bool()> rowFilterHook;       // whether the row just read is listed
    std::function<RowColours()> coloursHook;   // a row's own colours; striping sets the backgrounds
    std::function<Response(Request request)> askHook;   // instead of running the update form

    ListPart& at(int x, int y, int width, int height) { return box = {x, y, width, height}, *this; }

    // A column showing `member` of the list's file.
    template <class R, class V>
    ListPart& column(V R::*member, std::string header, int width, std::string picture = {}) {
        const FieldRef shown = fieldRef(member);
        return fieldColumn(shown, std::move(header), width, std::move(picture));
    }
    ListPart& fieldColumn(FieldRef field, std::string header, int width, std::string picture);
    // A column showing `variable` (set by the row hook), right-aligned.
    template <class V>
    ListPart& column(const V& variable, std::string header, int width, std::string picture) {
        Column c;
        c.header = std::move(header);
        c.width = width;
        c.side = 'R';
        c.picture = std::move(picture);
        c.value = [&variable](std::uint8_t*) { return ui::valueText(variable); };
        columns.push_back(std::move(c));
        return *this;
    }
    // The last column added: resizable, aligned on `side`, its header aligned by `header`,
    // each cell with the tip `text` gives for its row (read when the row is).
    ListPart& resizable() { return columns.back().isResizable = true, *this; }
    // The last column's cells stand `indent` from their side (2 unless said).
    ListPart& indented(int indent) { return columns.back().indent = indent, *this; }
    // The last column's cells carry a style number, always the list's first style (0).
    ListPart& styled() { return columns.back().styled = true, *this; }
    // The last column has no border on its right.
    ListPart& borderless() { return columns.back().rightBorder = false, *this; }
    // The last `count` columns stand under one header, aligned by `headerJustification`
    // ("L(2)"), the group `width` wide (0: as its columns are).
    ListPart& grouped(std::string header, int count, int width = 0, std::string headerJustification = {}) {
        Column& first = columns[columns.size() - static_cast<std::size_t>(count)];
        first.groupHeader = std::move(header);
        first.groupHeaderJustification = std::move(headerJustification);
        first.groupSize = count;
        first.groupWidth = width;
        return *this;
    }
    ListPart& tip(std::function<std::string()> text) { return columns.back().tip = std::move(text), *this; }
    // The last column shows beside its text the icon `number` gives for its row (1 for the
    // first of `iconNames`, 0 none): `.icon([this] { return tagged() ? 2 : 1; })`.
    ListPart& icon(std::function<int()> number) { return columns.back().icon = std::move(number), *this; }
    // The icons the list's columns name by number ("~Checkoff.ico", "~Checkon.ico").
    ListPart& icons(std::vector<std::string> names) { return iconNames = std::move(names), *this; }
    ListPart& aligned(char side, std::string header = {}) {
        columns.back().side = side;
        columns.back().headerJustification = std::move(header);
        return *this;
    }

    // The last column's editor, in an edit-in-place list (Column::Editor).
    ListPart& required() { return columns.back().editor.required = true, *this; }
    ListPart& upper() { return columns.back().editor.upper = true, *this; }
    ListPart& capitalise() { return columns.back().editor.capitalise = true, *this; }
    ListPart& dropDown(std::function<std::string()> items, std::string format = {}) {
        columns.back().editor.dropItems = std::move(items);
        columns.back().editor.dropFormat = std::move(format);
        return *this;
    }
    ListPart& editorPicture(std::string picture) { return columns.back().editor.picture = std::move(picture), *this; }
    ListPart& withoutAutoEntry() { return columns.back().editor.autoEntry = false, *this; }

    ListPart& sort(const KeyRef& key) { return sorts.push_back(key), *this; }
    template <class R, class V>
    ListPart& stepLocator(V R::*member) {
        locatorKind = Locator::Step;
        locatorField = fieldRef(member);
        return *this;
    }
    template <class R, class V>
    ListPart& incrementalLocator(V R::*member, std::string entryUseName) {
        locatorKind = Locator::Incremental;
        locatorField = fieldRef(member);
        locatorControl = std::move(entryUseName);
        return *this;
    }
    // Only rows whose `member` equals `parent`'s field in the buffer of its declared file; the
    // list is read again whenever that field changes.
    template <class R, class V, class P, class W>
    ListPart& range(V R::*member, W P::*parent) {
        return linkedRange(fieldRef(member), fieldRef(parent));
    }
    ListPart& linkedRange(FieldRef member, FieldRef parent);
    // Only rows whose `member` equals a fixed text.
    template <class R, class V>
    ListPart& range(V R::*member, const std::string& value) {
        return fixedRange(fieldRef(member), value);
    }
    ListPart& fixedRange(FieldRef member, const std::string& value);
    // Only rows for which `expression` holds; `name`s bound to variables for it.
    ListPart& filter(std::string expression) { return filterText = std::move(expression), *this; }
    template <class V>
    ListPart& bindName(std::string name, V& variable) {
        filterNames.push_back([name = std::move(name), &variable](Bindings& names) { names.bind(name, variable); });
        return *this;
    }
    // Only rows that `keep` lets through, asked row by row as the list reads them (their
    // records in the buffers): a choice by what the window holds, such as the rows the user
    // marked, where a filter naming those rows would grow with them.
    ListPart& rowFilter(std::function<bool()> keep) { return rowFilterHook = std::move(keep), *this; }
    ListPart& sortHeaders() { return hasSortHeaders = true, *this; }
    // Rows edited in the list itself, written through the list's relation manager; by
    // `custom`, the window's own editor, when given.
    ListPart& editInPlace(ListEditor* custom = nullptr) {
        isEditInPlace = true;
        editor = custom;
        return *this;
    }
    // A row's identity: an edited row whose `key` has a blank text field is not written.
    ListPart& identity(const KeyRef& key, int column) {
        identityKey = key;
        identityColumn = column;
        return *this;
    }
    // With each row, the row of `file` whose `key` leads with the named fields ("INV:ItemID");
    // its fields may be shown in columns.
    ListPart& join(FileUse file, const KeyRef& key, std::vector<std::string> links) {
        joins.push_back({file, key, std::move(links)});
        return *this;
    }
    ListPart& beforeRow(std::function<void(ReadStatus& read)> hook) { return beforeRowHook = std::move(hook), *this; }
    ListPart& beforeRow(std::function<void()> hook) {
        return beforeRow([hook = std::move(hook)](ReadStatus&) { hook(); });
    }
    // The colours of the row just read (its records in the buffers).
    ListPart& rowColours(std::function<RowColours()> hook) { return coloursHook = std::move(hook), *this; }
    ListPart& ask(std::function<Response(Request request)> hook) { return askHook = std::move(hook), *this; }
};

ListPart list(std::string useName, FileUse file);

// A list of rows the window keeps itself (a queue of the procedure), laid out by `format`,
// the runtime's list format text. With sort headers a click on a column's header orders the
// rows shown by that column (sorted_rows.h); the window's rows keep their own order, and
// DeclaredForm::ownRow() tells which of them a row of the list is. A striped list colours
// its rows by their place in the list (striped_view.h): the window's rows then leave out
// the four colours of the format's '*' columns. A double click on a column's divider fits
// the column to its widest text, as on every list.
struct RowsListPart {
    RowsListPart();
    RowsListPart(const RowsListPart&);
    RowsListPart(RowsListPart&&) noexcept;
    RowsListPart& operator=(const RowsListPart&);
    RowsListPart& operator=(RowsListPart&&) noexcept;
    ~RowsListPart();

    std::string useName;
    const ui::ListRows* rows = nullptr;
    std::string format;
    Box box;
    bool hasSortHeaders = false;
    bool isStriped = false;
    RowsListPart& at(int x, int y, int width, int height) { return box = {x, y, width, height}, *this; }
    RowsListPart& sortHeaders() { return hasSortHeaders = true, *this; }
    RowsListPart& striped() { return isStriped = true, *this; }
};

RowsListPart rowsList(std::string useName, const ui::ListRows& rows, std::string format);

// --- buttons, sheets and tabs -----------------------------------------------------------

enum class Action { None, Ok, Cancel, Help, Insert, Change, Delete, Select, Close, SendTo, Lookup };

struct ButtonPart : Hooked<ButtonPart> {
    ButtonPart();
    ButtonPart(const ButtonPart&);
    ButtonPart(ButtonPart&&) noexcept;
    ButtonPart& operator=(const ButtonPart&);
    ButtonPart& operator=(ButtonPart&&) noexcept;
    ~ButtonPart();

    std::string useName;
    std::string text;
    Action action = Action::None;
    std::function<void()> press;               // Action::None: what the button does
    std::function<std::string()> sendToTitle;  // Action::SendTo: the title of the rows sent
    std::string lookupEntry;                   // Action::Lookup: the entry whose value is looked up
    std::string tipText;
    std::string iconName;                      // "~training.ico": the picture the button shows
    bool tabStop = true;
    Box box;
    ButtonPart& at(int x, int y, int width, int height) { return box = {x, y, width, height}, *this; }
    // Tab and Shift+Tab pass the button over: a button beside shown values, reached by its
    // access key ("&Map") and the mouse, as a lookup button is by F2.
    ButtonPart& offTabOrder() { return tabStop = false, *this; }
    ButtonPart& tip(std::string text) { return tipText = std::move(text), *this; }
    ButtonPart& icon(std::string name) { return iconName = std::move(name), *this; }
};

ButtonPart button(std::string useName, std::string text, Action action);
ButtonPart button(std::string useName, std::string text, std::function<void()> press);
// The lookup button of the entry `entryUseName` (F2 in the entry presses it too): the window's
// entries go into their fields, `pick` runs the window's picker and puts the value picked into
// the entry's field, and then the entry is accepted, so that the window's own handling of the
// value follows.
ButtonPart lookupButton(std::string useName, std::string entryUseName, std::function<void()> pick);
// The list's send-to button, its rows sent under `title`.
ButtonPart sendTo(std::string useName, std::function<std::string()> title);

// A sheet; the parts after each of its tabs lie on that tab until the next tab or its end.
struct SheetPart {
    std::string useName;
};
struct TabPart {
    std::string useName;
    std::string caption;
};
struct SheetEndPart {};

SheetPart sheet(std::string useName);
TabPart tab(std::string useName, std::string caption);
SheetEndPart endSheet();

// A group box: a captioned frame at `box` around the parts declared after it up to
// endGroupBox(); what it holds hides and is disabled with it. Every group of a window is one:
// a prompt whose use name names a group ("?GROUP1", "?CostGroup") is refused when the window
// is built.
struct GroupBoxPart {
    std::string useName;
    std::string caption;
    Box box;
    GroupBoxPart& at(int x, int y, int width, int height) { return box = {x, y, width, height}, *this; }
};
struct GroupBoxEndPart {};

GroupBoxPart groupBox(std::string useName, std::string caption);
GroupBoxEndPart endGroupBox();

// A part of the window that lives in its own file (form_group.h): its parts go here.
class FormGroup;
struct GroupPart {
    std::shared_ptr<FormGroup> group;
};
GroupPart group(std::shared_ptr<FormGroup> group);

using PartVariant =
    std::variant<FieldPart, DropListPart, TextPart, ImagePart, LocatorEntryPart, ListPart, RowsListPart, ButtonPart,
                 SheetPart, TabPart, SheetEndPart, GroupPart, GroupBoxPart, GroupBoxEndPart, DesignSurfacePart>;

// One part of a declaration: any of the parts above (std::get_if and std::visit take it as
// the variant it is). Made, copied and destroyed by code compiled once in the layer, so that a
// window's list of parts does not make every window compile the variant's copies of all of them.
struct Part : PartVariant {
    Part(FieldPart part);          // NOLINT: a part is any of its kinds
    Part(DropListPart part);       // NOLINT
    Part(TextPart part);           // NOLINT
    Part(ImagePart part);          // NOLINT
    Part(LocatorEntryPart part);   // NOLINT
    Part(ListPart part);           // NOLINT
    Part(RowsListPart part);       // NOLINT
    Part(ButtonPart part);         // NOLINT
    Part(SheetPart part);          // NOLINT
    Part(TabPart part);            // NOLINT
    Part(SheetEndPart part);       // NOLINT
    Part(GroupPart part);          // NOLINT
    Part(GroupBoxPart part);       // NOLINT
    Part(GroupBoxEndPart part);    // NOLINT
    Part(DesignSurfacePart part);  // NOLINT
    Part(const Part&);
    Part(Part&&) noexcept;
    Part& operator=(const Part&);
    Part& operator=(Part&&) noexcept;
    ~Part();
};

// --- the form ---------------------------------------------------------------------------

// A form's caption by the request it runs for ("Adding a Batch"); a blank one leaves the
// form's declared caption.
struct RequestCaptions {
    std::string insert = {};
    std::string change = {};
    std::string view = "View Record";
};

struct FormSpec {
    std::string procedure = {};
    std::string caption = {};
    std::string icon = {};  // the window's icon, shown before its caption
    RequestCaptions captions = {.view = {}};
    Box size = {};                             // the window's width and height
    std::string helpPage = {};                 // blank: the help keyword is the topic
    std::string helpKeyword = {};              // blank: the procedure's name
    std::optional<FileUse> file = {};          // the file whose record the form edits
    std::vector<FileUse> uses = {};            // further files open while the window is
    std::vector<Part> parts = {};
    // Enter and the arrow keys move between the fields (OK keeps its own keys). A form with an
    // update file, or of fields over the files it uses, always has it; a dialog over the
    // window's variables when it asks.
    bool keyNavigation = false;
    // A small dialog opens where its window places it, not at the host's start position.
    bool placedByItsWindow = false;
};

// `spec` as a small dialog's (FormSpec::placedByItsWindow).
FormSpec smallDialog(FormSpec spec);

}  // namespace krv::form
