/*
 * Builds the ticket form's distribution group: a list drawn straight from the session's
 * distribution queue, plus mark and edit buttons. The list reads the queue through
 * DistributionListRows, so whatever BuildDistributionList leaves there shows at the next
 * redisplay. Marks change only the rows in memory. Insert, change and delete open the line or
 * assembly form through the global request byte and then refresh. Refresh rebuilds the queue and
 * carries over the marks the user changed. Before each edit the host's callbacks are asked whether
 * the ticket is gone, and they are told of rebuilt rows and closed line forms.
 */
#include "transactions/tickets/distribution_group.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "frame/delete_question.h"
#include "frame/failed_read_warning.h"
#include "frame/form/form.h"
#include "platform/classlib/levels.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/ui/dialogs.h"
#include "platform/runtime/ui/keys.h"
#include "records/in_as_hd.h"
#include "records/in_tk_det.h"
#include "records/short_write.h"
#include "transactions/lines/remove_ticket_line.h"
#include "transactions/tickets/assembly_components.h"
#include "transactions/tickets/assembly_expansion.h"
#include "transactions/tickets/distribution_list.h"
#include "transactions/tickets/distribution_list_rows.h"
#include "transactions/tickets/update_in_as_hd.h"
#include "transactions/tickets/update_in_tk_det.h"

namespace krv {
namespace {

using namespace form;

// The list's control name, used to find both the list control and the events that come from it.
constexpr const char* listName = "?LIST";
// Each button that changes rows or marks; opened() disables every one of them when the host only
// views.
const char* const changingButtons[] = {"?TAG", "?TAGALL", "?UNTAGALL", "?INSERT", "?CHANGE", "?DELETE"};

// A row's identity across rebuilds.
using RowKey = std::tuple<DistributionRowType, std::uint32_t, std::uint32_t>;
// Line and component rows differ in type but not in their id fields, so the type keeps a line
// apart from a component with the same DetailID.
RowKey keyOf(const DistributionRow& row) { return {row.type, row.detailId, row.assemblyId}; }

// Reads the row of `file` whose unique `key` is `id` into its buffer: false when it is not on
// file, or when the read failed (kept in `read`).
template <class R>
bool readRow(File& file, R& buffer, const KeyRef& key, ULong R::*field, std::uint32_t id, ReadStatus& read) {
    file.clear();
    buffer.*field = id;
    // The get is tried only once the file opened; a failure in either step lands in `read` and
    // yields false.
    const bool found = read.took(openFiles({&file})) && read.took(file.get(key));
    clearError();
    return found;
}

// Holds no rows of its own: every handler works on distributionQueue() by 1-based list row, the
// same rows the list shows.
class DistributionDetail : public DistributionGroup {
public:
    DistributionDetail(DeclaredForm& window, DistributionHost host, const Box& area)
        : window_(&window), host_(std::move(host)), area_(area) {}

    // The list takes the area's height less 18, and the 14-unit button row sits at its bottom. The
    // marking buttons run from the left; Insert, Change and Delete are packed against the right
    // edge, 4 apart. With area {8,150,420,120} the buttons stand at y 256, Delete at x 383 and
    // Insert at x 285.
    std::vector<Part> parts() override {
        const Box& area = area_;
        const int buttons = area.y + area.height - 14;
        const int right = area.x + area.width;
        return {rowsList(listName, rows_, DistributionListRows::format)
                    .striped()
                    .at(area.x, area.y, area.width, area.height - 18),
                button("?TAG", "&Tag as Filled", [this] { toggleMark(); }).at(area.x, buttons, 60, 14),
                button("?TAGALL", "Tag &All", [this] { markAll(true); }).at(area.x + 64, buttons, 45, 14),
                button("?UNTAGALL", "&Untag All", [this] { markAll(false); }).at(area.x + 113, buttons, 45, 14),
                button("?INSERT", "&Insert", [this] { insert(); }).at(right - 143, buttons, 45, 14),
                button("?CHANGE", "&Change", [this] { change(); }).at(right - 94, buttons, 45, 14),
                button("?DELETE", "&Delete", [this] { remove(); }).at(right - 45, buttons, 45, 14)};
    }

