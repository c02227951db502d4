#include "transactions/tickets/distribution_list.h"

#include <algorithm>
#include <map>
#include <optional>

#include "items/item_rules.h"
#include "platform/runtime/core/thread_error.h"
#include "records/in_as_hd.h"
#include "records/in_master.h"
#include "records/in_ticket.h"
#include "records/in_tk_det.h"
#include "records/posted_tickets.h"
#include "records/short_write.h"
#include "records/vocabularies.h"

namespace krv {
namespace {

// The widths of the queue's texts.
constexpr std::size_t descriptionWidth = 60;
constexpr std::size_t placeWidth = 30;

std::string cut(std::string text, std::size_t width) {
    if (text.size() > width) text.resize(width);
    return clip(text);
}

struct ItemFacts {
    std::string description;
    bool bundle = false;
};

// What the rows show of an item; blank when it is not on file. A read that fails is kept in
// `read`.
ItemFacts itemFacts(const FixedString<15>& itemId, ReadStatus& read) {
    INMaster.clear();
    INM.ItemID = itemId;
    ItemFacts facts;
    if (read.took(INMaster.get(INMasterRecord::KeyItemID)))
        facts = {INM.Description.clipped(), assemblyTypeOf(INM) == AssemblyType::Bundle};
    clearError();
    return facts;
}

// A bundle is picked by posting from its members' stock, so its line shows no place.
std::string lineSource(const INTkDetRecord& line, const ItemFacts& item) {
    if (item.bundle) return "Inventory";
    return cut(line.LocationFrom.clipped() + " " + line.BinFrom.clipped(), placeWidth);
}

std::string lineDestination(const INTkDetRecord& line) {
    std::string to;
    if (holds(line.Type, DestinationType::Job))
        to = "Job " + line.JobID.clipped() + " " + line.CostCode.clipped();
    else if (holds(line.Type, DestinationType::GLAccount))
        to = "Account " + line.Account.clipped();
    else if (holds(line.Type, DestinationType::Location))
        to = line.LocationTo.clipped() + " " + line.BinTo.clipped();
    else if (holds(line.Type, DestinationType::Equipment))
        to = "Equip. " + line.EquipmentID.clipped() + " " + line.CostCategory.clipped();
    return cut(to, placeWidth);
}

// The rows of `file` whose `field` (leading `key`) holds `value`, in key order; a read that
// fails ends them and is kept in `read`.
template <class R>
std::vector<R> rowsWith(File& file, R& buffer, const KeyRef& key, ULong R::*field, std::uint32_t value,
                        ReadStatus& read) {
    std::vector<R> rows;
    file.clear();
    buffer.*field = value;
    if (read.took(file.set(key)))
        while (read.took(file.next()) && buffer.*field == value) rows.push_back(buffer);
    clearError();
    return rows;
}

// The ticket's own lines (component lines carry no ticket, so ticket 0 has none).
std::vector<INTkDetRecord> ticketLines(std::uint32_t ticket, ReadStatus& read) {
    if (ticket == 0) return {};
    return rowsWith(INTkDet, INTD, INTkDetRecord::KeyTicketID, &INTkDetRecord::TicketID, ticket, read);
}

std::vector<INTkDetRecord> componentLines(std::uint32_t assembly, ReadStatus& read) {
    return rowsWith(INTkDet, INTD, INTkDetRecord::KeyAssemblyID, &INTkDetRecord::AssemblyID, assembly, read);
}

// The assemblies the ticket lists.
std::vector<INAsHdRecord> listedAssemblies(std::uint32_t ticket, ReadStatus& read) {
    std::vector<INAsHdRecord> headers;
    if (ticket == 0) return headers;
    for (const INAsHdRecord& header :
         rowsWith(INAsHd, INAH, INAsHdRecord::KeyTicketID, &INAsHdRecord::TicketID, ticket, read))
        if (header.Listed != 0) headers.push_back(header);
    return headers;
}

DistributionRow lineRow(const INTkDetRecord& line, int position, ReadStatus& read) {
    const ItemFacts item = itemFacts(line.ItemID, read);
    DistributionRow row;
    row.marked = line.Filled != 0;
    row.itemId = line.ItemID.clipped();
    row.description = item.description;
    row.quantity = Decimal(line.ExtQuantity).rounded(2);
    row.from = lineSource(line, item);
    row.to = lineDestination(line);
    row.detailId = line.DetailID;
    row.sort = Decimal(position);
    row.asRead = line;
    return row;
}

// Indented below its header, with its quantity per assembly.
DistributionRow componentRow(const INTkDetRecord& line, int position, ReadStatus& read) {
    DistributionRow row;
    row.type = DistributionRowType::Component;
    row.itemId = line.ItemID.clipped();
    row.description = cut("  " + itemFacts(line.ItemID, read).description, descriptionWidth);
    row.quantity = Decimal(line.Quantity).rounded(2);
    row.detailId = line.DetailID;
    row.sort = Decimal(position);
    row.asRead = line;
    return row;
}

// Half a step above the position of its first component, so that sorting keeps it there.
DistributionRow headerRow(const INAsHdRecord& header, int base, ReadStatus& read) {
    DistributionRow row;
    row.type = DistributionRowType::AssemblyHeader;
    row.plusMinus = header.Expanded == 1 ? "-" : "+";
    row.itemId = header.ItemID.clipped();
    row.description = itemFacts(header.ItemID, read).description;
    row.quantity = Decimal(header.Quantity);
    row.assemblyId = header.RecordID;
    row.sort = Decimal(base) + Decimal::fromParts(5, 1);
    return row;
}

}  // namespace

std::vector<DistributionRow>& distributionQueue() {
    thread_local std::vector<DistributionRow> queue;
    return queue;
}

ReadStatus BuildDistributionList() {
    std::vector<DistributionRow>& queue = distributionQueue();
    queue.clear();
    ReadStatus read;
    if (!read.took(openFiles({&INTkDet, &INAsHd, &INMaster}))) return read;
    const std::uint32_t ticket = INT.TicketID;
    int position = 0;
    for (const INTkDetRecord& line : ticketLines(ticket, read)) queue.push_back(lineRow(line, ++position, read));
    for (const INAsHdRecord& header : listedAssemblies(ticket, read)) {
        const int base = position;
        if (header.Expanded == 1)
            for (const INTkDetRecord& line : componentLines(header.RecordID, read))
                queue.push_back(componentRow(line, ++position, read));
        queue.push_back(headerRow(header, base, read));
    }
    if (read.failed()) {  // a part of the rows is not the ticket's distribution
        queue.clear();
        return read;
    }
    // Collapsed headers share their position with the header after them: the sort keeps
    // them in the order they were read.
    std::stable_sort(queue.begin(), queue.end(),
                     [](const DistributionRow& a, const DistributionRow& b) { return a.sort < b.sort; });
    return read;
}

LineFillCount storeLineMarks() {
    std::map<std::uint32_t, std::optional<bool>> marks;  // the lines in the rows, by DetailID: the marks changed
    for (const DistributionRow& row : distributionQueue())
        if (row.type == DistributionRowType::Line)
            marks[row.detailId] = row.marked == (row.asRead.Filled != 0u) ? std::nullopt : std::optional(row.marked);
    const std::uint32_t ticket = INT.TicketID;
    LineFillCount count;
    count.code = inWriteTransaction({&INTkDet}, [&] {
        count = {};
        const std::vector<INTkDetRecord> stored = ticketLines(ticket, count.read);
        if (count.read.failed()) return count.read.raiseFailure();
        for (const auto& mark : marks)
            if (std::none_of(stored.begin(), stored.end(),
                             [&](const INTkDetRecord& line) { return line.DetailID == mark.first; }))
                return refuseDeletedLine();
        for (const INTkDetRecord& line : stored) {
            ++count.total;
            const auto row = marks.find(line.DetailID);
            const bool changed = row != marks.end() && row->second.has_value();
            const std::uint8_t mark = changed ? std::uint8_t{*row->second} : std::uint8_t{line.Filled};
            if (mark != line.Filled) {
                INTkDet.clear();
                INTD.DetailID = line.DetailID;
                if (int rc = INTkDet.get(INTkDetRecord::KeyDetailID)) return rc;
                INTD.Filled = mark;
                if (int rc = INTkDet.put()) return rc;
            }
            if (mark != 0) ++count.filled;
        }
        return 0;
    });
    return count;
}

}  // namespace krv
