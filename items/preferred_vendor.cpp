#include "items/preferred_vendor.h"

#include <algorithm>
#include <optional>
#include <vector>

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

// Opens the file of `manager` when it is not open yet; a failure is kept in `status`, for the
// caller to report once with the rest of its reads.
bool readable(FileManager& manager, ReadStatus& status) {
    return manager.file().isOpen() || status.took(manager.file().open());
}

// Reads the fields the choice uses of the item's lines from `itemId` on (all items' lines
// when blank), in key order; false when the read failed (kept in `status`).
bool setVendorLines(std::string_view itemId, ReadStatus& status) {
    INV.ItemID = itemId;
    return readable(AccessINVendor, status) &&
           status.took(AccessINVendor.file().set(INVendorRecord::KeyItemID, &INVendorRecord::VendorID,
                                                 &INVendorRecord::Priority, &INVendorRecord::Price,
                                                 &INVendorRecord::Catalog));
}

std::optional<FirstVendorLine> preferredLine(std::string_view itemId, ReadStatus& status) {
    if (!setVendorLines(itemId, status)) return std::nullopt;
    LineChooser chooser;
    while (status.took(AccessINVendor.file().next()) && INV.ItemID == itemId) chooser.take(INV);
    return chooser.chosen();
}

// The vendor's name, blank when the vendor is not on file.
FixedString<50> vendorName(std::uint32_t vendorId, ReadStatus& status) {
    AccessAPVendor.Open();
    FixedString<50> name;
    APV.VendorID = vendorId;
    if (readable(AccessAPVendor, status) &&
        status.took(AccessAPVendor.file().set(APVendorRecord::KeyVendorID, &APVendorRecord::VendorName)) &&
        status.took(AccessAPVendor.file().next()) && APV.VendorID == vendorId)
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

VendorChoice PreferredVendor(const INMasterRecord& item, ReadStatus& status) {
    AccessINVendor.Open();
    ReadStatus read;
    const std::optional<FirstVendorLine> line = preferredLine(item.ItemID.clipped(), read);
    AccessINVendor.Close();
    const FixedString<50> name = line && !read.failed() ? vendorName(line->vendorId, read) : FixedString<50>{};
    status.add(read);
    return read.failed() ? VendorChoice{} : choiceOf(item, line ? &*line : nullptr, name);
}

ReadStatus PreferredVendors::readAll() {
    lines_.clear();
    names_.clear();
    AccessINVendor.Open();
    ReadStatus status;
    std::string itemId;
    LineChooser chooser;
    auto close = [&] {
        if (std::optional<FirstVendorLine> line = chooser.chosen()) lines_.emplace(itemId, *line);
        chooser = LineChooser();
    };
    if (setVendorLines("", status)) {
        while (status.took(AccessINVendor.file().next())) {
            if (!(INV.ItemID == itemId)) {
                close();
                itemId = INV.ItemID.clipped();
            }
            chooser.take(INV);
        }
    }
    close();
    AccessINVendor.Close();
    for (const auto& [item, line] : lines_) {
        if (status.failed()) break;
        if (names_.count(line.vendorId) == 0) names_.emplace(line.vendorId, vendorName(line.vendorId, status));
    }
    if (!status.failed()) clearError();
    return status;
}

VendorChoice PreferredVendors::of(const INMasterRecord& item) const {
    const auto found = lines_.find(item.ItemID.clipped());
    if (found == lines_.end()) return choiceOf(item, nullptr, {});
    return choiceOf(item, &found->second, names_.at(found->second.vendorId));
}

}  // namespace krv
