/*
 * Runs the form of one saved Item Master Listing format on the shared ReportFormatForm, with its
 * limit controls laid out by spec(). PrimeUpdate loads the photograph height, which the format
 * keeps as text in POL.EqFrom, into imageSize_, then applies the enable rules before the first
 * display. The same rules run again as their option or check box is accepted, and each greys a
 * control together with its prompt. TakeAccepted checks the height on OK or Print and writes it
 * back to POL.EqFrom before the base class saves or prints.
 */
#include "reports/master/update_in_master_list_limits.h"

#include <string>

#include "frame/form/form.h"
#include "platform/runtime/ui/dialogs.h"
#include "records/globals.h"
#include "reports/formats/limit_parts.h"
#include "reports/formats/report_format_form.h"
#include "reports/master/photograph_height.h"
#include "reports/master/print_in_master_listing.h"
#include "suite/krvap.h"
#include "suite/krvmisc.h"

namespace krv {
namespace {

using namespace form;

// Controls that the rules and TakeAccepted reach by name; the two ?POL names are the check boxes
// bound to POL.PartiallyReconciled and POL.Sequence.
constexpr ControlName imageSize{"?ImageSize"};
constexpr ControlName supplierInformation{"?POL:PartiallyReconciled"};
constexpr ControlName topPriority{"?POL:Sequence"};
constexpr ControlName editList{"?EDITLIST"};
constexpr ControlName vendorFromName{"?LOC:VendorFrom"};
constexpr ControlName vendorToName{"?LOC:VendorTo"};

// A vendor id entry for a POL member, looked up in APVendor by its id key, with a browse button,
// the vendor's name shown beside it, and history; From and To differ only in member, prompt,
// button and description names.
FieldPart vendorEntry(ULong POLimitsRecord::*member, std::string prompt, std::string button, std::string name) {
    return entry(member, std::move(prompt), "@n_6b")
        .lookup(APVendor, APVendorRecord::KeyVendorID, &APVendorRecord::VendorID, BROWSEAPVENDOR)
        .lookupButton(std::move(button))
        .describedBy(&APVendorRecord::VendorName, std::move(name))
        .history();
}

class UpdateINMasterListLimitsWindow : public ReportFormatForm {
public:
    UpdateINMasterListLimitsWindow() : ReportFormatForm(spec()) {
        stackRadios(control(&POLimitsRecord::SelectedEquipment));
    }

    // A level other than Benign from the base class is passed back before the form is touched.
    // Sequence is cleared when supplier information is off, so a stored top-priority choice never
    // shows without it.
    Level PrimeUpdate() override {
        const Level primed = ReportFormatForm::PrimeUpdate();
        if (primed != Level::Benign) return primed;
        imageSize_ = Decimal::fromText(POL.EqFrom.clipped());
        if (POL.PartiallyReconciled.value == 0) POL.Sequence.clear();
        // Both rules run before display, so the first drawing already shows the right controls
        // greyed.
        formatRule();
        vendorsRule();
        form().display();
        return Level::Benign;
    }

