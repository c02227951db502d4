/*
 * Runs the report designer window over a kit. ReportDesign holds the report being edited; the form
 * shows it on a design surface and in a property sheet. Every change goes through design_, and
 * show() then repaints both the surface and the sheet. Typed properties reach the design from
 * three places, all through takeProperty: leaving an entry (TakeAccepted), pressing Enter
 * (TakeEvent) and closing from the close box (takeTypedProperty). Files are handled through the
 * kit: open loads into kit_.Layout and copies it into design_, while write copies design_ back
 * into Layout, together with the kit's name, filter and order, before SaveReport.
 * designReportOnForm returns 1 once any save has succeeded, 2 otherwise.
 */
#include "reports/itemlist/report_design_form.h"

#include <filesystem>
#include <optional>
#include <string>

#include "frame/form/form.h"
#include "platform/kits/report_writer/report_design.h"
#include "platform/kits/report_writer/report_file_name.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/windows1252.h"
#include "platform/runtime/ui/dialogs.h"
#include "platform/runtime/ui/keys.h"
#include "reports/itemlist/report_name_box.h"

namespace krv {
namespace {

using namespace form;
using namespace reportwriter;

constexpr ControlName surface{"?SURFACE"};
constexpr ControlName fileEntry{"?FileName"};
constexpr std::string_view title = "Report Designer";

// The entries hold one character more than a report keeps, so that a longer text reaches the
// design and is refused with a word instead of being cut where the entry ends.
using PropertyText = FixedString<kMaxTextLength + 1>;
const std::string propertyPicture = "@s" + std::to_string(kMaxTextLength + 1);
using FileNameText = FixedString<kMaxNameLength + 1>;
const std::string fileNamePicture = "@s" + std::to_string(kMaxNameLength + 1);
const std::string nameTooLong = "File: a name is at most " + std::to_string(kMaxNameLength) + " characters long.";

// A property of the sheet: the entry that shows it and the name the design knows it by.
struct Property {
    // The control name of the entry or drop list that shows the property.
    const char* useName;
    // The property's name as setControlProperty or setReportProperty takes it.
    const char* name;
    // True for report properties, which are set with the current band; false for properties of the
    // selected controls.
    bool ofReport;
};

// The selected controls' properties, then the report's.
constexpr Property properties[] = {
    {"?ControlText", "text", false},
    {"?ControlField", "field", false},
    {"?ControlExpression", "expression", false},
    {"?ControlPicture", "picture", false},
    {"?FontFace", "face", false},
    {"?FontSize", "size", false},
    {"?FontWeight", "weight", false},
    {"?Align", "align", false},
    {"?LineWidth", "lineWidth", false},
    {"?TotalFunction", "function", false},
    {"?TotalReset", "reset", false},
    {"?ReportName", "name", true},
    {"?ReportFilter", "filter", true},
    {"?ReportOrder", "order", true},
    {"?BandGroup", "group", true},
    {"?PaperWidth", "paperWidth", true},
    {"?PaperHeight", "paperHeight", true},
    {"?Orientation", "orientation", true},
};
// Sizes values_ and the shown array in show(), which both follow this table's order position by
// position.
constexpr std::size_t propertyCount = std::size(properties);

// Align's drop list starts with a blank word, which is what show() puts there when no control is
// selected.
std::vector<std::string> withBlank(std::vector<std::string> words) {
    words.insert(words.begin(), "");
    return words;
}

class ReportDesignWindow : public DeclaredForm {
public:
    // kit_ is declared before design_, so it is bound first; the design starts from kit.Layout
    // with the kit's dictionary.
    explicit ReportDesignWindow(CRuntimeReport& kit)
        : DeclaredForm(declaration()), kit_(kit), design_(kit.Layout, dictionaryOf(kit)) {}

