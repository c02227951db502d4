/*
 * Implements the Assembly tab group. It declares an assembly's member list and a bundle's tree
 * with its own buttons over the same area, and showControls hides what the item's type does not
 * use. Member requests go through askMember or treeButton. Each collects the item's bundle
 * ancestors, runs the window's member form, then adds any parts the form queued through
 * AddPartsAnswer and CQ. Tree keys arrive as alert events, which event passes to takeTreeKey to
 * become OwnBundleTree changes. Printing hands the bill of materials a callback that shares this
 * tree.
 */
#include "items/item_assembly_tab.h"

#include <memory>
#include <optional>

#include "frame/delete_question.h"
#include "frame/failed_read_warning.h"
#include "frame/form/form.h"
#include "items/bundle_ancestors.h"
#include "items/item_bill_of_materials.h"
#include "items/item_rules.h"
#include "items/owner_id_check.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/ui/dialogs.h"
#include "platform/runtime/ui/keys.h"
#include "records/bundle_queues.h"
#include "records/file_managers.h"
#include "records/vocabularies.h"

namespace krv {
namespace {

using namespace form;

constexpr const char* memberList = "?LIST:4";
constexpr const char* treeList = "?LIST1";
// Controls shown only for an assembly. The tree's controls are shown only for a bundle, and the
// update buttons are all hidden on a viewed item.
const char* const memberControls[] = {memberList, "?INSERT:4", "?CHANGE:4", "?DELETE:4"};
const char* const treeControls[] = {treeList, "?INSERT1", "?CHANGE1", "?DELETE1", "?LOC:BUNDLETOTAL",
                                    "?LOC:BUNDLETOTAL:Prompt", "?SPACEBARPROMPT", "?PRINTBOM"};
const char* const updateButtons[] = {"?INSERT:4", "?CHANGE:4", "?DELETE:4", "?INSERT1", "?CHANGE1", "?DELETE1"};
// Registered in opened as alert keys on the tree list, so they come to event as AlertKey events.
const int treeKeys[] = {ui::key::space, ui::key::keypadPlus, ui::key::keypadMinus, ui::key::mouseRight};

constexpr const char* treeFormat =
    "215L(2)|M*~Component Item~L(1)@s70@52R(2)|M*~Quantity~L(1)@n-21.2b@32L(2)|M*~Unit~L(1)@s8@"
    "52R(2)|M*~Unit Price~L(1)@n-20.4b@88R(2)|M*~Extended Price~L(1)@n-21.2b@";

// The distribution switch shares the item's last user-defined field: ticked while the field
// is "1". Unticking blanks only that "1", so that text typed there as a user field stays.
class DistributeBinding : public ui::Binding {
public:
    explicit DistributeBinding(FixedString<40>& field) : field_(field) {}
    std::string get() const override { return on() ? "1" : "0"; }
    bool set(std::string_view value) override {
        // Ticking writes "1" over whatever the field held. Unticking clears the field only when it
        // clips to "1": "1   " is cleared, but "abc" stays.
        if (value == "1") field_ = "1";
        else if (on()) field_.clear();
        // Every value is accepted.
        return true;
    }

private:
    bool on() const { return field_.clipped() == "1"; }
    FixedString<40>& field_;
};

// Starts from an entry on UD15, then turns it into a check box with no picture, bound through
// DistributeBinding rather than the field's text.
FieldPart distributeCheck() {
    FieldPart part = entry(&INMasterRecord::UD15,
                           "Distribute component items to user-supplied Cost Codes during Pick Ticket posting");
    part.kind = FieldKind::Check;
    part.picture.clear();
    // A binding is made for each record buffer the form binds, so it reads and writes UD15 of that
    // buffer.
    part.bind = [](std::uint8_t* buffer) {
        return std::make_shared<DistributeBinding>(memberOf(buffer, &INMasterRecord::UD15));
    };
    return part;
}

// Reads the item's component row of `memberId` into the INAsmbly buffer; a failed read is kept
// in `read`.
bool readComponent(const std::string& memberId, ReadStatus& read) {
    const std::string itemId = INM.ItemID.clipped();
    // The buffer is blanked so only ItemID is set when the key is positioned.
    INA = {};
    INA.ItemID = itemId;
    if (!read.took(AccessINAsmbly.SetKey(INAsmblyRecord::KeyItemID))) return false;
    // Stops on a match, on a read not taken, or at the first row of another item. In that last
    // case INA is left holding that other item's row.
    while (read.took(AccessINAsmbly.TryNext()) && INA.ItemID.clipped() == itemId)
        if (INA.MemberItemID.clipped() == memberId) return true;
    return false;
}

// What the right button's menu offers on a row, and what each choice does.
std::optional<OwnBundleTree::Change> popupChange(const SQRow& row) {
    using Change = OwnBundleTree::Change;
    // A row that is not a bundle offers only the two all-rows choices. A bundle row adds a first
    // choice worded by SQEXPANDED, which shifts the other choices' numbers up by one.
    if (!row.SQISBUNDLE) {
        switch (ui::popup("Expand All|Contract All")) {
        case 1: return Change::ExpandAll;
        case 2: return Change::ContractAll;
        // Any other popup result, including no choice, leaves the tree as it is.
        default: return std::nullopt;
        }
    }
    switch (ui::popup(row.SQEXPANDED == 1 ? "Contract Highlighted|Expand All|Contract All"
                                          : "Expand Highlighted|Expand All|Contract All")) {
    case 1: return Change::Toggle;
    case 2: return Change::ExpandAll;
    case 3: return Change::ContractAll;
    default: return std::nullopt;
    }
}

}  // namespace

// --- the tab ------------------------------------------------------------------------------

std::vector<Part> ItemAssemblyTab::parts() {
    // The member list and the tree overlap at (10, 78), and showControls hides whichever the type
    // does not use. The member list is ranged to rows whose ItemID equals the INM buffer's item.
    return {
        option(&INMasterRecord::AssemblyType, "Type of Assembly",
               radiosOf({AssemblyType::Assembly, AssemblyType::Bundle, AssemblyType::None}))
            .at(10, 22, 440, 40)
            .history(),
        distributeCheck().at(10, 64, 440, 10).history(),

        list(memberList, RelateINAsmbly)
            .at(10, 78, 384, 150)
            .column(&INAsmblyRecord::MemberItemID, "", 49, "@s15")
            .borderless()
            .column(memberDescription_, "", 240, "@s60")
            .aligned('L')
            .borderless()
            .grouped("Component", 2, 191, "L(2)")
            .column(&INAsmblyRecord::Quantity, "Quantity", 61, "@n14.4b")
            .aligned('R', "L(2)")
            .column(&INAsmblyRecord::UnitName, "Unit", 32, "@s8")
            .sort(INAsmblyRecord::KeyItemID)
            .range(&INAsmblyRecord::ItemID, &INMasterRecord::ItemID)
            .sortHeaders()
            .beforeRow([this](ReadStatus& read) { describeMember(read); })
            .ask([this](Request request) { return askMember(request); }),
        button("?INSERT:4", "&Insert", Action::Insert).at(400, 78, 45, 14),
        button("?CHANGE:4", "&Change", Action::Change).at(400, 96, 45, 14),
        button("?DELETE:4", "&Delete", Action::Delete).at(400, 114, 45, 14),

        rowsList(treeList, tree_, treeFormat).at(10, 78, 440, 130),
        button("?INSERT1", "&Insert", [this] { treeButton(Request::Insert); }).at(10, 212, 45, 14),
        button("?CHANGE1", "&Change", [this] { treeButton(Request::Change); }).at(58, 212, 45, 14),
        button("?DELETE1", "&Delete", [this] { treeButton(Request::Delete); }).at(106, 212, 45, 14),
        prompt("?SPACEBARPROMPT", "Use Space Bar to Expand / Contract").at(160, 215, 140, 10),
        prompt("?LOC:BUNDLETOTAL:Prompt", "Total:").at(320, 215, 30, 10),
        show("?LOC:BUNDLETOTAL", bundleTotal_, "@n-19.2b").at(352, 215, 98, 10),
        button("?PRINTBOM", "Print Bill of Materials", [this] { printBillOfMaterials(); }).at(350, 232, 100, 14),
    };
}

void ItemAssemblyTab::opened() {
    // Only a View request counts as view-only; every other request keeps the update buttons.
    viewOnly_ = form_.request == Request::View;
    ui::AlertKeys& alerts = form_.form().control(control(treeList)).alerts;
    for (int key : treeKeys) alerts.alert(key);
    showControls();
}

// An assembly shows its member list, a bundle its tree (rebuilt, every sub-bundle contracted),
// neither shows neither; a type none of these changes nothing on the tab.
void ItemAssemblyTab::showControls() {
    // assemblyTypeOf gives no value for a stored type outside the three. Visibility is then left
    // as it was.
    const std::optional<AssemblyType> type = assemblyTypeOf(INM);
    ui::Window& window = form_.form();
    if (type) {
        // A bundle's tree and total are rebuilt before its controls are shown.
        if (type == AssemblyType::Bundle) buildTree();
        for (const char* name : memberControls) window.control(control(name)).hide = type != AssemblyType::Assembly;
        for (const char* name : treeControls) window.control(control(name)).hide = type != AssemblyType::Bundle;
    }
    // Runs after the type step, so a viewed item never gets its update buttons back.
    if (viewOnly_)
        for (const char* name : updateButtons) window.control(control(name)).hide = true;
    window.display();
}

void ItemAssemblyTab::buildTree() {
    tree_.build();
    bundleTotal_ = tree_.total();
    // Highlights the first row when the tree has any rows, and selects none (0) otherwise.
    form_.form().list(control(treeList)).selected = tree_.rowCount() > 0 ? 1 : 0;
}

void ItemAssemblyTab::describeMember(ReadStatus& read) {
    // Looks the member up through the alias buffer INM1, leaving the edited item in INM untouched.
    // A member not found or not read shows a blank description.
    INM1.ItemID = INA.MemberItemID;
    if (read.took(AccessINMasterAlias.TryFetch(INMasterRecord::KeyItemID)))
        memberDescription_ = INM1.Description;
    else memberDescription_.clear();
}

bool ItemAssemblyTab::accepted(int accepted) {
    const int type = form_.control(&INMasterRecord::AssemblyType);
    // Only the type radio group, or one of its radios, is taken. While the form is accepting all
    // its controls, the tab does nothing and returns false.
    if ((accepted != type && form_.form().control(accepted).parent != type) || form_.form().acceptingAll()) return false;
    if (assemblyTypeOf(INM) == AssemblyType::None) form_.browse(memberList).ResetSort();
    showControls();
    return true;
}

// The member list's Insert, Change and Delete; a delete asks first.
Response ItemAssemblyTab::askMember(Request request) {
    // On a viewed item, Insert skips the id check, and Delete skips the row check and the
    // question; both go straight to the form.
    if (request == Request::Insert && !viewOnly_ && !itemIdGiven()) return Response::Cancelled;
    // A Delete with no row highlighted (selectedRow 0) is cancelled.
    if (request == Request::Delete && !viewOnly_ && (form_.browse(memberList).selectedRow() == 0 || !deleteConfirmed()))
        return Response::Cancelled;
    if (request == Request::Insert || request == Request::Change) {
        ReadStatus read;
        CollectBundleAncestors(INM.ItemID.clipped(), read);
        if (warnOfFailedRead(read)) return Response::Cancelled;
    }
    DeclaredBrowse& members = form_.browse(memberList);
    // Set before each ask, so the browse runs the window's member form.
    members.askProcedure = memberForm;
    const Response answer = members.askForm(request);
    // Checked whatever the form answered, so a Yes given inside a cancelled form still adds its
    // parts.
    const bool partsAdded = addOfferedParts();
    // The Insert key reaches the member list on a bundle too, whose tree then shows the member.
    if ((answer == Response::Completed || partsAdded) && assemblyTypeOf(INM) == AssemblyType::Bundle) {
        buildTree();
        form_.form().display();
    }
    return answer;
}

// The tree's Insert, Change and Delete work on the level-1 member of the highlighted row.
void ItemAssemblyTab::treeButton(Request request) {
    ui::Window& window = form_.form();
    window.update();
    if (request == Request::Insert) {
        if (!itemIdGiven()) return;
        // An insert starts from a blank component buffer.
        INA = {};
    } else {
        // The highlighted row's level-1 item names this item's direct member, even when a deeper
        // row is highlighted.
        const SQRow* row = tree_.sourceAt(window.list(control(treeList)).selected);
        if (!row) return;
        // The file is opened only for this search, and closed before any message or question is
        // shown.
        AccessINAsmbly.Open();
        ReadStatus read;
        const bool found = readComponent(row->SQLEVEL1ITEM.clipped(), read);
        AccessINAsmbly.Close();
        // A failed read is told. A member not found, or a delete the user declined, ends without a
        // message.
        if (warnOfFailedRead(read) || !found || (request == Request::Delete && !viewOnly_ && !deleteConfirmed()))
            return;
    }
    if (request != Request::Delete) {
        ReadStatus read;
        CollectBundleAncestors(INM.ItemID.clipped(), read);
        if (warnOfFailedRead(read)) return;
    }
    // The member form works on the INA buffer, which was just read or blanked.
    const bool done = form_.Run(memberForm, request) == Response::Completed;
    const bool partsAdded = addOfferedParts();
    if (!done && !partsAdded) return;
    // Read after the form, so an insert's new member id is the one looked up in the tree.
    const std::string member = INA.MemberItemID.clipped();
    buildTree();
    // Highlights the inserted or changed member again when the tree shows it. rowOf gives 0 when
    // it is absent, which leaves the selection that buildTree set.
    if (done && request != Request::Delete)
        if (const int shown = tree_.rowOf(member)) window.list(control(treeList)).selected = shown;
    window.display();
}

bool ItemAssemblyTab::event(const ui::Event& event) {
    // Only alert keys on the tree list are handled; everything else returns false to the form.
    if (event.code != ui::EventCode::AlertKey || event.control != control(treeList)) return false;
    return takeTreeKey(event.key);
}

// Space, plus, minus and the right button on the highlighted tree row.
bool ItemAssemblyTab::takeTreeKey(int key) {
    using Change = OwnBundleTree::Change;
    ui::ListBox& list = form_.form().list(control(treeList));
    const SQRow* row = tree_.sourceAt(list.selected);
    // With no highlighted row the key is taken (true), but nothing happens.
    if (!row) return true;
    std::optional<Change> change;
    switch (key) {
    case ui::key::mouseRight: change = popupChange(*row); break;
    case ui::key::space: change = Change::Toggle; break;
    case ui::key::keypadPlus: change = Change::Expand; break;
    case ui::key::keypadMinus: change = Change::Contract; break;
    default: return false;
    }
    // A dismissed popup, or a change the tree does not make, still counts as handled.
    if (!change || !tree_.change(*change, list.selected)) return true;
    // Contracting can shorten the tree, so the selection is clamped to the new row count: row 9 in
    // a tree now 5 rows long becomes row 5.
    list.selected = std::min(list.selected, static_cast<int>(tree_.rowCount()));
    form_.form().display();
    return true;
}

// The parts of a bundle that the member form offered and the user took: one member each.
bool ItemAssemblyTab::addOfferedParts() {
    std::vector<CQRow> parts;
    {
        auto bundles = lockBundleQueues();
        // Any value other than 1 means the offer was not taken.
        if (bundles->AddPartsAnswer != 1) return false;
        bundles->AddPartsAnswer = 0;
        // The answer is reset and CQ copied while the lock is held. The lock is dropped at the end
        // of this block, before any file work or message.
        parts = bundles->CQ.rows();
    }
    AccessINAsmbly.Open();
    for (const CQRow& part : parts) {
        AccessINAsmbly.PrimeRecord();
        // Each part gets its own auto-increment key. A part that cannot get one is reported and
        // skipped.
        if (AccessINAsmbly.TryPrimeAutoInc() != Level::Benign) {
            ui::message(threadError().text + " Autoincrementing INAsmbly", "", ui::MessageIcon::Exclamation);
            continue;
        }
        INA.ItemID = INM.ItemID;
        INA.MemberItemID = part.CQMEMBERITEM;
        // The queued quantity goes through Decimal to a double for the record.
        INA.Quantity = part.CQQUANTITY.get().toDouble();
        INA.UnitName = part.CQUNITNAME;
        if (AccessINAsmbly.TryInsert() != Level::Benign) {
            ui::message(threadError().text + " Inserting INAsmbly", "", ui::MessageIcon::Exclamation);
            // A failed insert releases its reserved auto-increment value, and the loop moves on to
            // the next part.
            AccessINAsmbly.CancelAutoInc();
        }
    }
    AccessINAsmbly.Close();
    form_.browse(memberList).ResetSort();
    form_.form().display();
    // Returns true even when every insert failed, so callers still rebuild the tree.
    return true;
}

void ItemAssemblyTab::printBillOfMaterials() {
    ui::Window& window = form_.form();
    window.update();
    // The callback shares this window's tree with the report. The window is redrawn only when the
    // print was not cancelled.
    if (printItemBillOfMaterials([this] { tree_.share(); })) window.display();
}

}  // namespace krv
