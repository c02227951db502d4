/*
 * Times two report data passes against hand-written SQLite passes over the same rows, and checks
 * that both sides agree. benchBomAndMasterPasses first adds vendors, bundles and a job to the
 * company once, behind a marker file, and then opens the record files. For each pass it runs ours
 * and the raw version in paired rounds, compares the last round's figures, and appends the
 * PairedRatio to the caller's list. The raw job-scope pass loads every assembly member into
 * memory, orders each parent's members, walks the job's cost codes, prices each item once and
 * recurses into nested bundles. The raw master pass averages the remaining lot quantities in
 * floating point. It returns false when either pair of figures differs.
 */
#include "bench/reports/bom_master_passes_bench.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/thread_error.h"
#include "records/records.h"
#include "records/short_write.h"
#include "reports/bom/job_scope.h"
#include "reports/master/master_listing_lines.h"

namespace krv::bench {
namespace {

// Rounds per pass; goal is the ratio handed to each PairedRatio.
constexpr int rounds = 7;
constexpr double goal = 2.0;
constexpr int vendors = 300;
constexpr int bundles = 1500;
// Each bundle gets four plain member rows and two nested ones, six rows in all; the last bundle's
// two nested slots take plain items instead.
constexpr int plainMembers = 4;
constexpr int nestedMembers = 2;
constexpr int costCodes = 1500;
constexpr const char* job = "BENCHJOB";
constexpr const char* madeMark = "bench-bundles.done";

void check(int code) {
    if (code != 0) throw std::runtime_error("bench bundles: " + threadError().text);
}

// For example, bundleId(42) is "BND00042".
std::string bundleId(int n) {
    char id[16];
    std::snprintf(id, sizeof id, "BND%05d", n);
    return id;
}

// Vendors, two vendor lines for every other item, bundles of items and of later bundles, and
// a job budgeting bundles, items and labour; the same rows every time.
void addBundles(const std::string& folder) {
    // With the marker present, the rows from an earlier run stay as they are, and nothing is
    // drawn.
    if (std::filesystem::exists(std::filesystem::path(folder) / madeMark)) return;
    std::fprintf(stderr, "adding bundles and a job to the bench company (once)\n");
    check(openFiles({&INMaster, &INAsmbly, &INVendor, &APVendor, &JCHeader, &JCCost}));
    std::vector<std::string> items;
    INMaster.clear();
    // Reads every item id in key order before any bundle is added; vendor lines, members and cost
    // codes pick from this list.
    check(INMaster.set(INMasterRecord::KeyItemID));
    while (INMaster.next() == 0) items.push_back(INM.ItemID.clipped());
    // The loop above ends only on a nonzero return from next, so the error state is cleared before
    // the writes.
    clearError();
    // The same stepping and seed as the company's Numbers, but a separate sequence, so these rows
    // come out the same on every run.
    unsigned long long state = 20261215;
    auto next = [&state](unsigned below) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<unsigned>((state >> 33) % below);
    };
    check(inWriteTransaction({&INMaster, &INAsmbly, &INVendor, &APVendor, &JCHeader, &JCCost}, [&] {
        for (int v = 1; v <= vendors; ++v) {
            APVendor.clear();
            APV.VendorID = static_cast<std::uint32_t>(v);
            APV.VendorName = "Bench vendor " + std::to_string(v);
            check(APVendor.add());
        }
        // Items at index 0, 2, 4 and so on in key order get two vendor lines each; the two lines
        // can share a priority.
        for (std::size_t n = 0; n < items.size(); n += 2) {
            for (int line = 0; line < 2; ++line) {
                INVendor.clear();
                INV.ItemID = items[n];
                INV.VendorID = next(vendors + 1);   // now and then 0: no vendor
                INV.Priority = next(3);
                // Prices run from 0.00 to 999.99.
                INV.Price = Decimal(static_cast<long long>(next(100000))) / Decimal(100);
                check(INVendor.add());
            }
        }
        for (int b = 0; b < bundles; ++b) {
            INMaster.clear();
            INM.ItemID = bundleId(b);
            INM.Description = "Bench bundle " + std::to_string(b);
            INM.Unit = "EA";
            INM.AssemblyType = "B";
            INM.Active = 1;
            // Bundles 0, 3, 6 and so on get a default purchase price from 0 to 499; the rest keep
            // an empty Decimal.
            INM.DefaultPurchasePrice = b % 3 == 0 ? Decimal(static_cast<long long>(next(500))) : Decimal();
            check(INMaster.add());
            for (int m = 0; m < plainMembers + nestedMembers; ++m) {
                INAsmbly.clear();
                INA.ItemID = bundleId(b);
                // Nested members always name a later bundle, at most 40 ahead, so no bundle
                // contains itself. For b = 1498, next(min(40, 1)) is 0, which gives BND01499; for
                // b = 1499, b + 1 < bundles is false, so its nested slots take plain items.
                const bool nested = m >= plainMembers && b + 1 < bundles;
                INA.MemberItemID =
                    nested ? bundleId(b + 1 + static_cast<int>(next(std::min(40, bundles - b - 1))))
                           : items[next(static_cast<unsigned>(items.size()))];
                // Quantities fall in quarters from 0.25 to 3.00.
                INA.Quantity = 0.25 * (1 + next(12));
                check(INAsmbly.add());
            }
        }
        JCHeader.clear();
        JCH.JobID = job;
        JCH.JobName = "Bench job";
        check(JCHeader.add());
        for (int c = 0; c < costCodes; ++c) {
            JCCost.clear();
            JCC.JobID = job;
            char code[16];
            // Zero-padded, so c = 7 gives "00007-M" and text order follows the number.
            std::snprintf(code, sizeof code, "%05d-M", c);
            JCC.CostCode = code;
            JCC.Description = "Cost code " + std::to_string(c);
            // Draws 0 to 3 (four in six) budget a bundle and 4 budgets a plain item; 5 leaves
            // ItemID empty, a labour code that the raw pass skips.
            const unsigned kind = next(6);
            if (kind < 4) JCC.ItemID = bundleId(static_cast<int>(next(bundles)));
            else if (kind == 4) JCC.ItemID = items[next(static_cast<unsigned>(items.size()))];
            JCC.Quantity = Decimal(static_cast<long long>(1 + next(20)));
            JCC.CURRENTBUDGET = Decimal(static_cast<long long>(next(100000)));
            check(JCCost.add());
        }
        return 0;
    }));
    std::ofstream(std::filesystem::path(folder) / madeMark) << "made\n";
}

// Compared member by member through the defaulted ==, so the line count, the extended sum and the
// job total must all match.
struct JobFigures {
    long long lines = 0;
    Decimal extended;   // the sum of the lines' amounts
    Decimal job;        // the job's total
    bool operator==(const JobFigures&) const = default;
};

// The figures through pages that print nothing.
class SummingPages : public BomPages {
public:
    explicit SummingPages(JobFigures& figures) : figures_(figures) {}
    void start(std::string_view, bool) override {}
    void showBudgetHeading(bool) override {}
    void showQuantitySubtotal(bool) override {}
    void widenDescription() override {}
    void subtitle(std::string_view) override {}
    void bundleHeader(std::string_view, const std::optional<Decimal>&, bool) override {}
    // Each detail line counts once and adds its extended amount; the other callbacks only let the
    // pass run without printing.
    void detail(const BomLine& line, bool) override {
        ++figures_.lines;
        figures_.extended += line.PQEXTENDED.get();
    }
    void subtotal(std::string_view, const Decimal&, const Decimal& amount, const std::optional<Decimal>& budget,
                  bool) override {
        if (budget) figures_.job = amount;   // the job's grand total carries the budget
    }
    void grandTotal(std::string_view, const Decimal&, bool) override {}
    void summary(const BomSummaryRow&, const std::optional<Decimal>&) override {}
    void space() override {}
    void pageBreak() override {}
    // Returning true means the pass is never cut short.
    bool keepGoing(long long, long long) override { return true; }

private:
    JobFigures& figures_;
};

// Runs the detailed job scope of the bench job and throws with the read's failure text.
JobFigures oursJobScope() {
    JobFigures figures;
    SummingPages pages(figures);
    BomLimits limits;
    limits.jobId = job;
    limits.detailed = true;
    if (const ReadStatus read = jobScopeOfSupply(pages, limits); read.failed())
        throw std::runtime_error(read.failure().text);
    return figures;
}

// A prepared statement, finalized with its scope.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        // A length of -1 reads the SQL up to its terminating nul.
        if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* operator*() const { return statement_; }
    // The reset lets the same statement run again with a new value; SQLITE_TRANSIENT makes SQLite
    // copy the text, so the string may go away after the call.
    void bind(const std::string& text) {
        sqlite3_reset(statement_);
        sqlite3_bind_text(statement_, 1, text.c_str(), -1, SQLITE_TRANSIENT);
    }
    // True only for a row; SQLITE_DONE and errors both end the callers' loops.
    bool step() { return sqlite3_step(statement_) == SQLITE_ROW; }
    std::string text(int column) const {
        const unsigned char* value = sqlite3_column_text(statement_, column);
        // A NULL column reads as an empty string.
        return value ? reinterpret_cast<const char*>(value) : "";
    }
    Decimal decimal(int column) const { return Decimal::fromText(text(column)); }

private:
    sqlite3_stmt* statement_ = nullptr;
};

