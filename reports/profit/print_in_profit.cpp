/*
 * Prints the Inventory Profitability report and writes its export rows. The constructor lays out
 * the header headings and the detail bands, whose bound closures read member fields at print time.
 * printGroups reads the format's limits, fits the header to the mode, reads the costing method,
 * then gathers and groups the sale lines. Each group then fills those fields and prints: one band
 * per group when ranked, otherwise a header, its lines and a total. profitLimitLines supplies the
 * heading lines that describe the format.
 */
#include "reports/profit/print_in_profit.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "frame/reportout/export_row.h"
#include "frame/reportout/report_controls.h"
#include "frame/row_lookup.h"
#include "items/new_item_defaults.h"
#include "platform/runtime/core/picture.h"
#include "records/records.h"
#include "reports/formats/export_cell.h"
#include "reports/formats/limit_lines.h"
#include "reports/formats/report_format_print.h"
#include "reports/profit/profit_lines.h"

namespace krv {
namespace {

using report::Align;

constexpr const char* amountPicture = "@n-15_.2b";
constexpr const char* exportPicture = "@n-19.2";
// Added as a limit line when the grand total holds any estimated cost.
constexpr const char* estimatedLine = "* Cost of Goods Sold figures are estimated, may not be exact.";
constexpr int headingY = 791;  // the lower line of the page header's column headings

// One export row: the cells separated by tabs.
std::string cells(std::initializer_list<std::string> values) {
    std::string row;
    for (const std::string& value : values) {
        if (&value != values.begin()) row += '\t';
        row += value;
    }
    return row;
}

std::string number(const Decimal& value) { return exportedNumber(value, exportPicture); }
std::string mark(bool estimated) { return estimated ? "*" : ""; }
// The date is formatted with the picture, then passed through exportCell.
std::string shownDate(long date, const char* picture) { return exportCell(formatPicture(date, picture)); }

// A customer not on file has no name; a read that failed is added to `status`.
std::string customerName(std::uint32_t id, ReadStatus& status) {
    ARC.CustomerID = static_cast<std::int32_t>(id);
    (void)lookUp(ARCust, ARCustRecord::KeyCustomerID, status);
    // Its first 32 characters, then clipped: a name cut at a blank ends before it.
    std::string name = ARC.CustomerName.clipped().substr(0, 32);
    // An all-blank cut gives npos, and npos + 1 wraps to 0, so the name comes out empty.
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}

// customerText(12, "Acme") gives "(12) Acme"; itemText puts the item id in the same brackets.
std::string customerText(std::uint32_t id, const std::string& name) { return "(" + std::to_string(id) + ") " + name; }
std::string itemText(const std::string& id, const std::string& description) { return "(" + id + ") " + description; }

class ProfitReport {
public:
    ProfitReport() { layOut(); }

    void run() {
        print_.run({.limitLines = profitLimitLines, .body = [this](ReportFrame& frame) { return printGroups(frame); }});
    }

private:
    report::Report& report() { return print_.report(); }

    // A copy of the report font at weight 700.
    metafile::Font bold() const {
        metafile::Font font = print_.font();
        font.weight = 700;
        return font;
    }

    int heading(int x, int width, const char* text) {
        return addLabel(report(), print_.header(), x, headingY, width, text, bold());
    }

    // The closure keeps the pointer and reads the value only when the band prints, so the field
    // must be set before report().print.
    int amountAt(int band, int x, const Decimal* value, int width = 640) {
        return addBound(
            report(), band, x, 0, width, [value] { return formatPicture(*value, amountPicture); }, print_.font(),
            Align::Right);
    }

    int textAt(int band, int x, int width, const std::string* text) {
        return addBound(
            report(), band, x, 0, width, [text] { return *text; }, print_.font());
    }

    // The columns a sale line prints, by item or by customer; `label` names the other side.
    int lineBand(int labelWidth, bool withLevel, int quantityX) {
        // Both line bands share every column except the label width, the level column and the
        // quantity position.
        const int band = print_.detailBand(line());
        textAt(band, 250, labelWidth, &lineLabel_);
        if (withLevel)
            addBound(
                report(), band, 2115, 0, 250, [this] { return formatPicture(priceLevel_, "@n3"); }, print_.font(),
                Align::Right);
        // A whole date in the narrow face is 456 wide; the invoice number stands under its
        // heading, clear of the date.
        addBound(
            report(), band, 2427, 0, 470, [this] { return formatPicture(invoice_.date, "@d1b"); }, print_.font());
        textAt(band, 2990, 560, &invoice_.number);
        amountAt(band, quantityX, &figures_.quantity, 600);
        amountAt(band, 4021, &figures_.pricePerUnit);
        amountAt(band, 4698, &figures_.price);
        amountAt(band, 5375, &figures_.costPerUnit);
        amountAt(band, 6052, &figures_.cost);
        amountAt(band, 6708, &figures_.margin);
        textAt(band, 6854, 80, &lineMark_);
        return band;
    }

