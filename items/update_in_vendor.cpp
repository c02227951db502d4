/*
 * Runs the form for one vendor price line of the item held in the INMaster buffer. Priming copies
 * the item id into the line and reads the item's own unit and its conversion records into
 * `units_`, which fills the purchase unit drop list. It also reads the line's vendor from the
 * payables file to fill the shown name, address and contact fields. Choosing a unit writes that
 * unit's name and factor into the line, and accepting a vendor id reads the vendor again. OK
 * checks the unit and the vendor before the save goes ahead.
 */
#include "items/update_in_vendor.h"

#include <string>
#include <vector>

#include "frame/failed_read_warning.h"
#include "frame/form/form.h"
#include "platform/runtime/ui/dialogs.h"
#include "suite/krvap.h"
#include "suite/krvmisc.h"

namespace krv {
namespace {

using namespace form;

// Matches the 30-character `conversion_` field and the @s30 picture that shows it.
constexpr std::size_t conversionTextWidth = 30;
// Matches the 40-character `cityStateZip_` field, so a city line shown there is never cut a second
// time.
constexpr std::size_t cityLineWidth = 40;
// Highest value the priority spin box takes; the lowest is 0.
constexpr long highestPriority = 255;

// One row of the unit drop list: row n of the list is `units_[n - 1]`.
struct PurchaseUnit {
    std::string name;
    Decimal factor;   // selling units per purchase unit, to two places
};

// "12 EA per BOX".
std::string conversionText(const Decimal& factor, std::string_view purchaseUnit) {
    // The whole text is cut to 30 characters, so a long purchase unit name loses its end rather
    // than the factor.
    return (factor.toString() + " " + INM.Unit.clipped() + " per " + clip(purchaseUnit)).substr(0, conversionTextWidth);
}

// The vendor's city, state and ZIP code on one line.
std::string cityLine() {
    // With no city the line starts at the state: State "TX" and ZIP "75001" give "TX  75001" with
    // no leading comma.
    std::string line = APV.City.blank() ? APV.State.str() + "  " + APV.ZipCode.clipped()
                                        : APV.City.clipped() + ", " + APV.State.str() + "  " + APV.ZipCode.clipped();
    // Leading spaces are dropped; a line of spaces only becomes empty, because `npos` makes the
    // erase take the whole string.
    line.erase(0, line.find_first_not_of(' ') == std::string::npos ? line.size() : line.find_first_not_of(' '));
    return line.substr(0, cityLineWidth);
}

constexpr ControlName unitName{"?LOCALUNITNAME"};
constexpr ControlName mapAddress{"?MAPADDRESS"};

class UpdateINVendorWindow : public DeclaredForm {
public:
    using Self = UpdateINVendorWindow;
    using WindowManager::Run;

    // The map button's tip is set on the built form, after the declaration has made its controls.
    UpdateINVendorWindow() : DeclaredForm(declaration()) {
        form().control(control(mapAddress)).tip = "View Map of Address";
    }

    std::string Caption() const override {
        switch (request) {
        case Request::Insert: return "Adding a Vendor Price";
        case Request::Change: return "Changing a Vendor Price";
        case Request::View: return "View Record";
        default: return "Update the INVendor File";
        }
    }

    // The line always belongs to the item in the INMaster buffer, set after the base priming has
    // run.
    void PrimeFields() override {
        DeclaredForm::PrimeFields();
        INV.ItemID = INM.ItemID;
    }