// The same walk over the same rows in plain SQLite: members by parent (plain members first),
// each item priced at its preferred vendor's line or its default purchase price.
class RawJobScope {
public:
    // Both queries compare ids under the KRV1252 collation, which must be registered on db, or
    // preparing them throws.
    explicit RawJobScope(sqlite3* db)
        : db_(db),
          item_(db, "SELECT AssemblyType, DefaultPurchasePrice FROM INMaster WHERE ItemID COLLATE KRV1252 = ?"),
          vendorLines_(db,
                       "SELECT VendorID, Priority, Price FROM INVendor WHERE ItemID COLLATE KRV1252 = ? ORDER BY "
                       "ItemID COLLATE KRV1252, rowid") {}

    JobFigures run() {
        struct Member {
            std::string parent, member;
            double quantity;
            bool bundle;
        };
        std::vector<Member> rows;
        // Reads the member rows in rowid order.
        Statement members(db_, "SELECT ItemID, MemberItemID, Quantity FROM INAsmbly ORDER BY rowid");
        while (members.step())
            rows.push_back({members.text(0), members.text(1), sqlite3_column_double(*members, 2), false});
        for (Member& row : rows) row.bundle = isBundle(row.member);
        // Orders the rows by parent, then plain members before bundles, then member id.
        // stable_sort keeps rowid order between equal rows. Under BND00001, a plain IT00005 comes
        // before a bundle BND00003.
        std::stable_sort(rows.begin(), rows.end(), [](const Member& a, const Member& b) {
            if (a.parent != b.parent) return a.parent < b.parent;
            if (a.bundle != b.bundle) return !a.bundle;
            return a.member < b.member;
        });
        for (const Member& row : rows) members_[row.parent].push_back({row.member, row.quantity, row.bundle});

        Statement codes(db_,
                        "SELECT ItemID, Quantity FROM JCCost WHERE JobID COLLATE KRV1252 = ? ORDER BY JobID COLLATE "
                        "KRV1252, CostCode COLLATE KRV1252");
        codes.bind(job);
        while (codes.step()) {
            const std::string itemId = codes.text(0);
            // An empty item is labour, which adds no line and nothing to the job total.
            if (itemId.empty()) continue;
            const Decimal quantity = codes.decimal(1);
            if (isBundle(itemId)) {
                // A bundle adds its own priced amount to the job total only: a price of 12.3449
                // rounds to 12.34, which times 3 gives 37.02. Its members then become lines scaled
                // by the code's quantity.
                figures_.job += (price(itemId).rounded(2) * quantity).rounded(2);
                walk(itemId, 1, quantity);
            } else {
                // A plain item becomes one line, at its quantity rounded to two places.
                addLine(quantity.rounded(2), price(itemId));
            }
        }
        return figures_;
    }

private:
    struct Row {
        std::string member;
        double quantity;
        bool bundle;
    };

