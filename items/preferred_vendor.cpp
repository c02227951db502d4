#include "items/preferred_vendor.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/classlib/levels.h"
#include "platform/runtime/core/thread_error.h"
#include "records/file_managers.h"

namespace krv {

namespace {

// Above every priority a line can hold, so that the first line always qualifies.
constexpr int noPriorityYet = 1000;

// Takes an item's vendor lines in key order: the preferred vendor is the vendor of the first
// line of the lowest priority; its line the vendor's first.
class LineChooser {
public:
    void take(const INVendorRecord& line) {
        const bool seen = std::any_of(firstLines_.begin(), firstLines_.end(), [&line](const FirstVendorLine& first) {
            return first.vendorId == line.VendorID;
        });
        if (!seen) firstLines_.push_back({line.VendorID, line.Price, line.Catalog});
        if (line.Priority < lowest_) {
            lowest_ = line.Priority;
            vendorId_ = line.VendorID;
        }
    }
    // None without lines, or when the preferred line names no vendor.
    std::optional<FirstVendorLine> chosen() const {
        if (vendorId_ == 0) return std::nullopt;
        for (const FirstVendorLine& line : firstLines_)
            if (line.vendorId == vendorId_) return line;
        return std::nullopt;
    }

private:
    std::vector<FirstVendorLine> firstLines_;
    std::uint32_t vendorId_ = 0;
    int lowest_ = noPriorityYet;
};

// Reads the fields the choice uses of the item's lines from `itemId` on (all items' lines
// when blank), in key order; the error code.
int setVendorLines(std::string_view itemId) {
    INV.ItemID = itemId;
    return AccessINVendor.file().set(INVendorRecord::KeyItemID, &INVendorRecord::VendorID, &INVendorRecord::Priority,
                                     &INVendorRecord::Price, &INVendorRecord::Catalog);
}

std::optional<FirstVendorLine> preferredLine(std::string_view itemId) {
    if (AccessINVendor.UseFile() != Level::Benign || setVendorLines(itemId) != 0) return std::nullopt;
    LineChooser chooser;
    while (AccessINVendor.file().next() == 0 && INV.ItemID == itemId) chooser.take(INV);
    return chooser.chosen();
}

// The vendor's name, blank when the vendor is not on file.
FixedString<50> vendorName(std::uint32_t vendorId) {
    AccessAPVendor.Open();
    FixedString<50> name;
    APV.VendorID = vendorId;
    if (AccessAPVendor.UseFile() == Level::Benign &&
        AccessAPVendor.file().set(APVendorRecord::KeyVendorID, &APVendorRecord::VendorName) == 0 &&
        AccessAPVendor.file().next() == 0 && APV.VendorID == vendorId)
        name = APV.VendorName;
    AccessAPVendor.Close();
    return name;
}

// The choice of `line` for `item`: its default purchase price without one.
VendorChoice choiceOf(const INMasterRecord& item, const FirstVendorLine* line, const FixedString<50>& name) {
    VendorChoice choice;
    if (!line) {
        choice.price = item.DefaultPurchasePrice.get();
        return choice;
    }
    choice.vendorId = line->vendorId;
    choice.price = line->price.get();
    choice.catalog = line->catalog;
    choice.vendorName = name;
    return choice;
}

}  // namespace

VendorChoice PreferredVendor(const INMasterRecord& item) {
    AccessINVendor.Open();
    const std::optional<FirstVendorLine> line = preferredLine(item.ItemID.clipped());
    AccessINVendor.Close();
    return choiceOf(item, line ? &*line : nullptr, line ? vendorName(line->vendorId) : FixedString<50>{});
}

int PreferredVendors::readAll() {
    lines_.clear();
    AccessINVendor.Open();
    int code = AccessINVendor.UseFile() == Level::Benign ? setVendorLines("") : threadError().code;
    std::string itemId;
    LineChooser chooser;
    auto close = [&] {
        if (std::optional<FirstVendorLine> line = chooser.chosen()) lines_.emplace(itemId, *line);
        chooser = LineChooser();
    };
    while (code == 0 && (code = AccessINVendor.file().next()) == 0) {
        if (!(INV.ItemID == itemId)) {
            close();
            itemId = INV.ItemID.clipped();
        }
        chooser.take(INV);
    }
    close();
    AccessINVendor.Close();
    if (code != errors::recordNotAvailable) return code;
    clearError();
    return 0;
}

VendorChoice PreferredVendors::of(const INMasterRecord& item) {
    const auto found = lines_.find(item.ItemID.clipped());
    if (found == lines_.end()) return choiceOf(item, nullptr, {});
    auto [name, added] = names_.try_emplace(found->second.vendorId);
    if (added) name->second = vendorName(found->second.vendorId);
    return choiceOf(item, &found->second, name->second);
}

}  // namespace krv
