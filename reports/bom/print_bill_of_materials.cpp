/*
 * Lays out the Bill of Materials page once, in the constructor, and runs it through a
 * ReportFormatPrint. body reads the format's report type and hands this object, as BomPages, to
 * billOfMaterials, itemScopeOfSupply or jobScopeOfSupply. Those functions drive the page through
 * the overrides. Each override copies its values into member fields, which the bound controls'
 * lambdas read while the band prints, and may then append a tab-separated export row. The budget
 * column shows by unhiding its controls and narrowing each control listed in budgetRoom_.
 */
#include "reports/bom/print_bill_of_materials.h"

#include <optional>
#include <string>
#include <vector>

#include "frame/neighbour_services.h"
#include "frame/reportout/export_row.h"
#include "frame/reportout/report_controls.h"
#include "platform/runtime/core/picture.h"
#include "records/globals.h"
#include "records/records.h"
#include "reports/bom/bom_item_reports.h"
#include "reports/bom/get_user_report_title.h"
#include "reports/bom/job_scope.h"
#include "reports/formats/report_format_print.h"

namespace krv {
namespace {

using report::Align;

// The page's pictures. The export rows use the same width and decimals without the trailing b, as
// detail's export row shows.
constexpr const char* quantityPicture = "@n-15.2b";
constexpr const char* pricePicture = "@n-15.4b";
constexpr const char* amountPicture = "@n-21.2b";
constexpr const char* amountExport = "@n-21.2";  // as wide as the page prints amounts
constexpr int descriptionWidth = 2200;
constexpr int wideDescription = 2280;
// Each tree level shifts a detail description right by this much and takes the same amount off its
// width.
constexpr int levelIndent = 100;
// The supplier's column, narrowed while the job scope's budget column stands beside it; the
// texts of the bundle, summary and total lines stop where the budget begins.
constexpr int supplierX = 3300, supplierWidth = 1150, budgetSupplierWidth = 550;
// With these widths, budgetX = 3300 + 550 + 50 = 3900 and budgetWidth = 1150 − 550 − 50 = 550. The
// budget therefore ends at 4450, where the full supplier column ended.
constexpr int budgetX = supplierX + budgetSupplierWidth + 50, budgetWidth = supplierWidth - budgetSupplierWidth - 50;
// Bundle titles, summary descriptions and subtotal texts span from the left margin to 4450, the
// supplier column's full right edge.
constexpr int titleWidth = 4450;
constexpr int regularWeight = 400;
constexpr int boldWeight = 700;

// Where the report was reached from, for this run.
thread_local std::optional<ItemTree> itemFormTree;

// The field's clipped text, for summary descriptions on the page and in the export.
std::string cell(const FixedString<250>& text) { return text.clipped(); }

class BillOfMaterialsReport : public BomPages {
public:
    BillOfMaterialsReport() { layOut(); }

    // body depends on limits_, which limitLines fills. The menu line names the item form's tab
    // when itemFormTree is set.
    void run() {
        print_.run({.limitLines = [this] { return limitLines(); },
                    .body = [this](ReportFrame& frame) { return body(frame); },
                    .menuLine =
                        [] {
                            return itemFormTree ? std::string("Inventory > Maintain Item Price File > Assembly Tab")
                                                : std::string("Inventory > Reports > Bill of Materials");
                        }});
    }