    bool isBundle(const std::string& itemId) {
        // try_emplace inserts false, so each item is queried only once. An id with no INMaster row
        // makes step() false and counts as not a bundle.
        auto [at, added] = bundles_.try_emplace(itemId);
        if (added) {
            item_.bind(itemId);
            at->second = item_.step() && item_.text(0) == "B";
        }
        return at->second;
    }

    // Each item priced once, as the report does.
    Decimal price(const std::string& itemId) {
        // The first call for an item reads and stores its price; later calls reuse it.
        auto [at, added] = prices_.try_emplace(itemId);
        if (added) at->second = readPrice(itemId);
        return at->second;
    }

    Decimal readPrice(const std::string& itemId) {
        vendorLines_.bind(itemId);
        // The preferred vendor is the first line of the lowest priority; its price is that of
        // the item's first line naming the vendor, as a lookup by item and vendor finds it.
        int lowest = 1000;
        // 0 stands for no preferred vendor, the same value a vendor line of 0 carries.
        long long vendor = 0;
        std::map<long long, Decimal> firstPrice;
        while (vendorLines_.step()) {
            const int priority = sqlite3_column_int(*vendorLines_, 1);
            const long long lineVendor = sqlite3_column_int64(*vendorLines_, 0);
            // try_emplace keeps only a vendor's first price in rowid order.
            firstPrice.try_emplace(lineVendor, vendorLines_.decimal(2));
            // The strict < lets the earliest line of the lowest priority win. If that line names
            // vendor 0, vendor stays 0: lines (12, priority 2, 5.00) and (0, priority 1, 3.00)
            // fall through to the default purchase price.
            if (priority < lowest) {
                lowest = priority;
                vendor = lineVendor;
            }
        }
        // firstPrice holds an entry for any vendor that was chosen, since the loop set it on that
        // vendor's line.
        if (vendor != 0) return firstPrice[vendor].rounded(4);
        item_.bind(itemId);
        // An item with no INMaster row is priced at zero.
        return item_.step() ? item_.decimal(1).rounded(4) : Decimal();
    }

