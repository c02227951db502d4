/*
 * Builds and runs the list window a RecordListSpec describes. The constructor lays out the
 * controls, and Init opens the relation through RelationWindow, then wires the browse, its sort
 * key, ranges and optional locator before opening the window. ListBrowse fills each queue row by
 * calling the spec's column text functions. Browse button 1 (askProcedure, set only when a form
 * exists) runs the spec's form and answers with the response it left in GLOBALRESPONSE. The spec
 * is held by reference, so it must outlive the run.
 */
#include "suite/record_list.h"

#include <iterator>

#include "platform/classlib/browse_class.h"
#include "platform/classlib/incremental_locator_class.h"
#include "platform/classlib/view_manager.h"
#include "platform/runtime/ui/queue_rows.h"
#include "suite/relation_window.h"

namespace krv::suite {
namespace {

struct ListRow {
    FixedString<60> column1;
    FixedString<60> column2;
    FixedString<60> column3;
};

// Indexes the row's fields by column number, so SetQueueRecord can fill them in a loop; columns
// past the third have no field here.
constexpr FixedString<60> ListRow::*rowColumns[] = {&ListRow::column1, &ListRow::column2, &ListRow::column3};

// Example: a column of width 80 headed "Name" gives "80L(2)|M~Name~@s60@", and each further column
// appends its own such part.
std::string listFormat(const std::vector<RecordListColumn>& columns) {
    std::string format;
    for (const RecordListColumn& column : columns) {
        format += std::to_string(column.width) + "L(2)|M~" + column.header + "~@s60@";
    }
    return format;
}

// Fills each row from the list's column texts rather than from fixed variables.
class ListBrowse : public BrowseClass {
public:
    ListBrowse(const RecordListSpec& spec, Queue<ListRow>& queue) : spec_(spec), queue_(queue) {}
    // The loop stops at the shorter of the spec's columns and the three fields, so a fourth column
    // is never shown.
    void SetQueueRecord() override {
        for (std::size_t i = 0; i < spec_.columns.size() && i < std::size(rowColumns); ++i) {
            queue_.buffer().*rowColumns[i] = spec_.columns[i].text();
        }
    }

private:
    const RecordListSpec& spec_;
    Queue<ListRow>& queue_;
};

class ListWindow : public RelationWindow {
public:
    using WindowManager::Run;

    explicit ListWindow(const RecordListSpec& spec)
        : RelationWindow(spec.relation, spec.procedureName), spec_(spec), view_(spec.relation.Me().file()) {
        window_.caption = spec.caption;
        // Without a locator field no entry is added and locatorEntry_ stays 0, which Init checks
        // before adding the locator.
        if (!spec.locatorField.empty()) locatorEntry_ = window_.add(ui::ControlType::Entry, "?Locator");
        list_ = window_.add(ui::ControlType::List, "?List");
        window_.list(list_).setFormat(listFormat(spec.columns));
        select_ = window_.add(ui::ControlType::Button, "?Select", "&Select");
        // With no form these ids stay 0, so the browse gets no insert, change or delete control.
        if (spec.form) {
            insert_ = window_.add(ui::ControlType::Button, "?Insert", "&Insert");
            change_ = window_.add(ui::ControlType::Button, "?Change", "&Change");
            delete_ = window_.add(ui::ControlType::Button, "?Delete", "&Delete");
        }
        close_ = window_.add(ui::ControlType::Button, "?Close", "&Close");
    }

    Level Init() override {
        // The relation must be open and the window taken before the browse is bound to the view.
        if (Level rc = initOver(window_); rc != Level::Benign) return rc;
        browse_.Init(list_, rows_, view_, *this);
        browse_.AddSortOrder(spec_.key);
        for (const RecordListRange& range : spec_.ranges) view_.AddRange(range.field, range.value);
        if (locatorEntry_) {
            locator_.Init(spec_.locatorField, locatorEntry_);
            browse_.AddLocator(locator_);
        }
        browse_.selectControl = select_;
        browse_.insertControl = insert_;
        browse_.changeControl = change_;
        browse_.deleteControl = delete_;
        browse_.closeControl = close_;
        // 1 routes Insert, Change and Delete to Run(1), which calls the form; 0 gives the browse
        // no procedure.
        browse_.askProcedure = spec_.form ? 1 : 0;
        addItem(browse_);
        // A list opened to view adds and deletes no row; Change shows the row to view.
        if (request == Request::View)
            for (int button : {insert_, delete_})
                if (button) window_.control(button).disable = true;
        return Open();
    }

    Response Run(int number, Request asked) override {
        // In view mode any request the browse asks for is replaced by View, so the form never
        // inserts or deletes.
        if (request != Request::View) return WindowManager::Run(number, asked);
        globalRequest() = toByte(Request::View);
        return Run(number);
    }

    Response Run(int number) override {
        if (number != 1 || !spec_.form) return WindowManager::Run(number);
        spec_.form();
        return responseOf(globalResponse());
    }

private:
    const RecordListSpec& spec_;
    ui::Window window_;
    Queue<ListRow> queue_;
    // Declared after queue_ and spec_, and browse_ after both, because members are built in
    // declaration order and each uses the earlier ones.
    BrowseQueue<ListRow> rows_{queue_, {ui::field(&ListRow::column1), ui::field(&ListRow::column2),
                                        ui::field(&ListRow::column3)}};
    ViewManager view_;
    ListBrowse browse_{spec_, queue_};
    IncrementalLocatorClass locator_;
    int locatorEntry_ = 0, list_ = 0, select_ = 0, insert_ = 0, change_ = 0, delete_ = 0, close_ = 0;
};

}  // namespace

Response runRecordList(const RecordListSpec& spec) {
    ListWindow list(spec);
    return list.Run();
}

}  // namespace krv::suite
