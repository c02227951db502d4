#include "frame/reportout/ticket_lines.h"

#include "frame/reportout/export_row.h"
#include "platform/runtime/core/picture.h"
#include "records/in_as_hd.h"
#include "records/in_ticket.h"
#include "records/in_tk_det.h"
#include "records/vocabularies.h"

namespace krv {
namespace {

constexpr std::size_t destinationWidth = 50;
constexpr std::size_t itemWidth = 15;

std::string plainDestination() {
    const std::optional<DestinationType> type = storedAs<DestinationType>(INTD.Type.view());
    if (type == DestinationType::Location) return "Location: " + INTD.LocationTo.clipped() + " " + INTD.BinTo.clipped();
    if (type == DestinationType::Job) return "Job: " + INTD.JobID.clipped() + " " + INTD.CostCode.clipped();
    if (type == DestinationType::Equipment)
        return "Equipment: " + INTD.EquipmentID.clipped() + " " + INTD.CostCategory.clipped();
    if (type == DestinationType::GLAccount) return "Account: " + INTD.Account.clipped();
    return {};
}

std::string assemblyPlace() { return INAH.Location.clipped() + " " + INAH.Bin.clipped(); }

TicketLine lineOf(std::string item, std::string locationFrom, std::string areaFrom, const std::string& destination,
                  const Decimal& quantity, std::optional<Decimal> price) {
    return {.item = std::move(item),
            .locationFrom = std::move(locationFrom),
            .areaFrom = std::move(areaFrom),
            .destination = destination.substr(0, destinationWidth),
            .quantity = quantity,
            .price = price};
}

}  // namespace

TicketLine plainTicketLine(const Decimal& quantity) {
    return lineOf(INTD.ItemID.clipped(), INTD.LocationFrom.clipped(), INTD.BinFrom.clipped(), plainDestination(),
                  quantity, INTD.NetSalesPrice.get());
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
    if (!firstRow) return "\t\t";
    return INT.TicketNumber.clipped() + "\t" + INT.Description.clipped() + "\t" +
           clip(formatPicture(static_cast<long>(INT.Date), "@d1b"));
}

}  // namespace krv