    // Icons 1 and 2 are the unmarked and marked icons DistributionListRows hands out. The list
    // alerts on a left click, Insert and Delete so that event() receives them.
    void opened() override {
        DeclaredForm& window = *window_;
        list().icons = {"~Checkoff.ico", "~Checkon.ico"};
        ui::Control& rows = window.form().control(window.control(listName));
        rows.alerts.alert(ui::key::mouseLeft);   // a click on a header's first column expands it
        rows.alerts.alert(ui::key::insert);
        rows.alerts.alert(ui::key::del);
        if (host_.viewOnly)
            for (const char* name : changingButtons) window.form().control(window.control(name)).disable = true;
    }

    // Row 1 is asked for even after a failed build; the queue is then empty, so show selects 0 and
    // the failure warning makes this return false.
    bool rebuild() override {
        const ReadStatus read = BuildDistributionList();
        show(1);
        return !warnOfFailedRead(read);
    }

    bool empty() const override { return distributionQueue().empty(); }

    // Only the list's events are handled; false hands every other event back to the form.
    bool event(const ui::Event& e) override {
        if (e.control != window_->control(listName)) return false;
        if (e.code == ui::EventCode::AlertKey && e.key == ui::key::mouseLeft) {
            clicked();
            return true;
        }
        // The keys act as a press of the matching button, so they do nothing while that button is
        // hidden or disabled.
        if (e.code == ui::EventCode::AlertKey && (e.key == ui::key::insert || e.key == ui::key::del)) {
            press(e.key == ui::key::insert ? "?INSERT" : "?DELETE");
            return true;
        }
        // A double click; the pass that accepts every control at OK changes nothing.
        if (e.code == ui::EventCode::Accepted && !window_->form().acceptingAll()) {
            press("?CHANGE");
            return true;
        }
        return false;
    }

private:
    ui::ListBox& list() { return window_->form().list(window_->control(listName)); }

    // Row `row` of the list, or null.
    static DistributionRow* rowAt(int row) {
        std::vector<DistributionRow>& queue = distributionQueue();
        // Rows are 1-based: 0, a negative row or any row past the end yields null, e.g. row 3 of a
        // 2-row queue.
        return row >= 1 && static_cast<std::size_t>(row) <= queue.size() ? &queue[row - 1] : nullptr;
    }
    DistributionRow* highlighted() { return rowAt(list().selected); }
    void redisplay() { window_->form().display(window_->control(listName)); }

    // Highlights row `row` (the last when fewer remain) and tells the form.
    void show(int row) {
        const int rows = static_cast<int>(distributionQueue().size());
        // Clamping keeps the highlight inside the list after rows vanish: selecting 5 with 3 rows
        // left highlights row 3, and an empty list selects 0.
        list().selected = rows == 0 ? 0 : std::clamp(row, 1, rows);
        redisplay();
        if (host_.rowsChanged) host_.rowsChanged();
    }

    // Reads the rows again after a change; rows still listed keep the marks the user changed
    // on them, which are stored only by the form's OK; the others show their marks as stored.
    void refresh() {
        // Keeps the mark of every header and component row, and of each line row whose mark
        // differs from its stored Filled. A line left as read takes its mark from the rebuilt row
        // instead.
        std::map<RowKey, bool> marks;
        for (const DistributionRow& row : distributionQueue())
            if (row.type != DistributionRowType::Line || row.marked != (row.asRead.Filled != 0u))
                marks[keyOf(row)] = row.marked;
        const ReadStatus read = BuildDistributionList();
        for (DistributionRow& row : distributionQueue())
            if (auto mark = marks.find(keyOf(row)); mark != marks.end()) row.marked = mark->second;
        // The old highlight index is reused and clamped, so it may land on another row when rows
        // were added or removed above it.
        show(list().selected);
        (void)warnOfFailedRead(read);
    }

    // The button as the person would press it: not while the form hides or disables it.
    void press(const char* button) {
        ui::Window& window = window_->form();
        const int c = window_->control(button);
        // Queues an Accepted event for the button instead of calling its handler, so the handler
        // runs through the form as for a real press.
        if (window.isVisible(c) && window.isEnabled(c)) window.post(ui::EventCode::Accepted, c);
    }

    void clicked() {
        const ui::ListBox& rows = list();
        // Only a press in the row zone on an existing row counts; any other press leaves the
        // highlight alone.
        const DistributionRow* row = rows.mouseDownZone == ui::ListZone::Row ? rowAt(rows.mouseDownRow) : nullptr;
        if (!row) return;
        list().selected = rows.mouseDownRow;
        redisplay();
        // Any row clicked is highlighted, but only column 1 of an assembly header, outside
        // view-only mode, toggles its expansion and rebuilds the rows.
        if (rows.mouseDownColumn != 1 || row->type != DistributionRowType::AssemblyHeader || host_.viewOnly) return;
        toggleAssemblyExpanded(row->assemblyId);
        refresh();
    }