    void Opening() override {
        // Layout takes the kit's name, filter and order before design_ is reset from it, so those
        // fields win over Layout's own copies.
        syncFromKit();
        // A fresh report replaces Layout only when there is no file and Layout has no bands at
        // all.
        design_.reset(kit_.FileName.blank() && kit_.Layout.bands.empty() ? freshReport() : kit_.Layout);
        fileName_ = fileNameOf(kit_.FileName.clipped());
        // The Preview button is shown only when the kit has a previewer to call.
        setShown(ControlName{"?Preview"}, static_cast<bool>(kit_.previewer));
        // Enter raises an alert on every property entry, which TakeEvent handles. Drop lists are
        // skipped because they are not entries.
        for (const Property& property : properties)
            if (form().control(control(std::string_view(property.useName))).type == ui::ControlType::Entry)
                form().control(control(std::string_view(property.useName))).alerts.alert(ui::key::enter);
        show();
    }

    Level TakeAccepted() override {
        const int c = accepted();
        // When the accepted control is a property's entry or list, its value goes to the design.
        for (std::size_t p = 0; p < propertyCount; ++p)
            if (c == control(std::string_view(properties[p].useName))) takeProperty(p);
        // Accepting the File entry only checks the name's length; the file is not opened.
        if (c == control(fileEntry)) fileNameFits();
        return DeclaredForm::TakeAccepted();
    }

    // Enter in a property's entry applies what was typed, as leaving it does.
    Level TakeEvent() override {
        const ui::Event& e = event();
        if (e.code == ui::EventCode::AlertKey && e.key == ui::key::enter)
            for (std::size_t p = 0; p < propertyCount; ++p)
                if (e.control == control(std::string_view(properties[p].useName))) {
                    // A value is applied only when the entry was touched and its text could be
                    // taken into values_. Notify is returned either way, so the base never sees
                    // that Enter.
                    if (form().control(e.control).touched && form().update(e.control)) takeProperty(p);
                    return Level::Notify;
                }
        return DeclaredForm::TakeEvent();
    }

    Level TakeCloseEvent() override {
        // What was typed is taken first, so it counts when mayLeaveDesign asks about unsaved
        // changes.
        takeTypedProperty();
        if (!mayLeaveDesign()) {
            // On Cancel or a failed save the window stays open with the design as it is.
            form().keepOpen();
            return Level::Notify;
        }
        return DeclaredForm::TakeCloseEvent();
    }

    bool saved() const { return saved_; }

private:
    static FieldDictionary dictionaryOf(const CRuntimeReport& kit) {
        FieldDictionary dictionary;
        std::string error;
        // A dictionary error is shown, and the designer still opens with whatever the dictionary
        // holds.
        if (!kit.Dictionary(dictionary, error)) ui::message(error, title, ui::MessageIcon::Exclamation);
        return dictionary;
    }

