#include "reports/bom/job_scope.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "frame/fetch_or_clear.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/ui/value_text.h"
#include "records/bundle_queues.h"
#include "records/in_asmbly.h"
#include "records/in_master.h"
#include "records/jc_cost.h"
#include "records/jc_header.h"
#include "reports/bom/bom_listings.h"

namespace krv {
namespace {

constexpr int deepestWalk = 4;
constexpr int quantityPlaces = 8;   // of a member's quantity per unit of its parent

// AQ rebuilt from the component file, sorted by parent, members of other kinds first, then
// member; each parent's members found by one lookup.
class MemberIndex {
public:
    explicit MemberIndex(char kind) {
        std::vector<AQRow> rows;
        INAsmbly.clear();
        if (INAsmbly.set() == 0) {
            while (INAsmbly.next() == 0) {
                AQRow row;
                row.AQITEMID = INA.ItemID;
                row.AQMEMBERITEMID = INA.MemberItemID;
                row.AQQUANTITY = INA.Quantity;
                row.AQUNITNAME = INA.UnitName.view();
                rows.push_back(row);
            }
        }
        clearError();
        for (AQRow& row : rows) {
            readAlias(row.AQMEMBERITEMID.clipped());
            row.AQISBUNDLE = INM1.AssemblyType.view()[0] == kind ? 1 : 0;
        }
        std::stable_sort(rows.begin(), rows.end(), [](const AQRow& a, const AQRow& b) {
            if (!(a.AQITEMID == b.AQITEMID)) return a.AQITEMID < b.AQITEMID;
            if (a.AQISBUNDLE != b.AQISBUNDLE) return a.AQISBUNDLE < b.AQISBUNDLE;
            return a.AQMEMBERITEMID < b.AQMEMBERITEMID;
        });
        auto bundles = lockBundleQueues();
        bundles->AQ.free();
        for (const AQRow& row : rows) bundles->AQ.add(row);
        rows_ = std::move(rows);
        for (std::size_t n = 0; n < rows_.size(); ++n) {
            auto [at, added] = first_.try_emplace(rows_[n].AQITEMID.clipped(), n, n + 1);
            if (!added) at->second.second = n + 1;
        }
    }

    template <class Each>
    void forEachMember(const std::string& parent, Each each) const {
        const auto found = first_.find(parent);
        if (found == first_.end()) return;
        for (std::size_t n = found->second.first; n < found->second.second; ++n) each(rows_[n]);
    }

private:
    std::vector<AQRow> rows_;
    std::map<std::string, std::pair<std::size_t, std::size_t>> first_;   // parent: its rows
};

// The price of the item in INM1 that bundle totals multiply, at 2 places.
Decimal bundlePrice() { return pricedLine(INM1, notSpecified).PQPRICE.get().rounded(2); }

Decimal quantityOf(double perParent) { return Decimal::fromDouble(perParent, quantityPlaces); }

class JobScopeWalk {
public:
    JobScopeWalk(BomPages& pages, const BomLimits& limits)
        : pages_(pages), limits_(limits), members_(limits.kind), byBundle_(limits.sorting == 'B'),
          detailed_(limits.detailed) {}

