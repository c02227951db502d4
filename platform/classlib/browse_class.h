#pragma once
// A browse: a list of the rows of a view, added to a window manager, whose events it takes
// first. It loads the list a page at a time (or all at once), the next page when the list
// scrolls or its selection reaches the last row loaded. A locator jump past the rows loaded
// and the re-read after a change position the view on the key instead of reading every row
// before it: the list then holds a window of rows around the one found, and reads the rows
// above it (backwards) as the list scrolls or its selection comes near the window's top, so
// that row numbers count from the window's first row until the list reaches the view's first
// row again (Home goes there at once). Keeps each row's records so that the
// highlighted row can be put back into the record buffers, follows reset fields, finds rows
// through the locator of its sort order, and runs the update form through the window
// manager's numbered Run. The files of its view that are not open when it first reads
// are opened by the browse and closed again when the window closes. When another station
// writes to the view's files while the window waits (DataChanged), the list is read again.
//
//     BrowseClass browse;                       // usually a derived class with hooks
//     browse.Init(listControl, rows, view, manager);
//     browse.AddSortOrder(INM.KeyItemID);
//     browse.AddLocator(locator);
//     browse.AddResetField(IncludeInactive);
//     browse.insertControl = ...; browse.askProcedure = 1;
//     manager.addItem(browse);
//
// A read of the list that fails (told once, by the view or the file that failed) empties
// the list and closes its window: rows are never shown as if they were all there.
//
// In select mode (the window's request is Select) the Select button, a double-click and
// Enter on the list end the window with Completed and the chosen row's records in the
// buffers; Close answers Cancelled then, and Completed otherwise. Delete on the list presses
// the Delete button.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classlib/browse_class_queue.h"
#include "platform/classlib/error_status_class.h"
#include "platform/classlib/step_locator_class.h"
#include "platform/classlib/view_manager.h"
#include "platform/classlib/window_component.h"
#include "platform/classlib/window_manager.h"
#include "platform/runtime/data/read_status.h"
#include "platform/runtime/ui/value_text.h"

namespace krv {

class BrowseClass : public WindowComponent {
public:
    BrowseClass() = default;
    ~BrowseClass() override = default;
    BrowseClass(const BrowseClass&) = delete;
    BrowseClass& operator=(const BrowseClass&) = delete;

    // The list control, the queue it shows, the view it reads and the window manager it
    // works in. When the list is first filled the browse alerts what its set-up uses: the
    // locator keys and the right button (its popup) on the list, Insert on the window.
    virtual void Init(int listControl, BrowseRows& rows, ViewManager& view, WindowManager& manager);
    void Kill() override;

    // --- set-up -------------------------------------------------------------------------
    int AddSortOrder(const KeyRef& key);
    void AppendOrder(std::string_view fields);
    void AddLocator(StepLocatorClass& locator);   // for the sort order added last
    // A variable whose change re-reads the list (the highlighted record stays highlighted).
    template <class V>
    void AddResetField(const V& variable) {
        AddResetValue([&variable] { return ui::valueText(variable); });
    }
    // The same for a value read as text by `value`.
    void AddResetValue(std::function<std::string()> value);
    // An item of the list's popup, named `name`, that presses `control` (after the update
    // items). It shows the control's caption, or the tip of a button without one.
    void AddPopupItem(std::string name, int control);

    int insertControl = 0;
    int changeControl = 0;
    int deleteControl = 0;
    int selectControl = 0;
    int closeControl = 0;
    int askProcedure = 0;   // the window manager's numbered procedure of the update form
    bool loadAll = false;   // the whole view at once instead of page by page

    // --- hooks --------------------------------------------------------------------------
    // Makes sort order `order` current; re-reads the list when the order changed, a reset
    // field changed or `force`. Returns 1 when it re-read.
    virtual int SetSort(int order, bool force = false);
    // Reads the next page of rows (all rows with loadAll); Notify when the view is done.
    virtual Level Fetch();
    // Fills the queue's row buffer from the records just read; the browse then adds it.
    virtual void SetQueueRecord();
    // What SetQueueRecord does when a read of a row's values failed: tells the failure by the
    // record retrieval warning and stops the list (the row is not added).
    void stopAtFailedRow(const ReadStatus& read);
    // Runs the update form with `request`; answers its response. A failure the form met is
    // the form's to tell; a later press of Change or Delete that finds no row to act on tells
    // it again (RetellAskFailure).
    virtual Response Ask(Request request);
    // For a press that finds no row to act on after the form asked for last stopped at a
    // failure (the record it would have added is not there): tells that failure again, so that
    // the press is not met by silence; true then.
    bool RetellAskFailure();

