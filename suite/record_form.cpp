/*
 * Runs a one-record form described by a RecordFormSpec on top of RelationWindow. The constructor
 * lays out a prompt and a bound entry for each spec entry, then OK and Cancel buttons. Init opens
 * the window on the spec's relation and makes every entry read-only for a view request. A new
 * record is filled by the spec's prime callback, and completion passes through its validate
 * callback before the base class saves.
 */
#include "suite/record_form.h"

#include "platform/classlib/levels.h"
#include "platform/runtime/ui/dialogs.h"
#include "suite/relation_window.h"

namespace krv::suite {
namespace {

class FormWindow : public RelationWindow {
public:
    explicit FormWindow(const RecordFormSpec& spec) : RelationWindow(spec.relation, spec.procedureName), spec_(spec) {
        window_.caption = spec.caption;
        for (const RecordFormEntry& entry : spec.entries) {
            window_.add(ui::ControlType::Prompt, entry.useName + ":Prompt", entry.prompt);
            int control = window_.add(ui::ControlType::Entry, entry.useName);
            window_.bind(control, entry.binding, entry.picture);
            window_.control(control).required = entry.required;
            // A nonzero historyField ties the entry to that field of the record for its history.
            if (entry.historyField) addHistoryField(control, entry.historyField);
        }
        okControl = window_.add(ui::ControlType::Button, "?OK", "OK");
        window_.control(okControl).isDefault = true;  // Enter saves
        cancelControl = window_.add(ui::ControlType::Button, "?Cancel", "Cancel");
    }

    Level Init() override {
        // A failed base init stops here, before the update file is set or the window opened.
        if (Level rc = initOver(window_); rc != Level::Benign) return rc;
        setUpdateFile(spec_.relation);
        if (request == Request::View)  // shows the record and takes no change
            for (int c = 1; c <= window_.controlCount(); ++c)
                if (window_.control(c).type == ui::ControlType::Entry) window_.control(c).readOnly = true;
        return Open();
    }

    void PrimeFields() override {
        if (spec_.prime) spec_.prime();
    }

    // Only an empty answer from validate reaches the base save. Any text is shown, and Notify
    // keeps the form open for correction.
    Level TakeCompleted() override {
        std::string refused = spec_.validate ? spec_.validate() : std::string();
        if (refused.empty()) return WindowManager::TakeCompleted();
        ui::message(refused, "Invalid Entry", ui::MessageIcon::Exclamation);
        return Level::Notify;
    }

private:
    // Held by reference, so the spec must outlive the form. runRecordForm keeps it alive by
    // running the form to its end within the call.
    const RecordFormSpec& spec_;
    ui::Window window_;
};

}  // namespace

Response runRecordForm(const RecordFormSpec& spec) {
    FormWindow form(spec);
    return form.Run();
}

}  // namespace krv::suite
