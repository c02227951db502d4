/*
 * Builds a job's bill of materials by walking its cost codes in key order. A cost code whose item
 * is a bundle of the format's kind is expanded through the component file, up to four levels,
 * multiplying quantities down the path; other items become single priced lines. PriceBook reads
 * every item and preferred vendor once and prices each item once; MemberIndex, built from the
 * book, loads and sorts the component rows and serves each parent's members. Results go straight
 * to the pages (detailed by bundle), into summary rows printed after the walk (summary by bundle),
 * or into lines_ that listLines prints by component or vendor. jobScopeOfSupply reads the job,
 * sets up the pages and runs the walk.
 */
#include "reports/bom/job_scope.h"

#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "frame/row_lookup.h"
#include "items/preferred_vendor.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/key_order.h"
#include "platform/runtime/ui/value_text.h"
#include "records/bundle_queues.h"
#include "records/in_asmbly.h"
#include "records/in_master.h"
#include "records/jc_cost.h"
#include "records/jc_header.h"
#include "reports/bom/bom_listings.h"

namespace krv {
namespace {

// The cost code's bundle is level 1; a bundle met at level 4 is priced into its parent but not
// expanded, so indents needs entries only for levels 1 to 3.
constexpr int deepestWalk = 4;
// Per-unit member quantities are read from the component row's double at 8 places, then rounded to
// 2 only when a leaf quantity is computed.
constexpr int quantityPlaces = 8;   // of a member's quantity per unit of its parent

// Every item's few fields read once a run, and each item the walk meets priced once: the walk
// meets the same items under many bundles.
class PriceBook {
public:
    struct Entry {
        BomLine line;          // its description, unit, price and supplier
        Decimal price;         // the line's price
        Decimal bundlePrice;   // at 2 places, as bundle totals multiply it
        bool ofKind = false;   // a bundle (or assembly) as the format counts them
    };

    // kind selects which assembly types count as bundles for ofKind and Entry::ofKind.
    explicit PriceBook(AssemblyType kind) : kind_(kind) {}

    // Reads the few fields the walk uses of every item and every item's preferred vendor, each in
    // one pass: the walk asks for the kind of every member of every bundle, thousands of items.
    ReadStatus readItems() {
        // Preferred vendors are read first; a failure stops before any item is read.
        ReadStatus status = vendors_.readAll();
        if (status.failed()) return status;
        INMasterAlias.clear();
        // Sets the alias on the item key, reading only the listed fields of each item.
        if (!status.took(INMasterAlias.set(INMasterRecord::KeyItemID, &INMasterRecord::Description,
                                           &INMasterRecord::Unit, &INMasterRecord::AssemblyType,
                                           &INMasterRecord::DefaultPurchasePrice, &INMasterRecord::Active,
                                           &INMasterRecord::Category)))
            return status;
        // try_emplace keeps the first row read for a clipped item id.
        while (status.took(INMasterAlias.next()))
            facts_.try_emplace(INM1.ItemID.clipped(), Facts{true, INM1.Description, INM1.Unit, INM1.AssemblyType,
                                                            INM1.DefaultPurchasePrice, INM1.Active, INM1.Category});
        return status;
    }

