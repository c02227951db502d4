/*
 * Turns a ReportFile into the bands and controls of a report::Report, and keeps beside them what
 * printing needs: the compiled expressions the control sources read, the groups with their header
 * and footer band numbers, the detail and summary bands, and the running totals. build must run
 * before anything else here. Afterwards addToTotals feeds every total, detailPrinted clears the
 * totals that reset per detail, and groupBroke clears group totals from a level inward.
 * detailHeadings and detailRow give the detail bands' values as tab-separated export rows.
 * checkDesign runs build on a scratch report and then checks the pictures, the filter and the
 * order.
 */
#include "platform/kits/report_writer/report_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/core/picture.h"
#include "platform/runtime/report/report.h"

namespace krv::reportwriter {

namespace {

std::string formatted(const ExpressionValue& value, const Picture& picture) {
    // Without a valid picture the value prints as its own text; integers and decimals both go
    // through the decimal formatting.
    if (!picture.valid()) return value.toString();
    switch (value.kind()) {
    case ExpressionValue::Kind::Text: return picture.format(value.textView());
    case ExpressionValue::Kind::Real: return picture.format(value.toReal());
    case ExpressionValue::Kind::Integer:
    case ExpressionValue::Kind::Decimal: break;
    }
    return picture.format(value.toDecimal());
}

metafile::Font fontOf(const FontSpec& spec) {
    metafile::Font font;
    font.face = spec.face;
    // Points to thousandths of an inch, rounded: 10 points is 138.9, so 139; 14 points gives 194.
    font.height = static_cast<int>(std::lround(spec.size * 1000.0 / 72.0));
    font.weight = spec.weight;
    font.italic = spec.italic;
    return font;
}

report::Align alignOf(TextAlign align) {
    switch (align) {
    case TextAlign::Center: return report::Align::Center;
    case TextAlign::Right: return report::Align::Right;
    case TextAlign::Left: break;
    }
    return report::Align::Left;
}

// Only page headers and footers have band types of their own; group headers, group footers and
// summaries become detail bands, and what tells them apart is kept in groups_ and summaries_.
report::ControlType bandTypeOf(BandKind kind) {
    switch (kind) {
    case BandKind::PageHeader: return report::ControlType::HeaderBand;
    case BandKind::PageFooter: return report::ControlType::FooterBand;
    default: return report::ControlType::DetailBand;
    }
}

// A printed value as an export cell: without its padding, and without tabs.
std::string cellOf(std::string value) {
    std::replace(value.begin(), value.end(), '\t', ' ');
    // An all-space value gives an empty cell without going through clip.
    const std::size_t first = value.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : clip(std::string_view(value).substr(first));
}

std::string tabbed(const std::vector<std::string>& cells) {
    std::string row;
    for (std::size_t c = 0; c < cells.size(); ++c) row += (c == 0 ? "" : "\t") + cellOf(cells[c]);
    return row;
}

int heightOf(const ReportFile& file, BandKind kind) {
    // The first band of the kind gives the height; with no such band it is 0, and the detail area
    // then reaches that edge of the page.
    for (const BandSpec& band : file.bands)
        if (band.kind == kind) return band.height;
    return 0;
}

}  // namespace

void ReportTotal::add() {
    // Every call adds the current value once; a total without an expression adds 0, so Sum stays 0
    // while Count still counts. The first value sets low and high whatever they held.
    const Decimal value = of.ok() ? of.evaluate().toDecimal() : Decimal(0);
    if (count == 0 || value < low) low = value;
    if (count == 0 || value > high) high = value;
    sum += value;
    ++count;
}

Decimal ReportTotal::value() const {
    switch (function) {
    case TotalFunction::Sum: return sum;
    case TotalFunction::Count: return Decimal(static_cast<long long>(count));
    // An average of no values is 0, not a division by zero.
    case TotalFunction::Average: return count == 0 ? Decimal(0) : sum / Decimal(static_cast<long long>(count));
    case TotalFunction::Min: return low;
    case TotalFunction::Max: return high;
    }
    return sum;
}

ReportLayout::ReportLayout(report::Report& report) : report_(report) {}
ReportLayout::~ReportLayout() = default;

bool ReportLayout::build(const ReportFile& file, const std::string& imageFolder, std::string& error) {
    // A file that fails the checks adds nothing to the report.
    if (!checkReportFile(file, error)) return false;
    report::Report& r = report_;
    r.setPaper(file.paperWidth, file.paperHeight);
    if (file.landscape) r.setProperty(report::kPropLandscape, 1);
    // Landscape swaps the sides: 8500 by 11000 paper gives a page 11000 wide and 8500 high.
    const int pageWidth = file.landscape ? file.paperHeight : file.paperWidth;
    const int pageHeight = file.landscape ? file.paperWidth : file.paperHeight;
    const int headerHeight = heightOf(file, BandKind::PageHeader);
    const int footerHeight = heightOf(file, BandKind::PageFooter);
    // The detail area lies between header and footer: with a height of 11000, a 500 header and a
    // 300 footer, it starts at 500 and is 10200 high.
    r.detailArea() = {0, headerHeight, pageWidth, pageHeight - headerHeight - footerHeight};

    // expressions_ owns every compiled expression through unique_ptr, so the pointers handed to
    // control sources stay valid as more are added; a failure puts the place and the message in
    // error and returns null.
    auto compile = [&](const std::string& text, const std::string& place) -> Expression* {
        Expression compiled = Expression::compile(text);
        if (!compiled.ok()) {
            error = place + ": \"" + text + "\" does not compile: " + compiled.error().message;
            return nullptr;
        }
        expressions_.push_back(std::make_unique<Expression>(std::move(compiled)));
        return expressions_.back().get();
    };
    // Groups match on their expression's exact text; groups_.size() means none matched, and the
    // caller then opens a new group.
    auto groupOf = [&](const std::string& on) -> std::size_t {
        for (std::size_t g = 0; g < groups_.size(); ++g)
            if (groups_[g].on.text() == on) return g;
        return groups_.size();
    };

    for (std::size_t b = 0; b < file.bands.size(); ++b) {
        const BandSpec& spec = file.bands[b];
        const std::string place = "bands[" + std::to_string(b) + "]";
        report::ReportControl band;
        band.type = bandTypeOf(spec.kind);
        band.width = pageWidth;
        band.height = spec.height;
        if (spec.kind == BandKind::PageFooter) band.y = pageHeight - spec.height;
        const int number = r.add(band);

        // Other bands take the innermost group seen so far, so a total in a detail band after the
        // Category header resets with Category; before any group the level is 0.
        std::size_t level = groups_.empty() ? 0 : groups_.size() - 1;  // the innermost group so far
        if (spec.kind == BandKind::GroupHeader || spec.kind == BandKind::GroupFooter) {
            level = groupOf(spec.group);
            // A new expression opens a new innermost group, whether a header or a footer names it
            // first, so groups nest in the order their expressions first appear.
            if (level == groups_.size()) {
                Expression* on = compile(spec.group, place + ".group");
                if (!on) return false;
                groups_.push_back({*on, 0, 0, {}});
            }
            (spec.kind == BandKind::GroupHeader ? groups_[level].header : groups_[level].footer) = number;
        } else if (spec.kind == BandKind::Detail) {
            details_.push_back(number);
        } else if (spec.kind == BandKind::Summary) {
            summaries_.push_back(number);
        }

        // Only this band's cells are sorted below, so each detail band's export columns run left
        // to right, and earlier bands keep their place.
        const std::size_t firstCell = detailCells_.size();
        for (std::size_t c = 0; c < spec.controls.size(); ++c) {
            const ControlSpec& cs = spec.controls[c];
            const std::string at = place + ".controls[" + std::to_string(c) + "]";
            report::ReportControl control;
            control.x = cs.x;
            control.y = cs.y;
            control.width = cs.width;
            control.height = cs.height;
            control.parent = number;
            control.font = fontOf(cs.font);
            control.align = alignOf(cs.align);
            const Picture picture(cs.picture);
            switch (cs.kind) {
            case ControlKind::Text:
                control.text = cs.text;
                // Only a page picture reaches a text control's report entry, and it prints the
                // page number; a text control with any other picture prints its text as it is.
                if (picture.kind() == Picture::Kind::Page) {
                    control.special = report::Special::PageNumber;
                    control.picture = cs.picture;
                }
                break;
            case ControlKind::Field:
            case ControlKind::Expression: {
                Expression* value = compile(cs.kind == ControlKind::Field ? cs.field : cs.expression,
                                            at + (cs.kind == ControlKind::Field ? ".field" : ".expression"));
                if (!value) return false;
                // The picture is captured by value, and the expression is evaluated each time the
                // report asks for the value.
                control.source = [value, picture] { return formatted(value->evaluate(), picture); };
                break;
            }
            case ControlKind::Total: {
                auto total = std::make_unique<ReportTotal>();
                if (!cs.expression.empty()) {
                    Expression* of = compile(cs.expression, at + ".expression");
                    if (!of) return false;
                    total->of = *of;
                }
                total->function = cs.function;
                total->reset = cs.reset;
                // A total's group is its band's level, so a break at that level or an outer one
                // clears a total that resets by group.
                total->group = static_cast<int>(level);
                ReportTotal* shown = total.get();
                // The ReportTotal lives in totals_ for the layout's life; the source shows its
                // value at the moment of printing, through the picture.
                control.source = [shown, picture] {
                    return formatted(ExpressionValue::decimal(shown->value()), picture);
                };
                totals_.push_back(std::move(total));
                break;
            }
            case ControlKind::Line:
            case ControlKind::Box:
                control.type = cs.kind == ControlKind::Line ? report::ControlType::Line : report::ControlType::Box;
                control.pen.width = cs.lineWidth;
                break;
            case ControlKind::Image:
                control.type = report::ControlType::Image;
                // The image's file name is joined to imageFolder with a backslash; with no folder
                // it is used as typed.
                control.imageName = imageFolder.empty() ? cs.text : imageFolder + "\\" + cs.text;
                break;
            }
            // Only detail-band controls with a value source become export cells; the heading is
            // the field's name, or the expression's text, which for a total is its operand.
            if (spec.kind == BandKind::Detail && control.source)
                detailCells_.push_back(
                    {cs.x, cs.kind == ControlKind::Field ? cs.field : cs.expression, control.source});
            const bool image = control.type == report::ControlType::Image;
            const int added = r.add(std::move(control));
            // An image that cannot be read stops the build, with the control's place in error.
            if (image && !r.setImage(added, r.control(added).imageName)) {
                error = at + ".text: the picture \"" + cs.text + "\" cannot be read";
                return false;
            }
        }
        // stable_sort keeps controls at the same x in design order.
        std::stable_sort(detailCells_.begin() + static_cast<std::ptrdiff_t>(firstCell), detailCells_.end(),
                         [](const DetailCell& a, const DetailCell& b) { return a.x < b.x; });
    }
    return true;
}

std::string ReportLayout::detailHeadings() const {
    std::vector<std::string> cells;
    for (const DetailCell& cell : detailCells_) cells.push_back(cell.heading);
    return tabbed(cells);
}

std::string ReportLayout::detailRow() const {
    std::vector<std::string> cells;
    for (const DetailCell& cell : detailCells_) cells.push_back(cell.value());
    return tabbed(cells);
}

void ReportLayout::addToTotals() {
    for (auto& total : totals_) total->add();
}

void ReportLayout::detailPrinted() {
    // Only totals reset per detail start again; group and report totals go on.
    for (auto& total : totals_)
        if (total->reset == TotalReset::Detail) total->clear();
}

void ReportLayout::groupBroke(std::size_t level) {
    // A break at a level clears the group totals of that level and of every inner one; a break of
    // group 0 clears them all.
    for (auto& total : totals_)
        if (total->reset == TotalReset::Group && static_cast<std::size_t>(total->group) >= level) total->clear();
}

bool checkDesign(const ReportFile& file, const std::string& imageFolder, std::string& error) {
    // A throwaway report takes the build, so compile and image faults come out with their places
    // while no live report is touched.
    report::Report scratch;
    if (!ReportLayout(scratch).build(file, imageFolder, error)) return false;
    for (std::size_t b = 0; b < file.bands.size(); ++b)
        for (std::size_t c = 0; c < file.bands[b].controls.size(); ++c)
            if (std::string fault; !checkPicture(file.bands[b].controls[c].picture, fault)) {
                error = "bands[" + std::to_string(b) + "].controls[" + std::to_string(c) + "].picture: " + fault;
                return false;
            }
    const std::string_view filter = file.filter;
    if (!filter.empty()) {
        // A leading '=' is dropped: "=INM:OnHand > 0" compiles as "INM:OnHand > 0".
        const std::string_view expression = filter.front() == '=' ? filter.substr(1) : filter;
        if (Expression compiled = Expression::compile(expression); !compiled.ok()) {
            error = "filter: \"" + std::string(expression) + "\" does not compile: " + compiled.error().message;
            return false;
        }
    }
    std::string_view order = file.order;
    // Each comma-separated term may start with spaces and + or - signs; the rest, clipped, must
    // name a bound field, so "+INM:Category" looks up "INM:Category". An empty term between two
    // commas names no field, while a trailing comma just ends the list.
    while (!order.empty()) {
        const std::size_t comma = order.find(',');
        std::string term(order.substr(0, comma));
        order = comma == std::string_view::npos ? std::string_view() : order.substr(comma + 1);
        const std::size_t name = term.find_first_not_of(" +-");
        if (name == std::string::npos || !Bindings::current().find(clip(term.substr(name)))) {
            error = "order: \"" + term + "\" names no field";
            return false;
        }
    }
    return true;
}

}  // namespace krv::reportwriter