    // A rule at the top, then the label and the price, cost and margin amounts at y 40, below it.
    int totalBand() {
        const int band = print_.detailBand(line() + 60);
        addRule(report(), band, 4812, 0, 2677);
        addBound(
            report(), band, 250, 40, 4400, [this] { return totalLabel_; }, print_.font());
        for (auto [x, value] : {std::pair{4698, &total_.price}, {6052, &total_.cost}, {6708, &total_.margin}})
            report().control(amountAt(band, x, value)).y = 40;
        return band;
    }

    // One line per group, with its cost column at 5698, left of the 6052 used by the line and
    // total bands.
    int rankedBand() {
        const int band = print_.detailBand(line());
        textAt(band, 250, 4400, &groupLabel_);
        amountAt(band, 4698, &total_.price);
        amountAt(band, 5698, &total_.cost);
        textAt(band, 6500, 80, &totalMark_);
        amountAt(band, 6708, &total_.margin);
        return band;
    }

    // A band line is the font height plus 30.
    int line() const { return print_.font().height + 30; }

    void layOut() {
        // The prompt heading is bound to promptText_, so applyMode can change it after layout.
        addBound(
            report(), print_.header(), 250, headingY, 1500, [this] { return promptText_; }, bold());
        for (auto [x, width, text] : {std::tuple{1823, 500, "Price Level"},
                                      {2375, 560, "Invoice Date"},
                                      {2990, 500, "Invoice #"},
                                      {3667, 400, "Quantity"},
                                      {4208, 500, "Price / Unit"},
                                      {5573, 480, "Cost / Unit"}})
            invoiceHeadings_.push_back(heading(x, width, text));
        heading(4906, 480, "Total Price");
        // Kept so applyMode can move it in ranked mode.
        totalCostHeading_ = heading(6271, 480, "Total Cost");
        heading(7094, 400, "Margin");

        groupHeader_ = print_.detailBand(line() + 30);
        addBound(
            report(), groupHeader_, 0, 30, 7000, [this] { return groupLabel_; }, print_.font());
        // The item line shows the price level and a 1885-wide label; the customer line has no
        // level and widens its label to 2177.
        itemDetail_ = lineBand(1885, true, 3344);
        customerDetail_ = lineBand(2177, false, 3354);
        groupTotal_ = totalBand();
        rankedDetail_ = rankedBand();

        grandTotal_ = print_.detailBand(line() + 60);
        addRule(report(), grandTotal_, 4812, 0, 2677);
        addLabel(report(), grandTotal_, 4188, 40, 500, "Grand Total:", print_.font());
        report().control(amountAt(grandTotal_, 4698, &grand_.price)).y = 40;
        // Kept so applyMode can move it in ranked mode.
        grandCost_ = amountAt(grandTotal_, 6052, &grand_.cost);
        report().control(grandCost_).y = 40;
        report().control(amountAt(grandTotal_, 6708, &grand_.margin)).y = 40;
    }

    // The page header and the grand total as the mode lays them out.
    void applyMode(const ProfitLimits& limits) {
        // In landscape the two moved controls stretch by 1.3: 5900 → 7670 and 5698 → 7407; in
        // portrait they stay at 5900 and 5698.
        const double stretch = POL.Orientation == "L" ? 1.3 : 1.0;
        if (limits.ranked) {
            promptText_ = limits.byItem() ? "Item" : "Customer";
            report().control(totalCostHeading_).x = static_cast<int>(5900 * stretch);
            report().control(grandCost_).x = static_cast<int>(5698 * stretch);
            for (int heading : invoiceHeadings_) report().control(heading).hidden = true;
            // Six cells, the same shape as the ranked group rows and the ranked grand total row.
            addExportRow(cells({promptText_, "", "Total Price", "Total Cost", "", "Margin"}));
            return;
        }
        // Sorted by item ('I'), the lines are labelled by customer; by customer id or name ('C' or
        // 'N'), they are labelled by item.
        promptText_ = limits.sortDetail == 'I'                               ? "Customer"
                      : limits.sortDetail == 'C' || limits.sortDetail == 'N' ? "Item"
                                                                             : "Customer/Item";
        // Twelve cells, matching the line, total and grand total rows that follow.
        addExportRow(cells({promptText_, "", "Price Level", "Invoice Date", "Invoice #", "Quantity", "Price/Unit",
                            "Total Price", "Cost/Unit", "Total Cost", "", "Margin"}));
    }