    FormSpec declaration() {
        auto text = [this](const char* useName, const char* prompt, int x, int y, int width) {
            // Each entry is bound to values_ at its position in the properties table.
            const std::size_t p = indexOf(useName);
            return entry(useName, values_[p], prompt, propertyPicture)
                .promptAt(x, y + 2, 40, 10)
                .at(x + 42, y, width, 12);
        };
        auto choice = [this](const char* useName, int x, int y, std::vector<std::string> words) {
            return dropList(useName, values_[indexOf(useName)], "@s12", std::move(words)).at(x + 42, y, 60, 12);
        };
        constexpr int sheet = 452;  // where the property sheet starts
        return {.procedure = "DesignReport",
                .caption = std::string(title),
                .size = {0, 0, 640, 400},
                .parts = {
                    button("?New", "&New", [this] { newReport(); }).at(4, 4, 40, 14),
                    entry(std::string(fileEntry.useName), fileName_, "File:", fileNamePicture)
                        .promptAt(48, 6, 18, 10)
                        .at(66, 4, 110, 14),
                    button("?Open", "&Open", [this] { open(); }).at(180, 4, 40, 14),
                    button("?Save", "&Save", [this] { save(); }).at(224, 4, 40, 14),
                    button("?SaveAs", "Save &As", [this] { saveAs(); }).at(268, 4, 44, 14),
                    button("?Preview", "Pre&view", [this] { preview(); }).at(316, 4, 44, 14),
                    button("?Undo", "&Undo", [this] { run(R"({"op":"undo"})"); }).at(364, 4, 40, 14),
                    button("?Redo", "&Redo", [this] { run(R"({"op":"redo"})"); }).at(408, 4, 40, 14),
                    button("?CLOSE", "Close", [this] { close(); }).at(596, 4, 40, 14),

                    designSurface(std::string(surface.useName))
                        .at(4, 22, sheet - 8, 374)
                        .onAccepted(&ReportDesignWindow::surfaceCommand),

                    prompt("?SelectionHeading", "Selected controls").at(sheet, 22, 180, 10),
                    text("?ControlText", "Text:", sheet, 34, 140),
                    text("?ControlField", "Field:", sheet, 48, 140),
                    text("?ControlExpression", "Expression:", sheet, 62, 140),
                    text("?ControlPicture", "Picture:", sheet, 76, 140),
                    text("?FontFace", "Font:", sheet, 90, 140),
                    text("?FontSize", "Size:", sheet, 104, 40),
                    text("?FontWeight", "Weight:", sheet, 118, 40),
                    prompt("?Align:Prompt", "Align:").at(sheet, 132 + 2, 40, 10),
                    choice("?Align", sheet, 132, withBlank(wordsOf<TextAlign>())),
                    text("?LineWidth", "Border:", sheet, 146, 40),
                    prompt("?TotalFunction:Prompt", "Total:").at(sheet, 160 + 2, 40, 10),
                    choice("?TotalFunction", sheet, 160, wordsOf<TotalFunction>()),
                    prompt("?TotalReset:Prompt", "Reset:").at(sheet, 174 + 2, 40, 10),
                    choice("?TotalReset", sheet, 174, wordsOf<TotalReset>()),
                    button("?AlignLeft", "Align &Left", [this] { run(R"({"op":"align","edge":"left"})"); })
                        .at(sheet, 190, 44, 14),
                    button("?AlignTop", "Align &Top", [this] { run(R"({"op":"align","edge":"top"})"); })
                        .at(sheet + 46, 190, 44, 14),
                    button("?Copy", "&Copy", [this] { run(R"({"op":"copy"})"); }).at(sheet + 92, 190, 40, 14),
                    button("?Paste", "&Paste", [this] { run(R"({"op":"paste"})"); }).at(sheet + 134, 190, 40, 14),
                    button("?Delete", "&Delete", [this] { run(R"({"op":"delete"})"); }).at(sheet, 206, 44, 14),
                    button("?AlignRight", "Align Ri&ght", [this] { run(R"({"op":"align","edge":"right"})"); })
                        .at(sheet + 46, 206, 44, 14),
                    button("?AlignBottom", "Align Botto&m", [this] { run(R"({"op":"align","edge":"bottom"})"); })
                        .at(sheet + 92, 206, 44, 14),

                    prompt("?ReportHeading", "Report").at(sheet, 226, 180, 10),
                    text("?ReportName", "Name:", sheet, 238, 140),
                    text("?ReportFilter", "Filter:", sheet, 252, 140),
                    text("?ReportOrder", "Sort order:", sheet, 266, 140),
                    text("?BandGroup", "Group on:", sheet, 280, 140),
                    text("?PaperWidth", "Paper:", sheet, 294, 40),
                    text("?PaperHeight", "by", sheet + 84, 294, 40),
                    prompt("?Orientation:Prompt", "Orientation:").at(sheet, 308 + 2, 40, 10),
                    choice("?Orientation", sheet, 308, {"portrait", "landscape"}),
                    prompt("?BandsHeading", "Bands").at(sheet, 326, 180, 10),
                    dropList("?NewBandKind", newBandKind_, "@s12", wordsOf<BandKind>()).at(sheet, 338, 60, 12),
                    entry("?NewBandGroup", newBandGroup_, "on", propertyPicture)
                        .promptAt(sheet + 64, 340, 12, 10)
                        .at(sheet + 78, 338, 104, 12),
                    button("?AddBand", "Add &Band", [this] { addBand(); }).at(sheet, 354, 50, 14),
                    button("?DeleteBand", "Delete Band", [this] { run(R"({"op":"deleteBand"})"); })
                        .at(sheet + 54, 354, 54, 14),
                }};
    }