    const Entry& of(const std::string& itemId) {
        // Entries are priced once; the returned reference stays valid because unordered_map does
        // not move its elements on rehash, which MemberIndex relies on when it keeps pointers.
        auto [at, added] = entries_.try_emplace(itemId);
        if (added) {
            // Pricing reads the item from INM1, so every call overwrites whatever the alias buffer
            // held.
            toAlias(itemId, facts(itemId));
            at->second.line = pricedLine(INM1, vendors_.of(INM1), notSpecified);
            at->second.price = at->second.line.PQPRICE.get();
            at->second.bundlePrice = at->second.price.rounded(2);
            at->second.ofKind = holds(INM1.AssemblyType, kind_);
        }
        return at->second;
    }
    // Whether the item is a bundle (or assembly) as the format counts them, without pricing it.
    bool ofKind(const std::string& itemId) { return holds(facts(itemId).AssemblyType, kind_); }
    // The price bundle totals multiply, at 2 places.
    Decimal bundlePrice(const std::string& itemId) { return of(itemId).bundlePrice; }
    std::string description(const std::string& itemId) { return of(itemId).line.PQDESCRIPTION.clipped(); }
    // Whether the item passes the inactive and category limits the format states; an item not
    // on file is listed as it stands.
    bool heldByStatedLimits(const std::string& itemId, const BomLimits& limits) const {
        const Facts& item = facts(itemId);
        // An item not on file passes, so it is listed with blank fields rather than dropped.
        if (!item.found) return true;
        // Loads the item into INM1 because statedLimitsHold reads the record buffer.
        toAlias(itemId, item);
        return limits.statedLimitsHold(INM1);
    }

private:
    // What pricing and the walk read of an item; all blank for a missing item.
    struct Facts {
        bool found = false;
        decltype(INMasterRecord::Description) Description;
        decltype(INMasterRecord::Unit) Unit;
        decltype(INMasterRecord::AssemblyType) AssemblyType;
        decltype(INMasterRecord::DefaultPurchasePrice) DefaultPurchasePrice;
        decltype(INMasterRecord::Active) Active;
        decltype(INMasterRecord::Category) Category;
    };

    const Facts& facts(const std::string& itemId) const {
        // One blank Facts is shared by every unknown id, so callers never get a missing entry.
        static const Facts missing;
        const auto found = facts_.find(itemId);
        return found == facts_.end() ? missing : found->second;
    }

    // The item as pricing reads it, in the alias buffer INM1.
    static void toAlias(const std::string& itemId, const Facts& item) {
        // Cleared first, so a missing item leaves INM1 blank, as a lookup that finds nothing
        // would.
        INMasterAlias.clear();
        if (!item.found) return;  // cleared, as a read that finds nothing leaves it
        INM1.ItemID = itemId;
        INM1.Description = item.Description;
        INM1.Unit = item.Unit;
        INM1.AssemblyType = item.AssemblyType;
        INM1.DefaultPurchasePrice = item.DefaultPurchasePrice;
        INM1.Active = item.Active;
        INM1.Category = item.Category;
    }

    AssemblyType kind_;
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_map<std::string, Facts> facts_;
    PreferredVendors vendors_;
};

// AQ rebuilt from the component file, sorted by parent, members of other kinds first, then
// member; each parent's members found by one lookup, each member's priced item by none.
class MemberIndex {
public:
    // Reads all items through the book, then the component rows, so the book must be constructed
    // before the index; a failed item read leaves the index empty with the failure in status_.
    explicit MemberIndex(PriceBook& book) : book_(book) {
        std::vector<AQRow> rows;
        if (status_.add(book.readItems()); status_.failed()) return;
        INAsmbly.clear();
        // Reads only the four fields the walk uses of each component row.
        if (status_.took(INAsmbly.readFields(&INAsmblyRecord::ItemID, &INAsmblyRecord::MemberItemID,
                                             &INAsmblyRecord::Quantity, &INAsmblyRecord::UnitName)) &&
            status_.took(INAsmbly.set())) {
            while (status_.took(INAsmbly.next())) {
                AQRow row;
                row.AQITEMID = INA.ItemID;
                row.AQMEMBERITEMID = INA.MemberItemID;
                row.AQQUANTITY = INA.Quantity;
                row.AQUNITNAME = INA.UnitName.view();
                rows.push_back(row);
            }
        }
        // Restores whole-record reads whether or not the loop failed, so later reads of the file
        // get every field.
        INAsmbly.readWholeRecords();
        // clearError runs only when no read failed, so a failure's error is kept.
        if (!status_.failed()) clearError();
        // A member is flagged as a bundle only by the format's kind, before sorting, because the
        // sort puts members with flag 0 ahead of bundles within each parent.
        for (AQRow& row : rows) row.AQISBUNDLE = book.ofKind(row.AQMEMBERITEMID.clipped()) ? 1 : 0;
        std::stable_sort(rows.begin(), rows.end(), [](const AQRow& a, const AQRow& b) {
            if (!(a.AQITEMID == b.AQITEMID)) return compareKeyText(a.AQITEMID, b.AQITEMID) < 0;
            if (a.AQISBUNDLE != b.AQISBUNDLE) return a.AQISBUNDLE < b.AQISBUNDLE;
            return compareKeyText(a.AQMEMBERITEMID, b.AQMEMBERITEMID) < 0;
        });
        // The shared AQ queue is emptied and refilled in the sorted order while the lock is held.
        auto bundles = lockBundleQueues();
        bundles->AQ.free();
        for (const AQRow& row : rows) bundles->AQ.add(row);
        // rows is moved only after AQ has copies of all rows.
        rows_ = std::move(rows);
        for (const AQRow& row : rows_) {
            perParent_.push_back(Decimal::fromDouble(row.AQQUANTITY, quantityPlaces));
            memberIds_.push_back(row.AQMEMBERITEMID.clipped());
        }
        items_.resize(rows_.size());
        // Sorting makes each parent's rows contiguous, so the first row sets the start and each
        // later row extends the end: parents A, A, B at rows 0 to 2 give A as [0, 2) and B as [2,
        // 3).
        for (std::size_t n = 0; n < rows_.size(); ++n) {
            auto [at, added] = first_.try_emplace(rows_[n].AQITEMID.clipped(), n, n + 1);
            if (!added) at->second.second = n + 1;
        }
    }

