#pragma once
// A range limit of a saved format (items, categories, locations, jobs, serial numbers,
// vendors) as a report applies it. A range that is not selected holds everything, and a
// blank To has no upper bound: no id or category is left out because it sorts after some
// made-up last value. The format's fields stay as stored, so its parameter lines show what
// the user chose. Ids compare in the order of their keys (compareKeyText), so a scan in key
// order stops exactly where the range ends.
//
//     const TextRange items = TextRange::of(POL.SelectedPONumbers, POL.POFrom.view(), POL.POTo.view());
//     INM.ItemID = items.from();                 // the scan starts at the first id in range
//     while (status.took(INMaster.next()) && !items.beyond(INM.ItemID.view()))
//         if (categories.contains(INM.Category.view())) ...
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/data/key_order.h"

namespace krv {

class TextRange {
public:
    // `selected` 0: everything; otherwise from `from` up to `to`, a blank `to` without bound.
    static TextRange of(std::uint8_t selected, std::string_view from, std::string_view to);
    static TextRange everything() { return {}; }

    bool contains(std::string_view value) const;
    // `value` sorts after the range: a scan in the range's key order can stop.
    bool beyond(std::string_view value) const;
    // Where a scan in key order starts: blank for the first row.
    const std::string& from() const { return from_; }
    bool bounded() const { return to_.has_value(); }

private:
    std::string from_;
    std::optional<std::string> to_;
};

class NumberRange {
public:
    // `selected` 0: everything; otherwise from `from` up to `to`, a `to` of 0 without bound.
    static NumberRange of(std::uint8_t selected, std::uint32_t from, std::uint32_t to);

    bool contains(std::uint32_t value) const { return value >= from_ && (!to_ || value <= *to_); }
    std::uint32_t from() const { return from_; }

private:
    std::uint32_t from_ = 0;
    std::optional<std::uint32_t> to_;
};

}  // namespace krv
