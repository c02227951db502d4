/*
 * Prints the Item Master Listing in one of three formats from a saved format's limits, with an
 * export row beside each printed band. The bands are laid out once: the detail, supplier pricing
 * and short item bands, a photograph band and a supplier line band. limitLines fills limits_ along
 * with the parameter lines. printItems then shows the chosen format's headings and feeds each item
 * from forEachMasterLine through printMain, printPhotograph and printSupplierLines, in that order.
 * The bound columns read line_, vendorName_ and the INM, INV and APV buffers when a band prints,
 * so each step fills them before printing.
 */
#include "reports/master/print_in_master_listing.h"

#include <algorithm>
#include <string>
#include <vector>

#include "frame/reportout/export_row.h"
#include "frame/reportout/report_controls.h"
#include "frame/reportout/stored_picture.h"
#include "frame/row_lookup.h"
#include "platform/runtime/core/picture.h"
#include "records/globals.h"
#include "records/records.h"
#include "reports/formats/report_format_print.h"
#include "reports/master/master_listing_lines.h"
#include "reports/master/photograph_height.h"

namespace krv {
namespace {

using report::Align;

constexpr const char* title = "Inventory Item Master Listing";

// Export cells of a number: "n-19.4" and the like.
std::string number(const Decimal& value, const char* picture) { return exportedNumber(value, picture); }

class MasterListingReport {
public:
    MasterListingReport() { layOut(); }