    // A failed read of the components.
    const ReadStatus& status() const { return status_; }

    // `each(row, perParent, memberId, item)` for the members of `parent`, their quantity per unit
    // of it exact, `item` the member priced.
    template <class Each>
    void forEachMember(const std::string& parent, Each each) {
        const auto found = first_.find(parent);
        // A parent with no component rows has no members; its bundle closes with zero amount and
        // quantity.
        if (found == first_.end()) return;
        for (std::size_t n = found->second.first; n < found->second.second; ++n) {
            // A member is priced the first time the walk meets it; later visits use the stored
            // pointer.
            if (!items_[n]) items_[n] = &book_.of(memberIds_[n]);
            each(rows_[n], perParent_[n], memberIds_[n], *items_[n]);
        }
    }

private:
    PriceBook& book_;
    ReadStatus status_;
    std::vector<AQRow> rows_;
    std::vector<Decimal> perParent_;
    std::vector<std::string> memberIds_;                                 // clipped
    std::vector<const PriceBook::Entry*> items_;                         // priced the first time the walk meets them
    std::map<std::string, std::pair<std::size_t, std::size_t>> first_;   // parent: its rows
};

class JobScopeWalk {
public:
    // book_ is declared before members_, so it is built first; members_ then reads the items
    // through it.
    JobScopeWalk(BomPages& pages, const BomLimits& limits)
        : pages_(pages),
          limits_(limits),
          book_(limits.kind),
          members_(book_),
          byBundle_(limits.sorting == BomSorting::ByBundle),
          detailed_(limits.detailed),
          listed_(limits.sorting.has_value() && !byBundle_) {}

    ReadStatus run() {
        // A failed read of items or components stops the run before the job is read.
        if (members_.status().failed()) return members_.status();
        INMaster.clear();
        JCHeader.clear();
        JCH.JobID = limits_.jobId;
        ReadStatus status;
        // A job that is not found skips the cost codes without failing; the listings after it
        // still run.
        if (lookUp(JCHeader, JCHeaderRecord::KeyJobID, status)) {
            const std::string jobTitle = "Job (" + limits_.jobId + ") " + JCH.JobName.clipped();
            if (byBundle_) pages_.bundleHeader(jobTitle, std::nullopt, true);
            // The subtotal's quantity is shown only for the component listing.
            if (limits_.sorting != BomSorting::ByComponent) pages_.showQuantitySubtotal(false);
            if (ReadStatus read = costCodes(); read.failed()) return read;
        }
        if (status.failed()) return status;
        return listAfterJob();
    }

private:
    struct OpenBundle {
        std::string id;
        Decimal ownPrice;       // one unit, at 2 places
        Decimal factor;         // the product of the quantities down to it
        Decimal amount = {}, quantity = {};
        std::size_t summaryRow = noRow;
    };
    static constexpr std::size_t noRow = static_cast<std::size_t>(-1);

