/*
 * Keeps the description of a view (joins, numbered sort orders, a replacing order, ranges, a
 * filter text and a row filter) and turns it into a runtime View only in Reset. Reset does this
 * through build, which applies the joins, then the order, then each range, then the filter. Order
 * texts are stored as text and parsed again whenever they are used. Next and Previous read from
 * the View that the last Reset built.
 */
#include "platform/classlib/view_manager.h"

#include <stdexcept>
#include <utility>

#include "platform/classlib/error_class.h"
#include "platform/classlib/levels.h"
#include "platform/runtime/core/expression.h"
#include "platform/runtime/core/thread_error.h"

namespace krv {

namespace {

// "+INM:ItemID,-INM:Date": the fields of a key as an order text.
std::string keyOrderText(const KeyRef& key) {
    // A key of file prefix INM with a descending Date component yields "-INM:Date" for it, and
    // components are joined by commas in key order.
    const FileDecl& decl = key.file();
    std::string text;
    for (const KeyComponent& c : decl.keys.at(static_cast<std::size_t>(key.index)).components) {
        if (!text.empty()) text += ",";
        text += std::string(c.descending ? "-" : "+") + std::string(decl.prefix) + ":" + std::string(c.field);
    }
    return text;
}

std::string joined(const std::string& a, std::string_view b) {
    // A blank `b` leaves `a` unchanged and an empty `a` takes `b` alone, so no stray comma
    // appears.
    if (b.find_first_not_of(' ') == std::string_view::npos) return a;
    return a.empty() ? std::string(b) : a + "," + std::string(b);
}

// Splits an order text into its fields; false with the thread's error 47 on an unknown one.
bool parseOrder(const std::vector<File*>& files, std::string_view text,
                std::vector<std::pair<FieldLocation, bool>>& out) {
    while (!text.empty()) {
        std::size_t comma = text.find(',');
        std::string_view item = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        // Empty items, as in "A,,B" or after a trailing comma, are skipped, so a text of only
        // commas and blanks parses to no fields.
        if (item.empty()) continue;
        bool descending = item.front() == '-';
        if (item.front() == '-' || item.front() == '+') item.remove_prefix(1);
        FieldLocation at = findField(files, item);
        if (!at) {
            setErrorText(errors::invalidRecordDeclaration, "Unknown field " + std::string(item) + " in the order",
                         files.front()->declaration().name);
            return false;
        }
        out.emplace_back(at, descending);
    }
    return true;
}

}  // namespace

ViewManager::ViewManager(File& primary) : files_{&primary} {}

ViewManager::~ViewManager() = default;

Level ViewManager::AddJoin(File& file, const KeyRef& key, std::vector<std::string> linkFields, JoinKind kind) {
    // build passes the links as a list of fixed length, so only one to four are accepted.
    if (linkFields.empty() || linkFields.size() > 4) throw std::invalid_argument("a join links one to four fields");
    joins_.push_back({&file, key, std::move(linkFields), kind});
    files_.push_back(&file);
    // The built view no longer matches the description, so Next and Previous report the record as
    // not available until the next Reset.
    view_.reset();
    return Level::Benign;
}

int ViewManager::AddSortOrder(const KeyRef& key) {
    orders_.push_back({key, {}});
    // Only the first sort order added becomes current. The return is the new order's number,
    // counted from 1.
    if (current_ == 0) current_ = 1;
    return static_cast<int>(orders_.size());
}

void ViewManager::AppendOrder(std::string_view fields) {
    if (orders_.empty()) throw std::logic_error("AppendOrder before AddSortOrder");
    orders_.back().appended = joined(orders_.back().appended, fields);
}

int ViewManager::SetSort(int order) {
    if (order < 1 || order > static_cast<int>(orders_.size())) return 0;
    // Choosing the same order still counts as a change when a replacing order was in effect,
    // because clearing that order changes the order of the rows.
    bool changed = order != current_ || !replacedOrder_.empty();
    current_ = order;
    replacedOrder_.clear();
    return changed ? 1 : 0;
}

const KeyRef& ViewManager::sortKey() const {
    if (current_ == 0) throw std::logic_error("the view has no sort order");
    return orders_[static_cast<std::size_t>(current_ - 1)].key;
}

int ViewManager::SetOrder(std::string_view fields) {
    std::vector<std::pair<FieldLocation, bool>> parsed;
    if (!parseOrder(files_, fields, parsed)) return errors::invalidRecordDeclaration;
    // The text is checked here but stored as given and parsed again in orderFields and build. A
    // text that yields no fields puts the sort order's own back.
    replacedOrder_ = parsed.empty() ? std::string() : std::string(fields);
    clearError();
    return 0;
}

std::vector<std::pair<FieldLocation, bool>> ViewManager::orderFields() const {
    std::vector<std::pair<FieldLocation, bool>> fields;
    if (!replacedOrder_.empty()) {
        parseOrder(files_, replacedOrder_, fields);
    } else if (current_ > 0) {
        const SortOrder& order = orders_[static_cast<std::size_t>(current_ - 1)];
        parseOrder(files_, joined(keyOrderText(order.key), order.appended), fields);
    }
    return fields;
}

void ViewManager::AddRange(std::string_view field, RangeValue value) {
    // Each range keeps a function that gives its bounds and is called in build. The values given
    // here stay fixed.
    ranges_.push_back({std::string(field), [value = std::move(value)] { return std::vector<RangeValue>{value}; }});
}

void ViewManager::AddRange(std::string_view field, RangeValue low, RangeValue high) {
    ranges_.push_back({std::string(field), [low = std::move(low), high = std::move(high)] {
                           return std::vector<RangeValue>{low, high};
                       }});
}

void ViewManager::AddRange(std::string_view field, File& other, std::string_view otherField) {
    FieldLocation at = findField({&other}, otherField);
    if (!at) throw std::invalid_argument("unknown range field " + std::string(otherField));
    // The captured location reads the other file's buffer each time build runs, so the range
    // follows whichever record that file holds at Reset.
    ranges_.push_back({std::string(field), [at] { return std::vector<RangeValue>{rangeValue(*at.field, at.file->buffer())}; }});
}

void ViewManager::ClearRanges() { ranges_.clear(); }

int ViewManager::SetFilter(std::string_view expression) {
    Bindings& bindings = Bindings::current();
    // The fields of every file in the view are bound first so the expression compiles against
    // them. Compiling here only checks the text; build passes the stored text to the View with the
    // bindings.
    for (File* file : files_) bindFields(bindings, *file);
    // A blank expression is not compiled and clears the filter.
    if (expression.find_first_not_of(' ') != std::string_view::npos) {
        Expression compiled = Expression::compile(expression, bindings);
        if (!compiled.ok()) {
            setErrorText(compiled.error().code, compiled.error().message, primary().declaration().name);
            return compiled.error().code;
        }
    }
    filter_ = std::string(expression);
    clearError();
    return 0;
}

int ViewManager::build(View& view) const {
    for (const Join& j : joins_) {
        const auto& l = j.links;
        int rc = 0;
        // The default branch takes four links, the most that AddJoin allows.
        switch (l.size()) {
        case 1: rc = view.join(*j.file, j.key, {l[0]}, j.kind); break;
        case 2: rc = view.join(*j.file, j.key, {l[0], l[1]}, j.kind); break;
        case 3: rc = view.join(*j.file, j.key, {l[0], l[1], l[2]}, j.kind); break;
        default: rc = view.join(*j.file, j.key, {l[0], l[1], l[2], l[3]}, j.kind); break;
        }
        if (rc) return rc;
    }
    std::string order = replacedOrder_;
    // Without a replacing order, the order is the current sort order's key fields followed by its
    // appended fields. With no sort order added, no order is set.
    if (order.empty() && current_ > 0) {
        const SortOrder& sort = orders_[static_cast<std::size_t>(current_ - 1)];
        order = joined(keyOrderText(sort.key), sort.appended);
    }
    if (!order.empty()) {
        if (int rc = view.orderBy(order)) return rc;
    }
    for (const Range& r : ranges_) {
        std::vector<RangeValue> bounds = r.bounds();
        // One bound makes the field equal it; two make it lie between them.
        int rc = bounds.size() == 1 ? view.rangeEquals(r.field, bounds[0]) : view.rangeBetween(r.field, bounds[0], bounds[1]);
        if (rc) return rc;
    }
    Bindings& bindings = Bindings::current();
    // Binding again names files joined after SetFilter as well; names already bound are kept.
    for (File* file : files_) bindFields(bindings, *file);
    if (int rc = view.filter(filter_, bindings)) return rc;
    return view.set();
}

ReadResult ViewManager::Reset() {
    view_ = std::make_unique<View>(primary());
    if (const int code = build(*view_); code != 0) {
        // A failed build leaves no view, so Next, Previous and SetFromBuffers report the record as
        // not available.
        view_.reset();
        ReadResult failed = ReadResult::of(code);
        currentErrors().Throw(Msg::ViewOpenFailed);
        return failed;
    }
    return ReadResult::of(errors::noError);
}

ReadResult ViewManager::SetFromBuffers(int terms) {
    if (!view_) return ReadResult::of(errors::recordNotAvailable);
    if (const int code = view_->setFromBuffers(terms); code != 0) {
        ReadResult failed = ReadResult::of(code);
        currentErrors().Throw(Msg::ViewOpenFailed);
        return failed;
    }
    return ReadResult::of(errors::noError);
}

ReadResult ViewManager::step(bool forward) {
    if (!view_) return ReadResult::of(errors::recordNotAvailable);
    int rc = 0;
    do rc = forward ? view_->next() : view_->previous();
    while (rc == 0 && rowFilter_ && !rowFilter_());
    ReadResult read = ReadResult::of(rc);
    if (!read.failed()) return read;
    // The file whose row could not be read, a joined one too.
    const std::string& failed = threadError().fileName;
    // When the runtime recorded no file name, the primary file is named.
    currentErrors().ThrowFile(Msg::RecordRetrievalError, failed.empty() ? primary().declaration().name : failed);
    return read;
}

ReadResult ViewManager::Next() { return step(true); }
ReadResult ViewManager::Previous() { return step(false); }

}  // namespace krv