    static std::size_t indexOf(const char* useName) {
        for (std::size_t p = 0; p < propertyCount; ++p)
            if (std::string_view(properties[p].useName) == useName) return p;
        // An unknown name would get slot 0, which is ?ControlText's; every name the declaration
        // passes is in the table.
        return 0;
    }

    void syncFromKit() {
        kit_.Layout.name = kit_.ReportName.clipped();
        kit_.Layout.filter = kit_.Filter.clipped();
        kit_.Layout.order = kit_.Order.clipped();
    }

    // The design onto the surface and into the property sheet.
    void show() {
        // A control's text is in the system's character set, as every text of a window.
        form().control(control(surface)).text = windows1252::fromUtf8(design_.surfaceState()).bytes;
        const ReportFile& r = design_.report();
        const ControlSpec* c = nullptr;
        if (!design_.selection().empty()) {
            // With several controls selected, the sheet shows the first one's properties.
            const ControlPlace p = design_.selection().front();
            c = &r.bands[static_cast<std::size_t>(p.band)].controls[static_cast<std::size_t>(p.control)];
        }
        const int band = design_.currentBand();
        // A current band outside the report's bands, such as -1, gives no band and a blank Group
        // on.
        const BandSpec* b =
            band >= 0 && band < static_cast<int>(r.bands.size()) ? &r.bands[static_cast<std::size_t>(band)] : nullptr;
        // This order must match the properties table, because the values are copied into values_
        // by position.
        const std::string shown[propertyCount] = {
            c ? c->text : "",
            c ? c->field : "",
            c ? c->expression : "",
            c ? c->picture : "",
            c ? c->font.face : "",
            c ? std::to_string(c->font.size) : "",
            c ? std::to_string(c->font.weight) : "",
            c ? std::string(wordOf(c->align)) : "",
            c ? std::to_string(c->lineWidth) : "",
            c && c->kind == ControlKind::Total ? std::string(wordOf(c->function)) : "",
            c && c->kind == ControlKind::Total ? std::string(wordOf(c->reset)) : "",
            r.name,
            r.filter,
            r.order,
            b ? b->group : "",
            std::to_string(r.paperWidth),
            std::to_string(r.paperHeight),
            r.landscape ? "landscape" : "portrait"};
        for (std::size_t p = 0; p < propertyCount; ++p) values_[p] = shown[p];
        // A total's kind and reset only where a total is selected.
        const bool total = c && c->kind == ControlKind::Total;
        // The prompts are hidden together with their lists.
        for (const char* use : {"?TotalFunction", "?TotalFunction:Prompt", "?TotalReset", "?TotalReset:Prompt"})
            setShown(ControlName{use}, total);
        form().display();
    }

    // Runs a command on the design; a refused one is shown and the design stays as it was.
    void run(std::string_view command) {
        std::string error;
        // A refused command leaves the design unchanged; show() runs either way.
        if (!design_.apply(command, error)) ui::message(error, title, ui::MessageIcon::Exclamation);
        show();
    }

    // The surface's event carries the command text, in the same form as the buttons' commands.
    void surfaceCommand() { run(event().command); }

    // What is typed in the property with the focus counts when the window is closed from its
    // close box, which leaves no field.
    void takeTypedProperty() {
        // Only the entry holding the focus is taken; other entries have already been applied when
        // they were left.
        const int focused = form().focus();
        for (std::size_t p = 0; p < propertyCount; ++p)
            if (focused == control(std::string_view(properties[p].useName)) && form().update(focused)) takeProperty(p);
    }

    void takeProperty(std::size_t p) {
        const Property& property = properties[p];
        const std::string value = values_[p].clipped();
        std::string error;
        // Group on needs the current band, which is why report properties pass it.
        const bool taken = property.ofReport
                               ? design_.setReportProperty(property.name, value, error, design_.currentBand())
                               : design_.setControlProperty(property.name, value, error);
        if (!taken) ui::message(error, title, ui::MessageIcon::Exclamation);
        // After a refusal the sheet shows the design's value again, replacing what was typed.
        show();
    }

