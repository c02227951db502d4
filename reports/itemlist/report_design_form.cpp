#include "reports/itemlist/report_design_form.h"

#include <algorithm>
#include <string>

#include "frame/form/form.h"
#include "platform/runtime/ui/dialogs.h"

namespace krv {
namespace {

using namespace form;
using namespace reportwriter;

constexpr ControlName bandList{"?BANDS"};
constexpr ControlName controlList{"?CONTROLS"};
constexpr ControlName fieldList{"?FIELDS"};

// What a list shows of a control: its text, field or expression.
std::string contentOf(const ControlSpec& c) {
    switch (c.kind) {
    case ControlKind::Field: return c.field;
    case ControlKind::Expression: return c.expression;
    case ControlKind::Total: return std::string(wordOf(c.function)) + " " + c.expression;
    default: return c.text;
    }
}

class ReportDesignWindow : public DeclaredForm {
public:
    explicit ReportDesignWindow(CRuntimeReport& kit) : DeclaredForm(declaration()), kit_(kit) {}

    void Opening() override {
        std::string error;
        if (!kit_.Dictionary(dictionary_, error)) ui::message(error, "Report Designer", ui::MessageIcon::Exclamation);
        for (const DictionaryField& f : dictionary_.fields) fields_.add({f.heading, f.shown, f.name});
        form().list(control(fieldList)).selected = fields_.rowCount() > 0 ? 1 : 0;
        name_ = kit_.ReportName.clipped();
        filter_ = kit_.Filter.clipped();
        order_ = kit_.Order.clipped();
        paperWidth_ = kit_.Layout.paperWidth;
        paperHeight_ = kit_.Layout.paperHeight;
        orientation_ = kit_.Layout.landscape ? "landscape" : "portrait";
        showBands(1);
    }

    Level TakeNewSelection() override {
        const Level rc = DeclaredForm::TakeNewSelection();
        if (field() == control(bandList))
            showBands(form().list(control(bandList)).selected);
        else if (field() == control(controlList))
            showControl(form().list(control(controlList)).selected);
        return rc;
    }

    Level TakeAccepted() override {
        const int c = accepted();
        if (c != control(bandList) && c != control(controlList) && c != control(fieldList) &&
            form().control(c).type != ui::ControlType::Button)
            takeProperties();
        return DeclaredForm::TakeAccepted();
    }

