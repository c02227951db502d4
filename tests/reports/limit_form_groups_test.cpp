// The format forms of every report show their limits in captioned groups.
#include <string>
#include <vector>

#include "reports/bom/update_bom_limits.h"
#include "reports/history/update_in_history_limits.h"
#include "reports/listing/update_in_loc_list_limits.h"
#include "reports/master/update_in_master_list_limits.h"
#include "reports/pricelist/update_in_price_list_limits.h"
#include "reports/profit/update_in_profit_limits.h"
#include "reports/purchaselist/update_in_purchase_list_limits.h"
#include "reports/ranking/update_in_ranking_limits.h"
#include "reports/saleslist/update_in_sales_list_limits.h"
#include "reports/serial/update_in_serial_limits.h"
#include "reports/stock/update_in_count_limits.h"
#include "reports/stock/update_in_reorder_limits.h"
#include "reports/stock/update_in_stock_stat_limits.h"
#include "reports/stock/update_in_valuation_limits.h"
#include "reports/ticketlist/update_in_ticket_list_limits.h"
#include "tests/items/probing_user.h"
#include "tests/reports/report_formats_fixture.h"

namespace krv::test {
namespace {

// One parameter row per form: the procedure name the form's window reports, the entry point that
// opens it, and the places its controls are expected to take, in order. Each held string begins
// with the control's use name, ended by the first blank, which the test cuts off to find the
// control.
struct GroupedForm {
    // Matched against window.procedureName so the probe acts only on this form's window; the name
    // generator also uses it as the instantiated test's name.
    const char* procedure;
    // Handed to runForm with Request::Insert.
    void (*run)();
    // "control in group caption": the group box that holds the control, as the window shows it.
    std::vector<std::string> held;
};

// Where `useName` stands: "in" the group box that holds it with its caption, or "on the window".
std::string groupPlaceOf(ui::Window& window, const char* useName) {
    const ui::Control& control = controlOf(window, useName);
    // A parent of 0 means the control sits directly on the window, with no enclosing box.
    if (control.parent == 0) return std::string(useName) + " on the window";
    // Otherwise parent holds the id of the enclosing control, which the window resolves.
    const ui::Control& group = window.control(control.parent);
    // A parent that is not a group box is written with its type's integer value, so the comparison
    // fails visibly rather than treating it as a group.
    if (group.type != ui::ControlType::Group) return std::string(useName) + " in a " + std::to_string(int(group.type));
    // The caption follows after a blank only when the group has text. An uncaptioned ?DISABLEGROUP
    // gives "?OK in ?DISABLEGROUP"; ?ITEMGROUP captioned "Items" gives "?POL:POFrom in ?ITEMGROUP
    // Items".
    return std::string(useName) + " in " + group.useName + (group.text.empty() ? "" : " " + group.text);
}

// Everything a locked format keeps from other users, the limit groups among it, stands in
// the uncaptioned ?DISABLEGROUP down to Load Defaults; OK and Save and Print stand outside.
const std::vector<std::string> lockableGroupPlaces = {"?POL:ReportTitle in ?DISABLEGROUP",
                                                      "?POL:Locked in ?DISABLEGROUP", "?DEFAULTS in ?DISABLEGROUP",
                                                      "?OK on the window", "?PRINT on the window"};

// Takes the base list by value and appends `more` after it. Expectations are compared element by
// element, so the order of nested calls fixes the order of the places: lockable places first, then
// item and category groups, then the form's own.
std::vector<std::string> withGroups(std::vector<std::string> held, const std::vector<std::string>& more) {
    held.insert(held.end(), more.begin(), more.end());
    return held;
}

// Combines the report formats fixture with gtest's parameter interface, so each GroupedForm runs
// as its own test.
class LimitFormGroupsTest : public ReportFormatsTest, public ::testing::WithParamInterface<GroupedForm> {};

// The probe records the placements when the form's window shows, the scripted Cancel closes it,
// and the recorded places must equal the expected ones.
TEST_P(LimitFormGroupsTest, EachRangeStandsInItsCaptionedGroup) {
    const GroupedForm& form = GetParam();
    ProbingUser probing;
    std::vector<std::string> places;
    probing.probe([&](ui::Window& window) {
        // Skips windows of other procedures, and any later call once places is filled, so a second
        // showing cannot append duplicates.
        if (window.procedureName != form.procedure || !places.empty()) return;
        for (const std::string& expected : form.held) {
            // With no blank in the string, find gives npos and substr keeps the whole string.
            const std::string useName = expected.substr(0, expected.find(' '));
            // One place is pushed per expected string, so places and held line up index by index.
            places.push_back(groupPlaceOf(window, useName.c_str()));
        }
    });
    // The click is scripted before runForm is called, so it is waiting when the form's window
    // comes up inside that call.
    probing.in(form.procedure).click("?CANCEL");
    // Cancelling an insert must report Response::Cancelled.
    EXPECT_EQ(runForm(form.run, Request::Insert), Response::Cancelled);
    probing.expectDone();
    // Comparing the whole vectors shows every misplaced control in one failure.
    EXPECT_EQ(places, form.held);
}

// The item and category ranges that most forms share. The item selection control and ?ITEMGROUP
// itself stand inside the uncaptioned ?DISABLEGROUP, while the range controls stand in the
// captioned Items and Categories groups.
const std::vector<std::string> itemAndCategoryGroups = {
    "?POL:SelectedPONumbers in ?DISABLEGROUP", "?ITEMGROUP in ?DISABLEGROUP", "?POL:POFrom in ?ITEMGROUP Items",
    "?CALLLOOKUP:2 in ?ITEMGROUP Items", "?POL:CatTo in ?CATEGORYGROUP Categories"};
// Added only by the stock status, valuation, count and location list forms.
const std::string locationGroup = "?POL:CostCodeTo in ?LOCATIONGROUP Locations";

// Each form's list is built with withGroups. The ranking form leaves out ?POL:Locked and ?PRINT,
// and the location list has only its title on the window and the location group.
INSTANTIATE_TEST_SUITE_P(
    EveryReport, LimitFormGroupsTest,
    ::testing::Values(
        GroupedForm{"UpdateINReorderLimits", UpdateINReorderLimits,
                    withGroups(lockableGroupPlaces, itemAndCategoryGroups)},
        GroupedForm{"UpdateINStockStatLimits", UpdateINStockStatLimits,
                    withGroups(lockableGroupPlaces, withGroups(itemAndCategoryGroups, {locationGroup}))},
        GroupedForm{"UpdateINValuationLimits", UpdateINValuationLimits,
                    withGroups(lockableGroupPlaces, withGroups(itemAndCategoryGroups, {locationGroup}))},
        GroupedForm{"UpdateINCountLimits", UpdateINCountLimits,
                    withGroups(lockableGroupPlaces,
                               withGroups(itemAndCategoryGroups, {locationGroup, "?POL:Unreconciled in ?GROUP4 Options",
                                                                  "?POL:FullyReconciled in ?GROUP4 Options",
                                                                  "?USERDEFINED in ?DISABLEGROUP"}))},
        GroupedForm{"UpdateINPriceListLimits", UpdateINPriceListLimits,
                    withGroups(lockableGroupPlaces, itemAndCategoryGroups)},
        GroupedForm{"UpdateINPurchaseListLimits", UpdateINPurchaseListLimits,
                    withGroups(lockableGroupPlaces, itemAndCategoryGroups)},
        GroupedForm{"UpdateINLocListLimits", UpdateINLocListLimits, {"?POL:ReportTitle on the window", locationGroup}},
        GroupedForm{
            "UpdateINHistoryLimits", UpdateINHistoryLimits,
            withGroups(lockableGroupPlaces,
                       withGroups(itemAndCategoryGroups,
                                  {"?ItemToDesc in ?ITEMGROUP Items", "?POL:VendorTo in ?FISCALGROUP Fiscal Periods",
                                   "?CALLLOOKUP:4 in ?FISCALGROUP Fiscal Periods",
                                   "?POL:SelectedRef in ?GROUP5 Items to Include", "?CALENDAR:2 in ?DATEGROUP Dates",
                                   "?POL:ColorCoding in ?GROUP1 Report Options"}))},
        GroupedForm{"UpdateINProfitLimits", UpdateINProfitLimits,
                    withGroups(lockableGroupPlaces, {"?POL:POTo in ?ITEMGROUP Items", "?POL:DateTo in ?DATEGROUP Dates",
                                                     "?POL:RefFrom in ?FPGROUP Fiscal Periods",
                                                     "?POL:VendorFrom in ?CUSTOMERGROUP Customers"})},
        GroupedForm{"UpdateINRankingLimits", UpdateINRankingLimits,
                    withGroups({"?POL:ReportTitle in ?DISABLEGROUP", "?DEFAULTS in ?DISABLEGROUP", "?OK on the window"},
                               withGroups(itemAndCategoryGroups, {"?POL:VendorFrom in ?FISCALGROUP Fiscal Periods",
                                                                  "?POL:DateFrom in ?GROUP5 Dates"}))},
        GroupedForm{"UpdateINTicketListLimits", UpdateINTicketListLimits,
                    withGroups(lockableGroupPlaces,
                               {"?POL:JobTo in ?TICKETGROUP Tickets", "?POL:RefTo in ?FPGROUP Fiscal Periods",
                                "?POPCALENDAR in ?DATEGROUP Dates"})},
        GroupedForm{"UpdateINSalesListLimits", UpdateINSalesListLimits,
                    withGroups(lockableGroupPlaces,
                               withGroups(itemAndCategoryGroups, {"?POL:RefTo in ?LEVELGROUP Sales Levels"}))},
        GroupedForm{
            "UpdateBOMLimits", UpdateBOMLimits,
            withGroups(lockableGroupPlaces, {"?POL:POFrom in ?ITEMGROUP Items", "?CALLLOOKUP:2 in ?ITEMGROUP Items",
                                             "?POL:CatTo in ?CATEGORYGROUP Categories",
                                             "?LIST in ?GROUP1 Special Considerations for Bill of Materials",
                                             "?DELETE in ?GROUP1 Special Considerations for Bill of Materials"})},
        GroupedForm{
            "UpdateINMasterListLimits", UpdateINMasterListLimits,
            withGroups(lockableGroupPlaces,
                       withGroups(itemAndCategoryGroups, {"?POL:SortDetail in ?GROUP1 Information to Include",
                                                          "?POL:FullyReconciled in ?GROUP1 Information to Include"}))},
        GroupedForm{"UpdateINSerialLimits", UpdateINSerialLimits,
                    withGroups(lockableGroupPlaces,
                               withGroups(itemAndCategoryGroups, {"?SerialTo in ?SERIALGROUP Serial Numbers",
                                                                  "?POL:JobFrom in ?JOBGROUP Jobs"}))}),
    [](const ::testing::TestParamInfo<GroupedForm>& info) { return std::string(info.param.procedure); });

}  // namespace
}  // namespace krv::test
