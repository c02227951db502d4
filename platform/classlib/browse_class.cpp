#include "platform/classlib/browse_class.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "platform/classlib/error_class.h"
#include "platform/classlib/levels.h"
#include "platform/runtime/ui/dialogs.h"
#include "platform/runtime/ui/keys.h"

namespace krv {

namespace {

using ui::EventCode;

// Keys a locator takes on the list: letters and digits (with Shift), the space bar,
// Backspace, the keypad digits, minus and point.
std::vector<int> locatorKeys() {
    std::vector<int> keys{ui::key::backspace, ui::key::space, ui::key::keypadMinus, 189, 110, 190};
    for (int k = 'A'; k <= 'Z'; ++k) {
        keys.push_back(k);
        keys.push_back(k | ui::key::shift);
    }
    for (int k = '0'; k <= '9'; ++k) keys.push_back(k);
    for (int k = 96; k <= 105; ++k) keys.push_back(k);
    return keys;
}

}  // namespace

void BrowseClass::Init(int listControl, BrowseRows& rows, ViewManager& view, WindowManager& manager) {
    list_ = listControl;
    rows_ = &rows;
    view_ = &view;
    manager_ = &manager;
    manager.window().list(list_).bind(&rows.listRows());
}

void BrowseClass::setAlerts() {
    ui::Window& window = manager_->window();
    ui::AlertKeys& alerts = window.control(list_).alerts;
    if (std::any_of(sorts_.begin(), sorts_.end(), [](const Sort& s) { return s.locator != nullptr; })) {
        for (int key : locatorKeys()) alerts.alert(key);
    }
    if (insertControl || changeControl || deleteControl || selectControl || !popupItems_.empty()) {
        alerts.alert(ui::key::mouseRight);
    }
    if (insertControl) window.alerts.alert(ui::key::insert);
}

void BrowseClass::Kill() {
    if (rows_) rows_->free();
    records_.clear();
    loaded_ = false;
    for (File* file : openedFiles_)
        if (file->isOpen() && file->close() != errors::noError)
            manager_->errors().ThrowFile(Msg::CloseFailed, file->declaration().name);
    openedFiles_.clear();
}

bool BrowseClass::openViewFiles() {
    for (File* file : view_->files()) {
        if (file->isOpen()) continue;
        if (file->open() != 0) {
            manager_->errors().ThrowFile(Msg::OpenFailed, file->declaration().name);
            return false;
        }
        openedFiles_.push_back(file);
    }
    return true;
}

int BrowseClass::AddSortOrder(const KeyRef& key) {
    sorts_.emplace_back();
    return view_->AddSortOrder(key);
}

void BrowseClass::AppendOrder(std::string_view fields) { view_->AppendOrder(fields); }

void BrowseClass::AddLocator(StepLocatorClass& locator) {
    if (sorts_.empty()) throw std::logic_error("AddLocator before AddSortOrder");
    sorts_.back().locator = &locator;
    sorts_.back().locatorField = locator.field();
}

void BrowseClass::AddPopupItem(std::string text, int control) { popupItems_.push_back({std::move(text), control}); }

StepLocatorClass* BrowseClass::locator() const {
    int sort = view_->currentSort();
    return sort >= 1 && sort <= static_cast<int>(sorts_.size()) ? sorts_[static_cast<std::size_t>(sort - 1)].locator
                                                                  : nullptr;
}

bool BrowseClass::selecting() const { return manager_->request == Request::Select; }

int BrowseClass::selectedRow() const { return manager_->window().list(list_).selected; }

void BrowseClass::selectRow(int row) {
    if (row > 0) loadThrough(static_cast<std::size_t>(row));
    manager_->window().list(list_).selected = std::clamp(row, records_.empty() ? 0 : 1, static_cast<int>(records_.size()));
}

// --- reading ---------------------------------------------------------------------------

void BrowseClass::SetQueueRecord() { rows_->assignFields(); }

Level BrowseClass::Fetch() {
    const std::size_t want = loadAll ? std::numeric_limits<std::size_t>::max() : std::max<std::size_t>(view_->pageSize, 1);
    std::size_t count = 0;
    while (count < want && !exhausted_) {
        if (view_->Next() != Level::Benign) {
            exhausted_ = true;
            break;
        }
        std::vector<std::uint8_t> record;
        for (File* file : view_->files()) {
            record.insert(record.end(), file->buffer(), file->buffer() + file->declaration().recordSize);
        }
        records_.push_back(std::move(record));
        SetQueueRecord();
        rows_->add();
        ++count;
    }
    return count ? Level::Benign : Level::Notify;
}

void BrowseClass::reload() {
    rows_->free();
    records_.clear();
    exhausted_ = false;
    loaded_ = true;
    if (!openViewFiles() || view_->Reset() != Level::Benign) {
        exhausted_ = true;
        return;
    }
    Fetch();
}

bool BrowseClass::loadThrough(std::size_t row) {
    while (records_.size() < row && !exhausted_) Fetch();
    return records_.size() >= row;
}

std::size_t BrowseClass::offsetOf(const File& file) const {
    std::size_t offset = 0;
    for (File* f : view_->files()) {
        if (f == &file) break;
        offset += f->declaration().recordSize;
    }
    return offset;
}

const std::uint8_t* BrowseClass::recordOf(std::size_t row, const File& file) const {
    return records_[row - 1].data() + offsetOf(file);
}

// --- positions -------------------------------------------------------------------------

namespace {

// The records of the view's files as they are in their buffers now, file after file.
std::vector<std::uint8_t> bufferRecords(const ViewManager& view) {
    std::vector<std::uint8_t> out;
    for (File* file : view.files()) out.insert(out.end(), file->buffer(), file->buffer() + file->declaration().recordSize);
    return out;
}

void restoreBuffers(const ViewManager& view, const std::vector<std::uint8_t>& records) {
    std::size_t offset = 0;
    for (File* file : view.files()) {
        std::memcpy(file->buffer(), records.data() + offset, file->declaration().recordSize);
        offset += file->declaration().recordSize;
    }
}

}  // namespace

void BrowseClass::ResetFromBuffer() {
    std::vector<std::uint8_t> target = bufferRecords(*view_);
    reload();
    std::vector<std::pair<FieldLocation, bool>> order = view_->orderFields();
    auto compare = [&](std::size_t row) {
        for (const auto& [at, descending] : order) {
            int c = compareField(at, recordOf(row, *at.file), target.data() + offsetOf(*at.file));
            if (c != 0) return descending ? -c : c;
        }
        return 0;
    };
    const std::size_t primarySize = view_->primary().declaration().recordSize;
    int found = 0;
    for (std::size_t row = 1; loadThrough(row); ++row) {
        // The first row at the target's place in the order, the target itself when it is
        // among the rows that order alike.
        int c = compare(row);
        if (c < 0) continue;
        if (found == 0) found = static_cast<int>(row);
        if (c > 0) break;
        if (std::memcmp(records_[row - 1].data(), target.data(), primarySize) == 0) {
            found = static_cast<int>(row);
            break;
        }
    }
    selectRow(found ? found : static_cast<int>(records_.size()));
    restoreBuffers(*view_, target);
}

void BrowseClass::ResetSort() {
    int row = selectedRow();
    if (row < 1 || row > static_cast<int>(records_.size())) {
        reload();
        selectRow(1);
        return;
    }
    std::vector<std::uint8_t> saved = bufferRecords(*view_);
    restoreBuffers(*view_, records_[static_cast<std::size_t>(row - 1)]);
    ResetFromBuffer();
    restoreBuffers(*view_, saved);
}

Level BrowseClass::UpdateViewRecord() {
    int row = selectedRow();
    if (row < 1 || row > static_cast<int>(records_.size())) return Level::Notify;
    restoreBuffers(*view_, records_[static_cast<std::size_t>(row - 1)]);
    File& primary = view_->primary();
    const std::vector<KeyDecl>& keys = primary.declaration().keys;
    auto unique = std::find_if(keys.begin(), keys.end(), [](const KeyDecl& k) { return k.unique; });
    if (unique == keys.end() || view_->currentSort() == 0) return Level::Benign;
    KeyRef key{view_->sortKey().file, static_cast<int>(unique - keys.begin())};
    if (primary.get(key) != 0) {
        manager_->errors().ThrowFile(Msg::RecordRetrievalError, primary.declaration().name);
        return Level::Notify;
    }
    return Level::Benign;
}

int BrowseClass::SetOrder(std::string_view fields, std::string_view locatorField) {
    if (int rc = view_->SetOrder(fields)) return rc;
    int sort = view_->currentSort();
    if (sort >= 1 && sort <= static_cast<int>(sorts_.size())) {
        Sort& s = sorts_[static_cast<std::size_t>(sort - 1)];
        if (s.locator) s.locator->setField(view_->orderReplaced() && !locatorField.empty() ? locatorField : s.locatorField);
    }
    ResetSort();
    return 0;
}

int BrowseClass::SetSort(int order, bool force) {
    bool changed = view_->SetSort(order) != 0;
    if (changed) {
        Sort& s = sorts_[static_cast<std::size_t>(order - 1)];
        if (s.locator) s.locator->setField(s.locatorField);
    }
    bool reset = resetFieldsChanged();
    if (!changed && !force && !reset && loaded_) return 0;
    ResetSort();
    return 1;
}

bool BrowseClass::resetFieldsChanged() {
    bool changed = false;
    for (ResetField& field : resetFields_) {
        std::string now = field.value();
        if (now != field.last) {
            field.last = std::move(now);
            changed = true;
        }
    }
    return changed;
}

void BrowseClass::locate() {
    StepLocatorClass* loc = locator();
    if (!loc) return;
    ui::Window& window = manager_->window();
    if (loc->control()) window.control(loc->control()).text = loc->text();
    if (loc->text().empty()) return;
    FieldLocation at = findField(view_->files(), loc->field());
    if (!at) return;
    bool descending = false;
    for (const auto& [field, desc] : view_->orderFields()) {
        if (field.field == at.field) descending = desc;
    }
    // The first row that starts with the text, case aside; else the first that follows it.
    at.noCase = true;
    int following = 0;
    for (std::size_t row = 1; loadThrough(row); ++row) {
        int c = compareFieldWithText(at, recordOf(row, *at.file), loc->text());
        if (c == 0) {
            selectRow(static_cast<int>(row));
            return;
        }
        if (following == 0 && (descending ? c < 0 : c > 0)) following = static_cast<int>(row);
    }
    selectRow(following ? following : static_cast<int>(records_.size()));
}

// --- actions ---------------------------------------------------------------------------

Response BrowseClass::Ask(Request request) {
    if (request != Request::Insert && UpdateViewRecord() != Level::Benign) return Response::Cancelled;
    Response answer = manager_->Run(askProcedure, request);
    if (answer == Response::Completed && request != Request::Delete) {
        ResetFromBuffer();
    } else {
        ResetSort();
    }
    return answer;
}

void BrowseClass::select() {
    if (UpdateViewRecord() != Level::Benign) return;
    selected_ = true;
    manager_->response = Response::Completed;
    manager_->window().post(EventCode::CloseWindow);
}

bool BrowseClass::isActive(int control) const {
    const ui::Window& window = manager_->window();
    return control != 0 && window.isVisible(control) && window.isEnabled(control);
}

std::string BrowseClass::popupText(const PopupItem& item) const {
    const ui::Control& c = manager_->window().control(item.control);
    if (!c.text.empty()) return c.text;
    return c.tip.empty() ? item.name : c.tip;
}

void BrowseClass::showPopup() {
    std::vector<PopupItem> items;
    if (selecting()) items.push_back({"&Select", selectControl});
    items.push_back({"&Insert", insertControl});
    items.push_back({"&Change", changeControl});
    items.push_back({"&Delete", deleteControl});
    std::erase_if(items, [](const PopupItem& item) { return item.control == 0; });
    std::size_t own = items.size();
    for (const PopupItem& item : popupItems_) items.push_back({popupText(item), item.control});
    if (items.empty()) return;
    std::string menu;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) menu += own > 0 && i == own ? "|-|" : "|";
        menu += (isActive(items[i].control) ? "" : "~") + items[i].name;
    }
    int chosen = ui::popup(menu);
    if (chosen >= 1 && chosen <= static_cast<int>(items.size())) {
        manager_->window().post(EventCode::Accepted, items[static_cast<std::size_t>(chosen - 1)].control);
    }
}

