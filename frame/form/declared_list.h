#pragma once
// A declared list at work in its window: the browse over the list's view with the declared
// columns, sort orders, locator, ranges and filter, its sort headers, column widths, send-to
// buttons and, for an edit-in-place list, its editor.
#include <functional>
#include <memory>
#include <vector>

#include "frame/form/declared_rows.h"
#include "frame/form/form_declaration.h"
#include "frame/form/list_editor.h"
#include "frame/send_to_button.h"
#include "platform/classlib/browse_class.h"
#include "platform/classlib/list_column_auto_width.h"
#include "platform/classlib/list_sort_header.h"
#include "platform/classlib/step_locator_class.h"
#include "platform/classlib/view_manager.h"
#include "platform/kits/autoentry/easy_auto_entry.h"

namespace krv::form {

// The browse of a declared list, with the list's row and update-form hooks.
class DeclaredBrowse : public BrowseClass {
public:
    DeclaredBrowse();
    ~DeclaredBrowse() override;

    std::function<void(ReadStatus& read)> beforeRow;
    std::function<Response(Request request)> ask;

    void SetQueueRecord() override;
    Response Ask(Request request) override;
    // The engine's own Ask: runs the update form.
    Response askForm(Request request) { return BrowseClass::Ask(request); }
};

class ListRuntime : public RangeTarget {
public:
    // `files` finds the window's declared file of a record type.
    ListRuntime(ListPart part, int control, std::function<File&(const FileDecl& (*)())> files);
    ~ListRuntime() override;

    // Wires the list into `manager` (components added in the order they take events).
    void Init(WindowManager& manager, EasyAutoEntryClass& autoEntry);
    // A button of the list with `action`; the send-to button's title comes with it.
    void addButton(ui::Window& window, const ButtonPart& button, int control);

    const ListPart& part() const { return part_; }
    int control() const { return control_; }
    DeclaredBrowse& browse() override { return browse_; }
    ViewManager& view() override { return view_; }
    // The list's own file for its record type (a form may declare an alias of it too), else
    // the window's declared file of that type.
    File& fileOf(const FileDecl& (*declaration)()) override;
    ListEditor* editor() const { return editor_; }
    ListSortHeader& sortHeader() { return sortHeader_; }

private:
    struct ButtonUse {
        Action action;
        int control;
    };

    ListPart part_;
    int control_;
    std::function<File&(const FileDecl& (*)())> files_;
    DeclaredRows rows_;
    ViewManager view_;
    DeclaredBrowse browse_;
    std::unique_ptr<StepLocatorClass> locator_;
    ListSortHeader sortHeader_;
    ListColumnAutoWidth width_;
    ListEditor ownEditor_;
    ListEditor* editor_ = nullptr;
    std::vector<ButtonUse> buttons_;
    std::vector<std::unique_ptr<SendToButton>> sendTos_;
};

}  // namespace krv::form
