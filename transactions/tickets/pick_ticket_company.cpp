/*
 * Builds the pick ticket's four company lines from the Systems row, packing the present address
 * lines upward.
 */
#include "transactions/tickets/pick_ticket_company.h"

#include <vector>

namespace krv {

CompanyBlock companyBlock(const SystemsRecord& system) {
    std::vector<std::string> present;
    for (const auto* address : {&system.CompanyAddress1, &system.CompanyAddress2})
        if (!address->blank()) present.push_back(clip(address->view().substr(0, 30)));
    present.push_back(system.CompanyCity.clipped() + ", " + system.CompanyState.clipped() + "  " +
                      system.CompanyZip.clipped());
    present.push_back(system.PrintCompanyPhone != 0 ? "Phone: " + system.CompanyPhone.clipped() : "");
    CompanyBlock block;
    for (std::size_t n = 0; n < present.size() && n < block.lines.size(); ++n)
        block.lines[n] = present[n].substr(0, n == 3 ? 25 : 40);
    return block;
}

}  // namespace krv