    // --- BomPages ---------------------------------------------------------------------
    void start(std::string_view proposedTitle, bool budgetColumn) override {
        // ReportTitle is set first so GetUserReportTitle can offer it for change. The export's
        // heading row then takes the title as changed. Its first column is named by kindWord_,
        // which body sets before it calls the chosen report.
        ReportTitle = proposedTitle;
        GetUserReportTitle();
        restartExportRows(ReportTitle.view(), {kindWord_ + "\tDescription\tItemID\tSupplier\tSupplier Part #\tUnit\t"
                                                              "Quantity\tPrice Per Unit\tExtended Price" +
                                               (budgetColumn ? "\tBudget" : "")});
    }
    // The budget takes a column of its own, between the supplier and its part number: the
    // supplier and the texts that reach across those columns give it room while it shows.
    void showBudgetHeading(bool shown) override {
        for (int control : {budgetHeading_, budgetHeadingRule_}) shown ? report().unhide(control) : report().hide(control);
        // Narrowing takes 600 (1150 − 550) off each listed control, so the supplier goes from 1150
        // to 550 and a 4450 title to 3850, ending 50 before budgetX. Hiding restores the recorded
        // full widths.
        for (const auto& [control, width] : budgetRoom_)
            report().control(control).width = shown ? width - (supplierWidth - budgetSupplierWidth) : width;
    }
    void showQuantitySubtotal(bool shown) override {
        shown ? report().unhide(quantitySubtotal_) : report().hide(quantitySubtotal_);
    }
    void widenDescription() override { descriptionWidth_ = wideDescription; }
    void subtitle(std::string_view text) override { subtitle_ = text; }

    void bundleHeader(std::string_view title, const std::optional<Decimal>& budget, bool exported) override {
        bundleTitle_ = title;
        // An absent budget is stored as zero behind a hidden control. The export row carries only
        // the title, in the first column.
        budget_ = budget.value_or(Decimal());
        budget ? report().unhide(headerBudget_) : report().hide(headerBudget_);
        report().print(bundleHeader_);
        if (exported) addExportRow(clip(bundleTitle_));
    }
    void detail(const BomLine& line, bool exported) override {
        line_ = line;
        report::ReportControl& description = report().control(description_);
        // x and width are reset on every line, so an indent never carries over to the next line.
        // Nested widths lose one indent per level: level 2 gives 2200 − 200 = 2000, or 2600 in
        // landscape. Top-level lines take descriptionWidth_, which body stretches and
        // widenDescription raises.
        description.x = descriptionX_ + line.level * levelIndent;
        description.width = stretched(line.level > 0 ? descriptionWidth - line.level * levelIndent : descriptionWidth_);
        report().print(detail_);
        // The export leaves the kind column empty, then follows the page's columns: description,
        // item, supplier, part number, unit, quantity, price and extended price.
        if (exported)
            addExportRow("\t" + line.PQDESCRIPTION.clipped() + "\t" + line.PQITEMID.clipped() + "\t" +
                         line.PQSUPPLIER.clipped() + "\t" + line.PQVENDORCATALOG.clipped() + "\t" +
                         line.PQUNIT.clipped() + "\t" + exportedNumber(line.PQQUANTITY.get(), "@n-15.2") + "\t" +
                         exportedNumber(line.PQPRICE.get(), "@n-15.4") + "\t" +
                         exportedNumber(line.PQEXTENDED.get(), amountExport));
    }
    void subtotal(std::string_view text, const Decimal& quantity, const Decimal& amount,
                  const std::optional<Decimal>& totalBudget, bool exported) override {
        totalText_ = text;
        quantitySubtotal_value_ = quantity;
        subtotal_ = amount;
        totalBudget_ = totalBudget.value_or(Decimal());
        for (int control : {subtotalBudget_, subtotalBudgetRule_})
            totalBudget ? report().unhide(control) : report().hide(control);
        report().print(subtotalBand_);
        // The text goes in the third column, and quantity and amount in the seventh and ninth,
        // under Quantity and Extended Price. The budget is printed but not exported.
        if (exported)
            addExportRow("\t\t" + std::string(text) + "\t\t\t\t" + exportedNumber(quantity, "@n-15.2") + "\t\t" +
                         exportedNumber(amount, amountExport));
    }
    void grandTotal(std::string_view text, const Decimal& amount, bool exported) override {
        totalText_ = text;
        grandTotal_ = amount;
        report().print(grandTotalBand_);
        // The total's text lands in the fifth column and its amount in the ninth, under Extended
        // Price.
        if (exported) addExportRow("\t\t\t\t" + std::string(text) + "\t\t\t\t" + exportedNumber(amount, amountExport));
    }
    void summary(const BomSummaryRow& row, const std::optional<Decimal>& budget) override {
        summary_ = row;
        budget_ = budget.value_or(Decimal());
        budget ? report().unhide(summaryBudget_) : report().hide(summaryBudget_);
        // Rows with SQCCHEAD equal to 1 print their description bold. Every summary row is
        // exported, with no flag to skip it: description first, figures in columns seven to nine.
        report().setFontWeight(summaryDescription_, row.SQCCHEAD == 1 ? boldWeight : regularWeight);
        report().print(summaryBand_);
        addExportRow(cell(row.SQDESCRIPTION) + "\t\t\t\t\t\t" + exportedNumber(row.SQQUANT.get(), "@n-15.2") + "\t" +
                     exportedNumber(row.SQUPRICE.get(), "@n-15.4") + "\t" +
                     exportedNumber(row.SQAMOUNT.get(), amountExport));
    }
    void space() override { report().print(spaceBand_); }
    void pageBreak() override { report().endPage(); }
    // Lets the frame track progress and stop the run. frame_ is set only when body starts, so this
    // must not be called before then.
    bool keepGoing(long long done, long long total) override { return frame_->keepGoing(done, total); }

private:
    report::Report& report() { return print_.report(); }

