/*
 * Builds and runs the edit-in-place editors of a declared list. declare keeps one Editor per
 * column that names a field, and Init, which must come after it, registers each editor's entry
 * with the engine and sets the key actions. Edit and Delete are refused while the form only shows
 * its record, and Edit also while the list is hidden. A new row is filled by the declared
 * callback, and the ending editor's text goes to auto-entry.
 */
#include "frame/form/list_editor.h"

#include <stdexcept>

#include "platform/classlib/browse_class.h"
#include "platform/classlib/edit_drop_list_class.h"
#include "platform/classlib/levels.h"
#include "platform/runtime/ui/window.h"

namespace krv::form {

ListEditor::ListEditor() = default;
ListEditor::~ListEditor() = default;

void ListEditor::declare(const std::vector<Column>& columns, std::uint8_t* buffer, EasyAutoEntryClass& autoEntry,
                         std::function<void()> primeRow) {
    // Clearing first lets declare run again without doubling the editors.
    editors_.clear();
    for (std::size_t n = 0; n < columns.size(); ++n) {
        const Column& column = columns[n];
        // Columns without a field get no editor but keep their place, so with the second column
        // skipped the third editor is still column 3.
        if (!column.field) continue;
        // The editor's own picture wins whenever it is not empty.
        const std::string& picture = column.editor.picture.empty() ? column.picture : column.editor.picture;
        auto editor = std::make_unique<Editor>(Editor{static_cast<int>(n + 1), *column.field, column.bind(buffer),
                                                      picture, column.editor.dropItems, column.editor.dropFormat,
                                                      nullptr, column.editor.autoEntry});
        // The entry stays null until here: a column with drop items gets a drop list, any other a
        // plain entry.
        if (editor->dropItems) editor->entry = std::make_unique<EditDropListClass>();
        else editor->entry = std::make_unique<EditEntryClass>();
        editor->entry->required = column.editor.required;
        editor->entry->upper = column.editor.upper;
        editor->entry->capitalise = column.editor.capitalise;
        editors_.push_back(std::move(editor));
    }
    // Only the address is kept, so the auto-entry object must outlive this editor.
    autoEntry_ = &autoEntry;
    primeRow_ = std::move(primeRow);
}

void ListEditor::Init(BrowseClass& browse, RelationManager& relation) {
    BrowseEIPManager::Init(browse, relation);
    // window() and editable() go through browse_, so neither works before Init.
    browse_ = &browse;
    for (auto& editor : editors_) {
        editor->entry->Init(editor->column, editor->binding, editor->picture);
        if (editor->dropItems) {
            auto& drop = static_cast<EditDropListClass&>(*editor->entry);
            // The drop items are read once, at each Init, not each time the list drops.
            drop.items = editor->dropItems();
            drop.format = editor->dropFormat;
        }
        AddEditor(*editor->entry);
    }
    enterAction = EIPAction::Remain;
    tabAction = EIPAction::Remain;
    // The arrows keep the column, so editing goes on in the same column of the next row.
    arrowAction = EIPAction::Remain | EIPAction::RetainColumn;
    focusLossAction = EIPAction::Default;
    deleteAction = EIPAction::Always;
}

std::vector<int> ListEditor::editorControls() const {
    std::vector<int> controls;
    for (const auto& editor : editors_) controls.push_back(editor->entry->control());
    return controls;
}

std::vector<std::string> ListEditor::autoEntryNames() const {
    std::vector<std::string> names;
    for (const auto& editor : editors_)
        if (editor->autoEntry) names.push_back("EIP:" + editor->field.name());
    return names;
}

ui::Window& ListEditor::window() const { return browse_->manager().window(); }

const EditEntryClass& ListEditor::editorOf(int column) const {
    for (const auto& editor : editors_)
        if (editor->column == column) return *editor->entry;
    // Asking for a skipped or out-of-range column throws rather than returning a blank editor.
    throw std::out_of_range("no editor in list column " + std::to_string(column));
}

bool ListEditor::editable() const { return !viewOnly && window().isVisible(browse_->listControl()); }

Level ListEditor::Edit(bool insert, int column) {
    // Notify is returned without the engine being asked to edit.
    if (!editable()) return Level::Notify;
    return BrowseEIPManager::Edit(insert, column);
}

Level ListEditor::PrimeRecord() {
    const Level rc = BrowseEIPManager::PrimeRecord();
    // The ranges' values are put in only when the engine primed the row with Benign.
    if (rc == Level::Benign && primeRow_) primeRow_();
    return rc;
}

void ListEditor::BeforeAction(int action) {
    if (action == EIPAction::Cancel || !autoEntry_) return;
    for (const auto& editor : editors_)
        if (editor->column == editColumn())
            autoEntry_->Update("EIP:" + editor->field.name(), window().control(editor->entry->control()).text);
}

Level ListEditor::Delete() {
    if (viewOnly) return Level::Notify;
    return BrowseEIPManager::Delete();
}

}  // namespace krv::form