    // Fills the fields the line band reads, then prints. By item, the customer label and its price
    // level are used; by customer, the item label is used and the level cell is left empty.
    void printLine(const SaleLines& sales, const SaleLine& line, bool byItem) {
        const SaleCustomer& customer = sales.customerOf(line);
        const SaleItem& item = sales.itemOf(line);
        figures_ = sales.figuresOf(line);
        invoice_ = sales.invoiceOf(line);
        priceLevel_ = customer.priceLevel;
        lineMark_ = mark(figures_.estimated);
        lineLabel_ = byItem ? customerText(customer.id, customer.name) : itemText(item.id, item.description);
        report().print(byItem ? itemDetail_ : customerDetail_);
        addExportRow(
            cells({"", lineLabel_, byItem ? std::to_string(priceLevel_) : "", shownDate(invoice_.date, "@d1b"),
                   invoice_.number, number(figures_.quantity), number(figures_.pricePerUnit), number(figures_.price),
                   number(figures_.costPerUnit), number(figures_.cost), lineMark_, number(figures_.margin)}));
    }

    // A ranked group prints just its totals band; otherwise its header, each line from first up to
    // end, then its total.
    void printGroup(const ProfitRun& run, const GroupTotal& group, const ProfitLimits& limits) {
        const bool byItem = limits.byItem();
        groupLabel_ =
            byItem ? itemText(group.itemId, group.itemDescription) : customerText(group.customerId, group.customerName);
        total_ = group.totals;
        totalMark_ = mark(group.totals.estimated);
        if (limits.ranked) {
            report().print(rankedDetail_);
            addExportRow(
                cells({groupLabel_, "", number(total_.price), number(total_.cost), totalMark_, number(total_.margin)}));
            return;
        }
        report().print(groupHeader_);
        addExportRow(groupLabel_);
        for (std::size_t n = group.first; n < group.end; ++n) printLine(run.sales, run.sales.lines[n], byItem);
        // By item the total names only the id, as in "Totals for Item 123:"; by customer it reuses
        // the whole label, as in "Totals for Customer (12) Acme:".
        totalLabel_ = byItem ? "Totals for Item " + group.itemId + ":" : "Totals for Customer " + groupLabel_ + ":";
        report().print(groupTotal_);
        addExportRow(cells({"", "", "", "", "", totalLabel_, "", number(total_.price), "", number(total_.cost),
                            byItem ? totalMark_ : "", number(total_.margin)}));
    }

    // A failed read of the costing method ends the run before any sale is gathered; a stopped
    // gathering returns the read status without printing.
    ReadStatus printGroups(ReportFrame& frame) {
        const ProfitLimits limits = ProfitLimits::ofFormat();
        applyMode(limits);
        GatheringProgress progress(frame);
        SaleLines sales;
        ReadStatus method;
        const std::optional<CostingMethod> costing = companyCostingMethod(method);
        if (method.failed()) return method;
        if (ReadStatus read = gatherSaleLines(limits, costing, sales, progress.callback());
            read.failed() || progress.stopped())
            return read;
        const ProfitRun run = groupSaleLines(std::move(sales), limits);
        // The estimated line is added before any group prints.
        if (run.grand.estimated) print_.addLimitLine(estimatedLine);
        for (const GroupTotal& group : run.groups) printGroup(run, group, limits);
        // grand_ is set just before its band prints, because the band reads it.
        grand_ = run.grand;
        report().print(grandTotal_);
        addExportRow(limits.ranked ? cells({"", "Grand Total:", number(grand_.price), number(grand_.cost), "",
                                            number(grand_.margin)})
                                   : cells({"", "", "", "", "", "", "Grand Total:", number(grand_.price), "",
                                            number(grand_.cost), "", number(grand_.margin)}));
        return {};
    }

