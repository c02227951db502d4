/*
 * Fills a drop list from a view and handles a choice made in it. SetQueueRecord turns each row
 * read into one item holding the display field's text. An accepted choice finds the item by the
 * control's text, loads that row into the buffers, and passes each paired source field's clipped
 * text to its assignment. Reset keeps the highlight on the item that the control shows.
 */
#include "platform/classlib/file_drop_class.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/classlib/levels.h"
#include "platform/runtime/core/fixed_string.h"

namespace krv {

namespace {

// Reads the field straight from its file's record buffer and clips it, so that trailing blanks of
// a fixed-size field do not stop it from matching typed text.
std::string fieldText(const FieldLocation& at) { return clip(fieldValue(*at.field, at.file->buffer()).toString()); }

}  // namespace

void FileDropClass::Init(int control, ViewManager& view, std::string_view displayField, WindowManager& manager) {
    // Throws rather than leave display_ empty, since SetQueueRecord and shownText read through it
    // without checking.
    display_ = findField(view.files(), displayField);
    if (!display_) throw std::invalid_argument("unknown drop field " + std::string(displayField));
    BrowseClass::Init(control, items_, view, manager);
    loadAll = true;
}

void FileDropClass::addAssignment(std::string_view sourceField, std::function<void(std::string_view)> assign) {
    FieldLocation at = findField(view().files(), sourceField);
    if (!at) throw std::invalid_argument("unknown drop field " + std::string(sourceField));
    assignments_.emplace_back(at, std::move(assign));
}

// Items::add appends this buffer, so each row read becomes one item.
void FileDropClass::SetQueueRecord() { items_.buffer = fieldText(display_); }

int FileDropClass::itemOf(std::string_view text) const {
    const ui::ListRows& rows = items_.listRows();
    // Rows count from 1, which leaves 0 free to mean "none". The first row whose clipped text
    // matches wins: two "BOLT" items both answer row 1.
    for (std::size_t row = 1; row <= rows.rowCount(); ++row)
        if (compareClipped(rows.field(row, 0), text) == 0) return static_cast<int>(row);
    return 0;
}

void FileDropClass::take(int row) {
    selectRow(row);
    // The paired fields are filled only when the view record loaded at Benign. Otherwise they keep
    // their old values.
    if (UpdateViewRecord() != Level::Benign) return;
    for (auto& [at, assign] : assignments_) assign(fieldText(at));
}

std::string FileDropClass::shownText() const { return fieldText(display_); }

void FileDropClass::primeNewItem(std::string_view text) {
    display_.file->clear();
    // A display field that is not a string stays blank in the cleared buffer.
    if (display_.field->type != FieldType::String) return;
    std::uint8_t* field = display_.file->buffer() + display_.field->offset;
    const std::size_t size = display_.field->size;
    // Space-fills the whole field and then copies at most its size. "BOLT" into a 6-byte field
    // gives "BOLT  ", and a 9-character text keeps only its first 6.
    std::memset(field, ' ', size);
    std::memcpy(field, text.data(), std::min(size, text.size()));
}

void FileDropClass::Reset(bool force) {
    BrowseClass::Reset(force);
    ui::Window& window = manager().window();
    // Text typed into a combo and not taken yet stays (an alerted key, such as Enter moving
    // on, comes before it is taken).
    if (!window.control(listControl()).touched) window.display(listControl());
    // Highlights the item that matches the control's text, or none (0) when the text names no
    // item.
    window.list(listControl()).selected = itemOf(window.control(listControl()).text);
}

Level FileDropClass::TakeEvent() {
    Reset(false);
    const ui::Event& e = manager().event();
    // Only an accepted change on this list leads to a choice. Every other event just refreshes the
    // list and answers Benign.
    if (e.control != listControl() || e.code != ui::EventCode::Accepted) return Level::Benign;
    if (int row = itemOf(manager().window().control(listControl()).text)) take(row);
    return Level::Benign;
}

}  // namespace krv