    bool saved() const { return saved_; }

private:
    FormSpec declaration() {
        return {
            .procedure = "DesignReport",
            .caption = "Report Designer",
            .size = {0, 0, 520, 330},
            .parts = {
                entry("?ReportName", name_, "Name:", "@s64").promptAt(8, 8, 40, 10).at(50, 6, 150, 12),
                entry("?PaperWidth", paperWidth_, "Paper:", "@n_6").promptAt(210, 8, 30, 10).at(242, 6, 36, 12),
                entry("?PaperHeight", paperHeight_, "by", "@n_6").promptAt(282, 8, 10, 10).at(294, 6, 36, 12),
                dropList("?Orientation", orientation_, "@s10", {"portrait", "landscape"}).at(340, 6, 70, 12),
                entry("?ReportFilter", filter_, "Filter:", "@s255").promptAt(8, 24, 40, 10).at(50, 22, 462, 12),
                entry("?ReportOrder", order_, "Sort order:", "@s255").promptAt(8, 40, 40, 10).at(50, 38, 462, 12),

                rowsList(bandList, bands_, "56L(2)|M~Band~@s12@80L(2)|M~Group on~@s40@30R(2)|M~Height~L@n-_6@")
                    .at(8, 56, 200, 100),
                dropList("?BandKind", bandKind_, "@s12", wordsOf<BandKind>()).at(8, 160, 70, 12),
                entry("?BandHeight", bandHeight_, "Height:", "@n_6").promptAt(84, 162, 28, 10).at(114, 160, 40, 12),
                entry("?BandGroup", bandGroup_, "Group on:", "@s255").promptAt(8, 178, 40, 10).at(50, 176, 158, 12),
                button("?AddBand", "Add &Band", [this] { addBand(); }).at(8, 194, 60, 14),
                button("?DeleteBand", "Delete Band", [this] { deleteBand(); }).at(72, 194, 60, 14),

                rowsList(controlList, controls_,
                         "44L(2)|M~Control~@s10@24R(2)|M~X~L@n-_6@24R(2)|M~Y~L@n-_6@28R(2)|M~Width~L@n-_6@"
                         "28R(2)|M~Height~L@n-_6@120L(2)|M~Shows~@s60@")
                    .at(216, 56, 296, 100),
                dropList("?ControlKind", controlKind_, "@s10", wordsOf<ControlKind>()).at(216, 160, 60, 12),
                entry("?ControlX", x_, "X:", "@n-_6").promptAt(282, 162, 10, 10).at(292, 160, 32, 12),
                entry("?ControlY", y_, "Y:", "@n-_6").promptAt(328, 162, 10, 10).at(338, 160, 32, 12),
                entry("?ControlWidth", width_, "W:", "@n-_6").promptAt(374, 162, 10, 10).at(384, 160, 32, 12),
                entry("?ControlHeight", height_, "H:", "@n-_6").promptAt(420, 162, 10, 10).at(430, 160, 32, 12),
                entry("?ControlText", text_, "Text:", "@s255").promptAt(216, 178, 30, 10).at(248, 176, 110, 12),
                entry("?ControlField", field_, "Field:", "@s64").promptAt(362, 178, 24, 10).at(388, 176, 124, 12),
                entry("?ControlExpression", expression_, "Expr.:", "@s255")
                    .promptAt(216, 194, 30, 10)
                    .at(248, 192, 160, 12),
                entry("?ControlPicture", picture_, "Picture:", "@s32").promptAt(412, 194, 30, 10).at(444, 192, 68, 12),
                dropList("?TotalFunction", function_, "@s8", wordsOf<TotalFunction>()).at(216, 208, 50, 12),
                dropList("?TotalReset", reset_, "@s8", wordsOf<TotalReset>()).at(270, 208, 50, 12),
                entry("?FontSize", fontSize_, "Size:", "@n3").promptAt(326, 210, 20, 10).at(348, 208, 24, 12),
                entry("?FontWeight", fontWeight_, "Weight:", "@n3").promptAt(376, 210, 28, 10).at(406, 208, 26, 12),
                dropList("?Align", align_, "@s8", wordsOf<TextAlign>()).at(438, 208, 50, 12),
                button("?AddControl", "Add &Control", [this] { addControl(); }).at(216, 226, 60, 14),
                button("?DeleteControl", "Delete Control", [this] { deleteControl(); }).at(280, 226, 60, 14),

                rowsList(fieldList, fields_, "44L(2)|M~File~@s20@80L(2)|M~Field~@s40@60L(2)|M~Name~@s30@")
                    .at(8, 214, 200, 92),
                button("?UseField", "Use &Field", [this] { useField(); }).at(8, 310, 60, 14),

                button("?Save", "&Save", [this] { save(false); }).at(350, 310, 50, 14),
                button("?SaveAs", "Save &As...", [this] { save(true); }).at(404, 310, 54, 14),
                button("?CLOSE", "Close", [this] { close(); }).at(462, 310, 50, 14),
            }};
    }

    std::vector<BandSpec>& bands() { return kit_.Layout.bands; }
    BandSpec* band() { return band_ >= 1 && band_ <= static_cast<int>(bands().size()) ? &bands()[band_ - 1] : nullptr; }
    ControlSpec* controlSpec() {
        BandSpec* b = band();
        return b && control_ >= 1 && control_ <= static_cast<int>(b->controls.size()) ? &b->controls[control_ - 1]
                                                                                      : nullptr;
    }

    // Lists the bands with band `number` highlighted, and its controls.
    void showBands(int number) {
        bands_.clear();
        for (const BandSpec& b : bands()) bands_.add({std::string(wordOf(b.kind)), b.group, std::to_string(b.height)});
        band_ = std::clamp(number, bands().empty() ? 0 : 1, static_cast<int>(bands().size()));
        form().list(control(bandList)).selected = band_;
        const BandSpec* b = band();
        bandKind_ = b ? std::string(wordOf(b->kind)) : "";
        bandGroup_ = b ? b->group : "";
        bandHeight_ = b ? b->height : 0;
        showControls(1);
    }

    void showControls(int number) {
        controls_.clear();
        if (const BandSpec* b = band())
            for (const ControlSpec& c : b->controls)
                controls_.add({std::string(wordOf(c.kind)), std::to_string(c.x), std::to_string(c.y),
                               std::to_string(c.width), std::to_string(c.height), contentOf(c)});
        const int count = static_cast<int>(controls_.rowCount());
        showControl(std::clamp(number, count == 0 ? 0 : 1, count));
    }

    void showControl(int number) {
        control_ = number;
        form().list(control(controlList)).selected = control_;
        const ControlSpec shown = controlSpec() ? *controlSpec() : ControlSpec{};
        controlKind_ = std::string(wordOf(shown.kind));
        x_ = shown.x;
        y_ = shown.y;
        width_ = shown.width;
        height_ = shown.height;
        text_ = shown.text;
        field_ = shown.field;
        expression_ = shown.expression;
        picture_ = shown.picture;
        function_ = std::string(wordOf(shown.function));
        reset_ = std::string(wordOf(shown.reset));
        fontSize_ = shown.font.size;
        fontWeight_ = shown.font.weight;
        align_ = std::string(wordOf(shown.align));
        form().display();
    }