    // columnRows is empty because applyMode writes the export's heading row, which differs by
    // mode.
    ReportFormatPrint print_{{.member = reportMember("IN Profitability Report"),
                              .title = "Inventory Profitability",
                              .columnRows = {},
                              .countFile = &ARInv,
                              .files = {&ARInv, &ARDetail, &ARCust, &INMaster, &GLFiscal, &Systems},
                              .pdfName = "Inventory Profitability Report",
                              .companyNameWidth = 30}};
    std::vector<int> invoiceHeadings_;
    int totalCostHeading_ = 0;
    int groupHeader_ = 0;
    int itemDetail_ = 0;
    int customerDetail_ = 0;
    int groupTotal_ = 0;
    int rankedDetail_ = 0;
    int grandTotal_ = 0;
    int grandCost_ = 0;
    // Shown until applyMode sets it for the mode.
    std::string promptText_ = "Customer/Item";
    std::string groupLabel_;
    std::string lineLabel_;
    std::string lineMark_;
    std::string totalLabel_;
    std::string totalMark_;
    SaleFigures figures_;
    SaleInvoice invoice_;
    int priceLevel_ = 0;
    ProfitTotals total_;
    ProfitTotals grand_;
};

// "Customers (1)Acme to (9)Zenith", "Customer (1)Acme" or "Customers: All".
std::string customerLine(ReadStatus& status) {
    // Only a Range (1) names customers; the vendor From and To fields hold the customer ids, and
    // each name is read through customerName.
    if (POL.SelectedVendors.value != 1) return "Customers: All";
    const std::uint32_t from = POL.VendorFrom.get();
    const std::uint32_t to = POL.VendorTo.get();
    const std::string fromText = "(" + std::to_string(from) + ")" + customerName(from, status);
    return from == to ? "Customer " + fromText
                      : "Customers " + fromText + " to (" + std::to_string(to) + ")" + customerName(to, status);
}

std::string dateLine() {
    // Only a Range (1) shows dates; equal ends print as a single date.
    if (POL.SelectedDates.value != 1) return "Dates: All";
    const long from = POL.DateFrom.get();
    const long to = POL.DateTo.get();
    return from == to ? "Date: " + shownDate(from, "@d1")
                      : "Dates: " + shownDate(from, "@d1") + " to " + shownDate(to, "@d1");
}

std::string periodLine(ReadStatus& status) {
    if (POL.SelectedRef.value != 1) return "Fiscal Periods: All";
    return fiscalPeriodLine(POL.RefFrom.get(), POL.RefTo.get(), status);
}

std::string orderLine() {
    // A blank sort reads as ' ', which matches none of I, C or N.
    const char sort = POL.SortDetail.blank() ? ' ' : POL.SortDetail.view()[0];
    // Ranked mode: for example, sort 'I' with measure "C" gives "Items ranked by Total Cost", and
    // with "M" gives "Item Totals ranked by Margin"; any other measure leaves just "Item" or
    // "Customer".
    if (POL.SelectedJobs.value == 1) {
        const std::string measure = POL.JobFrom.clipped();
        return std::string(sort == 'I' ? "Item" : "Customer") + (measure == "M"   ? " Totals ranked by Margin"
                                                                 : measure == "C" ? "s ranked by Total Cost"
                                                                 : measure == "P" ? "s ranked by Total Price"
                                                                                  : "");
    }
    return sort == 'I'   ? "Sorted by Item ID"
           : sort == 'C' ? "Sorted by Customer ID"
           : sort == 'N' ? "Sorted by Customer Name"
                         : "";
}

}  // namespace

// The lines come in a fixed order: items, inactive, customers, dates, periods, order. Failed reads
// of customer names and fiscal periods gather in limits.read.
ReportLimitLines profitLimitLines() {
    ReportLimitLines limits;
    std::vector<std::string>& lines = limits.lines;
    lines.push_back(POL.SelectedPONumbers.value == 1
                        ? "Selected Items: " + POL.POFrom.clipped() + " TO " + POL.POTo.clipped()
                        : "Selected Items: ALL");
    if (POL.Unreconciled.value == 0) lines.push_back("Inactive Items Excluded");
    lines.push_back(customerLine(limits.read));
    lines.push_back(dateLine());
    lines.push_back(periodLine(limits.read));
    lines.push_back(orderLine());
    return limits;
}

}  // namespace krv

// Each call builds a fresh report, laid out in its constructor, and prints it.
void PrintINProfit() {
    krv::ProfitReport report;
    report.run();
}