    void run() {
        INMaster.clear();
        JCHeader.clear();
        JCH.JobID = limits_.jobId;
        const bool jobFound = fetchOrClear(JCHeader, JCHeaderRecord::KeyJobID);
        if (jobFound) {
            const std::string jobTitle = "Job (" + limits_.jobId + ") " + JCH.JobName.clipped();
            if (byBundle_) pages_.bundleHeader(jobTitle, std::nullopt, true);
            if (limits_.sorting != 'C') pages_.showQuantitySubtotal(false);
            costCodes();
        }
        listAfterJob();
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

    void costCodes() {
        const long long count = JCCost.records();
        long long done = 0;
        JCCost.clear();
        JCC.JobID = limits_.jobId;
        if (JCCost.set(JCCostRecord::KeyJobCodeType) != 0) return;
        while (JCCost.next() == 0 && JCC.JobID == limits_.jobId) {
            const JCCostRecord row = JCC;
            costCode(row);
            if (!pages_.keepGoing(++done, count)) return;
        }
        clearError();
        if (byBundle_ && detailed_)
            pages_.subtotal(grandTotalText(), jobQuantity_, jobAmount_, totalBudget_, true);
    }

    std::string grandTotalText() const { return "Job " + limits_.jobId + " Grand Total:"; }

    void costCode(const JCCostRecord& row) {
        costCode_ = row.CostCode;
        const std::string codeTitle = "     Cost Code: (" + row.CostCode.clipped() + ") " + row.Description.clipped();
        const Decimal budget = row.CURRENTBUDGET.get();
        if (!row.ItemID.blank()) {
            readAlias(row.ItemID.clipped());
            const bool selected = limits_.selects(row.ItemID.view());
            const std::string title =
                codeTitle + "  Item: (" + row.ItemID.clipped() + ") " + INM1.Description.clipped();
            if (limits_.ofKind(INM1)) {
                const Decimal q0 = row.Quantity.get();
                OpenBundle bundle{.id = row.ItemID.clipped(), .ownPrice = bundlePrice(), .factor = q0};
                jobAmount_ += (bundle.ownPrice * q0).rounded(2);
                if (byBundle_ && detailed_ && selected) pages_.bundleHeader(title, budget, true);
                if (byBundle_ && !detailed_) bundle.summaryRow = addSummary(title, bundle.id, q0, 1);
                path_.push_back(bundle);
                walk(1);
            } else {
                BomLine line = pricedLine(INM1, notSpecified);
                line.PQITEMID = row.ItemID;
                line.PQPARENTITEMID = limits_.jobId;
                line.PQBUDGET = budget;
                line.PQQUANTITY = row.Quantity.get();
                line.PQEXTENDED = (line.PQQUANTITY.get() * line.PQPRICE.get()).rounded(2);
                if (selected) jobAmount_ += line.PQEXTENDED.get();
                jobQuantity_ += line.PQQUANTITY.get();
                if (byBundle_ && detailed_ && selected) {
                    pages_.bundleHeader(title, budget, true);
                    pages_.detail(line, true);
                    pages_.space();
                }
                lines_.push_back(line);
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
        summary_.push_back(row);
        return summary_.size() - 1;
    }

    bool memberSelected(const std::string& memberId) const {
        if (!limits_.anySelection() || limits_.inSelection(memberId)) return true;
        if (limits_.excludeSubComponents) return limits_.inSelection(path_.back().id);
        return std::any_of(path_.begin(), path_.end(),
                           [this](const OpenBundle& bundle) { return limits_.inSelection(bundle.id); });
    }

    // The members of the innermost open bundle, walked at `level`; then the bundle closed.
    void walk(int level) {
        const std::string parent = path_.back().id;
        members_.forEachMember(parent, [&](const AQRow& member) { walkMember(member, level); });
        closeBundle();
    }

    void walkMember(const AQRow& member, int level) {
        const std::string memberId = member.AQMEMBERITEMID.clipped();
        readAlias(memberId);
        const bool selected = memberSelected(memberId);
        const Decimal perParent = quantityOf(member.AQQUANTITY);
        if (member.AQISBUNDLE == 1) {
            const Decimal price = bundlePrice();
            path_.back().amount += (price * perParent).rounded(2);
            if (level >= deepestWalk) return;
            static constexpr int indents[] = {6, 11, 12};
            const std::string title = std::string(indents[level - 1], ' ') + "(" + memberId + ") " +
                                      INM1.Description.clipped() + "  Quantity: " + ui::valueText(member.AQQUANTITY);
            OpenBundle bundle{.id = memberId, .ownPrice = price, .factor = path_.back().factor * perParent};
            if (byBundle_ && detailed_ && selected) pages_.bundleHeader(title, std::nullopt, true);
            if (byBundle_ && !detailed_) bundle.summaryRow = addSummary(title, memberId, perParent, 0);
            path_.push_back(bundle);
            walk(level + 1);
            return;
        }
        BomLine line = pricedLine(INM1, notSpecified);
        line.PQITEMID = memberId;
        line.PQPARENTITEMID = path_.back().id;
        line.PQQUANTITY = (perParent * path_.back().factor).rounded(2);
        line.PQEXTENDED = (line.PQQUANTITY.get() * line.PQPRICE.get()).rounded(2);
        if (selected) jobAmount_ += line.PQEXTENDED.get();
        jobQuantity_ += line.PQQUANTITY.get();
        for (OpenBundle& open : path_) {
            if (selected) open.amount += line.PQEXTENDED.get();
            open.quantity += line.PQQUANTITY.get();
        }
        if (byBundle_ && detailed_ && selected) pages_.detail(line, true);
        lines_.push_back(line);
    }

    void closeBundle() {
        const OpenBundle bundle = path_.back();
        path_.pop_back();
        if (!byBundle_) return;
        readAlias(bundle.id);
        const Decimal subtotal = bundle.amount + bundle.ownPrice;
        if (detailed_) {
            if (limits_.selects(bundle.id))
                pages_.subtotal("(" + bundle.id + ") " + INM1.Description.clipped() + " Total:", bundle.quantity,
                                subtotal, std::nullopt, true);
        } else if (bundle.summaryRow != noRow) {
            // Each occurrence of a bundle closes its own summary row.
            BomSummaryRow& row = summary_[bundle.summaryRow];
            row.SQAMOUNT = subtotal;
            const Decimal quantity = row.SQQUANT.get();
            row.SQUPRICE = quantity.isZero() ? Decimal() : row.SQAMOUNT.get() / quantity;
        }
    }

    void listAfterJob() {
        if (byBundle_ && !detailed_) {
            Decimal total;
            for (const BomSummaryRow& row : summary_) {
                if (row.SQCCHEAD != 1) {
                    pages_.summary(row, std::nullopt);
                    continue;
                }
                total += row.SQAMOUNT.get();
                JCCost.clear();
                JCC.JobID = limits_.jobId;
                JCC.CostCode = row.SQCOSTCODE;
                fetchOrClear(JCCost, JCCostRecord::KeyJobCodeType);
                pages_.summary(row, JCC.CURRENTBUDGET.get());
            }
            pages_.subtotal(grandTotalText(), Decimal(), total, totalBudget_, true);
        } else if (limits_.sorting == 'C' || limits_.sorting == 'I' || limits_.sorting == 'N') {
            listLines(pages_, lines_, limits_.sorting);
        }
    }

    BomPages& pages_;
    const BomLimits& limits_;
    MemberIndex members_;
    const bool byBundle_;
    const bool detailed_;
    FixedString<14> costCode_;
    std::vector<OpenBundle> path_;
    Decimal jobAmount_, jobQuantity_, totalBudget_;
    BomLineQueue lines_;
    std::vector<BomSummaryRow> summary_;
};

}  // namespace

void jobScopeOfSupply(BomPages& pages, const BomLimits& limits) {
    JCHeader.clear();
    JCH.JobID = limits.jobId;
    fetchOrClear(JCHeader, JCHeaderRecord::KeyJobID);
    pages.showBudgetHeading(limits.sorting == 'B');
    if (limits.sorting == 'C') pages.widenDescription();
    pages.start("Bill of Materials for Job (" + limits.jobId + ") " + JCH.JobName.clipped(), true);
    JobScopeWalk(pages, limits).run();
}

}  // namespace krv