    // The entries into the report, the highlighted band and its highlighted control. The
    // whole report is checked when it is saved.
    void takeProperties() {
        kit_.ReportName = name_.clipped();
        kit_.Filter = filter_.clipped();
        kit_.Order = order_.clipped();
        kit_.Layout.paperWidth = static_cast<int>(paperWidth_);
        kit_.Layout.paperHeight = static_cast<int>(paperHeight_);
        kit_.Layout.landscape = orientation_ == "landscape";
        if (BandSpec* b = band()) {
            (void)fromWord(bandKind_.clipped(), b->kind);
            b->group = bandGroup_.clipped();
            b->height = static_cast<int>(bandHeight_);
        }
        if (ControlSpec* c = controlSpec()) {
            (void)fromWord(controlKind_.clipped(), c->kind);
            c->x = static_cast<int>(x_);
            c->y = static_cast<int>(y_);
            c->width = static_cast<int>(width_);
            c->height = static_cast<int>(height_);
            c->text = text_.clipped();
            c->field = field_.clipped();
            c->expression = expression_.clipped();
            c->picture = picture_.clipped();
            (void)fromWord(function_.clipped(), c->function);
            (void)fromWord(reset_.clipped(), c->reset);
            c->font.size = static_cast<int>(fontSize_);
            c->font.weight = static_cast<int>(fontWeight_);
            (void)fromWord(align_.clipped(), c->align);
        }
        changed_ = true;
        const int keep = control_;
        showBands(band_);
        showControl(std::min(keep, static_cast<int>(controls_.rowCount())));
    }

    void addBand() {
        bands().insert(bands().begin() + band_, BandSpec{BandKind::Detail, "", 200, {}});
        changed_ = true;
        showBands(band_ + 1);
    }
    void deleteBand() {
        if (!band()) return;
        bands().erase(bands().begin() + (band_ - 1));
        changed_ = true;
        showBands(band_);
    }
    void addControl() {
        BandSpec* b = band();
        if (!b) return;
        ControlSpec c;
        c.width = 1000;
        c.height = std::min(b->height, 200);
        c.text = "Text";
        b->controls.insert(b->controls.begin() + control_, c);
        changed_ = true;
        showControls(control_ + 1);
    }
    void deleteControl() {
        BandSpec* b = band();
        if (!controlSpec()) return;
        b->controls.erase(b->controls.begin() + (control_ - 1));
        changed_ = true;
        showControls(control_);
    }

    // A report without a file yet is saved as a new one.
    // The highlighted control shows the dictionary's highlighted field with its picture.
    void useField() {
        const int row = form().list(control(fieldList)).selected;
        ControlSpec* c = controlSpec();
        if (!c || row < 1 || row > static_cast<int>(dictionary_.fields.size())) return;
        const DictionaryField& f = dictionary_.fields[static_cast<std::size_t>(row - 1)];
        c->kind = ControlKind::Field;
        c->field = f.name;
        c->picture = f.picture;
        changed_ = true;
        const int keep = control_;
        showControls(keep);
    }

    void save(bool asNew) {
        if (asNew || kit_.FileName.blank() ? !kit_.SaveAs() : !kit_.SaveReport()) return;  // the kit said why
        saved_ = true;
        changed_ = false;
    }

    void close() {
        if (changed_) {
            const int answer = ui::message("The report has changes that are not saved.|Save them before closing?",
                                           "Report Designer", ui::MessageIcon::Question, "&Save|&Discard|&Cancel", 1);
            if (answer == 0 || answer == 3) return;
            if (answer == 1) {
                save(false);
                if (changed_) return;  // not saved: the design stays open
            }
        }
        finish(saved_ ? Response::Completed : Response::Cancelled);
    }

    CRuntimeReport& kit_;
    FieldDictionary dictionary_;
    ui::TextRows fields_;
    FixedString<64> name_;
    FixedString<255> filter_, order_;
    long paperWidth_ = 0, paperHeight_ = 0;
    FixedString<10> orientation_;
    ui::TextRows bands_, controls_;
    int band_ = 0, control_ = 0;
    FixedString<12> bandKind_;
    FixedString<255> bandGroup_;
    long bandHeight_ = 0;
    FixedString<10> controlKind_;
    long x_ = 0, y_ = 0, width_ = 0, height_ = 0;
    FixedString<255> text_, expression_;
    FixedString<64> field_;
    FixedString<32> picture_;
    FixedString<8> function_, reset_, align_;
    long fontSize_ = 0, fontWeight_ = 0;
    bool changed_ = false;
    bool saved_ = false;
};

}  // namespace

long designReportOnForm(CRuntimeReport& kit) {
    ReportDesignWindow window(kit);
    window.Run();
    return window.saved() ? 1 : 2;
}

}  // namespace krv
