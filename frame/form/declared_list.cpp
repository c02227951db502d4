/*
 * Runs a declared list inside its window. DeclaredBrowse is the browse engine with two optional
 * hooks: one can stop a row before it is queued, and one can replace the update-form request.
 * ListRuntime owns the rows, the view, the browse, the locator, the sort header, the width sizer
 * and an optional editor, all built from a ListPart. Buttons are recorded through addButton, then
 * Init wires everything in one pass and registers the components with the window manager in the
 * order they should receive events. Init must therefore follow every addButton call, because it is
 * the only place where button controls are handed to the browse or the editor.
 */
#include "frame/form/declared_list.h"

#include <stdexcept>

#include "platform/classlib/incremental_locator_class.h"
#include "platform/runtime/core/bindings.h"
#include "platform/runtime/core/thread_error.h"

namespace krv::form {

DeclaredBrowse::DeclaredBrowse() = default;
DeclaredBrowse::~DeclaredBrowse() = default;

// The beforeRow hook can report a failed read; the row is then handed to stopAtFailedRow and is
// never queued.
void DeclaredBrowse::SetQueueRecord() {
    ReadStatus read;
    if (beforeRow) beforeRow(read);
    if (read.failed()) return stopAtFailedRow(read);
    BrowseClass::SetQueueRecord();
}

// An ask hook replaces the update-form request completely; askForm remains the way to reach the
// engine's own form.
Response DeclaredBrowse::Ask(Request request) { return ask ? ask(request) : BrowseClass::Ask(request); }

namespace {

// The buffer each column reads: the list's own file's, or that of the declared file its field
// belongs to.
std::vector<std::uint8_t*> columnBuffers(const ListPart& part, const std::function<File&(const FileDecl& (*)())>& files) {
    // One buffer per column, in column order, because DeclaredRows reads column n from buffers[n].
    std::vector<std::uint8_t*> buffers;
    File& own = part.file.file();
    for (const Column& column : part.columns) {
        // A column without a field, such as a variable column, uses the list's own buffer; a field
        // is foreign only when its declaration is not the one behind the list's own file.
        const bool foreign = column.field && &column.field->file() != &own.declaration();
        buffers.push_back(foreign ? files(column.field->file).buffer() : own.buffer());
    }
    return buffers;
}

}  // namespace

// rows_ keeps a reference to part_.columns and is built from part_ and files_, so those members
// must come before it in the class and part_ must not be replaced afterwards.
ListRuntime::ListRuntime(ListPart part, int control, std::function<File&(const FileDecl& (*)())> files)
    : part_(std::move(part)),
      control_(control),
      files_(std::move(files)),
      rows_(part_.columns, columnBuffers(part_, files_), part_.coloursHook),
      view_(part_.file.file()) {}

ListRuntime::~ListRuntime() = default;

File& ListRuntime::fileOf(const FileDecl& (*declaration)()) {
    File& own = part_.file.file();
    // Declarations are compared by address, so a call naming the list's own record type returns
    // the list's file even when the form also declares another file of that type.
    return &own.declaration() == &declaration() ? own : files_(declaration);
}

void ListRuntime::addButton(ui::Window& window, const ButtonPart& button, int control) {
    // Each button is only recorded here; Init later decides whether the browse or the editor
    // receives its control.
    buttons_.push_back({button.action, control});
    if (button.action == Action::SendTo)
        sendTos_.push_back(std::make_unique<SendToButton>(window, control_, control, button.sendToTitle));
}

void ListRuntime::Init(WindowManager& manager, EasyAutoEntryClass& autoEntry) {
    browse_.beforeRow = part_.beforeRowHook;
    browse_.ask = part_.askHook;
    browse_.Init(control_, rows_, view_, manager);
    // Icon names are set on the window's list only when the part declares some.
    if (!part_.iconNames.empty()) manager.window().list(control_).icons = part_.iconNames;
    for (const KeyRef& key : part_.sorts) browse_.AddSortOrder(key);
    // The Step kind makes a StepLocatorClass and any other kind makes an IncrementalLocatorClass,
    // both held through the StepLocatorClass pointer; an empty locator control name gives control
    // number 0.
    if (part_.locatorKind != Locator::None) {
        locator_ = part_.locatorKind == Locator::Step ? std::make_unique<StepLocatorClass>()
                                                      : std::make_unique<IncrementalLocatorClass>();
        locator_->Init(part_.locatorField->name(),
                       part_.locatorControl.empty() ? 0 : manager.window().number(part_.locatorControl));
        browse_.AddLocator(*locator_);
    }
    for (const ListPart::Join& join : part_.joins) view_.AddJoin(join.file.file(), join.key, join.links);
    // Each range applies itself through this runtime acting as a RangeTarget.
    for (const ListPart::Range& range : part_.ranges) range.apply(*this);
    // Filter names are bound into the current bindings before the filter text is set.
    for (const auto& bind : part_.filterNames) bind(Bindings::current());
    // A nonzero answer from SetFilter is a declaration error: it throws with the list's use name
    // and the current thread error text.
    if (!part_.filterText.empty() && view_.SetFilter(part_.filterText) != 0)
        throw std::logic_error(part_.useName + "'s filter is refused: " + threadError().text);
    view_.SetRowFilter(part_.rowFilterHook);

    if (part_.isEditInPlace) {
        // An edit-in-place list without a relation manager throws before any editor is touched.
        if (!part_.file.relation) throw std::logic_error("an edit-in-place list needs its file's relation manager");
        // A shared editor from the part takes precedence; otherwise the runtime's own editor is
        // used.
        editor_ = part_.editor ? part_.editor : &ownEditor_;
        // The callback handed to the editor primes every declared range through this runtime.
        editor_->declare(part_.columns, part_.file.file().buffer(), autoEntry, [this] {
            for (const ListPart::Range& range : part_.ranges) range.prime(*this);
        });
        editor_->Init(browse_, *part_.file.relation);
        if (part_.identityKey) editor_->markIdentityKey(*part_.identityKey, part_.identityColumn);
    }
    bool updates = false;
    for (const ButtonUse& button : buttons_) {
        switch (button.action) {
        // Insert, Change and Delete belong to the editor when there is one, and to the browse
        // otherwise.
        case Action::Insert: (editor_ ? editor_->insertControl : browse_.insertControl) = button.control; break;
        case Action::Change: (editor_ ? editor_->changeControl : browse_.changeControl) = button.control; break;
        case Action::Delete: (editor_ ? editor_->deleteControl : browse_.deleteControl) = button.control; break;
        case Action::Select: browse_.selectControl = button.control; break;
        case Action::Close: browse_.closeControl = button.control; break;
        case Action::SendTo: browse_.AddPopupItem("SendTo", button.control); break;
        default: break;
        }
        updates = updates || button.action == Action::Insert || button.action == Action::Change ||
                  button.action == Action::Delete;
    }
    // askProcedure is set only when some update button exists and no editor handles the updates.
    if (updates && !editor_) browse_.askProcedure = 1;

    if (part_.hasSortHeaders) {
        std::vector<std::string> fields;
        // One entry per column, with an empty name for a column that has no field, so header
        // positions line up with columns.
        for (const Column& column : part_.columns) fields.push_back(column.field ? column.field->name() : "");
        sortHeader_.Init(browse_, fields);
    }
    width_.Init(manager, control_);

    if (editor_) manager.addItem(*editor_);   // before its list: it takes the list's events first
    manager.addItem(browse_);
    if (part_.hasSortHeaders) manager.addItem(sortHeader_);
    manager.addItem(width_);
    for (auto& sendTo : sendTos_) manager.addItem(*sendTo);
}

}  // namespace krv::form