    // OK and Save and Print store the photograph's height with the format, once it is sane.
    Level TakeAccepted() override {
        // Only OK and Save and Print, outside a View request, check the height; any other accepted
        // control goes straight to the base class.
        const int c = accepted();
        if ((c == control("?OK") || c == control("?PRINT")) && request != Request::View) {
            // update() pulls the typed height into imageSize_ first, so the check sees what is on
            // screen.
            form().update();
            if (!photographHeightAllowed(imageSize_.get())) {
                ui::message("The photograph's height lies between 0 and " + std::to_string(photographInchesMax) +
                                " inches.",
                            "Item Image", ui::MessageIcon::Exclamation);
                form().select(control(imageSize));
                // Notify keeps the form open with the height entry selected, and nothing is saved.
                return Level::Notify;
            }
            // The height is written back as text only after it passes the check, so a refused
            // height never reaches the stored format.
            POL.EqFrom = imageSize_.get().toString();
        }
        return ReportFormatForm::TakeAccepted();
    }

private:
    // The spec names the IN Master member and its print routine, pairs the item range's From and
    // To entries, and opens INMaster and APVendor for its lookups.
    FormatFormSpec spec() {
        FormatFormSpec spec{
            .member = reportMember("IN Master"),
            .print = PrintINMasterListing,
            .size = {0, 0, 380, 320},
            .limits =
                {
                    check("?POL:Unreconciled", POL.Unreconciled, "Include Inactive").at(260, 40, 80, 12).history(),
                    option(&POLimitsRecord::SelectedEquipment, "Report Format",
                           {{"0", "Detail Listing"}, {"1", "ID && Description"}, {"2", "Supplier Pricing"}})
                        .at(8, 118, 120, 44)
                        .history()
                        .onAccepted(&UpdateINMasterListLimitsWindow::formatRule),
                    groupBox("?GROUP1", "Information to Include").at(134, 110, 176, 74),
                    check("?POL:SortDetail", POL.SortDetail, "Item Image    Height in Inches")
                        .offBlank()
                        .at(140, 122, 120, 12)
                        .history(),
                    entry(imageSize, imageSize_, "", "@n6.2b~\"~").at(262, 122, 40, 12),
                    check(supplierInformation, POL.PartiallyReconciled, "Supplier Information")
                        .at(140, 136, 120, 12)
                        .history()
                        .onAccepted(&UpdateINMasterListLimitsWindow::supplierRule),
                    check(topPriority, POL.Sequence, "Show only top priority vendor")
                        .offBlank()
                        .at(150, 150, 140, 12)
                        .history(),
                    check("?POL:FullyReconciled", POL.FullyReconciled, "Omit Items with No Quantity on Hand")
                        .at(140, 164, 160, 12)
                        .history(),
                    endGroupBox(),
                    // The vendor range stands inside its group, clear of the orientation below.
                    option(&POLimitsRecord::SelectedVendors, "Vendors", {{"0", "All"}, {"1", "Range"}, {"2", "List"}})
                        .at(8, 188, 300, 58)
                        .history()
                        .onAccepted(&UpdateINMasterListLimitsWindow::vendorsRule),
                    button(editList, "Edit List", Action::None)
                        .onAccepted(&UpdateINMasterListLimitsWindow::editVendorList)
                        .at(170, 190, 50, 14),
                    vendorEntry(&POLimitsRecord::VendorFrom, "From", "?CALLLOOKUP:3", vendorFromName)
                        .promptAt(8, 214, 20, 10)
                        .at(30, 214, 50, 12)
                        .lookupButtonAt(82, 214, 12, 12)
                        .descriptionAt(98, 214, 200, 10),
                    vendorEntry(&POLimitsRecord::VendorTo, "To", "?CALLLOOKUP:4", vendorToName)
                        .promptAt(8, 228, 20, 10)
                        .at(30, 228, 50, 12)
                        .lookupButtonAt(82, 228, 12, 12)
                        .descriptionAt(98, 228, 200, 10),
                },
            .toFromPairs = {{"?POL:POFrom", "?POL:POTo"}},
            .armingTargets = {"?POL:CatTo", "?OK"},
            .uses = {RelateINMaster, AccessAPVendor},
        };
        // The item and category range rows follow the controls listed in the braces.
        spec.add(itemRange(40));
        spec.add(categoryRange(76));
        return spec;
    }

    // Greys or enables control c, together with the control just before it when that one is a
    // Prompt, so a label follows its entry; c > 1 keeps the prompt index at 1 or above.
    void enable(int c, bool enabled) {
        form().control(c).disable = !enabled;
        if (c > 1 && form().control(c - 1).type == ui::ControlType::Prompt) form().control(c - 1).disable = !enabled;
    }

    // The supplier pricing format always names its vendor: its supplier options stay as stored.
    void formatRule() {
        // Value 2 is Supplier Pricing: with it both supplier boxes are greyed whatever they hold,
        // while Detail Listing with supplier information ticked enables both.
        const bool pricing = POL.SelectedEquipment.value == 2;
        enable(control(supplierInformation), !pricing);
        enable(control(topPriority), !pricing && POL.PartiallyReconciled.value != 0);
    }

    // Turning supplier information off clears the top-priority box and redraws it, so the screen
    // never shows a tick that will not be kept.
    void supplierRule() {
        if (POL.PartiallyReconciled.value == 0) {
            POL.Sequence.clear();
            form().display(control(topPriority));
        }
        enable(control(topPriority), POL.PartiallyReconciled.value != 0);
    }

    // 0 is All, 1 Range and 2 List: Edit List is enabled only for List, and the From and To
    // entries, their lookup buttons and vendor names only for Range.
    void vendorsRule() {
        const int selection = POL.SelectedVendors.value;
        enable(control(editList), selection == 2);
        for (int c : {control(&POLimitsRecord::VendorFrom), control("?CALLLOOKUP:3"), control(vendorFromName),
                      control(&POLimitsRecord::VendorTo), control("?CALLLOOKUP:4"), control(vendorToName)})
            enable(c, selection == 1);
    }

    // The form is updated first so POL holds what is on screen; the globals name POLimits and
    // VendorID for the limit list editor.
    void editVendorList() {
        form().update();
        GLO.JOBFIELD = "POLimits";
        GLO.REPORTFILTER = "VendorID";
        editLimitList(UPDATELIMLIST);
    }

    // The height as edited, held here between PrimeUpdate and TakeAccepted.
    PackedDecimal<5, 2> imageSize_;
};

}  // namespace
}  // namespace krv

void UpdateINMasterListLimits() {
    krv::UpdateINMasterListLimitsWindow procedure;
    procedure.Run();
}