    ReadStatus costCodes() {
        // The file's record count is only the denominator of the progress reported to keepGoing.
        const long long count = JCCost.records();
        long long done = 0;
        JCCost.clear();
        JCC.JobID = limits_.jobId;
        ReadStatus status;
        if (!status.took(JCCost.set(JCCostRecord::KeyJobCodeType))) return status;
        // The key starts at the job, so the loop ends at the first row of another job.
        while (status.took(JCCost.next()) && JCC.JobID == limits_.jobId) {
            // costCode gets a copy of the cost code record rather than the JCC buffer.
            const JCCostRecord row = JCC;
            costCode(row);
            // Cancelling returns a status that did not fail, so the job grand total is skipped but
            // run still goes on to listAfterJob.
            if (!pages_.keepGoing(++done, count)) return {};
        }
        if (status.failed()) return status;
        clearError();
        // The job grand total is printed only in the detailed by-bundle listing.
        if (byBundle_ && detailed_)
            pages_.subtotal(grandTotalText(), jobQuantity_, jobAmount_, totalBudget_, true);
        return {};
    }

    std::string grandTotalText() const { return "Job " + limits_.jobId + " Grand Total:"; }

    void costCode(const JCCostRecord& row) {
        // Kept so that every summary row added while this cost code is walked carries its code.
        costCode_ = row.CostCode;
        const std::string codeTitle = "     Cost Code: (" + row.CostCode.clipped() + ") " + row.Description.clipped();
        const Decimal budget = row.CURRENTBUDGET.get();
        if (!row.ItemID.blank()) {
            const std::string itemId = row.ItemID.clipped();
            // An item outside the stated limits is skipped entirely, its budget included.
            if (!book_.heldByStatedLimits(itemId, limits_)) return;
            const PriceBook::Entry& item = book_.of(itemId);
            const bool selected = limits_.selects(itemId);
            const std::string title = codeTitle + "  Item: (" + itemId + ") " + item.line.PQDESCRIPTION.clipped();
            if (item.ofKind) {
                const Decimal q0 = row.Quantity.get();
                OpenBundle bundle{.id = itemId, .ownPrice = book_.bundlePrice(itemId), .factor = q0};
                // The bundle's own price times the cost code quantity goes into the job amount
                // whether or not it is selected: 12.50 × 3 adds 37.50.
                jobAmount_ += (bundle.ownPrice * q0).rounded(2);
                if (byBundle_ && detailed_ && selected) pages_.bundleHeader(title, budget, true);
                // The cost code's bundle opens a summary row flagged 1, so listAfterJob prints it
                // with its budget and adds it to the total.
                if (byBundle_ && !detailed_) bundle.summaryRow = addSummary(title, bundle.id, q0, 1);
                path_.push_back(bundle);
                // Expands the bundle's members and then pops it, leaving path_ empty for the next
                // cost code.
                walk(1);
            } else {
                BomLine line = item.line;
                line.PQITEMID = row.ItemID;
                line.PQPARENTITEMID = limits_.jobId;
                line.PQBUDGET = budget;
                line.PQQUANTITY = row.Quantity.get();
                // Extended is quantity × price rounded to 2 places: 4 × 2.345 gives 9.38.
                line.PQEXTENDED = (line.PQQUANTITY.get() * line.PQPRICE.get()).rounded(2);
                // Only selected lines add to the job amount, but every line adds to the job
                // quantity.
                if (selected) jobAmount_ += line.PQEXTENDED.get();
                jobQuantity_ += line.PQQUANTITY.get();
                if (byBundle_ && detailed_ && selected) {
                    pages_.bundleHeader(title, budget, true);
                    pages_.detail(line, true);
                    pages_.space();
                }
                if (listed_) lines_.push_back(line);
            }
        } else if (byBundle_ && !limits_.anySelection()) {
            pages_.bundleHeader(codeTitle, budget, false);
        }
        if (limits_.selects(row.ItemID.view())) totalBudget_ += budget;
    }