void BrowseClass::Reset(bool force) {
    if (!loaded_) {
        setAlerts();
        if (selectControl) manager_->window().control(selectControl).hide = !selecting();
        if (selecting()) {
            ResetFromBuffer();
        } else {
            reload();
            selectRow(1);
        }
        resetFieldsChanged();
        return;
    }
    if (resetFieldsChanged() || force) ResetSort();
}

Level BrowseClass::TakeEvent() {
    Reset(false);
    const ui::Event& e = manager_->event();
    ui::Window& window = manager_->window();
    switch (e.code) {
    case EventCode::Accepted:
        if (e.control == list_) {
            // The pass that accepts every control of a form neither changes nor picks a row.
            if (window.acceptingAll()) return Level::Benign;
            int target = selecting() ? selectControl : changeControl;
            if (isActive(target)) window.post(EventCode::Accepted, target);
            return Level::Notify;
        }
        if (e.control == 0) break;
        if (e.control == selectControl) {
            select();
        } else if (e.control == insertControl) {
            Ask(Request::Insert);
        } else if (e.control == changeControl) {
            Ask(Request::Change);
        } else if (e.control == deleteControl) {
            Ask(Request::Delete);
        } else if (e.control == closeControl) {
            window.post(EventCode::CloseWindow);
        } else {
            break;
        }
        return Level::Notify;
    case EventCode::NewSelection:
        if (e.control == list_) {
            if (selectedRow() >= static_cast<int>(records_.size())) loadThrough(records_.size() + 1);
            if (StepLocatorClass* loc = locator()) loc->Reset();
        }
        break;
    case EventCode::Scrolled:
        if (e.control == list_) {
            // The rows scrolled into view are read as they come, a page at a time.
            const int inView = window.rowsInView(list_);
            loadThrough(static_cast<std::size_t>(std::max(e.row, 1) + inView));
            window.list(list_).scrollTo(e.row, inView);
        }
        break;
    case EventCode::AlertKey:
        if (e.key == ui::key::insert && insertControl) {
            if (isActive(insertControl)) window.post(EventCode::Accepted, insertControl);
            return Level::Notify;
        }
        if (e.control != list_) break;
        if (e.key == ui::key::mouseRight) {
            showPopup();
            return Level::Notify;
        }
        if (StepLocatorClass* loc = locator(); loc && loc->TakeKey(e.key)) locate();
        return Level::Notify;
    case EventCode::Selected:
        if (StepLocatorClass* loc = locator(); loc && e.control != 0 && e.control == loc->control()) {
            window.select(list_);
            return Level::Notify;
        }
        break;
    case EventCode::CloseWindow:
        if (!selected_) manager_->response = selecting() ? Response::Cancelled : Response::Completed;
        break;
    default:
        break;
    }
    return Level::Benign;
}

}  // namespace krv
