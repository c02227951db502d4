#include "platform/classlib/browse_class.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <limits>
#include <optional>
#include <stdexcept>

#include "platform/classlib/error_class.h"
#include "platform/classlib/error_status_class.h"
#include "platform/classlib/levels.h"
#include "platform/runtime/core/table_writes.h"
#include "platform/runtime/data/read_status.h"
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

// The ways of writing a locator's text in the order of a case-sensitive key: each letter
// upper or lower case, every other character as typed ("BO" < "Bo" < "bO" < "bo").
std::string firstSpelling(std::string_view text) {
    std::string spelling(text);
    for (char& c : spelling) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return spelling;
}

// The first way of writing `text` that sorts after `read`, the start of a key value (as long
// as the text) that is none of them; empty when none does.
std::string nextSpelling(std::string_view text, std::string_view read) {
    auto upper = [&](std::size_t i) { return static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(text[i]))); };
    auto lower = [&](std::size_t i) { return static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(text[i]))); };
    std::size_t i = 0;
    while (i < text.size() && i < read.size() &&
           (static_cast<unsigned char>(read[i]) == upper(i) || static_cast<unsigned char>(read[i]) == lower(i)))
        ++i;
    if (i >= text.size()) return {};
    const unsigned char at = i < read.size() ? static_cast<unsigned char>(read[i]) : 0;
    std::string spelling(read.substr(0, i));
    if (upper(i) > at || lower(i) > at) {
        spelling += static_cast<char>(upper(i) > at ? upper(i) : lower(i));
    } else {
        // Past both ways at this place: the last earlier letter written upper case goes lower.
        std::size_t j = i;
        while (j > 0 && !(static_cast<unsigned char>(spelling[j - 1]) == upper(j - 1) && upper(j - 1) != lower(j - 1))) --j;
        if (j == 0) return {};
        spelling.resize(j - 1);
        spelling += static_cast<char>(lower(j - 1));
    }
    return spelling + firstSpelling(text.substr(spelling.size()));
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
    if (selecting() && selectControl) alerts.alert(ui::key::enter);
    if (deleteControl) alerts.alert(ui::key::del);
}

void BrowseClass::Kill() {
    if (rows_) rows_->free();
    records_.clear();
    loaded_ = false;
    failed_ = false;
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
    // Its entry holds what the field holds: a longer text typed there is cut before it is handled.
    if (locator.control() && manager_) {
        ui::Control& entry = manager_->window().control(locator.control());
        if (entry.picture.empty()) entry.picture = "@s" + std::to_string(locatorWidth(locator));
    }
}

void BrowseClass::AddResetValue(std::function<std::string()> value) {
    std::string now = value();
    resetFields_.push_back({std::move(value), std::move(now)});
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
    Records last;   // a read backwards moved the view: read on after the last row loaded
    const OrderFields order = resumeAfterLast_ ? orderFields() : OrderFields();
    if (resumeAfterLast_ && !records_.empty() && !exhausted_) {
        last = records_.back();
        restoreBuffers(*view_, last);
        if (!took(view_->SetFromBuffers())) exhausted_ = true;
    }
    resumeAfterLast_ = false;
    std::size_t count = 0;
    while (count < want && !exhausted_) {
        if (!took(view_->Next())) {
            exhausted_ = true;
            break;
        }
        Records record = bufferRecords(*view_);
        if (!last.empty()) {
            // Rows that order alike with the last row loaded and follow it are read on.
            const int c = compareOrder(record, last, order);
            if (c == 0 && record == last) last.clear();
            if (c <= 0) continue;
            last.clear();
        }
        addRow(std::move(record), records_.size() + 1);
        ++count;
    }
    return count ? Level::Benign : Level::Notify;
}

void BrowseClass::addRow(Records records, std::size_t position) {
    if (failed_) return;  // rows read before the failure are not the list
    SetQueueRecord();
    if (failed_) return;  // nor is a row whose values could not be read
    if (position > records_.size()) {
        rows_->add();
    } else {
        rows_->add(position);
    }
    records_.insert(records_.begin() + static_cast<std::ptrdiff_t>(std::min(position - 1, records_.size())), std::move(records));
}

BrowseClass::OrderFields BrowseClass::orderFields(std::size_t terms) const {
    OrderFields order = view_->orderFields();
    if (terms > 0 && terms < order.size()) order.resize(terms);
    return order;
}