    // A width as the page's orientation stretches it.
    int stretched(int width) const { return landscape_ ? width * 13 / 10 : width; }

    // Builds every band once. The indexes it stores are the controls the callbacks later hide,
    // resize or print, and budgetRoom_ gathers each control that narrows for the budget, with its
    // full width.
    void layOut() {
        report::Report& report = print_.report();
        const metafile::Font& font = print_.font();
        metafile::Font bold = font;
        bold.weight = boldWeight;
        const int header = print_.header();
        print_.heading(0, descriptionWidth, "", "Description");
        print_.heading(0, descriptionWidth, "Bundle", "");
        // The Bundle heading's control, which body retitles Assembly when the format reports
        // assemblies.
        kindHeading_ = report.controlCount() - 1;
        print_.heading(2250, 1000, "", "Item ID");
        print_.heading(supplierX, supplierWidth, "", "Supplier");
        // controlCount before the call is the index that the Supplier heading's control will take.
        budgetRoom_.emplace_back(report.controlCount(), supplierWidth);
        print_.heading(4500, 850, "", "Supplier Part #");
        print_.heading(5400, 450, "", "Unit");
        print_.heading(5900, 650, "", "Quantity", Align::Right);
        print_.heading(6600, 650, "Price", "Per Unit", Align::Right);
        print_.heading(7300, 700, "Extended", "Price", Align::Right);
        budgetHeading_ = addLabel(report, header, budgetX, 650, budgetWidth, "Budget", bold, Align::Right);
        budgetHeadingRule_ = addRule(report, header, budgetX, 650 + bold.height + 30, budgetWidth);
        addBound(report, header, 0, 400, 8000, [this] { return subtitle_; }, bold);
        // Starts with the budget hidden and the narrowing controls, so far only the supplier
        // heading, at full width.
        showBudgetHeading(false);

        detail_ = print_.detailBand(170);
        description_ = addBound(report, detail_, 0, 0, descriptionWidth,
                                [this] { return line_.PQDESCRIPTION.clipped(); }, font);
        report.control(description_).type = report::ControlType::Text;
        descriptionX_ = 0;
        addBound(report, detail_, 2250, 0, 1000, [this] { return line_.PQITEMID.clipped(); }, font);
        const int supplier = addBound(
            report, detail_, supplierX, 0, supplierWidth, [this] { return line_.PQSUPPLIER.clipped(); }, font);
        report.control(supplier).type = report::ControlType::Text;
        budgetRoom_.emplace_back(supplier, supplierWidth);
        addBound(report, detail_, 4500, 0, 850, [this] { return line_.PQVENDORCATALOG.clipped(); }, font);
        addBound(report, detail_, 5400, 0, 450, [this] { return line_.PQUNIT.clipped(); }, font);
        addBound(report, detail_, 5900, 0, 650, [this] { return formatPicture(line_.PQQUANTITY.get(), quantityPicture); },
                 font, Align::Right);
        addBound(report, detail_, 6600, 0, 650, [this] { return formatPicture(line_.PQPRICE.get(), pricePicture); },
                 font, Align::Right);
        addBound(report, detail_, 7300, 0, 700, [this] { return formatPicture(line_.PQEXTENDED.get(), amountPicture); },
                 font, Align::Right);

        // A blank band of the detail's height, printed by space.
        spaceBand_ = print_.detailBand(170);

        bundleHeader_ = print_.detailBand(200);
        const int title = addBound(
            report, bundleHeader_, 0, 20, titleWidth, [this] { return clip(bundleTitle_); }, bold);
        report.control(title).type = report::ControlType::Text;
        budgetRoom_.emplace_back(title, titleWidth);
        // The bundle's budget, right-aligned in the budget column and shown only when bundleHeader
        // is given a budget.
        headerBudget_ = addBound(
            report, bundleHeader_, budgetX, 20, budgetWidth, [this] { return formatPicture(budget_, amountPicture); },
            bold, Align::Right);

        summaryBand_ = print_.detailBand(170);
        summaryDescription_ = addBound(
            report, summaryBand_, 0, 0, titleWidth, [this] { return cell(summary_.SQDESCRIPTION); }, font);
        budgetRoom_.emplace_back(summaryDescription_, titleWidth);
        summaryBudget_ = addBound(
            report, summaryBand_, budgetX, 0, budgetWidth, [this] { return formatPicture(budget_, amountPicture); },
            font, Align::Right);
        addBound(report, summaryBand_, 5700, 0, 850, [this] { return formatPicture(summary_.SQQUANT.get(), "@n-20.2"); },
                 font, Align::Right);
        addBound(report, summaryBand_, 6600, 0, 650,
                 [this] { return formatPicture(summary_.SQUPRICE.get(), "@n-20.4"); }, font, Align::Right);
        addBound(report, summaryBand_, 7300, 0, 700,
                 [this] { return formatPicture(summary_.SQAMOUNT.get(), amountPicture); }, font, Align::Right);

        subtotalBand_ = print_.detailBand(260);
        // One rule over the quantity, price and amount columns, from 5700 to 8000.
        addRule(report, subtotalBand_, 5700, 10, 2300);
        subtotalBudgetRule_ = addRule(report, subtotalBand_, budgetX, 10, budgetWidth);
        subtotalBudget_ = addBound(
            report, subtotalBand_, budgetX, 40, budgetWidth,
            [this] { return formatPicture(totalBudget_, amountPicture); }, bold, Align::Right);
        budgetRoom_.emplace_back(
            addBound(
                report, subtotalBand_, 0, 40, titleWidth, [this] { return clip(totalText_); }, bold),
            titleWidth);
        quantitySubtotal_ = addBound(report, subtotalBand_, 5700, 40, 850,
                                     [this] { return formatPicture(quantitySubtotal_value_, "@n-20.2"); }, bold,
                                     Align::Right);
        addBound(report, subtotalBand_, 7300, 40, 700, [this] { return formatPicture(subtotal_, amountPicture); },
                 bold, Align::Right);

        grandTotalBand_ = print_.detailBand(220);
        // Right-aligned across 3300 to 7200, so the text ends just before the amount column.
        addBound(report, grandTotalBand_, 3300, 20, 3900, [this] { return clip(totalText_); }, bold, Align::Right);
        addBound(report, grandTotalBand_, 7300, 20, 700, [this] { return formatPicture(grandTotal_, amountPicture); },
                 bold, Align::Right);
    }