    std::size_t addSummary(const std::string& title, const std::string& itemId, const Decimal& quantity,
                           std::uint8_t costCodeRow) {
        BomSummaryRow row;
        row.SQDESCRIPTION = title;
        row.SQITEMID = itemId;
        row.SQQUANT = quantity;
        row.SQCOSTCODE = costCode_;
        row.SQCCHEAD = costCodeRow;
        // The row's index is returned rather than a reference because later push_backs may move
        // the vector's elements.
        summary_.push_back(row);
        return summary_.size() - 1;
    }

    bool memberSelected(const std::string& memberId) const {
        // With no selection every member is selected; otherwise a member in the selection always
        // is.
        if (!limits_.anySelection() || limits_.inSelection(memberId)) return true;
        // With excludeSubComponents only the innermost open bundle's selection carries down;
        // otherwise any open bundle does, so with path B1 > B2 and selection B1, B2's members are
        // selected.
        if (limits_.excludeSubComponents) return limits_.inSelection(path_.back().id);
        return std::any_of(path_.begin(), path_.end(),
                           [this](const OpenBundle& bundle) { return limits_.inSelection(bundle.id); });
    }

    // The members of the innermost open bundle, walked at `level`; then the bundle closed.
    void walk(int level) {
        // The parent id is copied because nested walks push onto path_, which can move its
        // elements.
        const std::string parent = path_.back().id;
        members_.forEachMember(
            parent, [&](const AQRow& member, const Decimal& perParent, const std::string& memberId,
                        const PriceBook::Entry& item) { walkMember(member, perParent, memberId, item, level); });
        // Pops the bundle that was pushed just before this walk, so each push is matched by one
        // close.
        closeBundle();
    }

    void walkMember(const AQRow& member, const Decimal& perParent, const std::string& memberId,
                    const PriceBook::Entry& item, int level) {
        const bool selected = memberSelected(memberId);
        if (member.AQISBUNDLE == 1) {
            const Decimal price = item.bundlePrice;
            // A nested bundle's own price times its per-parent quantity goes into the parent's
            // amount before the depth check, so unexpanded bundles are still priced.
            path_.back().amount += (price * perParent).rounded(2);
            if (level >= deepestWalk) return;
            static constexpr int indents[] = {6, 11, 12};
            const std::string title = std::string(indents[level - 1], ' ') + "(" + memberId + ") " +
                                      item.line.PQDESCRIPTION.clipped() + "  Quantity: " +
                                      ui::valueText(member.AQQUANTITY);
            // The factor multiplies down the path: cost code quantity 2 and per-parent 3 give 6,
            // and a leaf at 1.5 per unit of it then gets quantity 9.00.
            OpenBundle bundle{.id = memberId, .ownPrice = price, .factor = path_.back().factor * perParent};
            if (byBundle_ && detailed_ && selected) pages_.bundleHeader(title, std::nullopt, true);
            if (byBundle_ && !detailed_) bundle.summaryRow = addSummary(title, memberId, perParent, 0);
            path_.push_back(bundle);
            walk(level + 1);
            return;
        }
        const Decimal quantity = (perParent * path_.back().factor).rounded(2);
        const Decimal extended = (quantity * item.price).rounded(2);
        if (selected) jobAmount_ += extended;
        jobQuantity_ += quantity;
        // Every open bundle up the path takes the leaf's quantity, and its amount when selected,
        // so each enclosing subtotal covers all levels below it.
        for (OpenBundle& open : path_) {
            if (selected) open.amount += extended;
            open.quantity += quantity;
        }
        const bool printed = byBundle_ && detailed_ && selected;
        // Nothing more is needed when the line is neither printed nor queued for a listing.
        if (!printed && !listed_) return;
        BomLine line = item.line;
        line.PQITEMID = memberId;
        // The parent recorded is the innermost bundle, not the cost code's bundle.
        line.PQPARENTITEMID = path_.back().id;
        line.PQQUANTITY = quantity;
        line.PQEXTENDED = extended;
        if (printed) pages_.detail(line, true);
        if (listed_) lines_.push_back(line);
    }

