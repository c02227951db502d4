/*
 * Holds the fixed table of reports that print from saved formats, with two ways to reach it.
 * reportMembers hands back the whole table in menu order. reportMember finds one entry by its
 * format key. The entries are constexpr aggregates of string views over literals, so the texts
 * live in static storage and references to entries stay valid for the whole run. An unknown key is
 * thrown as an error rather than answered with an empty entry.
 */
#include "reports/formats/report_members.h"

#include <array>
#include <stdexcept>
#include <string>

namespace krv {
namespace {

// Shorthand for the right-click behaviour that every entry but Inventory Valuation uses; Valuation
// prints at once instead.
constexpr PrintRightClick popup = PrintRightClick::ModePopup;

// Fifteen entries fill the fifteen slots of the array, so no slot is left value-initialised for
// reportMember to search. Serial Number Tracking Report is the only entry that names a second
// print. Bill of Materials is the only entry whose boolean is false. Adding a report means raising
// the size together with the new entry, at the place in menu order where it belongs.
constexpr std::array<ReportMember, 15> members{{
    {"Bill of Materials", "IN Bill of Materials", "I/N Bill of Materials", "BrowseBOMLimits", "UpdateBOMLimits",
     "PrintBillOfMaterials", "", "Inventory Bill of Materials", "html/IN_Item_Master_Listing.htm",
     "html/IN_Item_Master_Listing.htm#in_reports_item_master_listing_insert_or_change",
     "Adding a Bill of Materials Listing", "Changing a Bill of Materials Listing", false, popup},
    {"Inventory Count Worksheet", "IN Count", "I/N Physical Count Worksheet", "BrowseINCountLimits",
     "UpdateINCountLimits", "PrintINCountWorksheet", "", "Inventory Count Worksheet", "html/IN_Count_Worksheet.htm",
     "html/IN_Count_Worksheet.htm#in_insert_or_change_an_inventory_count_listing", "Adding an Inventory Count List",
     "Changing an Inventory Count List", true, popup},
    {"Inventory Location Listing", "IN Location", "I/N Location Listing", "BrowseINLocListLimits",
     "UpdateINLocListLimits", "PrintINLocList", "", "Location Listing", "html/IN_Location_Listing.htm",
     "html/IN_Location_Listing.htm#in_ill_insert_or_change_an_inventory_location_listing",
     "Adding an Inventory Location List", "Changing an Inventory Location List", true, popup},
    {"Item Master Listing", "IN Master", "I/N Item Master Listing", "BrowseINMasterListLimits",
     "UpdateINMasterListLimits", "PrintINMasterListing", "", "Inventory Item Master Listing",
     "html/IN_Item_Master_Listing.htm",
     "html/IN_Item_Master_Listing.htm#in_reports_item_master_listing_insert_or_change", "Adding a Master Listing",
     "Changing a Master Listing", true, popup},
    {"Item Reorder Report", "IN Reorder", "I/N Reorder Report", "BrowseINReorderLimits", "UpdateINReorderLimits",
     "PrintINReorder", "", "Item Reorder Report", "html/IN_Item_Reorder_Report.htm",
     "html/IN_Item_Reorder_Report.htm#in_irr_insert_or_change_a_reorder_report", "Adding a Reorder Report",
     "Changing a Reorder Report", true, popup},
    {"Inventory Stock Status", "IN Stock", "I/N Stock Status Report", "BrowseINStockStatLimits",
     "UpdateINStockStatLimits", "PrintINStockStatus", "", "Inventory Stock Status", "html/IN_Stock_Status.htm",
     "html/IN_Stock_Status.htm#in_issl_insert_or_change_an_stock_status_listing_defined",
     "Adding a Stock Status  Listing", "Changing a Stock Status  Listing", true, popup},
    {"Inventory Valuation", "IN Value", "I/N Valuation Report", "BrowseINValuationLimits", "UpdateINValuationLimits",
     "PrintINValuation", "", "Inventory Valuation Report", "html/IN_Inventory_Valuation.htm",
     "html/IN_Inventory_Valuation.htm#in_iv_insert_or_change_an_inventory_valuation_listing",
     "Adding a Valuation Report", "Changing a Valuation Report", true, PrintRightClick::PrintAtOnce},
    {"Inventory History", "IN History List", "I/N History Report", "BrowseINHistoryLimits", "UpdateINHistoryLimits",
     "PrintINHistory", "", "Inventory History Listing", "html/IN_Inventory_History.htm",
     "html/IN_Inventory_History.htm#in_insert_or_change_an_inventory_history_listing",
     "Adding an Inventory History List", "Changing an Inventory History List", true, popup},
    {"Inventory Profitability", "IN Profitability Report", "I/N Profitability Report", "BrowseINProfitLimits",
     "UpdateINProfitLimits", "PrintINProfit", "", "Inventory Profitability Report", "html/IN_Profitability_Report.htm",
     "html/IN_Profitability_Report.htm#insert_or_change", "Adding Inventory Profitability Report",
     "Changing Inventory Profitability Report", true, popup},
    {"Inventory Ranking Report", "IN Ranking Report", "I/N Ranking Report", "BrowseINRankingLimits",
     "UpdateINRankingLimits", "PrintINRanking", "", "Inventory Ranking Report", "html/IN_Ranking_Report.htm",
     "html/IN_Ranking_Report.htm#insert_or_change", "Adding an Inventory Ranking Report",
     "Changing an Inventory Ranking Report", true, popup},
    {"Pick Ticket History", "IN Ticket List", "IN Ticket List", "BrowseINTicketListLimits", "UpdateINTicketListLimits",
     "PrintINTicketList", "", "Pick Ticket History Listing", "html/IN_Pick_Ticket_History.htm",
     "html/IN_Pick_Ticket_History.htm#InsertOrChange", "Adding a Pick Ticket History Listing",
     "Changing a Pick Ticket Hisrory Listing", true, popup},
    {"Price by Sales Level", "IN Sales Level List", "I/N Price List by Sales Level", "BrowseINSalesListLimits",
     "UpdateINSalesListLimits", "PrintINSalesList", "", "Price List by Sales Level",
     "html/IN_Price_List_By_Sales_Level.htm",
     "html/IN_Price_List_By_Sales_Level.htm#insert_or_change_a_price_list_by_sales_price_level",
     "Adding a Sales Price Listing", "Changing a Sales Price Listing", true, popup},
    {"Purchase Information Listing", "IN Purchase List", "I/N Purchase Price Listing", "BrowseINPurchaseListLimits",
     "UpdateINPurchaseListLimits", "PrintINPurchaseList", "", "Purchase Price Listing",
     "html/IN_Purchase_Price_Listing.htm",
     "html/IN_Purchase_Price_Listing.htm#insert_or_change_a_purchase_price_listing", "Adding a Purchase Price Listing",
     "Changing a Purchase Price Listing", true, popup},
    {"Inventory Complete Item Price Listing", "IN Price List", "I/N Complete Item Price List",
     "BrowseINPriceListLimits", "UpdateINPriceListLimits", "PrintINPriceList", "", "Price List",
     "html/IN_Price_List.htm", "html/IN_Price_List.htm#insert_or_change_an_item_price_file_listing_",
     "Adding an Item Price Listing", "Changing an Item Price Listing", true, popup},
    {"Serial Number Tracking Report", "IN Serial", "I/N Serial Number Report", "BrowseINSerialLimits",
     "UpdateINSerialLimits", "PrintINSerial", "PrintINSerialJob", "Inventory Serial Number Report",
     "html/IN_Serial_Number_Tracking.htm", "html/IN_Serial_Number_Tracking.htm#in_serial_number_tracking_report_screen",
     "Adding a Serial Number Report", "Changing a Serial Number Report", true, popup},
}};

}  // namespace

// The span views the static array itself, so it never dangles, and it keeps the table's order.
std::span<const ReportMember> reportMembers() { return members; }

// Compares each key by content, exactly and case-sensitively, over all fifteen entries; the
// table's keys are distinct, so at most one entry matches.
const ReportMember& reportMember(std::string_view reportKey) {
    for (const ReportMember& member : members)
        if (member.reportKey == reportKey) return member;
    // The message quotes the key asked for: reportMember("IN Reord") throws with "IN Reord" in its
    // text.
    throw std::out_of_range("no report has the format key \"" + std::string(reportKey) + "\"");
}

}  // namespace krv