int BrowseClass::compareOrder(const Records& a, const Records& b, const OrderFields& order) const {
    for (const auto& [at, descending] : order) {
        const std::size_t offset = offsetOf(*at.file);
        int c = compareField(at, a.data() + offset, b.data() + offset);
        if (c != 0) return descending ? -c : c;
    }
    return 0;
}

bool BrowseClass::positionable() const { return !loadAll && !view_->orderFields().empty(); }

int BrowseClass::rowsAboveMargin() const { return 2 * std::max(manager_->window().rowsInView(list_), 1); }

std::vector<BrowseClass::Records> BrowseClass::readAbove(const Records& from, std::size_t terms, std::size_t count, bool fromLoaded) {
    std::vector<Records> above;
    const OrderFields order = orderFields(terms);
    restoreBuffers(*view_, from);
    resumeAfterLast_ = true;
    if (!took(view_->SetFromBuffers(static_cast<int>(terms)))) return above;
    bool passed = false;   // a row loaded was read: rows that order alike with it and come before it are above
    while (above.size() < count) {
        if (!took(view_->Previous())) {
            atStart_ = true;
            break;
        }
        Records record = bufferRecords(*view_);
        const int c = compareOrder(record, from, order);
        if (c > 0) continue;
        if (c == 0 && !(fromLoaded && passed)) {
            passed = passed || record == from;
            continue;
        }
        above.push_back(std::move(record));
    }
    std::reverse(above.begin(), above.end());
    return above;
}

void BrowseClass::addRows(std::vector<Records> rows, std::size_t position) {
    for (Records& records : rows) {
        restoreBuffers(*view_, records);
        addRow(std::move(records), position++);
    }
}

void BrowseClass::positionOn(const Records& target, std::size_t terms) {
    if (!startWindow(false)) return;
    const std::size_t count = std::max<std::size_t>(100, static_cast<std::size_t>(3 * rowsAboveMargin()));
    addRows(readAbove(target, terms, count, false), 1);
    // The view reads on from the target itself.
    resumeAfterLast_ = false;
    restoreBuffers(*view_, target);
    if (!took(view_->SetFromBuffers(static_cast<int>(terms)))) {
        exhausted_ = true;
        return;
    }
    Fetch();
}

void BrowseClass::keepRowsAbove(int row) {
    if (atStart_ || records_.empty() || row > rowsAboveMargin()) return;
    ui::ListBox& list = manager_->window().list(list_);
    const int inView = manager_->window().rowsInView(list_);
    const int top = list.firstInView(inView);
    std::vector<Records> above =
        readAbove(records_.front(), 0, std::max<std::size_t>(view_->pageSize, static_cast<std::size_t>(2 * rowsAboveMargin())), true);
    const int added = static_cast<int>(above.size());
    addRows(std::move(above), 1);
    if (list.selected > 0) list.selected += added;
    list.scrollTo(top + added, inView);
}

void BrowseClass::readToEnd() {
    if (!positionable()) {
        loadThrough(std::numeric_limits<std::size_t>::max());
        return;
    }
    if (!startWindow(false)) return;
    const std::size_t count = std::max<std::size_t>(view_->pageSize, static_cast<std::size_t>(3 * rowsAboveMargin()));
    std::vector<Records> last;
    while (last.size() < count) {
        if (!took(view_->Previous())) {
            atStart_ = true;
            break;
        }
        last.push_back(bufferRecords(*view_));
    }
    std::reverse(last.begin(), last.end());
    addRows(std::move(last), 1);
    exhausted_ = true;
}

bool BrowseClass::startWindow(bool atStart) {
    rows_->free();
    records_.clear();
    exhausted_ = false;
    loaded_ = true;
    atStart_ = atStart;
    resumeAfterLast_ = false;
    if (!openViewFiles() || !took(view_->Reset())) {
        stopAtFailedRead();
        return false;
    }
    return true;
}

bool BrowseClass::took(const ReadResult& read) {
    if (read.failed()) stopAtFailedRead();
    return read.found();
}

void BrowseClass::stopAtFailedRow(const ReadStatus& read) {
    manager_->errors().ThrowFailedRead(read);
    stopAtFailedRead();
}

void BrowseClass::stopAtFailedRead() {
    failed_ = true;
    rows_->free();
    records_.clear();
    exhausted_ = true;
    manager_->window().close();
}