    Level PrimeUpdate() override {
        const Level rc = DeclaredForm::PrimeUpdate();
        // The heading is built before any display, since the "Pricing for" show reads it.
        heading_ = INM.ItemID.clipped() + " - " + INM.Description.clipped();
        ReadStatus read;
        // The units must be read first: `units_.front()` below relies on `readUnits` always
        // placing the item's own unit at the front.
        readUnits(read);
        if (request == Request::Insert) {
            // A new line starts in the item's own unit at a factor of 1. Its conversion text stays
            // empty until a unit is chosen.
            INV.PurchaseUnit = units_.front().name;
            INV.ConversionFactor = 1.0;
        } else {
            conversion_ = conversionText(Decimal::fromDouble(INV.ConversionFactor.get()), INV.PurchaseUnit);
        }
        // This keeps the drop list showing the line's unit and not the first row.
        chosenUnit_ = INV.PurchaseUnit;
        std::vector<std::string> names;
        for (const PurchaseUnit& unit : units_) names.push_back(unit.name);
        setChoices(unitName.useName, names);
        loadVendor(read);
        // A unit or vendor that could not be read is told, and the form does not open.
        return warnOfFailedRead(read) ? Level::Notify : rc;
    }

private:
    FormSpec declaration() {
        return {.procedure = "UpdateINVendor",
                .size = {0, 0, 400, 190},
                .helpPage = "html/IN_Maintain_Item_Price_File.htm#in_mipf_insert_or_change_a_vendor_price",
                .file = RelateINVendor,
                .uses = {RelateAPVendor, RelateINCnvrt, AccessINMaster},
                .parts = {
                    prompt("?PROMPT8", "Pricing for").at(8, 6, 50, 10),
                    show("?ITEMIDNAME", heading_, "@s40").at(60, 6, 200, 10),
                    entry(&INVendorRecord::VendorID, "Vendor ID", "@n_6b")
                        .promptAt(8, 22, 70, 10)
                        .at(84, 22, 40, 12)
                        .history()
                        .lookup(APVendor, APVendorRecord::KeyVendorID, &APVendorRecord::VendorID, BROWSEAPVENDOR)
                        .lookupButton("?CALLLOOKUP")
                        .onAccepted(&Self::vendorAccepted),
                    show("?APV:VendorName", APV.VendorName, "@s35").at(142, 22, 160, 10),
                    entry(&INVendorRecord::Catalog, "Vendor Catalog Number")
                        .promptAt(8, 38, 70, 10)
                        .at(84, 38, 90, 12)
                        .history()
                        .letterCase()
                        .autoEntry(),
                    prompt("?PROMPT9", "Purchase Unit Name").at(8, 54, 70, 10),
                    dropList(unitName, chosenUnit_, "@s8").at(84, 54, 60, 12).onAccepted(&Self::unitChosen),
                    prompt("?PROMPT7", "Conversion").at(150, 54, 40, 10),
                    entry(&INVendorRecord::Price, "Usual Price per Unit", "@n13.5b")
                        .promptAt(8, 70, 70, 10)
                        .at(84, 70, 60, 12)
                        .history(),
                    button(mapAddress, "&Map", [this] { showMap(); }).at(370, 90, 24, 14).offTabOrder(),
                    show("?CONVERSIONDESC", conversion_, "@s30").at(192, 54, 140, 10),
                    entry(&INVendorRecord::MinimumOrder, "Minimum Order Quantity", "@n12.4b")
                        .promptAt(8, 86, 70, 10)
                        .at(84, 86, 60, 12)
                        .history(),
                    spin(&INVendorRecord::Priority, "Priority", "@n3b", 0, highestPriority)
                        .promptAt(8, 102, 70, 10)
                        .at(84, 102, 30, 12)
                        .history(),
                    button("?OK", "OK", Action::Ok).at(250, 170, 45, 14).onAccepted(&Self::readyToSave),
                    button("?CANCEL", "Cancel", Action::Cancel).at(300, 170, 45, 14),
                    button("?HELP", "Help", Action::Help).at(350, 170, 45, 14),
                    show("?APV:Address", APV.Address, "@s50").at(200, 90, 160, 10),
                    show("?ADDRESSLINE2", addressLine2_, "@s70").at(200, 100, 160, 10),
                    show("?VENDORCITYSTATEZIP", cityStateZip_, "@s70").at(200, 110, 160, 10),
                    show("?APV:Phone", APV.Phone, "@s14").at(200, 124, 80, 10),
                    show("?APV:Contact", APV.Contact, "@s40").at(200, 136, 160, 10),
                    show("?APV:Email", APV.Email, "@s60").at(200, 148, 190, 10),
                }};
    }

