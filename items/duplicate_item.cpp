/*
 * Runs the Duplicate Existing Item dialog over the thread's MOD variables, which this code also
 * defines. The source is shown, and the user types the new id and description. Proceed requires
 * both, calls copyItem, and closes as completed only when the copy was made; otherwise it says why
 * and keeps the dialog open on the new id. Any close that is not completed blanks the target,
 * which is how the caller sees a cancel.
 */
#include "items/duplicate_item.h"

#include "frame/form/form.h"
#include "items/item_copy.h"
#include "platform/runtime/ui/desktop.h"
#include "platform/runtime/ui/dialogs.h"

thread_local DuplicationVariables MOD;

namespace krv {
namespace {

using namespace form;

class DuplicateItemWindow : public DeclaredForm {
public:
    using WindowManager::Run;

    DuplicateItemWindow() : DeclaredForm(smallDialog(declaration())) {}

    // Closed without a copy written, the window was cancelled: the caller finds no new item.
    Level Kill() override {
        // response is Completed only after a Copied outcome, so closing the window any other way
        // also blanks the target.
        if (response != Response::Completed) clearTarget();
        return DeclaredForm::Kill();
    }

private:
    FormSpec declaration() {
        return {.procedure = "DuplicateItem",
                .caption = "Duplicate Existing Item",
                .size = {0, 0, 341, 98},
                .parts = {
                    prompt("?PROMPT1", "Source Item ID").at(8, 6, 80, 10),
                    show("?MOD:SOURCEITEMID", MOD.SourceItemID, "@s15").at(92, 6, 70, 10),
                    prompt("?PROMPT2", "Source Item Description").at(8, 20, 80, 10),
                    show("?MOD:SOURCEITEMDESCRIPTION", MOD.SourceItemDescription, "@s60").at(92, 20, 240, 10),
                    entry("?MOD:TARGETITEMID", MOD.TargetItemID, "New Item ID", "@s15").autoEntry()
                        .promptAt(8, 40, 80, 10).at(92, 40, 70, 12),
                    entry("?MOD:TARGETITEMDESCRIPTION", MOD.TargetItemDescription, "New Item Description", "@s60")
                        .autoEntry().promptAt(8, 56, 80, 10).at(92, 56, 240, 12),
                    button("?PROCEED", "&Proceed", [this] { proceed(); }).at(236, 78, 45, 14),
                    button("?CANCEL", "&Cancel", [this] { cancel(); }).at(287, 78, 45, 14),
                }};
    }

    void proceed() {
        ui::Window& w = window();
        w.update();
        for (const char* required : {"?MOD:TARGETITEMID", "?MOD:TARGETITEMDESCRIPTION"}) {
            // A field of only spaces counts as blank. The id is checked first, so when both are
            // blank the id gets the focus.
            if (w.control(control(required)).text.find_first_not_of(' ') == std::string::npos) {
                w.select(control(required));
                return;
            }
        }
        ui::setCursor("Wait");
        const ItemCopy copy = copyItem(MOD.SourceItemID.view(), MOD.TargetItemID.view(), MOD.TargetItemDescription.view());
        ui::setCursor("");
        // Only a made copy closes the dialog; every other outcome shows its message and then puts
        // the focus back on the new id.
        switch (copy.outcome) {
        case ItemCopy::Outcome::Copied: finish(Response::Completed); return;
        case ItemCopy::Outcome::Exists:
            ui::message("Item " + MOD.TargetItemID.clipped() + " already exists.", "Invalid Item ID",
                        ui::MessageIcon::Information);
            break;
        case ItemCopy::Outcome::Busy:
            ui::message("Other users are writing to the item file. Nothing was copied; please try again.",
                        "Item File Busy", ui::MessageIcon::Exclamation);
            break;
        case ItemCopy::Outcome::Failed: ui::message(copy.failure + "||Nothing was copied."); break;
        }
        w.select(control("?MOD:TARGETITEMID"));
    }

    void cancel() {
        clearTarget();
        finish(Response::Cancelled);
    }

    // Static, so Kill and cancel clear the same MOD fields; the source stays as the caller set it.
    static void clearTarget() {
        MOD.TargetItemID.clear();
        MOD.TargetItemDescription.clear();
    }
};

}  // namespace
}  // namespace krv

void DuplicateItem() {
    krv::DuplicateItemWindow procedure;
    procedure.Run();
}