    // A file name longer than the designer keeps is refused where it is typed: it stays in
    // its entry, with the focus, for the person to mend.
    void fileNameFits() {
        if (!typedNameTooLong()) return;
        ui::message(nameTooLong, title, ui::MessageIcon::Exclamation);
        // The focus goes back to the File entry, with the too-long name still in it.
        form().select(control(fileEntry));
    }

    void addBand() {
        const std::string kind = newBandKind_.clipped();
        // The group text is used only for group header and footer bands; for any other kind the
        // entry is ignored.
        const bool grouped = kind == "groupHeader" || kind == "groupFooter";
        const std::string group = grouped ? newBandGroup_.clipped() : std::string();
        if (grouped && group.empty()) {
            ui::message("Type the expression the group breaks on beside the band's kind first.", title,
                        ui::MessageIcon::Exclamation);
            return;
        }
        std::string error;
        BandKind chosen = BandKind::Detail;
        // A blank kind fails fromWord and leaves error empty, which gives the generic message.
        if (!fromWord(kind, chosen) || !design_.addBand(chosen, group, error))
            ui::message(error.empty() ? "Choose the kind of band to add." : error, title, ui::MessageIcon::Exclamation);
        show();
    }

    // Asks about unsaved changes; false when the person stays with the design.
    bool mayLeaveDesign() {
        if (!design_.changed()) return true;
        const int answer = ui::message("The report has changes that are not saved.|Save them before closing?",
                                       std::string(title), ui::MessageIcon::Question, "&Save|&Discard|&Cancel", 1);
        // Discard (2) leaves without saving. Cancel, or any answer other than 1, keeps the person
        // in the design.
        if (answer == 2) return true;
        if (answer != 1) return false;
        save();
        // A save that failed leaves the design changed, so the person stays.
        return !design_.changed();
    }

    // The file `name` names in the kit's folder; false (with a message) when it is not a plain
    // file name that fits.
    bool namedFile(const std::string& name, std::string& path) {
        std::string error;
        // The length is checked before any path is built; reportFileInFolder fills error when the
        // name is not a plain file name.
        if (name.size() > kMaxNameLength) {
            error = nameTooLong;
        } else if (reportFileInFolder(name, kit_.SearchPath.clipped(), path, error)) {
            // The full path must also fit the kit's FileName, or opening and saving would lose
            // part of it.
            if (path.size() <= decltype(kit_.FileName)::width) return true;
            error = name + ": in the report folder its path would be longer than the " +
                    std::to_string(decltype(kit_.FileName)::width) +
                    " characters a report file's path may have: choose a shorter name.";
        }
        ui::message(error, title, ui::MessageIcon::Exclamation);
        return false;
    }

    // A name too long for a file, refused where it was typed and not again.
    bool typedNameTooLong() const { return fileName_.clipped().size() > kMaxNameLength; }

    // Whether `path` is the file the design was opened from or last saved to.
    bool isOpenFile(const std::string& path) const {
        // The comparison ignores case, by upper-casing both paths.
        return !kit_.FileName.blank() && upper(path) == upper(kit_.FileName.clipped());
    }

    // A new report of the kit's type: a page header, a detail band and a page footer.
    ReportFile freshReport() const {
        ReportFile fresh;
        fresh.type = kit_.ReportType.clipped();
        fresh.name = kit_.NLS("New report", "", "NewReportName", "Report Manager");
        fresh.bands = {
            {BandKind::PageHeader, "", 500, {}}, {BandKind::Detail, "", 250, {}}, {BandKind::PageFooter, "", 300, {}}};
        return fresh;
    }

    void newReport() {
        // On Cancel, or after a failed save, the current design and file stay as they were.
        if (!mayLeaveDesign()) return;
        // A blank FileName sends the next Save through saveAsNamed, using the name typed in the
        // File entry.
        kit_.FileName = "";
        fileName_ = "";
        design_.reset(freshReport());
        show();
    }

