/*
 * Maps a window procedure's name to its spell checker number by a linear, exact, case-sensitive
 * search of a fixed table; any name not listed gives 0.
 */
#include "frame/spell_procedure_numbers.h"

#include <algorithm>
#include <utility>

namespace krv {
namespace {

constexpr std::pair<std::string_view, long> numbers[] = {
    {"BrowseINHistoryLimits", 16},   {"BrowseINPriceListLimits", 70},
    {"BrowseINProfitLimits", 98},    {"BrowseINPurchaseListLimits", 60},
    {"BrowseINSalesListLimits", 47}, {"BrowseINSerialLimits", 42},
    {"EditINMasterInPlace", 29},     {"GetPartsMessage", 39},
    {"TestAdiQueueHandler", 9},      {"UpdateINAsmbly", 77},
    {"UpdateINHistoryLimits", 13},   {"UpdateINPriceListLimits", 10},
    {"UpdateINProfitLimits", 96},    {"UpdateINPurchaseListLimits", 100},
    {"UpdateINSalesListLimits", 50}, {"UpdateINSerialLimits", 58},
    {"ViewSerialHistory", 112},
};

}  // namespace

// For example "ViewSerialHistory" finds 112, while "viewserialhistory" matches no entry and gives
// 0.
long spellProcedureNumber(std::string_view procedure) {
    const auto* found = std::ranges::find(numbers, procedure, &std::pair<std::string_view, long>::first);
    return found == std::ranges::end(numbers) ? 0 : found->second;
}

}  // namespace krv