    // --- positions ----------------------------------------------------------------------
    // Re-reads the list and highlights the record in the buffers (or the row that follows
    // it in the order).
    virtual void ResetFromBuffer();
    // Re-reads the list from the start, keeping the highlighted record when it is still there.
    void ResetSort();
    // Puts the highlighted row's records into the buffers, read again from the file so
    // that they can be written. Notify (reported) when the row is gone, Fatal (reported, the
    // driver's reason in the warning) when it could not be read.
    virtual Level UpdateViewRecord();
    // Orders by `fields` instead of the sort order until a blank text; the locator follows
    // `locatorField` (blank: the sort order's own). 47 on an unknown field.
    int SetOrder(std::string_view fields, std::string_view locatorField = {});

    // --- state --------------------------------------------------------------------------
    int listControl() const { return list_; }
    ViewManager& view() const { return *view_; }
    WindowManager& manager() const { return *manager_; }
    BrowseRows& rows() const { return *rows_; }
    int selectedRow() const;   // 1-based; 0 none
    void selectRow(int row);
    bool selecting() const;
    StepLocatorClass* locator() const;

    // --- window component ---------------------------------------------------------------
    Level TakeEvent() override;
    void Reset(bool force) override;
    void AfterEvent() override;

private:
    struct Sort {
        StepLocatorClass* locator = nullptr;
        std::string locatorField;   // the locator's own field
    };
    struct ResetField {
        std::function<std::string()> value;
        std::string last;
    };
    struct PopupItem {
        std::string name;   // the text of an update item; the name of one added by AddPopupItem
        int control;
    };

    using Records = std::vector<std::uint8_t>;   // a row's records, file after file

    void setAlerts();
    bool resetFieldsChanged();
    // Empties the list and builds the view afresh; false when it cannot be read.
    bool startWindow(bool atStart);
    // Whether a read of the view gave a row; a failure, told by the view, stops
    // the list (stopAtFailedRead).
    bool took(const ReadResult& read);
    // A list that could not be read is never shown short, as if its rows were all there: it
    // is emptied and its window closes.
    void stopAtFailedRead();
    void reload();
    // Opens the view's files not open yet (reported when one cannot be opened).
    bool openViewFiles();
    bool loadThrough(std::size_t row);
    // Adds a row read into the buffers as row `position` (1-based) of the list.
    void addRow(Records records, std::size_t position);
    // Adds rows (put into the buffers one by one) as rows `position` onwards.
    void addRows(std::vector<Records> rows, std::size_t position);
    using OrderFields = std::vector<std::pair<FieldLocation, bool>>;   // field, descending
    // The view's order fields: the leading `terms` of them (all when 0).
    OrderFields orderFields(std::size_t terms = 0) const;
    // Three-way order of two rows' records by `order`.
    int compareOrder(const Records& a, const Records& b, const OrderFields& order) const;
    // True when the view can be positioned on a row's order values (it has an order and the
    // browse reads a page at a time).
    bool positionable() const;
    // Loads the rows around the order values in `target` (its leading `terms`): those from
    // there on a page at a time, and a few above them.
    void positionOn(const Records& target, std::size_t terms);
    // Reads up to `count` rows above the order values in `from`, in list order; the view
    // then reads on after the last row loaded. Rows that order alike with `from` are left
    // to the rows read on from it, but for those before it when it is a row loaded
    // (`fromLoaded`). Marks the window as starting at the view's first row when it reached it.
    std::vector<Records> readAbove(const Records& from, std::size_t terms, std::size_t count, bool fromLoaded);
    // Adds rows above the window when `row` is within `margin` of its top.
    void keepRowsAbove(int row);
    // Loads the view's last rows, read backwards from its end (End).
    void readToEnd();
    int rowsAboveMargin() const;
    std::size_t offsetOf(const File& file) const;
    const std::uint8_t* recordOf(std::size_t row, const File& file) const;
    void locate();
    std::size_t locatorWidth(const StepLocatorClass& locator) const;  // the most it may hold
    void select();
    void showPopup();
    std::string popupText(const PopupItem& item) const;
    bool isActive(int control) const;
    std::uint64_t viewWrites() const;   // committed writes to the view's files so far

    int list_ = 0;
    BrowseRows* rows_ = nullptr;
    ViewManager* view_ = nullptr;
    WindowManager* manager_ = nullptr;
    std::vector<Sort> sorts_;
    std::vector<ResetField> resetFields_;
    std::vector<PopupItem> popupItems_;
    std::vector<Records> records_;   // the rows loaded, in list order
    std::vector<File*> openedFiles_;                   // the view's files the browse opened
    bool exhausted_ = false;
    bool atStart_ = true;            // records_ starts at the view's first row
    bool resumeAfterLast_ = false;   // the view read backwards: Fetch positions after the last row
    bool loaded_ = false;
    bool selected_ = false;   // a row was chosen in select mode
    bool failed_ = false;     // a read of the list failed: it stays empty
    std::optional<ErrorStatusClass::Failure> askFailure_;  // what stopped the form asked for last
    std::uint64_t writesSeen_ = 0;   // viewWrites() when the list last showed them
};

}  // namespace krv