    void run() {
        print_.run({.limitLines = [this] { return limitLines(); },
                    .body = [this](ReportFrame& frame) { return printItems(frame); }});
    }

private:
    void layOut() {
        report::Report& report = print_.report();
        const metafile::Font& font = print_.font();
        print_.heading(0, 900, "", "Item ID");
        print_.heading(950, 2000, "", "Description");
        // Controls are numbered consecutively as they are added, so taking the count before and
        // after a run of headings gives their ids. Item ID and Description come before this mark
        // and stay shown in every format.
        const int firstHeading = report.controlCount() + 1;
        print_.heading(3000, 450, "Unit of", "Measure");
        print_.heading(3500, 700, "", "GL Account");
        print_.heading(4250, 700, "Quantity", "On Hand", Align::Right);
        print_.heading(5000, 700, "Quantity", "On Order", Align::Right);
        print_.heading(5750, 650, "Minimum", "Reorder Point", Align::Right);
        print_.heading(6450, 700, "", "Latest Cost", Align::Right);
        print_.heading(7200, 800, "", "Average Cost", Align::Right);
        for (int c = firstHeading; c <= report.controlCount(); ++c) headings_.push_back(c);
        // The same mark is taken for the pricing headings, which printItems shows only in the
        // pricing format.
        const int firstVendorHeading = report.controlCount() + 1;
        print_.heading(3200, 700, "", "Qty On Hand", Align::Right);
        print_.heading(4000, 2000, "", "Vendor Name");
        print_.heading(6050, 1000, "", "Vendor Catalog #");
        print_.heading(7100, 900, "", "Vendor Price", Align::Right);
        for (int c = firstVendorHeading; c <= report.controlCount(); ++c) vendorHeadings_.push_back(c);

        detail_ = print_.detailBand(170);
        itemColumns(detail_, 2000);
        addBound(report, detail_, 3000, 0, 450, [] { return INM.Unit.clipped(); }, font);
        addBound(report, detail_, 3500, 0, 700, [] { return INM.GLAccount.clipped(); }, font);
        addBound(report, detail_, 4250, 0, 700, [] { return formatPicture(INM.OnHand.get(), "@n-15_.4"); }, font,
                 Align::Right);
        addBound(report, detail_, 5000, 0, 700, [] { return formatPicture(INM.OnOrder.get(), "@n-15_.4"); }, font,
                 Align::Right);
        addBound(report, detail_, 5750, 0, 650, [] { return formatPicture(INM.ReOrderLevel.get(), "@n-15_.2"); },
                 font, Align::Right);
        addBound(report, detail_, 6450, 0, 700, [] { return formatPicture(INM.LastCost.get(), "@n-15_.4"); }, font,
                 Align::Right);
        // The average cost comes from line_, not from a record, so line_ must hold the item before
        // this band prints.
        addBound(report, detail_, 7200, 0, 800, [this] { return formatPicture(line_.AverageCost, "@n-15_.4"); }, font,
                 Align::Right);

        vendorDetail_ = print_.detailBand(170);
        // The description is 2000 wide in the detail band, 2200 in the pricing band, and 7000 in
        // the short band, where no other column follows it.
        itemColumns(vendorDetail_, 2200);
        addBound(report, vendorDetail_, 3200, 0, 700, [] { return formatPicture(INM.OnHand.get(), "@n-15_b"); }, font,
                 Align::Right);
        addBound(report, vendorDetail_, 4000, 0, 2000, [this] { return vendorName_; }, font);
        addBound(report, vendorDetail_, 6050, 0, 1000, [] { return INV.Catalog.clipped(); }, font);
        addBound(report, vendorDetail_, 7100, 0, 900, [] { return formatPicture(INV.Price.get(), "@n-21.2b"); }, font,
                 Align::Right);

        shortDetail_ = print_.detailBand(170);
        itemColumns(shortDetail_, 7000);

        // The band starts 1000 high, the same as the default photograph height. printPhotograph
        // sets it to each picture's height before printing.
        imageBand_ = print_.detailBand(1000);
        report::ReportControl picture;
        picture.type = report::ControlType::Image;
        picture.parent = imageBand_;
        picture.x = 950;
        picture.naturalSize = true;
        image_ = report.add(picture);

        supplier_ = print_.detailBand(170);
        addLabel(report, supplier_, 950, 0, 500, "Supplier:", font);
        addBound(report, supplier_, 1450, 0, 2000, [this] { return vendorName_; }, font);
        addLabel(report, supplier_, 3500, 0, 400, "Part #:", font);
        addBound(report, supplier_, 3900, 0, 1000, [] { return INV.Catalog.clipped(); }, font);
        addLabel(report, supplier_, 4950, 0, 500, "Priority:", font);
        addBound(report, supplier_, 5450, 0, 300, [] { return formatPicture(INV.Priority.value, "@n3"); }, font);
        addLabel(report, supplier_, 5800, 0, 300, "Unit:", font);
        addBound(report, supplier_, 6100, 0, 500, [] { return INV.PurchaseUnit.clipped(); }, font);
        addLabel(report, supplier_, 6650, 0, 350, "Price:", font);
        addBound(report, supplier_, 7000, 0, 1000, [] { return formatPicture(INV.Price.get(), "@n-19_.4b"); }, font,
                 Align::Right);
    }

    void itemColumns(int band, int descriptionWidth) {
        report::Report& report = print_.report();
        addBound(report, band, 0, 0, 900, [] { return INM.ItemID.clipped(); }, print_.font());
        const int description =
            addBound(report, band, 950, 0, descriptionWidth, [] { return INM.Description.clipped(); }, print_.font());
        report.control(description).type = report::ControlType::Text;
    }

    ReportLimitLines limitLines() {
        // limits_ is filled here and read by printItems and the print steps, so the body relies on
        // this having run first. A failed vendor read goes out in `read`.
        limits_ = MasterListLimits::ofFormat();
        const bool pricing = limits_.format == MasterFormat::SupplierPricing;
        ReportLimitLines shown{.read = limits_.read};
        std::vector<std::string>& lines = shown.lines;
        // The item and category lines read POL directly, and only a selection of 1 gets a line.
        // Equal category ends give the singular form.
        if (POL.SelectedPONumbers.value == 1)
            lines.push_back("Selected Items: " + POL.POFrom.clipped() + " TO " + POL.POTo.clipped());
        if (POL.SelectedCat.value == 1)
            lines.push_back(POL.CatFrom == POL.CatTo ? "Selected Category: " + POL.CatFrom.clipped()
                                                     : "Selected Categories: " + POL.CatFrom.clipped() + " TO " +
                                                           POL.CatTo.clipped());
        if (pricing) lines.push_back("Supplier Pricing Format");
        if (!limits_.withInactive) lines.push_back("Inactive Items Excluded");
        if (limits_.supplierLines) lines.push_back("Supplier Information Included");
        if (!limits_.withoutStock) lines.push_back("Items with No Quantity-on-Hand Excluded");
        // A vendor line appears only when vendors play a part and a range, or a list that was not
        // empty, named them.
        if (limits_.usesVendors() && !limits_.vendorLine.empty()) lines.push_back(limits_.vendorLine);
        return shown;
    }

