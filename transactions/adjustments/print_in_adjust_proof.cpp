/*
 * Lays out a one-page-wide adjustment listing once, then runs it through the report frame, which
 * calls open, then next and print for each line, then finish and close. The report's header,
 * detail, totals and footer bands are built in the constructor. The detail and totals cells read
 * the object's own fields when printed, so each print shows the line that the latest next call
 * read and valued. The data pass reads the unbatched adjustments first and then each listed batch
 * in order, using the batch key of the ticket file. It keeps running totals of quantity and value
 * as lines print.
 */
#include "transactions/adjustments/print_in_adjust_proof.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frame/reportout/export_row.h"
#include "frame/reportout/report_frame.h"
#include "frame/row_lookup.h"
#include "items/new_item_defaults.h"
#include "platform/runtime/core/picture.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/report/report.h"
#include "records/file_managers.h"
#include "records/globals.h"
#include "records/records.h"
#include "records/ticket_lines.h"
#include "records/vocabularies.h"
#include "transactions/adjustments/adjustment_proof_line.h"

namespace krv {
namespace {

using report::Align;
using report::ControlType;
using report::ReportControl;

// One column's heading, offset within the band, width and alignment, shared by its heading and its
// detail cell so they line up; the totals band picks columns by index (6, 7, 9), so their order
// matters.
struct Column {
    const char* heading;
    int x;
    int width;
    Align align;
};

// Description, Date, Type, Item ID, Location, Area, GL Account, Quantity, Unit Value, Total Value.
const std::vector<Column> columns{
    {"Description", 0, 1800, Align::Left},      {"Date", 1850, 600, Align::Left},
    {"Type", 2500, 450, Align::Left},           {"Item ID", 3000, 950, Align::Left},
    {"Location", 4000, 600, Align::Left},       {"Area", 4650, 600, Align::Left},
    {"GL Account", 5300, 700, Align::Left},     {"Quantity", 6050, 650, Align::Right},
    {"Unit Value", 6750, 650, Align::Right},    {"Total Value", 7450, 600, Align::Right},
};

class AdjustmentProof {
public:
    // The whole layout is built here, so run can be called right after construction.
    explicit AdjustmentProof(std::vector<std::uint16_t> taggedBatches) : taggedBatches_(std::move(taggedBatches)) {
        layOut();
    }

    // The frame owns the loop; the callbacks only hand it the next row, print it, and print the
    // totals.
    void run() {
        ReportFrame(
            report_,
            {.procedureName = "PrintINAdjustProof",
             .pdfName = "Adjustment Proof Listing",
             .title = "Inventory Adjustment Proof Listing",
             .columnRows =
                 {"Description\tDate\tType\tItem ID\tLocation\tArea\tGL Account\tQuantity\tUnit Value\tTotal Value"},
             .textFileName = "~KRVAR.TXT",
             .drivingFile = &INTicket,
             .countFile = &INTicket},
            {.open = [this] { open(); },
             .next = [this] { return next(); },
             .print = [this] { printLine(); },
             .finish = [this] { return printTotals(); },
             .close = [] { closeFiles(); }})
            .run();
    }

private:
    // --- layout ---------------------------------------------------------------------------

    ReportControl text(int band, int x, int width, std::string constant, report::TextSource source = {},
                       Align align = Align::Left) {
        // Every text control starts 150 high in an 111-high narrow font; callers change its y,
        // height or font afterwards. A non-empty source is evaluated at print time, while the
        // constant text is fixed.
        ReportControl c;
        c.parent = band;
        c.x = x;
        c.width = width;
        c.height = 150;
        c.font = {.face = "Arial Narrow", .height = 111};
        c.align = align;
        c.text = std::move(constant);
        c.source = std::move(source);
        return c;
    }

    // Every band spans x 250 with width 8000, matching the detail area; the returned index is the
    // parent for its controls.
    int band(ControlType type, int y, int height) {
        ReportControl b;
        b.type = type;
        b.x = 250;
        b.y = y;
        b.width = 8000;
        b.height = height;
        return report_.add(b);
    }

    void rule(int parent, int y) {
        ReportControl line;
        line.type = ControlType::Line;
        line.parent = parent;
        line.y = y;
        line.width = 8000;
        report_.add(line);
    }