    void addLine(const Decimal& quantity, const Decimal& unitPrice) {
        // Each line is quantity times unit price, rounded to two places, and counts toward the
        // lines, the extended sum and the job total alike.
        const Decimal extended = (quantity * unitPrice).rounded(2);
        ++figures_.lines;
        figures_.extended += extended;
        figures_.job += extended;
    }

    // Level 1 is the cost code's bundle; a bundle met at level 4 is not walked, so its members add
    // no lines. The factor multiplies down the levels: code quantity 3 and a nested bundle at 0.5
    // give 1.5, and a plain member at 0.5 under it gives a line of 0.75.
    void walk(const std::string& parent, int level, const Decimal& factor) {
        const auto found = members_.find(parent);
        if (found == members_.end()) return;
        for (const Row& row : found->second) {
            // Quarters convert exactly at eight places.
            const Decimal perParent = Decimal::fromDouble(row.quantity, 8);
            if (row.bundle) {
                if (level < 4) walk(row.member, level + 1, factor * perParent);
                continue;
            }
            addLine((perParent * factor).rounded(2), price(row.member));
        }
    }

    sqlite3* db_;
    Statement item_, vendorLines_;
    std::map<std::string, std::vector<Row>> members_;
    std::unordered_map<std::string, Decimal> prices_;
    std::unordered_map<std::string, bool> bundles_;
    JobFigures figures_;
};

