#include "items/update_in_asmbly.h"

#include <algorithm>
#include <string>
#include <vector>

#include "frame/failed_read_warning.h"
#include "frame/form/form.h"
#include "items/browse_in_master.h"
#include "items/get_parts_message.h"
#include "items/item_rules.h"
#include "platform/runtime/ui/dialogs.h"
#include "records/bundle_queues.h"
#include "records/vocabularies.h"

namespace krv {
namespace {

using namespace form;

constexpr int addItemButton = 1, addPartsButton = 2;

// True when `itemId` is the edited item or a bundle or assembly above it: adding it would make
// the item contain itself.
bool inRecursionSet(const std::string& itemId) {
    auto bundles = lockBundleQueues();
    const auto& rows = bundles->RQ.rows();
    return std::any_of(rows.begin(), rows.end(), [&](const RQRow& row) { return row.RQITEMID.clipped() == itemId; });
}

// `items` ("this item", or the ids of several parts) would make the bundle contain itself.
void refuseRecursion(const std::string& items, bool several) {
    ui::message("Adding " + items + " to this bundle would create a |recursive relationship. " +
                    (several ? "They cannot" : "It cannot") + " be added at this time.",
                "Recursive Conflict", ui::MessageIcon::Information);
}

// Reads `itemId` into the alias buffer; a cleared buffer when it is not on file or could not
// be read (the failure kept in `read`).
bool readMember(const std::string& itemId, ReadStatus& read) {
    INM1.ItemID = itemId;
    if (read.took(AccessINMasterAlias.TryFetch(INM1.KeyItemID))) return true;
    INM1 = INMasterRecord{};
    return false;
}

class UpdateINAsmblyWindow : public DeclaredForm {
public:
    using Self = UpdateINAsmblyWindow;
    using WindowManager::Run;

    UpdateINAsmblyWindow() : DeclaredForm(smallDialog(declaration())) {}

    std::string Caption() const override {
        switch (request) {
        case Request::Insert: return "Adding a Component";
        case Request::Change: return "Changing a Component";
        case Request::View: return "View Record";
        default: return "Update the INAsmbly File";
        }
    }

    void PrimeFields() override {
        DeclaredForm::PrimeFields();
        INA.Quantity = 1.0;
        INA.ItemID = INM.ItemID;
    }

    Level PrimeUpdate() override {
        const Level rc = DeclaredForm::PrimeUpdate();
        if (request == Request::Change) {
            openingMember_ = INA.MemberItemID.clipped();
            ReadStatus read;
            readMember(openingMember_.clipped(), read);
            description_ = INM1.Description;
            if (warnOfFailedRead(read)) return Level::Notify;  // the form does not open
        }
        return rc;
    }

private:
    FormSpec declaration() {
        return {
            .procedure = "UpdateINAsmbly",
            .caption = "Update the INAsmbly File",
            .size = {0, 0, 300, 110},
            .file = RelateINAsmbly,
            .uses = {AccessINMasterAlias},
            .parts = {
                prompt("?PROMPT4", "Supply the number of units of this component for each unit of the sales item:")
                    .at(8, 6, 284, 10),
                entry(&INAsmblyRecord::MemberItemID, "Component Item ID", "@s15").promptAt(8, 22, 70, 10)
                    .at(84, 22, 70, 12).history().autoEntry()
                    .lookup(INMasterAlias, INMasterRecord::KeyItemID, &INMasterRecord::ItemID, BrowseINMasterAlias)
                    .lookupButton("?CALLLOOKUP")
                    .onAccepted(&Self::memberAccepted),
                show("?ITEMDESC", description_, "@s60").at(84, 38, 208, 10),
                entry(&INAsmblyRecord::Quantity, "Quantity", "@n14.4b").promptAt(8, 54, 70, 10).at(84, 54, 60, 12)
                    .history(),
                entry(&INAsmblyRecord::UnitName, "Unit Name", "@s8").promptAt(8, 70, 70, 10).at(84, 70, 40, 12)
                    .history().autoEntry(),
                button("?OK", "OK", Action::Ok).at(150, 90, 45, 14).onAccepted(&Self::readyToSave),
                button("?CANCEL", "Cancel", Action::Cancel).at(198, 90, 45, 14),
                button("?HELP", "Help", Action::Help).at(246, 90, 45, 14),
            }};
    }

