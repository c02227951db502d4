#include "frame/form/form_spec.h"

namespace krv::form {

FieldPart::FieldPart() = default;
FieldPart::FieldPart(const FieldPart&) = default;
FieldPart::FieldPart(FieldPart&&) noexcept = default;
FieldPart& FieldPart::operator=(const FieldPart&) = default;
FieldPart& FieldPart::operator=(FieldPart&&) noexcept = default;
FieldPart::~FieldPart() = default;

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

ButtonPart::ButtonPart() = default;
ButtonPart::ButtonPart(const ButtonPart&) = default;
ButtonPart::ButtonPart(ButtonPart&&) noexcept = default;
ButtonPart& ButtonPart::operator=(const ButtonPart&) = default;
ButtonPart& ButtonPart::operator=(ButtonPart&&) noexcept = default;
ButtonPart::~ButtonPart() = default;

ListPart::ListPart(const ListPart&) = default;
ListPart::ListPart(ListPart&&) noexcept = default;
ListPart& ListPart::operator=(const ListPart&) = default;
ListPart& ListPart::operator=(ListPart&&) noexcept = default;
ListPart::~ListPart() = default;

ListPart::ListPart(std::string useName, FileUse file) : useName(std::move(useName)), file(file) {}

std::string Column::format() const {
    return std::to_string(width) + side + "(2)|" + (isResizable ? "M" : "") + "*~" + header + "~" +
           headerJustification + picture + "@";
}

TextPart prompt(std::string useName, std::string text) {
    TextPart part;
    part.useName = std::move(useName);
    part.text = std::move(text);
    return part;
}

LocatorEntryPart locatorEntry(std::string useName) {
    LocatorEntryPart part;
    part.useName = std::move(useName);
    return part;
}

ListPart list(std::string useName, FileUse file) { return ListPart(std::move(useName), file); }

ButtonPart button(std::string useName, std::string text, Action action) {
    ButtonPart part;
    part.useName = std::move(useName);
    part.text = std::move(text);
    part.action = action;
    return part;
}

ButtonPart button(std::string useName, std::string text, std::function<void()> press) {
    ButtonPart part = button(std::move(useName), std::move(text), Action::None);
    part.press = std::move(press);
    return part;
}

ButtonPart sendTo(std::string useName, std::function<std::string()> title) {
    ButtonPart part = button(std::move(useName), {}, Action::SendTo);
    part.sendToTitle = std::move(title);
    return part;
}

SheetPart sheet(std::string useName) { return {std::move(useName)}; }
TabPart tab(std::string useName, std::string caption) { return {std::move(useName), std::move(caption)}; }
SheetEndPart endSheet() { return {}; }

}  // namespace krv::form