void BrowseClass::reload() {
    if (startWindow(true)) Fetch();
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

void BrowseClass::ResetFromBuffer() {
    Records target = bufferRecords(*view_);
    if (positionable()) {
        positionOn(target, 0);
    } else {
        reload();
    }
    const OrderFields order = orderFields();
    auto compare = [&](std::size_t row) { return compareOrder(records_[row - 1], target, order); };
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
    ReadStatus read;
    if (read.took(primary.get(key))) return Level::Benign;
    // Either way what was asked for stops here, with the warning showing the read's error.
    manager_->errors().ThrowFile(Msg::RecordRetrievalError, primary.declaration().name);
    return read.failed() ? Level::Fatal : Level::Notify;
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

std::size_t BrowseClass::locatorWidth(const StepLocatorClass& locator) const {
    // A number's or a date's text is never longer than this.
    constexpr std::size_t longestValueText = 40;
    const FieldLocation at = findField(view_->files(), locator.field());
    return at && at.field->type == FieldType::String ? at.field->size : longestValueText;
}

void BrowseClass::locate() {
    StepLocatorClass* loc = locator();
    if (!loc) return;
    ui::Window& window = manager_->window();
    if (loc->control()) window.control(loc->control()).text = loc->text();
    if (loc->text().empty()) return;
    FieldLocation at = findField(view_->files(), loc->field());
    if (!at) return;
    const OrderFields order = orderFields();
    bool descending = false;
    for (const auto& [field, desc] : order) {
        if (field.field == at.field) descending = desc;
    }
    // The first row that starts with the text, case aside; else the first that follows it.
    // When the rows come in that field's order, case aside, the first row that does not
    // come before the text is the one, and a text past the rows loaded positions the view on it.
    const bool ascendingKey = positionable() && order.front().first.file == at.file &&
                              order.front().first.field == at.field && !order.front().second &&
                              at.field->type == FieldType::String;
    const bool keyed = ascendingKey && (order.front().first.noCase ||
                                        std::none_of(loc->text().begin(), loc->text().end(),
                                                     [](unsigned char c) { return std::isalpha(c); }));
    at.noCase = true;
    auto compare = [&](std::size_t row) { return compareFieldWithText(at, recordOf(row, *at.file), loc->text()); };
    if (keyed && !exhausted_ && (records_.empty() || compare(records_.size()) < 0)) {
        Records target = bufferRecords(*view_);
        const std::string& text = loc->text();
        char* value = reinterpret_cast<char*>(target.data() + offsetOf(*at.file) + at.field->offset);
        std::memset(value, ' ', at.field->size);
        std::copy_n(text.data(), std::min<std::size_t>(text.size(), at.field->size), value);
        positionOn(target, 1);
    }
    if (ascendingKey && !keyed) {
        const std::string& text = loc->text();
        auto spelled = [&](std::string_view spelling) {
            Records target = bufferRecords(*view_);
            char* value = reinterpret_cast<char*>(target.data() + offsetOf(*at.file) + at.field->offset);
            std::memset(value, ' ', at.field->size);
            std::memcpy(value, spelling.data(), std::min<std::size_t>(spelling.size(), at.field->size));
            return target;
        };
        // Each way of writing the text holds a range of the key of its own: read the first row
        // of each in turn, skipping from a row that starts otherwise to the next way of writing
        // the text after it, so that the rows between are never read.
        if (!startWindow(false)) return;
        std::optional<Records> found;
        for (std::string spelling = firstSpelling(text); !spelling.empty() && !found;) {
            restoreBuffers(*view_, spelled(spelling));
            if (!took(view_->SetFromBuffers(1)) || !took(view_->Next())) break;
            Records row = bufferRecords(*view_);
            const std::uint8_t* record = row.data() + offsetOf(*at.file);
            if (compareFieldWithText(at, record, text) == 0) {
                found = std::move(row);
            } else {
                const char* value = reinterpret_cast<const char*>(record + at.field->offset);
                spelling = nextSpelling(text, std::string_view(value, std::min<std::size_t>(text.size(), at.field->size)));
            }
        }
        // Nothing starts with the text: the first row at or after it as typed.
        positionOn(found ? *found : spelled(text), found ? 0 : 1);
        for (std::size_t row = 1; loadThrough(row); ++row) {
            if (found ? records_[row - 1] == *found : compareOrder(records_[row - 1], spelled(text), orderFields(1)) >= 0) {
                selectRow(static_cast<int>(row));
                return;
            }
        }
        selectRow(static_cast<int>(records_.size()));
        return;
    }
    int following = 0;
    for (std::size_t row = 1; loadThrough(row); ++row) {
        int c = compare(row);
        if (c == 0 || (keyed && c > 0)) {
            selectRow(static_cast<int>(row));
            return;
        }
        if (following == 0 && (descending ? c < 0 : c > 0)) following = static_cast<int>(row);
    }
    selectRow(following ? following : static_cast<int>(records_.size()));
}

// --- actions ---------------------------------------------------------------------------

Response BrowseClass::Ask(Request request) {
    if (request != Request::Insert && UpdateViewRecord() != Level::Benign) {
        RetellAskFailure();
        return Response::Cancelled;
    }
    const std::uint64_t toldBefore = ErrorStatusClass::current().lastFailure.error.serial;
    Response answer = manager_->Run(askProcedure, request);
    const ErrorStatusClass::Failure& told = ErrorStatusClass::current().lastFailure;
    if (told.error.serial != toldBefore)
        askFailure_ = told;
    else
        askFailure_.reset();
    if (answer == Response::Completed && request != Request::Delete) {
        ResetFromBuffer();
    } else {
        ResetSort();
    }
    return answer;
}

bool BrowseClass::RetellAskFailure() {
    const int row = selectedRow();
    if (!askFailure_ || (row >= 1 && row <= static_cast<int>(records_.size()))) return false;
    manager_->errors().Retell(*askFailure_);
    return true;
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

// What the window's own work wrote is in the list already (a form run from it re-reads it).
void BrowseClass::AfterEvent() { writesSeen_ = viewWrites(); }

std::uint64_t BrowseClass::viewWrites() const {
    std::uint64_t writes = 0;
    for (const File* file : view_->files()) writes += tableWrites(file->declaration().name);
    return writes;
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
            if (selectedRow() == 1 && !atStart_) {
                // Home: the view's first row.
                reload();
                selectRow(1);
            }
            if (e.key == ui::key::end && !exhausted_) {
                readToEnd();
                selectRow(static_cast<int>(records_.size()));
            }
            keepRowsAbove(selectedRow());
            // A page of rows is kept read below the highlighted one, so the next page down
            // moves a whole page.
            const int pageBelow = selectedRow() + std::max(window.rowsInView(list_), 1);
            loadThrough(static_cast<std::size_t>(pageBelow));
            if (StepLocatorClass* loc = locator()) loc->Reset();
        }
        break;
    case EventCode::Scrolled:
        if (e.control == list_) {
            // The rows scrolled into view are read as they come, a page at a time.
            const int inView = window.rowsInView(list_);
            const int lastInView = std::max(e.row, 1) + inView;
            loadThrough(static_cast<std::size_t>(lastInView));
            window.list(list_).scrollTo(e.row, inView);
            keepRowsAbove(window.list(list_).firstInView(inView));
        }
        break;
    case EventCode::AlertKey:
        // Another list of the window may take the key while this one's Insert is out of use.
        if (e.key == ui::key::insert && isActive(insertControl)) {
            window.post(EventCode::Accepted, insertControl);
            return Level::Notify;
        }
        if (e.control != list_) break;
        if (e.key == ui::key::mouseRight) {
            showPopup();
            return Level::Notify;
        }
        // Enter chooses the highlighted row of a picker; Delete deletes it where the window
        // offers Delete, through its button.
        if (const int button = e.key == ui::key::enter && selecting() ? selectControl
                               : e.key == ui::key::del                ? deleteControl
                                                                      : 0) {
            if (isActive(button) && selectedRow() > 0) window.post(EventCode::Accepted, button);
            return Level::Notify;
        }
        if (StepLocatorClass* loc = locator(); loc && loc->TakeKey(e.key)) {
            // A character past what the field holds could find nothing more: it is not taken.
            if (!loc->cut(locatorWidth(*loc))) locate();
            return Level::Notify;
        }
        break;  // a key the window alerted for another purpose (Enter on a combo moves on)
    case EventCode::Selected:
        if (StepLocatorClass* loc = locator(); loc && e.control != 0 && e.control == loc->control()) {
            window.select(list_);
            return Level::Notify;
        }
        break;
    case EventCode::CloseWindow:
        if (!selected_) manager_->response = selecting() ? Response::Cancelled : Response::Completed;
        break;
    case EventCode::DataChanged:
        // Another station wrote to the view's files: the list shows the rows as they are now.
        if (loaded_ && viewWrites() != writesSeen_) {
            writesSeen_ = viewWrites();
            ResetSort();
        }
        break;
    default:
        break;
    }
    return Level::Benign;
}

}  // namespace krv
