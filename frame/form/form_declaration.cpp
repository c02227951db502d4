#include "frame/form/form_declaration.h"

namespace krv::form {

ListPart::ListPart(std::string useName, FileUse file) : useName(std::move(useName)), file(file) {}

std::string Column::format() const {
    return std::to_string(width) + side + "(2)|" + (isResizable ? "M" : "") + "*" + (tip ? "P" : "") + "~" + header + "~" +
           headerJustification + picture + "@";
}

TextPart prompt(std::string useName, std::string text) {
    TextPart part;
    part.useName = std::move(useName);
    part.text = std::move(text);
    return part;
}

ImagePart image(std::string useName) { return {std::move(useName), {}, {}}; }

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
    ButtonPart part = button(std::move(useName), std::move(text), Action::None);
    part.press = std::move(press);
    return part;
}

ButtonPart lookupButton(std::string useName, std::string entryUseName, std::function<void()> pick) {
    ButtonPart part = button(std::move(useName), "...", Action::Lookup);
    part.press = std::move(pick);
    part.lookupEntry = std::move(entryUseName);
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
