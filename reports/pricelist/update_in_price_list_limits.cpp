/*
 * Builds the form spec of a Complete Item Price Listing format and runs the shared
 * ReportFormatForm on it, with no window class of its own. The limits are added in the order they
 * stand down the form: the item range at 40, Include Inactive at 76, then the category range at
 * 90.
 */
#include "reports/pricelist/update_in_price_list_limits.h"

#include "frame/form/form.h"
#include "reports/formats/report_format_form.h"
#include "reports/pricelist/print_in_price_list.h"

namespace krv {
namespace {

using namespace form;

FormatFormSpec priceListForm() {
    FormatFormSpec spec{.member = reportMember("IN Price List"),
                        .print = PrintINPriceList,
                        .printText = "&Print",
                        .size = {0, 0, 260, 200},
                        .toFromPairs = {{"?POL:POFrom", "?POL:POTo"}},
                        .armingTargets = {"?POL:CatTo", "?OK"},
                        .uses = {RelateINMaster}};
    spec.add(itemRange(40));
    spec.limits.push_back(check("?POL:Unreconciled", POL.Unreconciled, "Include Inactive").at(8, 76, 90, 12).history());
    spec.add(categoryRange(90));
    return spec;
}

}  // namespace
}  // namespace krv

void UpdateINPriceListLimits() {
    krv::ReportFormatForm procedure(krv::priceListForm());
    procedure.Run();
}