    ReadStatus printItems(ReportFrame& frame) {
        const bool pricing = limits_.format == MasterFormat::SupplierPricing;
        const bool detailed = limits_.format == MasterFormat::Detail;
        // Hiding controls per run lets one layout serve every format. The detail headings show
        // only in the detail format, and the vendor headings only in the pricing one.
        for (int c : headings_) print_.report().control(c).hidden = !detailed;
        for (int c : vendorHeadings_) print_.report().control(c).hidden = !pricing;
        print_.showRunStamp(detailed);
        // The pricing export has one header row. The other formats use two rows, the first holding
        // the upper words of the split headings.
        restartExportRows(title, pricing ? std::vector<std::string>{"Item ID\tDescription\tQty On Hand\tVendor Name\t"
                                                                     "Vendor Catalog #\tVendor Price"}
                                         : std::vector<std::string>{"\t\tUnit of\t\tQuantity\tQuantity\tMinimum",
                                                                    "Item ID\tDescription\tMeasure\tGL Account\tOn "
                                                                    "Hand\tOn Order\tReorder Point\tLatest "
                                                                    "Cost\tAverage Cost"});
        // The height is stored as inch text in POL.EqFrom; for example, "1.5" gives 1500.
        height_ = photographHeight(POL.EqFrom.view());
        // lookUps_ is emptied at the start of each run, because readVendor refuses as soon as it
        // holds a failure, and it is added to the result.
        lookUps_ = {};
        ReadStatus items = forEachMasterLine(
            limits_,
            [&](const MasterLine& line) {
                line_ = line;
                // For each item, the main band prints, then the photograph if asked, then the
                // supplier lines. The pricing format skips supplier lines because its band already
                // shows the top vendor. A false from any step stops the pass.
                if (!printMain(pricing) || (limits_.photographs && !printPhotograph())) return false;
                return !limits_.supplierLines || pricing || printSupplierLines();
            },
            [&frame](long long read, long long count) { return frame.keepGoing(read, count); });
        // A failed lookup is merged into the item reads' status, so the frame receives a single
        // result.
        items.add(lookUps_);
        return items;
    }

    // The vendor `vendorId` and its line for the item into APV and INV, and the column text;
    // false when either could not be read.
    bool readVendor(std::uint32_t vendorId) {
        // Both reads go into lookUps_, which keeps any failure for the rest of the run.
        // vendorName_ is built even when a lookup fails.
        APVendor.clear();
        APV.VendorID = vendorId;
        lookUp(APVendor, APVendorRecord::KeyVendorID, lookUps_);
        INVendor.clear();
        INV.VendorID = vendorId;
        INV.ItemID = INM.ItemID;
        lookUp(INVendor, INVendorRecord::KeyItemVendor, lookUps_);
        vendorName_ = "(" + std::to_string(vendorId) + ") " + APV.VendorName.clipped();
        return !lookUps_.failed();
    }

