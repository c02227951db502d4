#include "reports/formats/limit_parts.h"

#include "items/browse_in_master.h"

namespace krv {

using namespace form;

FieldPart itemEntry(FixedString<20> POLimitsRecord::*member, std::string prompt, std::string button) {
    return entry(member, std::move(prompt))
        .lookup(INMaster, INMasterRecord::KeyItemID, &INMasterRecord::ItemID, BrowseINMaster)
        .lookupButton(std::move(button))
        .history()
        .autoEntry();
}

DropListPart categoryCombo(FixedString<50> POLimitsRecord::*member, std::string prompt) {
    return dropList(member, std::move(prompt))
        .over(RelateDropList, DropListRecord::KeyFieldName, &DropListRecord::StringVal)
        .range(&DropListRecord::FieldName, "INM Category")
        .typedText();
}

}  // namespace krv
