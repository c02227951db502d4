/*
 * Compares two snapshots of an item's INPrice and INVendor rows and writes each difference as a
 * dated Notes row of the item. readPrices fills a snapshot through each file's item key.
 * priceChangeNotes runs three passes, for sales prices, vendor lines and deletions, so additions
 * and changes of both kinds come before any deletion. writePriceNotes inserts one autonumbered row
 * per note and goes on past a note that fails. money gives every price the notes show.
 */
#include "items/price_change_notes.h"

#include <algorithm>

#include "platform/classlib/levels.h"
#include "platform/runtime/core/clock.h"
#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/picture.h"
#include "records/file_managers.h"

namespace krv {
namespace {

// Each note's FileName, so the note is filed under the item file with the item's id as its
// EntityID.
constexpr std::string_view itemNotesFile = "INMaster";

// A price as the notes show it, through @n9.4; one that picture cannot hold (too wide, or below
// zero, which it shows without its sign) through one wide enough, since the note is the only
// record of the change.
std::string money(double price) {
    // Taken at four places, as many as @n9.4 shows, before either picture formats it.
    const Decimal value = Decimal::fromDouble(price, 4);
    std::string shown = formatPicture(value, "@n9.4");
    // A '#' in the result is taken as the picture overflowing. A negative price also goes on to
    // the wide picture, so that its sign is kept.
    if (shown.find('#') == std::string::npos && !value.isNegative()) return shown;
    shown = formatPicture(value, "@n-40.4");
    // The wide picture pads on the left; the blanks are trimmed so the price reads like a short
    // one. On an all-blank result find_first_not_of gives npos, which min clamps to the size,
    // giving an empty string instead of throwing.
    return shown.substr(std::min(shown.find_first_not_of(' '), shown.size()));
}

// The first price of `level`, or null. Rows are matched by level alone, so a second row of one
// level is never found.
const SalesPrice* levelIn(const std::vector<SalesPrice>& prices, unsigned level) {
    auto found = std::find_if(prices.begin(), prices.end(), [level](const SalesPrice& p) { return p.level == level; });
    return found == prices.end() ? nullptr : &*found;
}

// The first line of `vendorId`, or null. Lines are matched by vendor alone, so a second line of
// one vendor is never found.
const VendorPrice* vendorIn(const std::vector<VendorPrice>& lines, unsigned long vendorId) {
    auto found =
        std::find_if(lines.begin(), lines.end(), [vendorId](const VendorPrice& v) { return v.vendorId == vendorId; });
    return found == lines.end() ? nullptr : &*found;
}

// "12.5000 per BOX"
std::string perUnit(double price, const std::string& unit) { return money(price) + " per " + unit; }

// Prices are compared exactly as doubles. Level 2 at 10.0 before and at 10.5 after gives "Price
// level 2 was changed from 10.0000 to 10.5000."
void salesNotes(const PriceSnapshot& before, const PriceSnapshot& after, std::vector<PriceNote>& notes) {
    for (const SalesPrice& now : after.sales) {
        const SalesPrice* was = levelIn(before.sales, now.level);
        if (!was)
            notes.push_back({"New Sales Price", "A new sales price was added, Level: " + std::to_string(now.level) +
                                                    ", Price: " + money(now.price) + "."});
        else if (was->price != now.price)
            notes.push_back({"Changed Sales Price", "Price level " + std::to_string(was->level) + " was changed from " +
                                                        money(was->price) + " to " + money(now.price) + "."});
    }
}

void vendorNotes(const PriceSnapshot& before, const PriceSnapshot& after, std::vector<PriceNote>& notes) {
    for (const VendorPrice& now : after.vendors) {
        const std::string vendor = std::to_string(now.vendorId);
        const VendorPrice* was = vendorIn(before.vendors, now.vendorId);
        if (!was) {
            notes.push_back({"New Vendor Price", "A new vendor purchase price was added, Vendor: " + vendor +
                                                     ", Price: " + perUnit(now.price, now.unit) +
                                                     ", Priority: " + std::to_string(now.priority) + "."});
            continue;
        }
        // A new unit counts as a new price even when the figure is unchanged; 12.5 per BOX
        // becoming 12.5 per EACH is noted as a price change.
        const bool priceChanged = was->price != now.price || was->unit != now.unit;
        const bool priorityChanged = was->priority != now.priority;
        if (!priceChanged && !priorityChanged) continue;
        std::string text = "A vendor purchase price was changed, Vendor: " + vendor;
        if (priceChanged)
            text += ", Price changed from " + perUnit(was->price, was->unit) + " to " + perUnit(now.price, now.unit);
        if (priorityChanged)
            text += ", Priority changed from " + std::to_string(was->priority) + " to " + std::to_string(now.priority);
        notes.push_back({"Change to Vendor Price", text + "."});
    }
}

// Rows of `before` whose level or vendor `after` lacks. All sales deletions are noted before any
// vendor deletion.
void deletedNotes(const PriceSnapshot& before, const PriceSnapshot& after, std::vector<PriceNote>& notes) {
    for (const SalesPrice& was : before.sales)
        if (!levelIn(after.sales, was.level))
            notes.push_back({"Deleted Sales Price", "A sales price was deleted, Level: " + std::to_string(was.level) +
                                                        ", Price: " + money(was.price) + "."});
    for (const VendorPrice& was : before.vendors)
        if (!vendorIn(after.vendors, was.vendorId))
            notes.push_back({"Vendor Price Deleted", "A vendor purchase price was deleted, Vendor: " +
                                                         std::to_string(was.vendorId) + ", Price: " +
                                                         perUnit(was.price, was.unit) +
                                                         ", Priority: " + std::to_string(was.priority) + "."});
}

}  // namespace

// Each loop ends at the end of the file, at a failed read, or at the first row of another item.
// Both files are closed again before returning.
PriceSnapshot readPrices(std::string_view itemId, ReadStatus& read) {
    PriceSnapshot snapshot;
    AccessINPrice.Open();
    // Setting the item id before SetKey starts the key at the item's first price row.
    INP.ItemID = itemId;
    if (read.took(AccessINPrice.SetKey(INPriceRecord::KeyItemID)))
        while (read.took(AccessINPrice.TryNext()) && INP.ItemID == itemId)
            snapshot.sales.push_back({INP.Level, INP.Price.get().toDouble()});
    AccessINPrice.Close();
    AccessINVendor.Open();
    INV.ItemID = itemId;
    if (read.took(AccessINVendor.SetKey(INVendorRecord::KeyItemID)))
        while (read.took(AccessINVendor.TryNext()) && INV.ItemID == itemId)
            snapshot.vendors.push_back(
                {INV.VendorID.get(), INV.Price.get().toDouble(), INV.PurchaseUnit.clipped(), INV.Priority});
    AccessINVendor.Close();
    return snapshot;
}

std::vector<PriceNote> priceChangeNotes(const PriceSnapshot& before, const PriceSnapshot& after) {
    std::vector<PriceNote> notes;
    salesNotes(before, after, notes);
    vendorNotes(before, after, notes);
    deletedNotes(before, after, notes);
    return notes;
}

// The Notes file stays open for all the notes and is closed once after the last one.
void writePriceNotes(std::string_view itemId, const std::vector<PriceNote>& notes, SaveReports& reports) {
    AccessNotes.Open();
    for (const PriceNote& note : notes) {
        // The buffer is primed afresh for each note, so nothing from the previous note's row
        // carries over.
        AccessNotes.PrimeRecord();
        // A note that cannot be numbered is reported and skipped, and the loop goes on to the next
        // one.
        if (AccessNotes.TryPrimeAutoInc() != Level::Benign) {
            reports.addError(" Autoincrementing Notes");
            continue;
        }
        NOTE.FileName = itemNotesFile;
        NOTE.EntityID = itemId;
        NOTE.Date = clock().today();
        NOTE.Heading = note.heading;
        NOTE.Note = note.text;
        if (AccessNotes.TryInsert() != Level::Benign) {
            reports.addError(" Inserting Notes");
            // The number primed for this note is cancelled, since its row was not added.
            AccessNotes.CancelAutoInc();
        }
    }
    AccessNotes.Close();
}

}  // namespace krv