    // Each print step is false when a row it looks up could not be read: nothing is printed.
    bool printMain(bool pricing) {
        report::Report& report = print_.report();
        // The id and description open the export row of the detail, short and pricing formats
        // alike.
        const std::string item = INM.ItemID.clipped() + "\t" + INM.Description.clipped();
        if (limits_.format == MasterFormat::Detail) {
            report.print(detail_);
            addExportRow(item + "\t" + INM.Unit.clipped() + "\t" + INM.GLAccount.clipped() + "\t" +
                         number(INM.OnHand.get(), "@n-19.4") + "\t" + number(INM.OnOrder.get(), "@n-19.4") + "\t" +
                         number(INM.ReOrderLevel.get(), "@n-19.2") + "\t" + number(INM.LastCost.get(), "@n-19.4") +
                         "\t" + number(line_.AverageCost, "@n-19.4"));
        } else if (!pricing) {
            report.print(shortDetail_);
            addExportRow(item);
        } else {
            // Without a counting vendor line, the vendor buffers and the name are cleared, so the
            // pricing band does not carry the previous item's vendor.
            if (line_.vendorLines.empty()) {
                INVendor.clear();
                APVendor.clear();
                vendorName_.clear();
            } else if (!readVendor(line_.vendorLines.front().VQVendorID)) {
                return false;
            }
            report.print(vendorDetail_);
            addExportRow(item + "\t" + number(INM.OnHand.get(), "@n-19b") + "\t" + vendorName_ + "\t" +
                         INV.Catalog.clipped() + "\t" + number(INV.Price.get(), "@n-19.2b"));
        }
        return true;
    }

    // The item's photograph at the format's height, its width in proportion.
    bool printPhotograph() {
        Images.clear();
        IMG.Type = "Item";
        IMG.StringID = INM.ItemID.view();
        IMG.Description = "Item Photograph";
        // An item without an image row prints no photograph and the pass goes on. The step returns
        // false only when the read itself failed.
        if (!lookUp(Images, ImagesRecord::KeyTypeStringID, lookUps_)) return !lookUps_.failed();
        report::Report& report = print_.report();
        (void)loadStoredPicture(report, image_);
        report::ReportControl& picture = report.control(image_);
        // For example, a picture loaded at 1200 by 800 with height_ 1500 is scaled to 2250 by
        // 1500, and the band is made 1500 high to fit it.
        const PictureSize size = scaledToHeight({picture.width, picture.height}, height_);
        picture.width = size.width;
        picture.height = size.height;
        report.control(imageBand_).height = picture.height;
        report.print(imageBand_);
        return true;
    }

    bool printSupplierLines() {
        for (const VendorLine& vendor : line_.vendorLines) {
            // With top priority only, every vendor sharing the smallest priority prints, so two
            // vendors at priority 1 both appear.
            if (limits_.topPriorityOnly && vendor.VQPriority != line_.smallestPriority) continue;
            if (!readVendor(vendor.VQVendorID)) return false;
            print_.report().print(supplier_);
            // Each label and its value take their own cells, following the printed supplier band.
            addExportRow("\tSupplier: \t" + vendorName_ + "\t\tPart #:\t" + INV.Catalog.clipped() + "\tPriority:\t" +
                         formatPicture(INV.Priority.value, "@n3") + "\tUnit:\t" + INV.PurchaseUnit.clipped() +
                         "\tPrice:\t" + number(INV.Price.get(), "@n-19.4"));
        }
        return true;
    }

    // These are the files the pass reads. reportMember("IN Master") ties the report to the same
    // saved formats that the browse lists.
    ReportFormatPrint print_{{.member = reportMember("IN Master"),
                              .title = title,
                              .countFile = &INMaster,
                              .files = {&APVendor, &INPurch, &Images, &LimList, &INVendor, &INMaster},
                              .pdfName = "Item Master Listing"}};
    MasterListLimits limits_;
    MasterLine line_;
    std::string vendorName_;
    ReadStatus lookUps_;  // a failed read of a row the listing looks up for an item
    std::vector<int> headings_, vendorHeadings_;
    int detail_ = 0, vendorDetail_ = 0, shortDetail_ = 0, imageBand_ = 0, image_ = 0, supplier_ = 0;
    // This is one inch until printItems reads the format's height.
    int height_ = 1000;
};

}  // namespace
}  // namespace krv

// The constructor lays out the bands; run() then prints once from the chosen format.
void PrintINMasterListing() {
    krv::MasterListingReport report;
    report.run();
}