    // The header band's rows are run date, company and run time at y 0, the title at y 200, a rule
    // at 550 and bold column headings at 620, all inside its 850 height.
    void layOut() {
        report_.setPaper(8500, 11000);
        report_.detailArea() = {250, 1300, 8000, 9000};
        const int header = band(ControlType::HeaderBand, 400, 850);
        ReportControl runDate = text(header, 0, 1000, {});
        runDate.special = report::Special::RunDate;
        runDate.picture = "@d1";
        report_.add(runDate);
        report_.add(text(header, 2000, 4000, {}, [] { return GLO.COMPANYNAME.clipped().substr(0, 40); }, Align::Center));
        report_.add(text(header, 6900, 400, "Run:", {}, Align::Right));
        ReportControl runTime = text(header, 7350, 650, {});
        runTime.special = report::Special::RunTime;
        runTime.picture = "@t3";
        report_.add(runTime);
        ReportControl title = text(header, 2000, 4000, "Inventory Adjustment Proof Listing", {}, Align::Center);
        title.y = 200;
        title.height = 200;
        title.font.height = 167;
        title.font.weight = 700;
        report_.add(title);
        rule(header, 550);
        for (const Column& column : columns) {
            ReportControl heading = text(header, column.x, column.width, column.heading, {}, column.align);
            heading.y = 620;
            heading.font.weight = 700;
            report_.add(heading);
        }

        detail_ = band(ControlType::DetailBand, 0, 170);
        // These cells pair with columns by position: both lists hold ten entries in the same
        // order.
        const std::vector<report::TextSource> cells{
            [this] { return line_.description; },
            [this] { return formatPicture(line_.date, "@d1b"); },
            [this] { return line_.type; },
            [this] { return line_.itemId; },
            [this] { return line_.location; },
            [this] { return line_.area; },
            [this] { return line_.account; },
            [this] { return formatPicture(line_.quantity, proofQuantityPicture); },
            [this] { return formatPicture(Decimal::fromDouble(line_.unitCost), proofUnitCostPicture); },
            [this] { return formatPicture(line_.value, proofValuePicture); },
        };
        for (std::size_t n = 0; n < columns.size(); ++n)
            report_.add(text(detail_, columns[n].x, columns[n].width, {}, cells[n], columns[n].align));

        // The totals band is a second detail band, printed once by printTotals rather than per
        // line.
        totals_ = band(ControlType::DetailBand, 0, 300);
        rule(totals_, 50);
        // The label sits in the GL Account column, just left of the quantity total.
        ReportControl label = text(totals_, columns[6].x, columns[6].width, "Totals:");
        label.y = 100;
        report_.add(label);
        // The quantity total starts 300 further left and is 300 wider than its column: x 5750,
        // width 950, so it still ends at 6700 with the column's right edge, leaving room for a
        // longer sum.
        ReportControl quantity =
            text(totals_, columns[7].x - 300, columns[7].width + 300, {},
                 [this] { return formatPicture(totalQuantity_, "@n-19_.4"); }, Align::Right);
        quantity.y = 100;
        report_.add(quantity);
        ReportControl value = text(totals_, columns[9].x, columns[9].width, {},
                                   [this] { return formatPicture(totalValue_, proofValuePicture); }, Align::Right);
        value.y = 100;
        report_.add(value);

        const int footer = band(ControlType::FooterBand, 10400, 300);
        ReportControl page = text(footer, 0, 1200, {});
        page.special = report::Special::PageNumber;
        page.picture = "pPage: <<<#p";
        report_.add(page);
        report_.add(text(footer, 1500, 6500, {}, [] { return GLO.REPORTFOOTERMESSAGE.clipped().substr(0, 100); }));
    }

    // --- data pass ------------------------------------------------------------------------

    static std::vector<FileManager*> files() {
        // The same list serves open and closeFiles.
        return {&AccessINTicket, &AccessINTkDet, &AccessINPurch, &AccessINMaster, &AccessSystems};
    }

    // A file that cannot be opened has been told of, and the frame ends the run.
    void open() {
        for (FileManager* file : files()) {
            file->Open();
            // Stops at the first file that fails to open; the costing method and the batch list
            // are then never read.
            if (file->UseFile() != Level::Benign) return;
        }
        // A failed read of the method is kept in opened_, and next reports it on its first call
        // before reading any ticket.
        costingMethod_ = companyCostingMethod(opened_);
        batches_ = listedBatches();
        startBatch(opened_);
    }