struct MasterFigures {
    long long items = 0;
    Decimal averages;   // the sum of the items' average costs
    bool operator==(const MasterFigures&) const = default;
};

// Every active item, as a detail listing with no limits asks.
MasterFigures oursMasterListing() {
    MasterFigures figures;
    // Default limits list every active item; returning true keeps the walk going.
    const ReadStatus read = forEachMasterLine(MasterListLimits{}, [&](const MasterLine& line) {
        ++figures.items;
        figures.averages += line.AverageCost;
        return true;
    });
    if (read.failed()) throw std::runtime_error(read.failure().text);
    return figures;
}

MasterFigures rawMasterListing(sqlite3* db) {
    MasterFigures figures;
    // Items come in KRV1252 order, and inactive ones are skipped below.
    Statement items(db, "SELECT ItemID, Active FROM INMaster ORDER BY ItemID COLLATE KRV1252");
    Statement lots(db,
                   "SELECT Quantity, QuantityUsed, UnitCost FROM INPurch WHERE ItemID COLLATE KRV1252 = ? ORDER BY "
                   "ItemID COLLATE KRV1252, rowid");
    while (items.step()) {
        if (sqlite3_column_int(*items, 1) == 0) continue;
        lots.bind(items.text(0));
        // The listing's average: every lot's quantity less what was used, in floating point.
        double quantity = 0;
        double value = 0;
        while (lots.step()) {
            // Remaining can be negative when more was used than bought.
            const double remaining = (lots.decimal(0) - lots.decimal(1)).toDouble();
            quantity += remaining;
            value += remaining * sqlite3_column_double(*lots, 2);
        }
        ++figures.items;
        // Lots with 10 left at 2.00 and 5 left at 5.00 give 45 / 15 = 3.0000. A total remaining of
        // exactly zero, which negative lots can also produce, adds zero.
        figures.averages += quantity == 0.0 ? Decimal() : Decimal::fromDouble(value / quantity, 4);
    }
    return figures;
}

}  // namespace

// db must be open on the same company's database with KRV1252 registered; folder holds the marker
// file for the added rows.
bool benchBomAndMasterPasses(sqlite3* db, const std::string& folder, std::vector<PairedRatio>& figures) {
    addBundles(folder);
    check(openFiles({&INMaster, &INMasterAlias, &INAsmbly, &INVendor, &APVendor, &JCHeader, &JCCost, &INPurch}));
    bool agree = true;

    PairedRatio jobScope("job_scope_data_pass", goal);
    JobFigures ours, raw;
    for (int round = 0; round < rounds; ++round)
        jobScope.add(timed([&] { ours = oursJobScope(); }), timed([&] { raw = RawJobScope(db).run(); }));
    if (!(ours == raw)) {
        std::fprintf(stderr, "the job scope passes differ: %lld lines, %s against %lld lines, %s\n", ours.lines,
                     ours.extended.toString().c_str(), raw.lines, raw.extended.toString().c_str());
        agree = false;
    }
    // Prints the job total at two places from our side's figures.
    std::printf("job scope: %lld lines, job total %s\n", ours.lines, ours.job.toString(2).c_str());
    figures.push_back(jobScope);

    PairedRatio master("master_listing_data_pass", goal);
    MasterFigures oursMaster, rawMaster;
    for (int round = 0; round < rounds; ++round)
        master.add(timed([&] { oursMaster = oursMasterListing(); }), timed([&] { rawMaster = rawMasterListing(db); }));
    if (!(oursMaster == rawMaster)) {
        std::fprintf(stderr, "the master listing passes differ: %lld items against %lld\n", oursMaster.items,
                     rawMaster.items);
        agree = false;
    }
    figures.push_back(master);
    // True only when both passes matched their raw counterparts.
    return agree;
}

}  // namespace krv::bench
