#include "frame/form/declared_form.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include "frame/auto_entry_registration.h"
#include "frame/failed_read_warning.h"
#include "frame/fixed_layout_procedures.h"
#include "frame/place_control.h"
#include "frame/spell_procedure_numbers.h"
#include "frame/window_height.h"
#include "platform/classlib/error_class.h"
#include "platform/runtime/core/bindings.h"
#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/picture.h"
#include "platform/runtime/report/report_image.h"
#include "platform/runtime/ui/dialogs.h"
#include "platform/runtime/ui/keys.h"
#include "platform/runtime/ui/value_text.h"
#include "records/write_refusal.h"

namespace krv::form {
namespace {

// Text that no number is written with ("12abc", "abc"): only digits, a sign, a point,
// grouping commas and blanks make one.
bool numberText(const std::string& typed) { return typed.find_first_not_of("0123456789+-., ") == std::string::npos; }

// Number text refused only for its commas: without them the picture takes it ("1,5").
bool misplacedComma(const std::string& typed, const std::string& picture) {
    if (typed.find(',') == std::string::npos) return false;
    std::string bare = typed;
    bare.erase(std::remove(bare.begin(), bare.end(), ','), bare.end());
    return Picture(picture).deformat(bare).has_value();
}

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

bool listAction(Action action) {
    return action == Action::Insert || action == Action::Change || action == Action::Delete ||
           action == Action::Select || action == Action::Close || action == Action::SendTo;
}

// A control named as a group ("?GROUP1", "?CostGroup") frames the controls it holds: a text
// by that name would only look like one, holding nothing that hides or disables with it.
bool namedAsGroup(std::string useName) {
    std::transform(useName.begin(), useName.end(), useName.begin(), [](unsigned char c) { return std::toupper(c); });
    return useName.find("GROUP") != std::string::npos;
}

// A drop list's texts as the runtime takes them: "EA|BOX|CASE".
std::string choiceTexts(const std::vector<std::string>& choices) {
    std::string texts;
    for (const std::string& choice : choices) texts += (texts.empty() ? "" : "|") + choice;
    return texts;
}

// The list's format: its columns' parts, a group's between brackets with the group's header.
std::string listFormat(const std::vector<Column>& columns) {
    std::string format, closing;
    int open = 0;
    for (const Column& column : columns) {
        if (column.groupSize > 0) {
            format += '[';
            open = column.groupSize;
            closing = "]" + (column.groupWidth > 0 ? "(" + std::to_string(column.groupWidth) + ")" : "") + "|~" +
                      column.groupHeader + "~" + column.groupHeaderJustification;
        }
        format += column.format();
        if (open > 0 && --open == 0) format += closing;
    }
    return format;
}

}  // namespace

DeclaredForm::DeclaredForm(FormSpec spec) : spec_(std::move(spec)) {
    procedureName = spec_.procedure;
    expandGroups();
    build();
    standard_.emplace(window_,
                      WindowSetupOptions{.atStartPosition = !spec_.placedByItsWindow,
                                         .helpKeyword = spec_.helpKeyword.empty() ? spec_.procedure : spec_.helpKeyword,
                                         .helpPage = spec_.helpPage,
                                         .spellProcedureNumber = spellProcedureNumber(spec_.procedure)});
}

DeclaredForm::~DeclaredForm() = default;

// --- building ----------------------------------------------------------------------------

// A group's parts take its place among the window's.
void DeclaredForm::expandGroups() {
    std::vector<Part> parts;
    for (Part& part : spec_.parts) {
        auto* declared = std::get_if<GroupPart>(&part);
        if (!declared) {
            parts.push_back(std::move(part));
            continue;
        }
        groups_.push_back(declared->group);
        for (Part& own : declared->group->parts()) parts.push_back(std::move(own));
    }
    spec_.parts = std::move(parts);
}

void DeclaredForm::build() {
    window_.caption = spec_.caption;
    window_.icon = spec_.icon;
    window_.width = spec_.size.width;
    window_.height = spec_.size.height;
    for (const Part& part : spec_.parts) {
        std::visit(Overloaded{
                       [this](const FieldPart& field) { buildField(field); },
                       [this](const DropListPart& dropList) { buildDropList(dropList); },
                       [this](const TextPart& text) {
                           if (!text.binding && namedAsGroup(text.useName))
                               throw std::logic_error(spec_.procedure + ": " + text.useName +
                                                      " is a group: declare it as a group box");
                           const int c = addControl(text.binding ? ui::ControlType::String : ui::ControlType::Prompt,
                                                    text.useName, text.text, text.box);
                           if (text.binding) window_.bind(c, text.binding, text.picture);
                       },
                       [this](const ImagePart& image) {
                           window_.control(addControl(ui::ControlType::Image, image.useName, {}, image.box)).hide = true;
                           if (!image.regionUseName.empty())
                               addHooks(addControl(ui::ControlType::Region, image.regionUseName, {}, image.box),
                                        image.hooks);
                       },
                       [this](const LocatorEntryPart& entry) {
                           addControl(ui::ControlType::Entry, entry.useName, {}, entry.box);
                       },
                       [this](const ListPart& list) {
                           const int c = addList(list.useName, listFormat(list.columns), list.box);
                           addHooks(c, list.hooks);
                           lists_.push_back(std::make_unique<ListRuntime>(
                               list, c, [this](const FileDecl& (*declaration)()) -> File& {
                                   return declaredFile(declaration);
                               }));
                       },
                       [this](const RowsListPart& list) { buildRowsList(list); },
                       [this](const ButtonPart& button) { buildButton(button); },
                       [this](const SheetPart& sheet) {
                           parent_ = 0;
                           sheet_ = addControl(ui::ControlType::Sheet, sheet.useName, {}, {});
                       },
                       [this](const TabPart& tab) {
                           parent_ = window_.add(ui::ControlType::Tab, tab.useName, tab.caption, sheet_);
                       },
                       [this](const SheetEndPart&) { parent_ = sheet_ = 0; },
                       [](const GroupPart&) {},  // expanded before
                       [this](const DesignSurfacePart& surface) {
                           addHooks(addControl(ui::ControlType::DesignSurface, surface.useName, {}, surface.box),
                                    surface.hooks);
                       },
                       [this](const GroupBoxPart& box) {
                           const int c = addControl(ui::ControlType::Group, box.useName, box.caption, box.box);
                           outerParents_.push_back(parent_);
                           parent_ = c;
                       },
                       [this](const GroupBoxEndPart&) {
                           if (outerParents_.empty())
                               throw std::logic_error(spec_.procedure + ": a group box ends that never began");
                           parent_ = outerParents_.back();
                           outerParents_.pop_back();
                       },
                   },
                   part);
    }
    if (!outerParents_.empty()) throw std::logic_error(spec_.procedure + ": a group box never ends");
}

void DeclaredForm::buildField(const FieldPart& field) {
    std::uint8_t* buffer = field.field.file ? declaredFile(field.field.file).buffer() : nullptr;
    int c = 0;
    switch (field.kind) {
    case FieldKind::Entry:
    case FieldKind::Spin:
    case FieldKind::Text:
        if (!field.prompt.empty())
            addControl(ui::ControlType::Prompt, field.useName() + ":Prompt", field.prompt, field.promptBox);
        c = addControl(field.kind == FieldKind::Spin   ? ui::ControlType::Spin
                       : field.kind == FieldKind::Text ? ui::ControlType::Text
                                                       : ui::ControlType::Entry,
                       field.useName(), {}, field.box);
        window_.bind(c, field.bind(buffer), field.picture);
        window_.control(c).rangeLow = field.low;
        window_.control(c).rangeHigh = field.high;
        break;
    case FieldKind::Option:
        c = addControl(ui::ControlType::Option, field.useName(), field.prompt, field.box);
        window_.bind(c, field.bind(buffer));
        for (std::size_t n = 0; n < field.radios.size(); ++n) {
            const int radio = window_.add(ui::ControlType::Radio, field.useName() + ":Radio" + std::to_string(n + 1),
                                          field.radios[n].text, c);
            window_.control(radio).radioValue = field.radios[n].value;
        }
        break;
    case FieldKind::Check:
        c = addControl(ui::ControlType::Check, field.useName(), field.prompt, field.box);
        window_.control(c).falseValue = field.checkOffValue;
        window_.bind(c, field.bind(buffer));
        break;
    }
    ui::Control& control = window_.control(c);
    control.required = field.isRequired;
    control.upper = field.isUpper;
    control.capitalise = field.isCapitalised;
    fields_.emplace_back(c, &field);
    dataControls_.push_back(c);
    for (int n = c + 1; n <= window_.controlCount() && window_.control(n).parent == c; ++n) dataControls_.push_back(n);
    if (field.field.file) fieldControls_.emplace_back(c, field.field);
    addHooks(c, field.hooks);
    for (int n = c + 1; n <= window_.controlCount() && window_.control(n).parent == c; ++n) addHooks(n, field.hooks);
    if (field.lookupPart) buildLookup(field, c);
}

// The lookup button right of the entry and the description beside it, unless placed.
void DeclaredForm::buildLookup(const FieldPart& field, int entry) {
    const LookupPart& lookup = *field.lookupPart;
    std::string buttonName = lookup.buttonUseName;
    if (buttonName.empty()) {
        const std::string own = field.useName().substr(1);
        buttonName = "?Lookup" + own.substr(own.find(':') + 1);
    }
    Box at = lookup.buttonBox;
    if (!placed(at) && placed(field.box)) at = {field.box.x + field.box.width + 2, field.box.y, 12, 12};
    const int button = addControl(ui::ControlType::Button, buttonName, "...", at);
    auto runtime = std::make_unique<DeclaredLookup>(
        lookup, window_, entry, button,
        [this](const FileDecl& (*declaration)()) -> File& { return declaredFile(declaration); });
    if (lookup.described) {
        const std::string name =
            lookup.descriptionUseName.empty() ? field.useName() + ":Description" : lookup.descriptionUseName;
        Box beside = lookup.descriptionBox;
        if (!placed(beside) && placed(at)) beside = {at.x + at.width + 4, at.y, 240, 10};
        const int inside = parent_;
        if (lookup.descriptionOutsideGroups && !outerParents_.empty()) parent_ = outerParents_.front();
        runtime->description_ = addControl(ui::ControlType::String, name, {}, beside);
        parent_ = inside;
        window_.bind(runtime->description_, ui::bindVariable(runtime->description()), lookup.descriptionPicture);
    }
    declaredLookups_.push_back(std::move(runtime));
}

void DeclaredForm::addHooks(int c, const ControlHooks& hooks) {
    if (hooks.any()) hooks_[c] = &hooks;
}

const ControlHooks* DeclaredForm::hooksOf(int c) const {
    const auto found = hooks_.find(c);
    return found == hooks_.end() ? nullptr : found->second;
}

DeclaredLookup* DeclaredForm::lookupOf(int entry) const {
    for (const auto& lookup : declaredLookups_)
        if (lookup->entry() == entry) return lookup.get();
    return nullptr;
}

int DeclaredForm::fieldControl(const FieldRef& field) const {
    for (const auto& [c, shown] : fieldControls_)
        if (shown.file == field.file && shown.number == field.number) return c;
    throw std::out_of_range(procedureName + " shows no field " + field.name());
}

void DeclaredForm::showControl(int c, bool shown) {
    window_.control(c).hide = !shown;
    if (const int prompt = window_.number(window_.control(c).useName + ":Prompt")) window_.control(prompt).hide = !shown;
    if (const DeclaredLookup* lookup = lookupOf(c)) {
        window_.control(lookup->button()).hide = !shown;
        if (lookup->descriptionControl()) window_.control(lookup->descriptionControl()).hide = !shown;
    }
}

bool DeclaredForm::refreshDescriptions() { return describeLookups(true); }

bool DeclaredForm::describeLookups(bool tell) {
    ReadStatus read;
    for (const auto& lookup : declaredLookups_) lookup->describe(read);
    return tell ? !warnOfFailedRead(read) : !read.failed();
}

void DeclaredForm::buildDropList(const DropListPart& dropList) {
    if (!dropList.prompt.empty())
        addControl(ui::ControlType::Prompt, dropList.useName + ":Prompt", dropList.prompt, dropList.promptBox);
    const bool typed = dropList.source && (dropList.updateProcedure || dropList.takesTypedText);
    const int c = addControl(typed ? ui::ControlType::DropCombo : ui::ControlType::DropList, dropList.useName, {},
                             dropList.box);
    window_.bind(c, dropList.field ? dropList.bind(declaredFile(dropList.field->file).buffer()) : dropList.variable,
                 dropList.picture);
    if (dropList.field) fieldControls_.emplace_back(c, *dropList.field);
    dataControls_.push_back(c);
    addHooks(c, dropList.hooks);
    if (dropList.hasLetterCase && dropList.field) letterCasedDrops_.emplace_back(c, dropList.field->name());
    if (dropList.hasHistory && dropList.field) historyDrops_.emplace_back(c, dropList.field->number);
    if (!dropList.choosingKeys.empty()) {
        for (const DropListPart::ChoosingKey& choosing : dropList.choosingKeys) window_.control(c).alerts.alert(choosing.key);
        keyChosenDrops_.emplace_back(c, &dropList);
    }
    if (!dropList.listFormat.empty()) {
        std::string error;
        if (!window_.list(c).setFormat(dropList.listFormat, &error))
            throw std::logic_error(dropList.useName + ": " + error);
    }
    if (dropList.source) {
        fileDrops_.push_back(std::make_unique<DropRuntime>(dropList, c));
        return;
    }
    window_.list(c).setFrom(choiceTexts(dropList.choices));
    dropLists_.push_back(c);
}

void DeclaredForm::buildRowsList(const RowsListPart& list) {
    const int c = addList(list.useName, list.format, list.box);
    RowsView view{.list = c, .sorted = nullptr, .striped = nullptr, .width = std::make_unique<ListColumnAutoWidth>()};
    const ui::ListRows* shown = list.rows;
    if (list.hasSortHeaders) shown = (view.sorted = std::make_unique<SortedRows>(*shown)).get();
    if (list.isStriped) shown = (view.striped = std::make_unique<StripedView>(*shown, window_.list(c).format())).get();
    window_.list(c).bind(shown);
    rowsViews_.push_back(std::move(view));
}

void DeclaredForm::buildButton(const ButtonPart& button) {
    const int c = addControl(ui::ControlType::Button, button.useName, button.text, button.box);
    window_.control(c).tip =
        button.tipText.empty() && button.action == Action::SendTo ? "Send List Contents To..." : button.tipText;
    window_.control(c).icon = button.iconName.empty() && button.action == Action::SendTo ? "~sendto.ico" : button.iconName;
    window_.control(c).skip = !button.tabStop;
    if (listAction(button.action)) {
        if (lists_.empty()) throw std::logic_error(button.useName + ": a list's button before any list");
        lists_.back()->addButton(window_, button, c);
    }
    if (!parent_) moving_.push_back(c);
    buttons_.emplace_back(c, &button);
    addHooks(c, button.hooks);
}

int DeclaredForm::addControl(ui::ControlType type, std::string useName, std::string text, const Box& box) {
    const int c = window_.add(type, std::move(useName), std::move(text), parent_);
    if (placed(box)) placeControl(window_, c, box.x, box.y, box.width, box.height);
    return c;
}

int DeclaredForm::addList(const std::string& useName, const std::string& format, const Box& box) {
    const int c = addControl(ui::ControlType::List, useName, {}, box);
    std::string error;
    if (!window_.list(c).setFormat(format, &error)) throw std::logic_error(useName + ": " + error);
    return c;
}

std::vector<FileUse> DeclaredForm::declaredFiles() const {
    std::vector<FileUse> files;
    auto declare = [&files](const FileUse& use) {
        if (std::none_of(files.begin(), files.end(), [&](const FileUse& f) { return &f.file() == &use.file(); }))
            files.push_back(use);
    };
    if (spec_.file) declare(*spec_.file);
    for (const FileUse& use : spec_.uses) declare(use);
    for (const Part& part : spec_.parts) {
        if (const auto* list = std::get_if<ListPart>(&part)) {
            declare(list->file);
            for (const ListPart::Join& join : list->joins) declare(join.file);
        }
        if (const auto* drop = std::get_if<DropListPart>(&part); drop && drop->source) declare(drop->source->file);
    }
    return files;
}

File& DeclaredForm::declaredFile(const FileDecl& (*declaration)()) {
    for (const FileUse& use : declaredFiles())
        if (&use.file().declaration() == &declaration()) return use.file();
    throw std::logic_error(procedureName + " does not declare the file " + std::string(declaration().name));
}

int DeclaredForm::control(std::string_view useName) const {
    const int c = window_.number(useName);
    if (!c) throw std::out_of_range(procedureName + " has no control " + std::string(useName));
    return c;
}

DeclaredBrowse& DeclaredForm::browse(std::string_view useName) {
    const int c = control(useName);
    for (auto& list : lists_)
        if (list->control() == c) return list->browse();
    throw std::out_of_range(std::string(useName) + " is not a list");
}

const SortedRows* DeclaredForm::sortedRowsOf(std::string_view useName) const {
    const int c = control(useName);
    for (const RowsView& view : rowsViews_)
        if (view.list == c) return view.sorted.get();
    return nullptr;
}

std::size_t DeclaredForm::ownRow(std::string_view useName, int shown) const {
    const std::size_t row = static_cast<std::size_t>(std::max(shown, 0));
    const SortedRows* sorted = sortedRowsOf(useName);
    return sorted ? sorted->sourceRow(row) : row;
}

int DeclaredForm::shownRow(std::string_view useName, std::size_t own) const {
    const SortedRows* sorted = sortedRowsOf(useName);
    return static_cast<int>(sorted ? sorted->shownRow(own) : own);
}

void DeclaredForm::setChoices(std::string_view useName, const std::vector<std::string>& choices) {
    const int c = control(useName);
    if (std::find(dropLists_.begin(), dropLists_.end(), c) == dropLists_.end())
        throw std::out_of_range(std::string(useName) + " is not a drop list");
    window_.list(c).setFrom(choiceTexts(choices));
    chooseHeldValue(c);
}

void DeclaredForm::showImage(std::string_view useName, std::string_view file) {
    const int c = control(useName);
    ui::Control& image = window_.control(c);
    const std::string path = clip(file);
    std::error_code ignored;
    image.hide = path.empty();
    image.text = path.empty()                                                   ? std::string()
                 : std::filesystem::is_regular_file(nativePath(path), ignored) ? path
                                                                               : std::string(report::noPhotoPicture);
    window_.display(c);
}

void DeclaredForm::chooseHeldValue(int dropList) {
    ui::ListBox& list = window_.list(dropList);
    const std::string value = clip(window_.control(dropList).binding->get());
    list.selected = 0;
    for (std::size_t row = 1; row <= list.rowCount() && !list.selected; ++row)
        if (clip(list.field(row, 0)) == value) list.selected = static_cast<int>(row);
}

// A typed number outside a spin field's range is refused with a message naming the field.
bool DeclaredForm::spinInRange(int c) {
    const ui::Control& spin = window_.control(c);
    const double value = static_cast<double>(ui::spinValue(spin.text, spin.picture));
    if (value >= static_cast<double>(spin.rangeLow) && value <= static_cast<double>(spin.rangeHigh)) return true;
    // A spin that shows 0 as blank holds no value then: the open end of a range.
    if (value == 0 && clip(Picture(spin.picture).format(0)).empty()) return true;
    const std::string& prompt = std::find_if(fields_.begin(), fields_.end(), [c](const auto& f) {
                                    return f.first == c;
                                })->second->prompt;
    ui::message(prompt + " must be from " + std::to_string(spin.rangeLow) + " to " + std::to_string(spin.rangeHigh) +
                    ".",
                "Out of Range", ui::MessageIcon::Exclamation);
    window_.select(c);
    return false;
}

// --- life --------------------------------------------------------------------------------

Level DeclaredForm::Init() {
    if (Level rc = WindowManager::Init(); rc != Level::Benign) return rc;
    Bindings::current().pushScope();
    scoped_ = true;
    for (const FileUse& use : declaredFiles()) {
        use.relation ? use.relation->Open() : use.access->Open();
        opened_.push_back(use);
    }
    // A window whose files cannot be opened does not open: the file that failed is told once,
    // here, instead of at every read the window would make of it. The files its entries look
    // up are opened now for the same reason, and stay open as a lookup leaves them; one that
    // must first be made while another station writes (32) is left to the lookup's first read,
    // as a wait for another station is no damage.
    for (const FileUse& use : opened_)
        if (use.access->UseFile() != Level::Benign) return Level::Notify;
    for (const auto& lookup : declaredLookups_) {
        File& file = *lookup->part_.file;
        if (file.isOpen() || file.open() == 0 || errorCode() == errors::fileIsLocked) continue;
        errors().ThrowFile(Msg::OpenFailed, file.declaration().name);
        return Level::Notify;
    }
    setWindow(window_);
    if (spec_.file) {
        if (!spec_.file->relation) throw std::logic_error(procedureName + ": the update file needs its relation manager");
        setUpdateFile(*spec_.file->relation);
    }
    for (const auto& [c, button] : buttons_) {
        if (button->action == Action::Ok) okControl = c;
        if (button->action == Action::Cancel) cancelControl = c;
        if (button->action == Action::Lookup) lookups_.add(control(button->lookupEntry), c);
    }
    for (const auto& lookup : declaredLookups_)
        if (lookup->pressedByF2()) lookups_.add(lookup->entry(), lookup->button());
    window_.caption = Caption();
    initFields();
    // A form opened to view shows its values and takes no change to any of them.
    if (request == Request::View && isForm())
        for (int c : dataControls_) window_.control(c).readOnly = true;

    for (auto& list : lists_) {
        list->Init(*this, autoEntry_);
        if (list->editor()) list->editor()->viewOnly = request == Request::View;
    }
    for (auto& drop : fileDrops_) drop->Init(*this);
    resizer_.Init(window_);
    for (auto& list : lists_) resizer_.SetStrategy(list->control(), Anchor::Grow, Anchor::Grow);
    for (RowsView& view : rowsViews_) {
        resizer_.SetStrategy(view.list, Anchor::Grow, Anchor::Grow);
        view.width->Init(*this, view.list);
        addItem(*view.width);
        if (!view.sorted) continue;
        std::function<std::size_t(std::size_t)> ownField;
        if (const StripedView* striped = view.striped.get())
            ownField = [striped](std::size_t field) { return striped->ownField(field); };
        view.sorted->Init(window_, view.list, std::move(ownField));
        addItem(*view.sorted);
    }
    for (int c : moving_) resizer_.SetStrategy(c, Anchor::Move, Anchor::Move);
    if (GrowsToMaxHeight() && applyOpenMax(window_)) resizer_.Resize();
    addItem(letterCase_);
    addItem(lookups_);
    if (!keepsItsLayout(spec_.procedure)) addItem(resizer_);
    addItem(*standard_);
    if (isForm()) addItem(editPopup_);
    registerAutoEntry(autoEntry_, procedureName, autoEntryNames());

    withdrawn_ = false;
    Opening();
    if (withdrawn_) return Level::Notify;
    if (!spec_.file) opened();
    if (Level rc = Open(); rc != Level::Benign) return rc;
    if (!window_.isOpen()) return Level::Benign;
    if (!spec_.file)
        for (int c : dropLists_) chooseHeldValue(c);   // a form with a record chooses them as it primes it
    standard_->Open();
    letterCase_.applyStored();
    if (isForm()) {
        if (okControl) navigation_.AddExcludedControl(okControl);
        for (auto& list : lists_)
            if (list->editor())
                for (int editor : list->editor()->editorControls()) navigation_.AddExcludedControl(editor);
        navigation_.Init(window_, 0);
        navigating_ = true;
    }
    return Level::Benign;
}

// The standard behaviours of a form (Enter and the arrows as Tab, the edit popup): a form
// with a record, one of fields over the files it uses (a line form that writes its own
// record, a report's limits) and a dialog over the window's variables that asks for them.
bool DeclaredForm::isForm() const {
    return spec_.file || spec_.keyNavigation || (!spec_.uses.empty() && lists_.empty() && !fields_.empty());
}

// The record is read (or the form has none) and the window shows next. A form that edits
// a record describes its looked-up values when it opens to change it; a new or viewed
// record's descriptions come as its entries are accepted, and a new one (the next after a
// saved one too) starts without the last record's.
void DeclaredForm::opened() {
    if (!spec_.file || request == Request::Change) refreshDescriptions();
    else if (request == Request::Insert)
        for (const auto& lookup : declaredLookups_) lookup->description().clear();
    for (const auto& declared : groups_) declared->opened();
}

void DeclaredForm::initFields() {
    for (const auto& [c, name] : letterCasedDrops_) letterCase_.add(c, name);
    for (const auto& [c, number] : historyDrops_) addHistoryField(c, number);
    for (const auto& [c, field] : fields_) {
        if (field->hasLetterCase)
            letterCase_.add(c, field->letterCaseKey.empty() ? field->field.name() : field->letterCaseKey);
        if (field->hasHistory && !field->field.file) {   // a variable's history is the form's own
            window_.control(c).alerts.alert(historyKey);
            continue;
        }
        if (field->hasHistory && !spec_.file) setHistoryFile(declaredFile(field->field.file));
        if (field->identityKey) markIdentityKey(*field->identityKey, c, field->prompt);
        if (field->fixedOnChange && request == Request::Change) {
            // a key the record's dependants hang on
            (field->disabledOnChange ? window_.control(c).disable : window_.control(c).readOnly) = true;
            continue;
        }
        if (!field->hasHistory) continue;
        addHistoryField(c, field->field.number);
        for (int n = c + 1; n <= window_.controlCount() && window_.control(n).parent == c; ++n)
            addHistoryField(n, field->field.number);
    }
}

std::string DeclaredForm::Caption() const {
    const RequestCaptions& captions = spec_.captions;
    const std::string& byRequest = request == Request::Insert   ? captions.insert
                                   : request == Request::Change ? captions.change
                                   : request == Request::View   ? captions.view
                                                                : spec_.caption;
    return byRequest.empty() ? spec_.caption : byRequest;
}

std::vector<std::string> DeclaredForm::autoEntryNames() const {
    std::vector<std::string> names;
    for (const Part& part : spec_.parts) {
        if (const auto* field = std::get_if<FieldPart>(&part); field && field->hasAutoEntry)
            names.push_back(field->useName());
        if (const auto* drop = std::get_if<DropListPart>(&part); drop && drop->hasAutoEntry)
            names.push_back(drop->useName);
        if (const auto* locator = std::get_if<LocatorEntryPart>(&part)) names.push_back(locator->useName);
    }
    for (const auto& list : lists_)
        if (list->editor())
            for (std::string& name : list->editor()->autoEntryNames()) names.push_back(std::move(name));
    return names;
}

Level DeclaredForm::Kill() {
    if (response == Response::Completed) rememberVariables();
    const Level rc = WindowManager::Kill();
    navigating_ = false;
    for (auto use = opened_.rbegin(); use != opened_.rend(); ++use)
        use->relation ? use->relation->Close() : use->access->Close();
    opened_.clear();
    if (scoped_) Bindings::current().popScope();
    scoped_ = false;
    return rc;
}

// --- events ------------------------------------------------------------------------------

// OK's pass over the controls stops at the first control whose handling met a failed read
// (told there): that control takes the focus as at a failed check, so that no later control
// tells the failure again and the record is not saved.
Level DeclaredForm::TakeEvent() {
    const bool accepted = window_.event().code == ui::EventCode::Accepted;
    const int c = window_.event().control;
    const int told = failedReadsTold();
    const Level rc = takeDeclaredEvent();
    if (!accepted || !checking() || failedReadsTold() == told) return rc;
    window_.select(c);
    return Level::Notify;
}

Level DeclaredForm::takeDeclaredEvent() {
    for (const auto& declared : groups_)
        if (declared->event(window_.event())) return Level::Notify;
    if (recallRefusedEntry() || takeVariableHistory()) return Level::Notify;
    if (refuseRejected()) return Level::Notify;
    if (chooseByKey()) return Level::Notify;
    if (navigating_ && navigation_.TakeEvent()) return Level::Notify;
    return WindowManager::TakeEvent();
}

// Text that an entry's picture or its variable cannot hold (a number too large for the field,
// a date that is none) is refused by the runtime, which leaves the variable as it was: the
// person is told, naming the field, the entry keeps the focus and shows its previous value
// again, and nothing of the refused text is written.
bool DeclaredForm::refuseRejected() {
    const ui::Event& event = window_.event();
    if (event.code != ui::EventCode::Rejected || event.control == 0) return false;
    const ui::Control& entry = window_.control(event.control);
    std::string name = window_.promptOf(event.control);
    // An editor of a list edited in place ("?EIP:3") goes by its column's header.
    unsigned column = 0;
    if (std::sscanf(entry.useName.c_str(), "?EIP:%u", &column) == 1)
        for (const auto& list : lists_) {
            const auto& columns = window_.list(list->control()).format().columns;
            if (list->editor() && column >= 1 && column <= columns.size()) name = columns[column - 1].header;
        }
    if (name.empty()) name = "this field";
    for (const auto& [c, field] : fields_)
        if (c == event.control && !field->prompt.empty()) name = field->prompt;
    name.erase(std::remove(name.begin(), name.end(), '&'), name.end());
    while (!name.empty() && (name.back() == ':' || name.back() == ' ')) name.pop_back();
    const std::string shown = clip(event.command.empty() ? entry.text : event.command);
    const std::string typed = shown.substr(std::min(shown.find_first_not_of(' '), shown.size()));
    std::string refusal;
    switch (Picture(entry.picture).kind()) {
    case Picture::Kind::Number:
        if (!numberText(typed))
            refusal = typed + " is not a number " + name + " can hold.";
        else if (misplacedComma(typed, entry.picture))
            refusal = typed + " is not a number " + name +
                      " can hold: a comma only separates thousands "
                      "(1,500) and decimals follow a point (1.5).";
        else
            refusal = "The number " + typed + " is out of range for " + name + ".";
        break;
    case Picture::Kind::Date: refusal = typed + " is not a date " + name + " can hold."; break;
    case Picture::Kind::Time: refusal = typed + " is not a time " + name + " can hold."; break;
    default: refusal = typed + " does not fit " + name + "."; break;
    }
    ui::message(refusal + "|The field keeps its previous value.", "Value Out of Range", ui::MessageIcon::Exclamation);
    window_.select(event.control);
    return true;
}

// A key that chooses a text of the drop list it was pressed on: the text goes into the list
// and its variable, and the list is accepted as if the person had chosen the text.
bool DeclaredForm::chooseByKey() {
    const ui::Event& event = window_.event();
    if (event.code != ui::EventCode::AlertKey) return false;
    for (const auto& [c, dropList] : keyChosenDrops_) {
        if (event.control != c) continue;
        for (const DropListPart::ChoosingKey& choosing : dropList->choosingKeys) {
            if (choosing.key != event.key) continue;
            window_.control(c).binding->set(choosing.choice);
            chooseHeldValue(c);
            window_.display(c);
            window_.post(ui::EventCode::Accepted, c);
            return true;
        }
    }
    return false;
}

// A form whose priming met a failed read (told there), or whose first showing of the record
// did (its descriptions, a tab's own rows), does not open: nothing it would go on to read,
// show or write rests on a record primed short.
Level DeclaredForm::PrimeUpdate() {
    const int told = failedReadsTold();
    Level rc = WindowManager::PrimeUpdate();
    if (rc == Level::Benign && failedReadsTold() != told) rc = Level::Notify;
    for (int c : dropLists_) chooseHeldValue(c);
    if (rc == Level::Benign) opened();
    if (rc == Level::Benign && failedReadsTold() != told) rc = Level::Notify;
    return rc;
}

// --- the history of the window's variables -----------------------------------------------

namespace {

// The values of each procedure's variable entries when it last completed on this thread.
std::map<std::string, std::map<std::string, std::string>>& savedVariables() {
    thread_local std::map<std::string, std::map<std::string, std::string>> saved;
    return saved;
}

}  // namespace

void DeclaredForm::rememberVariables() {
    for (const auto& [c, field] : fields_)
        if (field->hasHistory && !field->field.file)
            savedVariables()[procedureName][field->useName()] = window_.control(c).binding->get();
}

void DeclaredForm::afterRefusedSave(const std::function<bool()>& reread) {
    if (refusedAsRemoved()) return finish(Response::Cancelled);
    if (refusedAsChanged()) return showStoredAfterRefusal(reread);
    window_.display();
}

// The history key on a variable's entry puts back its value from when the form last completed.
bool DeclaredForm::takeVariableHistory() {
    const ui::Event& event = window_.event();
    if (event.code != ui::EventCode::AlertKey || event.key != historyKey) return false;
    for (const auto& [c, field] : fields_) {
        if (c != event.control || !field->hasHistory || field->field.file) continue;
        if (request == Request::View) return true;
        const auto& saved = savedVariables()[procedureName];
        if (const auto value = saved.find(field->useName()); value != saved.end()) {
            window_.control(c).binding->set(value->second);
            window_.display(c);
        }
        return true;
    }
    return false;
}

// A control's hooks and its lookup: the value put in shape, then (when the person left the
// entry) checked against its file, then the window's own handling; the descriptions follow
// what the hooks left in the fields.
Level DeclaredForm::TakeAccepted() {
    const int c = accepted();
    if (c > 0 && window_.control(c).type == ui::ControlType::Spin && !spinInRange(c)) return Level::Notify;
    if (takeLookupButton(c)) return Level::Notify;
    for (const auto& declared : groups_)
        if (declared->accepted(c)) return Level::Notify;
    const ControlHooks* hooks = hooksOf(c);
    DeclaredLookup* lookup = lookupOf(c);
    if (hooks || lookup) {
        bool passed = !hooks || !hooks->typed || hooks->typed(*this);
        ReadStatus read;
        if (passed && lookup && !checking() && request != Request::View) passed = lookup->check(read);
        if (warnOfFailedRead(read)) {  // the entry is not taken; the descriptions stay as they were
            window_.display();
            return Level::Notify;
        }
        const int told = failedReadsTold();
        if (passed && hooks && hooks->accepted) passed = hooks->accepted(*this);
        describeLookups(failedReadsTold() == told);  // a hook's stop at a failed read is told once
        window_.display();
        // A failed read stops the control's action too (OK's checks do not start).
        if (!passed || failedReadsTold() != told) return Level::Notify;
    }
    for (const auto& [number, button] : buttons_) {
        if (number != c) continue;
        if (button->action == Action::Help) {
            window_.pressKey(ui::key::f1);
            return Level::Notify;
        }
        if (button->action == Action::Lookup) {
            if (request == Request::View) return Level::Notify;  // a view's values stay as they are
            window_.update();
            button->press();
            window_.display();
            window_.post(ui::EventCode::Accepted, control(button->lookupEntry));
            return Level::Notify;
        }
        if (button->press) {
            button->press();
            return Level::Notify;
        }
    }
    return WindowManager::TakeAccepted();
}

// A lookup button (or F2 in its entry): the picker on the entry's value; a pick replaces
// it, and the entry is accepted so that the window's handling of the value follows.
bool DeclaredForm::takeLookupButton(int c) {
    for (const auto& lookup : declaredLookups_) {
        if (lookup->button() != c) continue;
        if (request == Request::View) return true;
        window_.update();
        if (lookup->pick()) {
            window_.display();
            window_.post(ui::EventCode::Accepted, lookup->entry());
        }
        return true;
    }
    return false;
}

Level DeclaredForm::TakeSelected() {
    if (const ControlHooks* hooks = hooksOf(window_.event().control); hooks && hooks->selected && !hooks->selected(*this))
        return Level::Notify;
    return WindowManager::TakeSelected();
}

Level DeclaredForm::TakeNewSelection() {
    const int c = window_.event().control;
    const ControlHooks* hooks = hooksOf(c);
    if (!hooks || !hooks->newSelection) return WindowManager::TakeNewSelection();
    const bool fileList = std::any_of(lists_.begin(), lists_.end(), [c](const auto& list) { return list->control() == c; });
    if (!fileList) return hooks->newSelection(*this) ? WindowManager::TakeNewSelection() : Level::Notify;
    const Level rc = WindowManager::TakeNewSelection();   // the browse moves first
    hooks->newSelection(*this);
    return rc;
}

// Any other event of a control with an event hook (its own keys, a drop list dropping down).
Level DeclaredForm::TakeFieldEvent() {
    const ui::Event& event = window_.event();
    const bool own = event.code != ui::EventCode::Accepted && event.code != ui::EventCode::Selected &&
                     event.code != ui::EventCode::NewSelection;
    if (const ControlHooks* hooks = hooksOf(event.control); own && hooks && hooks->event && !hooks->event(*this))
        return Level::Notify;
    return WindowManager::TakeFieldEvent();
}

Level DeclaredForm::TakeCompleted() {
    const Level rc = WindowManager::TakeCompleted();
    if (updateFile() && response == Response::Completed) {
        Saved();
        for (const auto& declared : groups_) declared->saved();
    }
    return rc;
}

}  // namespace krv::form
