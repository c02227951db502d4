/*
 * Finds each bundle or assembly above an item. It reads the whole component file once into
 * (parent, member) pairs and walks them outward from the item. A parent joins the result when it
 * names a found item as a member, is not already found, and reads as having members. The component
 * and alias buffers are saved first and restored before RQ is refilled.
 */
#include "items/bundle_ancestors.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "items/item_rules.h"
#include "platform/classlib/levels.h"
#include "records/bundle_queues.h"
#include "records/file_managers.h"
#include "records/vocabularies.h"

namespace krv {
namespace {

// Every component row of the file as (parent, member), in file order.
std::vector<std::pair<std::string, std::string>> componentLinks(ReadStatus& read) {
    std::vector<std::pair<std::string, std::string>> links;
    AccessINAsmbly.Open();
    if (read.took(AccessINAsmbly.SetKeyStart(INAsmblyRecord::KeyRecordID)))
        while (read.took(AccessINAsmbly.TryNext()))
            links.emplace_back(INA.ItemID.clipped(), INA.MemberItemID.clipped());
    AccessINAsmbly.Close();
    return links;
}

// A bundle or an assembly: an item made of members.
bool hasMembers(const std::string& itemId, ReadStatus& read) {
    INM1.ItemID = itemId;
    if (!read.took(AccessINMasterAlias.TryFetch(INMasterRecord::KeyItemID))) return false;
    const std::optional<AssemblyType> type = assemblyTypeOf(INM1);
    return type == AssemblyType::Bundle || type == AssemblyType::Assembly;
}

}  // namespace

void CollectBundleAncestors(std::string_view itemId, ReadStatus& read) {
    // Saved because componentLinks and hasMembers overwrite INA and INM1.
    const INAsmblyRecord component = INA;
    const INMasterRecord alias = INM1;
    const auto links = componentLinks(read);
    std::vector<std::string> found = {std::string(itemId)};
    AccessINMasterAlias.Open();
    // found grows while it is walked, so each parent added is searched in turn: with A in B and B
    // in C, found becomes A, B, C. The find check keeps a stored loop from repeating.
    for (std::size_t n = 0; n < found.size(); ++n) {
        const std::string child = found[n];
        for (const auto& [parent, member] : links)
            if (member == child && std::find(found.begin(), found.end(), parent) == found.end() &&
                hasMembers(parent, read))
                found.push_back(parent);
    }
    AccessINMasterAlias.Close();
    INA = component;
    INM1 = alias;
    auto bundles = lockBundleQueues();
    bundles->RQ.free();
    for (const std::string& id : found) {
        RQRow row;
        row.RQITEMID = id;
        bundles->RQ.add(row);
    }
}

}  // namespace krv