    void toggleMark() {
        DistributionRow* row = highlighted();
        if (host_.viewOnly || !row) return;
        // The mark changes only in memory; it is stored by the ticket form's OK.
        row->marked = !row->marked;
        redisplay();
    }

    void markAll(bool marked) {
        if (host_.viewOnly) return;
        // Marks or unmarks every row, headers and components included.
        for (DistributionRow& row : distributionQueue()) row.marked = marked;
        redisplay();
    }

    // The ticket another user removed meanwhile takes no line.
    bool ticketGone() const { return host_.ticketGone && host_.ticketGone(); }

    void insert() {
        if (host_.viewOnly || ticketGone()) return;
        INTkDet.clear();
        // The line form opens for an insert on a cleared INTD buffer.
        globalRequest() = toByte(Request::Insert);
        UpdateINTkDet();
        // The rows are rebuilt only when the form reports it completed, but the host hears of the
        // closed form either way.
        if (responseOf(globalResponse()) == Response::Completed) refresh();
        if (host_.lineFormClosed) host_.lineFormClosed();
    }

    // A component row stands for the assembly it is listed under.
    static std::uint32_t assemblyAbove(int row) {
        // Walks up to the nearest header, which is the row itself for a header row. It yields 0
        // when none lies above, and readRow then looks that up as RecordID 0.
        for (; rowAt(row); --row)
            if (rowAt(row)->type == DistributionRowType::AssemblyHeader) return rowAt(row)->assemblyId;
        return 0;
    }

    void change() {
        const DistributionRow* row = highlighted();
        if (host_.viewOnly || !row || ticketGone()) return;
        globalRequest() = toByte(Request::Change);
        ReadStatus read;
        if (row->type == DistributionRowType::Line) {
            // A line row opens the line form on its line read by DetailID; a header or component
            // row opens the assembly form on the assembly above it.
            if (readRow(INTkDet, INTD, INTkDetRecord::KeyDetailID, &INTkDetRecord::DetailID, row->detailId, read))
                UpdateINTkDet();
        } else {
            const std::uint32_t assembly = assemblyAbove(list().selected);
            if (readRow(INAsHd, INAH, INAsHdRecord::KeyRecordID, &INAsHdRecord::RecordID, assembly, read))
                UpdateINAsHd();
        }
        // The request is reset whether a form opened or the read found nothing.
        globalRequest() = 0;
        if (warnOfFailedRead(read)) return;  // no form opened: the rows stand as they were
        refresh();
        if (host_.lineFormClosed) host_.lineFormClosed();
    }

    // Each removal takes its lines' commitments and holds with them.
    void remove() {
        const DistributionRow* row = highlighted();
        if (host_.viewOnly || !row || ticketGone()) return;
        // Components are removed only through their assembly, so a delete on one stops before any
        // confirmation is asked.
        if (row->type == DistributionRowType::Component) {
            ui::message("You cannot delete an individual component from this screen.  Please edit the Bundle Header "
                        "record if you wish to delete a component.",
                        "Cannot Delete", ui::MessageIcon::Exclamation);
            return;
        }
        if (!deleteConfirmed()) return;
        ReadStatus read;
        // A line row's removal gets the line as read; a header removes its whole assembly. Only
        // removeAssembly fills `read`, so a line's removal always reaches refresh.
        if (row->type == DistributionRowType::Line)
            removeTicketLine(row->detailId, &row->asRead);
        else
            removeAssembly(row->assemblyId, read);
        if (warnOfFailedRead(read)) return;  // nothing removed
        refresh();
    }

    DeclaredForm* window_;
    DistributionHost host_;
    Box area_;
    // Bound by reference to the session's queue, so the list always shows the last rows
    // BuildDistributionList left there.
    DistributionListRows rows_{distributionQueue()};
};

}  // namespace

// The caller sees only the DistributionGroup interface: rebuild(), empty() and the form group
// hooks.
std::shared_ptr<DistributionGroup> makeDistributionGroup(DeclaredForm& window, DistributionHost host, const Box& area) {
    return std::make_shared<DistributionDetail>(window, std::move(host), area);
}

}  // namespace krv
