/*
 * Runs a launcher for the signed-in user's favourite report formats. It lists the MemLimit rows
 * ranged to the user's id and to the "POLimits" limit file. It maps the chosen row's report name
 * through the browses table to a procedure name, asks the caller's lookup for that procedure, and
 * runs it with GLOBALREPORTLIMIT holding the row's LimitID. The loop keeps showing the list until
 * the user leaves it without choosing.
 */
#include "suite/favorite_reports.h"

#include <array>
#include <string>
#include <utility>

#include "platform/runtime/ui/dialogs.h"
#include "records/file_managers.h"
#include "records/globals.h"
#include "suite/record_list.h"

namespace krv::suite {
namespace {

// The favourite names the module's reports write, and the lists of formats they open.
constexpr std::array<std::pair<std::string_view, std::string_view>, 15> browses{{
    {"I/N Bill of Materials", "BrowseBOMLimits"},
    {"I/N Physical Count Worksheet", "BrowseINCountLimits"},
    {"I/N Location Listing", "BrowseINLocListLimits"},
    {"I/N Item Master Listing", "BrowseINMasterListLimits"},
    {"I/N Reorder Report", "BrowseINReorderLimits"},
    {"I/N Stock Status Report", "BrowseINStockStatLimits"},
    {"I/N Valuation Report", "BrowseINValuationLimits"},
    {"I/N History Report", "BrowseINHistoryLimits"},
    {"I/N Profitability Report", "BrowseINProfitLimits"},
    {"I/N Ranking Report", "BrowseINRankingLimits"},
    {"IN Ticket List", "BrowseINTicketListLimits"},
    {"I/N Price List by Sales Level", "BrowseINSalesListLimits"},
    {"I/N Purchase Price Listing", "BrowseINPurchaseListLimits"},
    {"I/N Complete Item Price List", "BrowseINPriceListLimits"},
    {"I/N Serial Number Report", "BrowseINSerialLimits"},
}};

}  // namespace

// A linear scan of the 15 pairs, compared exactly; an unlisted name such as "I/N Foo" yields an
// empty view, which FavoriteReports passes to the caller's lookup as it is.
std::string_view favoriteBrowseName(std::string_view favoriteName) {
    for (const auto& [name, browse] : browses)
        if (name == favoriteName) return browse;
    return {};
}

void FavoriteReports(const std::function<ReportBrowse(std::string_view name)>& procedureNamed) {
    // Clipped once before the loop, because the range it feeds stays the same on every pass.
    const std::string user = GLO.USERID.clipped();
    for (;;) {
        // Set again on every pass, so each listing is requested as a selection.
        globalRequest() = toByte(Request::Select);
        const Response chosen = runRecordList({
            .procedureName = "FavoriteReports",
            .caption = "Favorite Reports",
            .relation = RelateMemLimit,
            .key = MemLimitRecord::KeyRecordID,
            .locatorField = "",
            .columns = {{"Report", 110, [] { return ML.Report.clipped(); }},
                        {"Report Title", 160, [] { return ML.ReportTitle.clipped(); }}},
            .ranges = {{"ML:UserID", RangeValue(user)}, {"ML:LimitFile", RangeValue(std::string("POLimits"))}},
        });
        // Any response other than Completed, such as closing the list, ends the launcher.
        if (chosen != Response::Completed) return;
        // ML still holds the row the user chose when the list returns, so its Report field names
        // the favourite.
        const ReportBrowse browse = procedureNamed(favoriteBrowseName(ML.Report.clipped()));
        // A null procedure means the module has no such list; continue shows the launcher's list
        // again instead of ending.
        if (!browse) {
            ui::message("The report \"" + ML.Report.clipped() + "\" cannot be opened here.", "Favorite Reports",
                        ui::MessageIcon::Exclamation);
            continue;
        }
        // LimitID is narrowed to 16 bits, so a value above 65535 would wrap.
        GLO.GLOBALREPORTLIMIT = static_cast<std::uint16_t>(ML.LimitID.get());
        browse();
        GLO.GLOBALREPORTLIMIT = 0;   // the next report opened from the menu lists all its formats
    }
}

}  // namespace krv::suite