    // The adjustments outside batches, then those of the tagged batches: what posting takes.
    std::vector<std::uint16_t> listedBatches() const {
        // Example: tags {7, 3} give {adjustmentBatchID, 3, 7}; a tag equal to adjustmentBatchID is
        // not added again.
        std::vector<std::uint16_t> batches{adjustmentBatchID};
        for (std::uint16_t batch : taggedBatches_)
            if (batch != adjustmentBatchID) batches.push_back(batch);
        // Sorting starts after the first entry, so the unbatched adjustments always come first.
        std::sort(batches.begin() + 1, batches.end());
        return batches;
    }

    // A failed positioning is kept in `read`: the listing stops at it.
    void startBatch(ReadStatus& read) {
        INTicket.clear();
        // Positioning on the batch key starts reading at that batch's first ticket; next relies on
        // the key keeping a batch's tickets together.
        INT.BatchID = batches_[batch_];
        (void)read.took(INTicket.set(INTicketRecord::KeyBatchID));
    }

    // The next unposted adjustment of the batch being listed, else of the next batch, with its
    // line read and valued; the end of the last batch ends the pass. A read that fails, of the
    // tickets, the line or the lots that value it, answers its code (the thread's error names
    // the file), and the frame stops the listing: its totals would leave the adjustment out.
    int next() {
        if (opened_.failed()) return opened_.raiseFailure();  // nothing is valued without the costing method
        for (;;) {
            ReadStatus read;
            // A ticket of another batch, or the end of the file, means this batch is done; a
            // failed read is told apart from a plain end just below.
            if (!read.took(INTicket.next()) || INT.BatchID != batches_[batch_]) {
                if (read.failed()) return read.raiseFailure();
                // The last batch finished: this code tells the frame there are no more rows.
                if (++batch_ == batches_.size()) return errors::recordNotAvailable;
                startBatch(read);
                if (read.failed()) return read.raiseFailure();
                continue;
            }
            if (!listed()) continue;
            const bool found = readLine(read);
            if (read.failed()) return read.raiseFailure();  // for the frame's warning
            if (found) return 0;  // an adjustment without its line is left out
        }
    }

    // Posted adjustments are done; pick and assembly tickets post apart.
    static bool listed() {
        return INT.Posted == 0 && !holds(INT.Type, TicketType::Pick) && !holds(INT.Type, TicketType::Assembly);
    }

    // The line of the adjustment in INT, valued; false when it has none.
    bool readLine(ReadStatus& status) {
        // The line is found by its ticket's ID; a ticket with no line returns false and next skips
        // it.
        INTkDet.clear();
        INTD.TicketID = INT.TicketID;
        if (!lookUp(INTkDet, INTkDetRecord::KeyTicketID, status)) return false;
        int code = 0;
        // A failed valuation still yields true, with its code added to status, so next reports the
        // failure instead of skipping the line.
        line_ = adjustmentProofLine(costingMethod_, code);
        status.add(ReadStatus::of(code));
        return true;
    }

    void printLine() {
        report_.print(detail_);
        // Each total is rounded after every addition, quantity to four places and value to two,
        // matching what the detail cells show.
        totalQuantity_ = (totalQuantity_ + line_.quantity).rounded(4);
        totalValue_ = (totalValue_ + line_.value).rounded(2);
        addExportRow(exportRow(line_));
    }

    // Nothing is read here, so the returned status carries no failure.
    ReadStatus printTotals() {
        report_.print(totals_);
        addExportRow(totalsExportRow(totalQuantity_, totalValue_));
        return {};
    }

    static void closeFiles() {
        for (FileManager* file : files()) file->Close();
    }

    report::Report report_;
    int detail_ = 0;
    int totals_ = 0;
    // Empty when the company's costing method could not be read.
    std::optional<CostingMethod> costingMethod_;
    ReadStatus opened_;  // the reads made as the listing opened
    std::vector<std::uint16_t> batches_;
    // Index into batches_ of the batch now being read; it only grows during a pass.
    std::size_t batch_ = 0;
    std::vector<std::uint16_t> taggedBatches_;
    // The line most recently read by next, shown by the detail cells and added to the totals.
    AdjustmentProofLine line_;
    Decimal totalQuantity_;
    Decimal totalValue_;
};

}  // namespace

void printAdjustProof(std::vector<std::uint16_t> taggedBatches) {
    // The layout's sources capture this object, so it must outlive run; it does, as a local that
    // run completes within.
    AdjustmentProof proof(std::move(taggedBatches));
    proof.run();
}

}  // namespace krv

// No tags are passed, so only the adjustments outside batches are listed.
void PrintINAdjustProof() { krv::printAdjustProof({}); }