    // Reads the format's limits from the lines shown for it and passes their read status back.
    // body works from the limits_ filled here.
    ReportLimitLines limitLines() {
        ReportLimitLines shown;
        limits_ = BomLimits::ofFormat(shown.lines);
        shown.read = limits_.read;
        return shown;
    }

    // The settings that depend on the format are applied here rather than in layOut: orientation,
    // the description's base geometry and the kind word. All of them must be set before the chosen
    // report calls start and detail. A sequence that matches no report type returns a default
    // ReadStatus and prints nothing.
    ReadStatus body(ReportFrame& frame) {
        frame_ = &frame;
        landscape_ = POL.Orientation == "L";
        descriptionX_ = report().control(description_).x;
        descriptionWidth_ = stretched(descriptionWidth);
        kindWord_ = limits_.kind == AssemblyType::Assembly ? "Assembly" : "Bundle";
        report().control(kindHeading_).text = kindWord_;
        const std::optional<BomReport> report = storedAs<BomReport>(POL.Sequence.view());
        if (report == BomReport::BillOfMaterials) return billOfMaterials(*this, limits_);
        if (report == BomReport::ItemScope)
            return itemScopeOfSupply(*this, limits_, itemFormTree.value_or(ItemTree::Exploded));
        if (report == BomReport::JobScope) return jobScopeOfSupply(*this, limits_);
        return {};
    }

