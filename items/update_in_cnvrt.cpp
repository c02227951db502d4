/*
 * Declares and runs the form for an item's purchase units over INCnvrt. The constructor adds the
 * factor's tip. PrimeFields ties a new conversion to the item already in INM. PrimeUpdate, and
 * each accepted purchase unit, rebuild the text shown beside the factor from INM.Unit and
 * INC.PurchaseUnit. That text is cut to the width of its 40-character field.
 */
#include "items/update_in_cnvrt.h"

#include <string>

#include "frame/form/form.h"

namespace krv {
namespace {

using namespace form;

// Matches conversionText_'s FixedString<40> and the "@s40" picture, so substr never leaves more
// than the field holds.
constexpr std::size_t conversionTextWidth = 40;

class UpdateINCnvrtWindow : public DeclaredForm {
public:
    UpdateINCnvrtWindow() : DeclaredForm(smallDialog(declaration())) {
        form().control(control("?INC:ConversionFactor")).tip = "Selling Units / Order Units";
    }

    std::string Caption() const override {
        switch (request) {
        case Request::Insert: return "Adding a Conversion Factor";
        case Request::Change: return "Changing a Conversion Factor";
        case Request::View: return "View Record";
        default: return "Update the INCnvrt File";
        }
    }

    void PrimeFields() override {
        DeclaredForm::PrimeFields();
        // A new conversion always belongs to the item the caller primed in INM, whatever the base
        // priming left in ItemID.
        INC.ItemID = INM.ItemID;
    }

    // The record is primed or read again here, just before the window shows it.
    Level PrimeUpdate() override {
        // The base priming runs first, so the description is built from the record it just primed
        // or read and not from the previous one.
        const Level rc = DeclaredForm::PrimeUpdate();
        describeConversion();
        return rc;
    }

private:
    FormSpec declaration() {
        return {
            .procedure = "UpdateINCnvrt",
            .size = {0, 0, 220, 80},
            .file = RelateINCnvrt,
            .uses = {AccessINMaster},
            .parts = {
                entry(&INCnvrtRecord::PurchaseUnit, "Purchase Unit Name").promptAt(8, 8, 70, 10).at(84, 8, 40, 12)
                    .history().autoEntry().onAccepted(&UpdateINCnvrtWindow::describeConversion),
                entry(&INCnvrtRecord::ConversionFactor, "Conversion Factor", "@n12.4b").promptAt(8, 26, 70, 10)
                    .at(84, 26, 50, 12).history(),
                show("?CONVERSIONDESCRIPTION", conversionText_, "@s40").at(138, 26, 80, 10),
                button("?OK", "OK", Action::Ok).at(120, 56, 45, 14),
                button("?CANCEL", "Cancel", Action::Cancel).at(170, 56, 45, 14),
            }};
    }

    // "EA per BOX": the item's selling unit per this purchase unit.
    void describeConversion() {
        // Only the selling unit is clipped. With unit "EA" and purchase unit "BOX" this gives "EA
        // per BOX". A long purchase-unit name loses its end at the 40-character cut.
        conversionText_ = (INM.Unit.clipped() + " per " + INC.PurchaseUnit.str()).substr(0, conversionTextWidth);
    }

    FixedString<40> conversionText_;
};

}  // namespace
}  // namespace krv

void UpdateINCnvrt() {
    krv::UpdateINCnvrtWindow procedure;
    procedure.Run();
}