    void closeBundle() {
        // Copied before pop_back, which would end the life of the element.
        const OpenBundle bundle = path_.back();
        path_.pop_back();
        if (!byBundle_) return;
        // A bundle's subtotal adds its own unit price to its members' amount: 40.00 and 12.50 give
        // 52.50.
        const Decimal subtotal = bundle.amount + bundle.ownPrice;
        if (detailed_) {
            // Unselected bundles close without a subtotal, though their amounts already reached
            // the enclosing bundles.
            if (limits_.selects(bundle.id))
                pages_.subtotal("(" + bundle.id + ") " + book_.description(bundle.id) + " Total:", bundle.quantity,
                                subtotal, std::nullopt, true);
        } else if (bundle.summaryRow != noRow) {
            // Each occurrence of a bundle closes its own summary row.
            BomSummaryRow& row = summary_[bundle.summaryRow];
            row.SQAMOUNT = subtotal;
            const Decimal quantity = row.SQQUANT.get();
            // Unit price is the subtotal over the row's quantity, which is the cost code quantity
            // or the per-parent quantity; a zero quantity gives a zero unit price instead of
            // dividing.
            row.SQUPRICE = quantity.isZero() ? Decimal() : row.SQAMOUNT.get() / quantity;
        }
    }

    // A failed read of a cost code's budget or of an item the listing names.
    ReadStatus listAfterJob() {
        ReadStatus status;
        if (byBundle_ && !detailed_) {
            Decimal total;
            for (const BomSummaryRow& row : summary_) {
                // Rows flagged 0 are nested bundles: printed without budget and not added to the
                // total.
                if (row.SQCCHEAD != 1) {
                    pages_.summary(row, std::nullopt);
                    continue;
                }
                total += row.SQAMOUNT.get();
                JCCost.clear();
                JCC.JobID = limits_.jobId;
                JCC.CostCode = row.SQCOSTCODE;
                // Each cost code row rereads its cost record for the current budget; a failed read
                // stops the summary part way.
                lookUp(JCCost, JCCostRecord::KeyJobCodeType, status);
                if (status.failed()) return status;
                pages_.summary(row, JCC.CURRENTBUDGET.get());
            }
            // The summary's grand total shows no quantity, only the cost code rows' amounts and
            // the selected budget.
            pages_.subtotal(grandTotalText(), Decimal(), total, totalBudget_, true);
        } else if (listed_) {
            // Component and vendor listings print here, after every cost code has been walked.
            return listLines(pages_, lines_, limits_.sorting);
        }
        return status;
    }

    BomPages& pages_;
    const BomLimits& limits_;
    PriceBook book_;
    MemberIndex members_;
    const bool byBundle_;
    const bool detailed_;
    // True for the component and vendor sortings; then lines_ collects each leaf line and priced
    // cost code item.
    const bool listed_;   // the lines go to the component or vendor listing
    FixedString<14> costCode_;
    // The open bundles from the cost code's bundle down to the one being walked.
    std::vector<OpenBundle> path_;
    // Job totals: jobAmount_ and jobQuantity_ sum the walk, and totalBudget_ sums the budgets of
    // selected cost codes.
    Decimal jobAmount_, jobQuantity_, totalBudget_;
    BomLineQueue lines_;
    std::vector<BomSummaryRow> summary_;
};

}  // namespace

ReadStatus jobScopeOfSupply(BomPages& pages, const BomLimits& limits) {
    JCHeader.clear();
    JCH.JobID = limits.jobId;
    ReadStatus job;
    // Only a failed read stops here; a job that is not found goes on with the header buffer as the
    // lookup left it.
    if (!lookUp(JCHeader, JCHeaderRecord::KeyJobID, job) && job.failed()) return job;
    // The Budget heading is shown only by bundle, the only listing that prints budgets.
    pages.showBudgetHeading(limits.sorting == BomSorting::ByBundle);
    if (limits.sorting == BomSorting::ByComponent) pages.widenDescription();
    pages.start("Bill of Materials for Job (" + limits.jobId + ") " + JCH.JobName.clipped(), true);
    // pricing lives until the walk returns.
    const PricingFiles pricing;
    return JobScopeWalk(pages, limits).run();
}

}  // namespace krv