    ReportFormatPrint print_{{.member = reportMember("IN Bill of Materials"),
                              .title = "Bill of Materials",
                              .countFile = &INMaster,
                              .files = {&APVendor, &INMasterAlias, &LimList, &UserDef, &INAsmbly, &JCHeader, &JCCost,
                                        &INMaster, &INVendor},
                              .textFileName = "~KRVINV.TXT",
                              .pageTitle = [] { return ReportTitle.clipped(); },
                              .footerLines = 10}};
    ReportFrame* frame_ = nullptr;
    BomLimits limits_;
    bool landscape_ = false;
    std::string kindWord_ = "Bundle";
    std::string subtitle_, bundleTitle_, totalText_;
    BomLine line_;
    BomSummaryRow summary_;
    // Values the bound lambdas read when their band prints. Each callback sets its own values
    // before printing.
    Decimal budget_, totalBudget_, subtotal_, quantitySubtotal_value_, grandTotal_;
    int kindHeading_ = 0, budgetHeading_ = 0, budgetHeadingRule_ = 0;
    std::vector<std::pair<int, int>> budgetRoom_;  // the controls that narrow for the budget, with their full width
    int detail_ = 0, description_ = 0, descriptionX_ = 0, descriptionWidth_ = descriptionWidth;
    int spaceBand_ = 0, bundleHeader_ = 0, headerBudget_ = 0;
    int summaryBand_ = 0, summaryDescription_ = 0, summaryBudget_ = 0;
    int subtotalBand_ = 0, subtotalBudget_ = 0, subtotalBudgetRule_ = 0, quantitySubtotal_ = 0;
    int grandTotalBand_ = 0;
};

// The item form's printer, set when the report is linked into the module.
const bool itemFormPrinterSet = [] {
    setItemFormBillOfMaterials(&printBillOfMaterialsForItemForm);
    return true;
}();

}  // namespace

// Holds the tree choice only for this thread's run, then clears it so a later run from the menu
// sees no item form.
void printBillOfMaterialsForItemForm(bool treeAsListed) {
    itemFormTree = treeAsListed ? ItemTree::AsListed : ItemTree::Exploded;
    PrintBillOfMaterials();
    itemFormTree.reset();
}

}  // namespace krv

// Each call builds and lays out a fresh report, so no values carry over between runs.
void PrintBillOfMaterials() {
    krv::BillOfMaterialsReport report;
    report.run();
}
