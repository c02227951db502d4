/*
 * Builds the parts a window declares. Free functions fill a part's fields and give default
 * pictures, and chained members on the parts add lookup keys, descriptions, columns and ranges. A
 * record field is never bound to a buffer when it is declared: its BufferBinding is a function
 * that, once the window hands it a record buffer, makes a FieldBinding reading and writing that
 * field's text there. The special members of each part and of Part are defaulted here, so that
 * every window shares one compiled copy.
 */
#include "frame/form/form_declaration.h"

namespace krv::form {
namespace {

// A control's variable that is a field of a record buffer, whatever the field's type.
class FieldBinding : public ui::Binding {
public:
    FieldBinding(FieldRef field, std::uint8_t* buffer) : field_(field), buffer_(buffer) {}
    std::string get() const override { return field_.text(buffer_); }
    // Passes on whatever the field's assign reports for the text.
    bool set(std::string_view value) override { return field_.assign(buffer_, value); }

private:
    FieldRef field_;
    std::uint8_t* buffer_;
};

}  // namespace

// The parts' copies and moves are compiled here once, not in every window that declares them.
FieldPart::FieldPart() = default;
FieldPart::FieldPart(const FieldPart&) = default;
FieldPart::FieldPart(FieldPart&&) noexcept = default;
FieldPart& FieldPart::operator=(const FieldPart&) = default;
FieldPart& FieldPart::operator=(FieldPart&&) noexcept = default;
FieldPart::~FieldPart() = default;

DropListPart::DropListPart() = default;
DropListPart::DropListPart(const DropListPart&) = default;
DropListPart::DropListPart(DropListPart&&) noexcept = default;
DropListPart& DropListPart::operator=(const DropListPart&) = default;
DropListPart& DropListPart::operator=(DropListPart&&) noexcept = default;
DropListPart::~DropListPart() = default;

TextPart::TextPart() = default;
TextPart::TextPart(const TextPart&) = default;
TextPart::TextPart(TextPart&&) noexcept = default;
TextPart& TextPart::operator=(const TextPart&) = default;
TextPart& TextPart::operator=(TextPart&&) noexcept = default;
TextPart::~TextPart() = default;

Column::Column() = default;
Column::Column(const Column&) = default;
Column::Column(Column&&) noexcept = default;
Column& Column::operator=(const Column&) = default;
Column& Column::operator=(Column&&) noexcept = default;
Column::~Column() = default;

// ListPart has no defaulted default constructor: a list always needs its use name and file, which
// its own constructor further down takes.
ListPart::ListPart(const ListPart&) = default;
ListPart::ListPart(ListPart&&) noexcept = default;
ListPart& ListPart::operator=(const ListPart&) = default;
ListPart& ListPart::operator=(ListPart&&) noexcept = default;
ListPart::~ListPart() = default;

ButtonPart::ButtonPart() = default;
ButtonPart::ButtonPart(const ButtonPart&) = default;
ButtonPart::ButtonPart(ButtonPart&&) noexcept = default;
ButtonPart& ButtonPart::operator=(const ButtonPart&) = default;
ButtonPart& ButtonPart::operator=(ButtonPart&&) noexcept = default;
ButtonPart::~ButtonPart() = default;

RowsListPart::RowsListPart() = default;
RowsListPart::RowsListPart(const RowsListPart&) = default;
RowsListPart::RowsListPart(RowsListPart&&) noexcept = default;
RowsListPart& RowsListPart::operator=(const RowsListPart&) = default;
RowsListPart& RowsListPart::operator=(RowsListPart&&) noexcept = default;
RowsListPart::~RowsListPart() = default;

Part::Part(FieldPart part) : PartVariant(std::move(part)) {}
Part::Part(DropListPart part) : PartVariant(std::move(part)) {}
Part::Part(TextPart part) : PartVariant(std::move(part)) {}
Part::Part(ImagePart part) : PartVariant(std::move(part)) {}
Part::Part(LocatorEntryPart part) : PartVariant(std::move(part)) {}
Part::Part(ListPart part) : PartVariant(std::move(part)) {}
Part::Part(RowsListPart part) : PartVariant(std::move(part)) {}
Part::Part(ButtonPart part) : PartVariant(std::move(part)) {}
Part::Part(SheetPart part) : PartVariant(std::move(part)) {}
Part::Part(TabPart part) : PartVariant(std::move(part)) {}
// The end parts are empty structs, so they are passed on as they are, not moved.
Part::Part(SheetEndPart part) : PartVariant(part) {}
Part::Part(GroupPart part) : PartVariant(std::move(part)) {}
Part::Part(GroupBoxPart part) : PartVariant(std::move(part)) {}
Part::Part(GroupBoxEndPart part) : PartVariant(part) {}
Part::Part(DesignSurfacePart part) : PartVariant(std::move(part)) {}
Part::Part(const Part&) = default;
Part::Part(Part&&) noexcept = default;
Part& Part::operator=(const Part&) = default;
Part& Part::operator=(Part&&) noexcept = default;
Part::~Part() = default;

// Captures the field by value, so each call of the returned function makes a new binding, and one
// part can be bound to different buffers of the same file.
BufferBinding bindField(FieldRef field) {
    return [field](std::uint8_t* buffer) { return std::make_shared<FieldBinding>(field, buffer); };
}

FieldPart fieldEntry(FieldRef field, std::string prompt, std::string picture) {
    FieldPart part;
    part.field = field;
    part.bind = bindField(field);
    part.prompt = std::move(prompt);
    // A blank picture becomes "@s" plus the field's declared size: a field of size 20 gets "@s20".
    part.picture = picture.empty() ? "@s" + std::to_string(part.field.decl().size) : std::move(picture);
    return part;
}

// Leaves the field unset, so useName() returns this use name, and the picture is kept as given,
// even when blank.
FieldPart variableEntry(std::string useName, BufferBinding bind, std::string prompt, std::string picture) {
    FieldPart part;
    part.variableUseName = std::move(useName);
    part.bind = std::move(bind);
    part.prompt = std::move(prompt);
    part.picture = std::move(picture);
    return part;
}

// Reads lookupPart, so it must be called after lookup(). The file is taken when the part is
// declared; the key field is set only when the lambda runs, from the source's text at that time,
// into the file's current buffer.
FieldPart& FieldPart::withinKey(FieldRef keyField, SourceText source) {
    File* file = lookupPart->file;
    lookupPart->within.push_back([file, keyField, source = std::move(source)](const FileResolver& fileOf) {
        keyField.assign(file->buffer(), source(fileOf));
    });
    return *this;
}

// Sets the description's picture to the field's width, so a descriptionPicture() call takes effect
// only when it comes after describedBy().
FieldPart& FieldPart::describedByField(FieldRef field, std::string useName) {
    lookupPart->described = field;
    lookupPart->descriptionUseName = std::move(useName);
    lookupPart->descriptionPicture = "@s" + std::to_string(field.decl().size);
    return *this;
}

DropListPart fieldDropList(FieldRef field, std::string prompt, std::vector<std::string> choices) {
    DropListPart part;
    part.field = field;
    // The drop list's use name is "?" followed by the field's name, as FieldPart::useName() gives
    // for a field entry.
    part.useName = "?" + field.name();
    part.prompt = std::move(prompt);
    part.bind = bindField(field);
    part.picture = "@s" + std::to_string(field.decl().size);
    part.choices = std::move(choices);
    return part;
}

// The column's value and its editor's binding both read from whichever buffer the list passes, so
// the column follows the row the list has just read.
ListPart& ListPart::fieldColumn(FieldRef field, std::string header, int width, std::string picture) {
    Column c;
    c.header = std::move(header);
    c.width = width;
    c.field = field;
    c.bind = bindField(field);
    c.picture = picture.empty() ? "@s" + std::to_string(field.decl().size) : std::move(picture);
    c.value = [field](std::uint8_t* buffer) { return field.text(buffer); };
    columns.push_back(std::move(c));
    return *this;
}

// The first lambda runs when the list is built. It limits the view to rows whose member matches
// the parent field in the parent's file, and gives the browse a reset value that reads the
// parent's current text. That lambda keeps a reference to the resolved File, so the file must
// outlive the browse. The second lambda copies the parent's text into the member of a new row.
ListPart& ListPart::linkedRange(FieldRef member, FieldRef parent) {
    ranges.push_back({[member, parent](RangeTarget& target) {
                          File& file = target.fileOf(parent.file);
                          target.view().AddRange(member.name(), file, parent.name());
                          target.browse().AddResetValue([&file, parent] { return parent.text(file.buffer()); });
                      },
                      [member, parent](RangeTarget& target) {
                          const std::string value = parent.text(target.fileOf(parent.file).buffer());
                          member.assign(target.fileOf(member.file).buffer(), value);
                      }});
    return *this;
}

// Both lambdas keep their own copy of the value, so the caller's string need not outlive the list.
ListPart& ListPart::fixedRange(FieldRef member, const std::string& value) {
    ranges.push_back(
        {[member, value](RangeTarget& target) { target.view().AddRange(member.name(), RangeValue(value)); },
         [member, value](RangeTarget& target) { member.assign(target.fileOf(member.file).buffer(), value); }});
    return *this;
}

ListPart::ListPart(std::string useName, FileUse file) : useName(std::move(useName)), file(file) {}

std::string Column::format() const {
    // A column without a header has no header part at all, not an empty one.
    const std::string headerPart =
        header.empty() && headerJustification.empty() ? "" : "~" + header + "~" + headerJustification;
    // With width 45, side 'L', indent 2, a right border, header "Location ID", no justification
    // and picture "@s20", this gives "45L(2)|*~Location ID~@s20@". The '*' is always there, and
    // the flags M, J, Y and P follow in that fixed order.
    return std::to_string(width) + side + "(" + std::to_string(indent) + ")" + (rightBorder ? "|" : "") +
           (isResizable ? "M" : "") + "*" + (icon ? "J" : "") + (styled ? "Y" : "") + (tip ? "P" : "") + headerPart +
           picture + "@";
}

// Takes the spec by value and returns the changed copy, so it can wrap a braced FormSpec in place.
FormSpec smallDialog(FormSpec spec) {
    spec.placedByItsWindow = true;
    return spec;
}

TextPart prompt(std::string useName, std::string text) {
    TextPart part;
    part.useName = std::move(useName);
    part.text = std::move(text);
    return part;
}

DesignSurfacePart designSurface(std::string useName) {
    DesignSurfacePart part;
    part.useName = std::move(useName);
    return part;
}

ImagePart image(std::string useName) {
    ImagePart part;
    part.useName = std::move(useName);
    return part;
}

LocatorEntryPart locatorEntry(std::string useName) {
    LocatorEntryPart part;
    part.useName = std::move(useName);
    return part;
}

ListPart list(std::string useName, FileUse file) { return ListPart(std::move(useName), file); }

RowsListPart rowsList(std::string useName, const ui::ListRows& rows, std::string format) {
    RowsListPart part;
    part.useName = std::move(useName);
    part.rows = &rows;
    part.format = std::move(format);
    return part;
}

ButtonPart button(std::string useName, std::string text, Action action) {
    ButtonPart part;
    part.useName = std::move(useName);
    part.text = std::move(text);
    part.action = action;
    return part;
}

ButtonPart button(std::string useName, std::string text, std::function<void()> press) {
    // Action::None, so the press function alone decides what the button does.
    ButtonPart part = button(std::move(useName), std::move(text), Action::None);
    part.press = std::move(press);
    return part;
}

ButtonPart lookupButton(std::string useName, std::string entryUseName, std::function<void()> pick) {
    // A lookup button's text is always "...". The entry use name ties the button to the entry, and
    // F2 in that entry presses it too.
    ButtonPart part = button(std::move(useName), "...", Action::Lookup);
    part.press = std::move(pick);
    part.lookupEntry = std::move(entryUseName);
    return part;
}

ButtonPart sendTo(std::string useName, std::function<std::string()> title) {
    // A send-to button gets no text of its own; its title function is called later for the rows it
    // sends.
    ButtonPart part = button(std::move(useName), {}, Action::SendTo);
    part.sendToTitle = std::move(title);
    return part;
}

SheetPart sheet(std::string useName) { return {std::move(useName)}; }
TabPart tab(std::string useName, std::string caption) { return {std::move(useName), std::move(caption)}; }
SheetEndPart endSheet() { return {}; }
GroupBoxPart groupBox(std::string useName, std::string caption) { return {std::move(useName), std::move(caption), {}}; }
GroupBoxEndPart endGroupBox() { return {}; }

// The FormGroup is shared, not copied, so copies of the part all refer to the same group.
GroupPart group(std::shared_ptr<FormGroup> group) { return {std::move(group)}; }

}  // namespace krv::form
