#pragma once
// The host's way to the module's Inventory Listing: a small window that asks for the filter
// expression the listing takes in REPORTFILTER, with the item fields a person may name listed
// beside the entry ("INM:Category = 'PIPE' AND INM:Quantity > 0"; blank lists every item).
// Print runs the listing and leaves the window open, so that a filter the listing refused can
// be put right; Close ends it.
//
//     InventoryListingFilter(module.procedure("PrintINMaster"));
namespace krv::suite {

using ReportProcedure = void (*)();

void InventoryListingFilter(ReportProcedure printINMaster);

}  // namespace krv::suite