    void open() {
        std::string path;
        // A name that is too long was already refused where it was typed, so it stops silently
        // here. The unsaved-changes question comes last, after the name has proved usable.
        if (typedNameTooLong() || !namedFile(fileName_.clipped(), path) || !mayLeaveDesign()) return;
        // On a failed load the kit is given back the file of the design still shown.
        const FixedString<144> before = kit_.FileName;
        kit_.FileName = path;
        if (!kit_.LoadReport()) {  // the kit said why
            kit_.FileName = before;
            return;
        }
        // The design takes the report exactly as the kit loaded it.
        design_.reset(kit_.Layout);
        fileName_ = fileNameOf(kit_.FileName.clipped());
        show();
    }

    // Saves to the file it came from, or (a report without a file yet, or another name typed
    // in the File entry) to the file named there.
    void save() {
        // When the File entry still names the open file, the design is written to its full path
        // without a replace question.
        if (!kit_.FileName.blank() && fileName_.clipped() == fileNameOf(kit_.FileName.clipped())) {
            write(kit_.FileName.clipped());
            return;
        }
        // A name that is too long is skipped without a second message.
        if (!typedNameTooLong()) saveAsNamed(fileName_.clipped());
    }

    // Asks the new file's name every time; the file the design came from stays as it is.
    void saveAs() {
        // No name, as when the person cancels, means nothing is saved.
        if (const std::optional<std::string> name = askReportFileName()) saveAsNamed(*name, true);
    }

    // Saves to the file `name` names; one that is there already is replaced only when the
    // person says so, and Save As never writes the open file.
    void saveAsNamed(const std::string& name, bool keepOpenFile = false) {
        std::string path;
        if (!namedFile(name, path)) return;
        if (keepOpenFile && isOpenFile(path)) {
            ui::message(name +
                            " is the report open here: Save As keeps it as it is.|Choose another name, or Save to "
                            "keep the changes in it.",
                        std::string(title), ui::MessageIcon::Exclamation);
            return;
        }
        // Replacing is asked only for a file other than the open one.
        if (!isOpenFile(path) && std::filesystem::exists(nativePath(path)) &&
            ui::message(name + " is there already.|Replace it?", std::string(title), ui::MessageIcon::Question,
                        "&Replace|&Cancel", 2) != 1)
            return;
        write(path);
    }

    void write(const std::string& path) {
        const FixedString<144> before = kit_.FileName;
        kit_.FileName = path;
        kit_.Layout = design_.report();
        // The kit's name, filter and order are copied too, because SaveReport writes them and
        // syncFromKit reads them back into Layout after the next open.
        kit_.ReportName = kit_.Layout.name;
        kit_.Filter = kit_.Layout.filter;
        kit_.Order = kit_.Layout.order;
        if (!kit_.SaveReport()) {  // the kit said why
            // On failure the kit is given back its old file name, and the design stays marked as
            // changed.
            kit_.FileName = before;
            return;
        }
        fileName_ = fileNameOf(kit_.FileName.clipped());
        design_.markSaved();
        // saved_ stays true even if later changes are discarded, so the window still reports a
        // save.
        saved_ = true;
        show();
    }

    void preview() {
        // Preview shows the design as it stands, saved or not; ReportName is not copied into the
        // kit.
        kit_.Layout = design_.report();
        kit_.Filter = kit_.Layout.filter;
        kit_.Order = kit_.Layout.order;
        kit_.previewer(kit_);
    }

    void close() {
        // Close finishes Completed when any save succeeded and Cancelled otherwise.
        if (mayLeaveDesign()) finish(saved_ ? Response::Completed : Response::Cancelled);
    }

    CRuntimeReport& kit_;
    ReportDesign design_;
    // Indexed like the properties table.
    PropertyText values_[propertyCount];
    FileNameText fileName_;
    // Its width matches the "@s12" picture of the band kind list.
    FixedString<12> newBandKind_;
    PropertyText newBandGroup_;
    bool saved_ = false;
};

}  // namespace

long designReportOnForm(CRuntimeReport& kit) {
    ReportDesignWindow window(kit);
    window.Run();
    return window.saved() ? 1 : 2;
}

}  // namespace krv
