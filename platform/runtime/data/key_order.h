#pragma once
// The one order of text keys. A STRING key part sorts by the Windows-1252 bytes of its value,
// trailing blanks ignored (a key without regard to case after each letter is upper-cased), in
// the database's indexes and in every comparison of the module alike: a scan in key order
// stops where a range ends, and two files read side by side in key order meet where their
// ids match, whatever characters the ids hold.
//
//     while (INMaster.next() == 0 && compareKeyText(INM.ItemID.view(), lastId) <= 0) ...
//     std::map<std::string, Receipts, KeyTextLess> receiptsByItem;   // in the files' order
#include <string_view>

namespace krv {

// Negative, zero or positive as `a` sorts before, with or after `b`.
int compareKeyText(std::string_view a, std::string_view b);
int compareKeyTextNoCase(std::string_view a, std::string_view b);

// compareKeyText as the less-than of ordered containers and sorts.
struct KeyTextLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return compareKeyText(a, b) < 0; }
};

}  // namespace krv