    // The item's own unit, then its conversions in unit order.
    void readUnits(ReadStatus& read) {
        // The item's own unit leads the list at factor 1, so the list is never empty.
        units_ = {{INM.Unit.clipped(), Decimal(1)}};
        const std::string itemId = INM.ItemID.clipped();
        AccessINCnvrt.Open();
        INC.ItemID = itemId;
        // A blank purchase unit puts the key at the start of this item's conversions.
        INC.PurchaseUnit = "";
        // Reading stops at the first record of another item, at the end of the file, or at a
        // failure, which stays in `read`. Each factor is rounded to two places, so 11.996 becomes
        // 12.00.
        if (read.took(AccessINCnvrt.SetKey(INC.KeyItemUnit)))
            while (read.took(AccessINCnvrt.TryNext()) && INC.ItemID == itemId)
                units_.push_back({INC.PurchaseUnit.clipped(), Decimal::fromDouble(INC.ConversionFactor.get()).rounded(2)});
        AccessINCnvrt.Close();
    }

    void unitChosen() {
        // Drop list rows count from 1. Row 0 (nothing chosen) or a row past the list leaves the
        // line as it was.
        const int row = form().list(control(unitName)).selected;
        if (row < 1 || row > static_cast<int>(units_.size())) return;
        const PurchaseUnit& unit = units_[static_cast<std::size_t>(row) - 1];
        INV.PurchaseUnit = unit.name;
        chosenUnit_ = unit.name;
        INV.ConversionFactor = unit.factor.toDouble();
        conversion_ = conversionText(unit.factor, unit.name);
        form().display();
    }

    // True only when the vendor is found; a failed read is kept in `read` for the caller to warn
    // of.
    bool vendorOnFile(ReadStatus& read) {
        APV.VendorID = INV.VendorID;
        return read.took(AccessAPVendor.TryFetch(APV.KeyVendorID));
    }

    // Reading the vendor again on each accepted id keeps the shown details in step with the id
    // typed. A failed read is warned of, but the form stays open.
    void vendorAccepted() {
        if (checking()) return;
        ReadStatus read;
        loadVendor(read);
        warnOfFailedRead(read);
    }

    void showMap() {
        // With no address there is nothing to map. The focus goes to the catalogue number either
        // way.
        if (!APV.Address.blank()) {
            GLO.JOBFIELD = "Vendor";
            DISPLAYMAP();
        }
        form().select(control(&INVendorRecord::Catalog));
    }

    // The vendor's details, or blanks when the line's vendor is not on file (or could not be
    // read: the failure is kept in `read`).
    void loadVendor(ReadStatus& read) {
        if (!vendorOnFile(read)) {
            APV = APVendorRecord{};
            addressLine2_.clear();
            cityStateZip_.clear();
        } else if (APV.Address2.blank()) {
            addressLine2_ = cityLine();
            cityStateZip_.clear();
        } else {
            addressLine2_ = APV.Address2;
            cityStateZip_ = cityLine();
        }
        form().display();
    }

    // A line needs a purchase unit (refused without a word, the unit list gets the focus)
    // and a vendor on file when it names one; the final pass skips the vendor lookup.
    bool readyToSave() {
        // Viewing saves nothing, so no check is made.
        if (request == Request::View) return true;
        // The controls' values are copied into the buffer first, so the checks see what is on
        // screen.
        form().update();
        if (INV.PurchaseUnit.blank()) {
            form().select(control(unitName));
            return false;
        }
        ReadStatus read;
        // A vendor id of 0 means no vendor and passes without a lookup.
        if (INV.VendorID != 0u && !vendorOnFile(read)) {
            // When the read itself failed, that warning takes the place of the not-on-file
            // message.
            if (!warnOfFailedRead(read))
                ui::message(
                    "Vendor " + std::to_string(INV.VendorID.get()) + " is not on file.|Pick a vendor from the list.",
                    "Unknown Vendor", ui::MessageIcon::Exclamation);
            form().select(control(&INVendorRecord::VendorID));
            return false;
        }
        return true;
    }

    FixedString<40> heading_;
    // Eight characters, as the drop list's @s8 picture shows; a longer unit name is held cut.
    FixedString<8> chosenUnit_;
    FixedString<30> conversion_;
    FixedString<70> addressLine2_;
    FixedString<40> cityStateZip_;
    // Built again on each `PrimeUpdate`; the drop list's choices are the names in this same order.
    std::vector<PurchaseUnit> units_;
};

}  // namespace
}  // namespace krv

void UpdateINVendor() {
    krv::UpdateINVendorWindow procedure;
    procedure.Run();
}
