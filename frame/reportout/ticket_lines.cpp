/*
 * Builds an inventory ticket's display lines from the thread's record buffers. A plain line comes
 * from the detail record, with its destination worded by destination type. An assembly line points
 * to the components below it, and each indented component line points to the assembly's location.
 * lineOf caps every destination at 50 characters. ticketExportCells gives the ticket's leading
 * export cells, and fills them only on the first row.
 */
#include "frame/reportout/ticket_lines.h"

#include "frame/reportout/export_row.h"
#include "platform/runtime/core/picture.h"
#include "records/in_as_hd.h"
#include "records/in_ticket.h"
#include "records/in_tk_det.h"
#include "records/vocabularies.h"

namespace krv {
namespace {

// Destination text is cut to this width; for example, a 60-character job label keeps its first 50
// characters.
constexpr std::size_t destinationWidth = 50;
// Component item IDs are cut to this width after their three-space indent, so a 14-character ID
// keeps 12 characters.
constexpr std::size_t itemWidth = 15;

// A field's text without its trailing blanks.
std::string_view clippedText(std::string_view field) {
    while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
    return field;
}

// `label` and the fields' texts, a blank between the two fields: built in one string, as a
// listing makes one for each of its lines.
std::string labelled(std::string_view label, std::string_view field, std::optional<std::string_view> second = {}) {
    field = clippedText(field);
    std::string text;
    // Reserves room for the label, the clipped field and, if given, the blank plus the unclipped
    // second field; this is an upper bound, since the second field is clipped later.
    text.reserve(label.size() + field.size() + (second ? second->size() + 1 : 0));
    text.append(label).append(field);
    // For example, label "Job: ", job "J100  " and cost code "05 " give "Job: J100 05".
    if (second) text.append(" ").append(clippedText(*second));
    return text;
}

std::string plainDestination(const INTkDetRecord& line) {
    // A type that is missing or unrecognised matches none of the cases below and gives a blank
    // destination.
    const std::optional<DestinationType> type = storedAs<DestinationType>(line.Type.view());
    if (type == DestinationType::Location) return labelled("Location: ", line.LocationTo.view(), line.BinTo.view());
    if (type == DestinationType::Job) return labelled("Job: ", line.JobID.view(), line.CostCode.view());
    if (type == DestinationType::Equipment)
        return labelled("Equipment: ", line.EquipmentID.view(), line.CostCategory.view());
    if (type == DestinationType::GLAccount) return labelled("Account: ", line.Account.view());
    return {};
}

// Location and bin of the assembly header are joined by one blank, so a blank bin still leaves a
// trailing space.
std::string assemblyPlace() { return INAH.Location.clipped() + " " + INAH.Bin.clipped(); }

TicketLine lineOf(std::string item, std::string locationFrom, std::string areaFrom, std::string destination,
                  const Decimal& quantity, std::optional<Decimal> price) {
    if (destination.size() > destinationWidth) destination.resize(destinationWidth);
    return {.item = std::move(item),
            .locationFrom = std::move(locationFrom),
            .areaFrom = std::move(areaFrom),
            .destination = std::move(destination),
            .quantity = quantity,
            .price = price};
}

}  // namespace

TicketLine plainTicketLine(const Decimal& quantity) {
    const INTkDetRecord& line = INTD;
    return lineOf(line.ItemID.clipped(), line.LocationFrom.clipped(), line.BinFrom.clipped(), plainDestination(line),
                  quantity, line.NetSalesPrice.get());
}

TicketLine assemblyTicketLine() {
    return lineOf(INAH.ItemID.clipped(), "Components", "Below", "Location: " + assemblyPlace(), INAH.Quantity.get(),
                  std::nullopt);
}

TicketLine componentTicketLine(const Decimal& quantity) {
    return lineOf(("   " + INTD.ItemID.clipped()).substr(0, itemWidth), INTD.LocationFrom.clipped(),
                  INTD.BinFrom.clipped(), "Asmbly at Loc: " + assemblyPlace(), quantity, INTD.NetSalesPrice.get());
}

std::string ticketExportCells(bool firstRow) {
    // Rows after the first give three empty cells, the same count as the first row's number,
    // description and date.
    if (!firstRow) return "\t\t";
    return INT.TicketNumber.clipped() + "\t" + INT.Description.clipped() + "\t" +
           clip(formatPicture(static_cast<long>(INT.Date), "@d1b"));
}

}  // namespace krv
