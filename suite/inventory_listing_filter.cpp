/*
 * Shows a window in which a person types the Inventory Listing's filter, with a list beside the
 * entry of the INMaster fields the filter may name. The filter is seeded from REPORTFILTER and
 * written back to it. The constructor lays the controls out, Init opens the window and Run drives
 * it through WindowManager. Print is handled in TakeAccepted, which stores the entry and calls the
 * module's listing procedure; every other accepted control goes to the base class.
 */
#include "suite/inventory_listing_filter.h"

#include <string>

#include "platform/classlib/levels.h"
#include "platform/classlib/window_manager.h"
#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/ui/list_rows.h"
#include "records/globals.h"
#include "records/in_master.h"

namespace krv::suite {
namespace {

// The item fields a filter may name, with what each holds.
ui::TextRows itemFields() {
    ui::TextRows rows;
    const FileDecl& items = INMasterRecord::declaration();
    for (const FieldDecl& field : items.fields) {
        if (field.type == FieldType::Reserved) continue;
        // A string field gets its size, e.g. a 30-byte Category is listed as "INM:Category"
        // holding "text of 30". Reserved fields are left out, and any type other than string or
        // date is listed as a number.
        std::string kind = field.type == FieldType::String ? "text of " + std::to_string(field.size)
                           : field.type == FieldType::Date ? "date"
                                                           : "number";
        rows.add({std::string(items.prefix) + ":" + std::string(field.name), std::move(kind)});
    }
    return rows;
}

class FilterWindow : public WindowManager {
public:
    explicit FilterWindow(ReportProcedure print) : print_(print) {
        window_.caption = "Inventory Listing";
        place(window_.add(ui::ControlType::Prompt, "?Filter:Prompt", "&Filter (blank lists every item):"), 8, 6, 200, 10);
        filter_ = window_.add(ui::ControlType::Entry, "?Filter");
        // The entry takes up to 3000 characters, the capacity of text_.
        window_.bind(filter_, ui::bindVariable(text_), "@s3000");
        place(filter_, 8, 18, 230, 12);
        place(window_.add(ui::ControlType::Prompt, "?Fields:Prompt", "Fields you may name:"), 248, 6, 120, 10);
        const int fields = window_.add(ui::ControlType::List, "?Fields");
        window_.list(fields).setFormat("70L(2)~Field~@s30@60L(2)~Holds~@s20@");
        window_.list(fields).bind(&fields_);
        place(fields, 248, 18, 140, 160);
        printButton_ = window_.add(ui::ControlType::Button, "?Print", "&Print");
        place(printButton_, 8, 40, 45, 14);
        // Close is registered as the window's cancel control rather than handled in TakeAccepted.
        cancelControl = window_.add(ui::ControlType::Button, "?Close", "Close");
        place(cancelControl, 58, 40, 45, 14);
        window_.width = 396;
        window_.height = 186;
    }

    Level Init() override {
        procedureName = "InventoryListingFilter";
        // The base Init runs first; any result other than Benign is passed on without opening the
        // window.
        if (Level rc = WindowManager::Init(); rc != Level::Benign) return rc;
        setWindow(window_);
        // The entry starts with the filter already in REPORTFILTER, so a filter the listing
        // refused comes back for correcting.
        text_ = GLO.REPORTFILTER.view();
        return Open();
    }

    Level TakeAccepted() override {
        if (accepted() != printButton_) return WindowManager::TakeAccepted();
        // update copies the entry into text_ before it is stored in REPORTFILTER, where the
        // listing reads it.
        window_.update();
        GLO.REPORTFILTER = text_.view();
        print_();
        window_.select(filter_);
        // Notify keeps the window open after printing, with focus back on the filter.
        return Level::Notify;
    }

private:
    void place(int control, int x, int y, int width, int height) {
        ui::Control& c = window_.control(control);
        c.x = x;
        c.y = y;
        c.width = width;
        c.height = height;
    }

    ReportProcedure print_;
    ui::Window window_;
    // Built once for each window, when the window is constructed.
    ui::TextRows fields_ = itemFields();
    FixedString<3000> text_;
    int filter_ = 0;
    int printButton_ = 0;
};

}  // namespace

void InventoryListingFilter(ReportProcedure printINMaster) {
    FilterWindow window(printINMaster);
    window.Run();
}

}  // namespace krv::suite
