#pragma once
// The view manager: the rows of a primary file with joined files, in one of several sort
// orders, limited by ranges and a filter. It keeps what the view should be and builds the
// view afresh on each Reset, so that ranges to other fields and bound variables are read
// as they are at that moment.
//
//     ViewManager view(INMaster);
//     view.AddSortOrder(INM.KeyItemID);
//     view.AppendOrder("INM:Description");
//     view.AddRange("INP:ItemID", INMaster, "INM:ItemID");   // follows the item in the buffer
//     view.SetFilter("IncludeInactive=1 OR INM:Active=1");
//     for (ReadResult read = view.Reset(); read.found() && (read = view.Next()).found();) ...
//
// Filters name the fields of the view's files as "PRE:Name" and any variable bound in the
// thread's bindings; no text of a filter ever becomes part of a statement.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/classlib/levels.h"
#include "platform/classlib/view_manager_fields.h"
#include "platform/runtime/data/file.h"
#include "platform/runtime/data/read_result.h"
#include "platform/runtime/data/view.h"

namespace krv {

class ViewManager {
public:
    explicit ViewManager(File& primary);
    virtual ~ViewManager();
    ViewManager(const ViewManager&) = delete;
    ViewManager& operator=(const ViewManager&) = delete;

    File& primary() const { return *files_.front(); }
    // The primary file, then the joined files in the order they were joined.
    const std::vector<File*>& files() const { return files_; }

    // Joins `file` through `key`, whose leading fields equal the named fields of files
    // already in the view (at most four).
    Level AddJoin(File& file, const KeyRef& key, std::vector<std::string> linkFields, JoinKind kind = JoinKind::Outer);

    // Sort orders, numbered from 1 in the order added: a key of the primary file with
    // further fields appended ("+INM:Category,-INM:Unit"). The first one added is current.
    int AddSortOrder(const KeyRef& key);
    void AppendOrder(std::string_view fields);   // to the sort order added last
    // Makes sort order `order` current; returns 1 when that changed the order, else 0.
    virtual int SetSort(int order);
    int currentSort() const { return current_; }
    const KeyRef& sortKey() const;
    // Orders by `fields` instead of the current sort order until a blank text (or SetSort)
    // puts the sort order's own back; 47 when a field is unknown (the order stays).
    int SetOrder(std::string_view fields);
    bool orderReplaced() const { return !replacedOrder_.empty(); }
    // The fields the rows come in now: the replacing order, or the current sort order's
    // key fields and appended fields.
    std::vector<std::pair<FieldLocation, bool>> orderFields() const;  // field, descending

    // Ranges limit every sort order: a field equals a value, lies between two values, or
    // equals the current value of a field of another file (read at each Reset).
    void AddRange(std::string_view field, RangeValue value);
    void AddRange(std::string_view field, RangeValue low, RangeValue high);
    void AddRange(std::string_view field, File& other, std::string_view otherField);
    void ClearRanges();

    // Only rows for which the expression is true; blank removes the filter. A malformed
    // filter is refused (800/801, the evaluator's message in the thread's error) and the
    // one before it stays.
    [[nodiscard]] int SetFilter(std::string_view expression);
    const std::string& filter() const { return filter_; }
    // Only rows that `keep` lets through, asked of each row read (its records in the buffers)
    // after the ranges and the filter: a choice of rows by what the caller holds (the rows a
    // user marked) needs no expression that grows with them. Empty: every row.
    void SetRowFilter(std::function<bool()> keep) { rowFilter_ = std::move(keep); }

    // Builds the view and positions before its first row (Next) or after its last (Previous).
    // Failed, with the runtime's error, when the view cannot be built.
    virtual ReadResult Reset();
    // Positions the view the last Reset built at the order values in the buffers (the
    // leading `terms` of them; all when 0): Next reads the first row at or after them,
    // Previous the last at or before them. Not there when no view was built.
    ReadResult SetFromBuffers(int terms = 0);
    // The next or previous row into the buffers: found, not there past the end, or failed
    // (told by the record retrieval warning naming the file whose row failed).
    virtual ReadResult Next();
    virtual ReadResult Previous();

    // Rows a list loads at a time.
    std::size_t pageSize = 20;

private:
    struct Join {
        File* file;
        KeyRef key;
        std::vector<std::string> links;
        JoinKind kind;
    };
    struct SortOrder {
        KeyRef key;
        std::string appended;
    };
    struct Range {
        std::string field;
        std::function<std::vector<RangeValue>()> bounds;   // one value, or low and high
    };

    int build(View& view) const;
    ReadResult step(bool forward);

    std::vector<File*> files_;
    std::vector<Join> joins_;
    std::vector<SortOrder> orders_;
    int current_ = 0;
    std::string replacedOrder_;
    std::vector<Range> ranges_;
    std::string filter_;
    std::function<bool()> rowFilter_;
    std::unique_ptr<View> view_;
};

}  // namespace krv
