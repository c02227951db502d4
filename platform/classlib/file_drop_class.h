#pragma once
// A drop list filled from a view: each row of the view is one item, showing one of its
// fields. The drop control is bound to the variable that takes the chosen value; choosing
// an item also puts the row's records into the buffers and fills the further fields paired
// with AddField.
//
//     FileDropClass users;
//     users.Init(userDrop, userView, "USR:UserID", manager);   // userDrop bound to POL.UserID
//     userView.AddSortOrder(USR.KeyUserID);
//     manager.addItem(users);
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classlib/browse_class.h"
#include "platform/runtime/ui/list_rows.h"

namespace krv {

class FileDropClass : public BrowseClass {
public:
    // `control` is the drop list (or combo), `displayField` the field its items show.
    virtual void Init(int control, ViewManager& view, std::string_view displayField, WindowManager& manager);

    // On a choice `target` gets the chosen row's `sourceField` ("DPL:StringVal").
    template <class V>
    void AddField(V& target, std::string_view sourceField) {
        addAssignment(sourceField, [&target](std::string_view text) { ui::assignText(target, text); });
    }

    void SetQueueRecord() override;
    Level TakeEvent() override;
    // Fills the items (again when forced or a reset field changed) and highlights the one
    // the control shows.
    void Reset(bool force) override;

protected:
    // The item the control's text names, 0 when none does.
    int itemOf(std::string_view text) const;
    // Puts row `row`'s records into the buffers and fills the paired fields.
    void take(int row);
    // The shown field's text in the buffer of the items' file.
    std::string shownText() const;
    // Blanks the buffer of the file the items show and puts `text` into the shown field (when
    // it holds text): a new record for the value a person typed.
    void primeNewItem(std::string_view text);

private:
    // A drop list is set up by its own Init above, never as a browse.
    using BrowseClass::Init;

    class Items : public BrowseRows {
    public:
        std::string buffer;
        std::size_t records() const override { return rows_.rowCount(); }
        void free() override { rows_.clear(); }
        void assignFields() override {}
        void add() override { rows_.add({buffer}); }
        void add(std::size_t position) override { rows_.insert(position, {buffer}); }
        const ui::ListRows& listRows() const override { return rows_; }

    private:
        ui::TextRows rows_;
    };

    void addAssignment(std::string_view sourceField, std::function<void(std::string_view)> assign);

    Items items_;
    FieldLocation display_;
    std::vector<std::pair<FieldLocation, std::function<void(std::string_view)>>> assignments_;
};

}  // namespace krv