    // The member's description and selling unit, blank when it is not on file.
    void showMember(ReadStatus& read) {
        readMember(INA.MemberItemID.clipped(), read);
        description_ = INM1.Description;
        INA.UnitName = INM1.Unit;
    }

    // False when the form closed (the parts were offered, or the user cancelled).
    bool memberAccepted() {
        if (checking()) return true;
        ReadStatus read;
        if (!readMember(INA.MemberItemID.clipped(), read)) {
            showMember(read);
        } else if (assemblyTypeOf(INM1) != AssemblyType::Bundle) {
            takeUnlessRecursive(read);
        } else {
            switch (ui::message("The selected item is a Bundle Item. You may either|add the item as a member of the "
                                "current bundle or|add its component parts to the current bundle.",
                                "Add Bundle or Parts?", ui::MessageIcon::Question, "Add &Item|Add &Parts|&Cancel")) {
            case addItemButton: takeUnlessRecursive(read); break;
            case addPartsButton:
                offerParts(INA.MemberItemID.clipped());
                cancelEdit();
                return false;
            default: cancelEdit(); return false;
            }
        }
        form().display();
        return !warnOfFailedRead(read);
    }

    // The member is taken unless it is the item itself or one above it: then the member the
    // form opened with comes back.
    void takeUnlessRecursive(ReadStatus& read) {
        if (!inRecursionSet(INA.MemberItemID.clipped())) {
            showMember(read);
            return;
        }
        refuseRecursion("this item", false);
        INA.MemberItemID = openingMember_;
        if (openingMember_.blank()) {
            description_ = "";
            INA.UnitName = "";
        } else {
            showMember(read);
        }
    }

    // The bundle's parts into CQ, those in RQ refused, then the question. The parts are read
    // through the component buffer, whose row is given up. Parts that could not all be read are
    // not offered (the failure is told).
    void offerParts(const std::string& bundleId) {
        std::vector<CQRow> parts;
        std::vector<std::string> refused;
        INA.ItemID = bundleId;
        INA.MemberItemID = "";
        ReadStatus read;
        if (read.took(AccessINAsmbly.SetKey(INA.KeyItemID))) {
            while (read.took(AccessINAsmbly.TryNext()) && INA.ItemID.clipped() == bundleId) {
                const std::string member = INA.MemberItemID.clipped();
                if (inRecursionSet(member)) {
                    refused.push_back(member);
                    continue;
                }
                if (!readMember(member, read) && read.failed()) break;
                CQRow part;
                part.CQMEMBERITEM = member;
                part.CQDESCRIPTION = INM1.Description.clipped();
                part.CQQUANTITY = Decimal::fromDouble(INA.Quantity.get());   // to two places
                part.CQUNITNAME = INM1.Unit;
                parts.push_back(part);
            }
        }
        if (warnOfFailedRead(read)) return;
        if (!refused.empty()) {
            std::string ids;
            for (const std::string& id : refused) ids += (ids.empty() ? "" : ", ") + id;
            refuseRecursion(ids, refused.size() > 1);
        }
        {
            auto bundles = lockBundleQueues();
            bundles->AddPartsAnswer = 0;
            bundles->CQ.free();
            for (const CQRow& part : parts) bundles->CQ.add(part);
        }
        GetPartsMessage();
    }

    // A component needs a member on file; the final pass skips the member's lookup.
    bool readyToSave() { return request == Request::View || memberOnFile(); }

    bool memberOnFile() {
        form().update();
        ReadStatus read;
        if (!INA.MemberItemID.blank() && readMember(INA.MemberItemID.clipped(), read)) return true;
        if (!warnOfFailedRead(read))
            ui::message(INA.MemberItemID.blank()
                            ? std::string("A component needs an item.|Pick an item from the list.")
                            : "Item " + INA.MemberItemID.clipped() + " is not on file.|Pick an item from the list.",
                        "Unknown Item", ui::MessageIcon::Exclamation);
        form().select(control(&INAsmblyRecord::MemberItemID));
        return false;
    }

    FixedString<60> description_;
    FixedString<20> openingMember_;
};

}  // namespace
}  // namespace krv

void UpdateINAsmbly() {
    krv::UpdateINAsmblyWindow procedure;
    procedure.Run();
}
