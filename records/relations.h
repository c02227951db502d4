#pragma once
// The relations between the shared files: what deleting a record through its relation
// manager does to the rows that hang on it. Each function declares one file's relations;
// the file's relation manager runs it on first use.
//
// Deleting an item (INMaster) deletes with it, in one transaction:
//   - its sales prices (INPrice, by ItemID),
//   - its vendor price lines (INVendor, by ItemID),
//   - its purchase-unit conversions (INCnvrt, by ItemID),
//   - its members when it is an assembly or bundle (INAsmbly rows whose ItemID is the item;
//     rows naming it as a member of another item stay),
//   - its stock rows that hold and commit nothing (INItem, by ItemID),
//   - its notes (Notes with FileName "INMaster" and EntityID = ItemID),
//   - its photograph (Images with Type "Item" and StringID = ItemID).
// The delete is refused, inside the same transaction, while a stock row holds or commits a
// quantity of the item or a purchase order line still waits to receive it
// (item_delete_rule.h). Purchase lots and ticket lines (INPurch, INTkDet) are history and stay.
//
// Deleting a location (INLoc) deletes with it, in one transaction, its areas (INBin, by
// LocationID) and its notes (Notes with FileName "INLoc" and EntityID = LocationID). The
// location list refuses the delete first while stock rows name the location.
//
// Deleting a saved report format (POLimits) deletes its list limits (LimList with
// LimitFile "POLimits" and the format's LimitID) and its favourites (MemLimit, likewise).
#include "platform/classlib/relation_manager.h"

void relateINMaster(krv::RelationManager& relation);
void relateINLoc(krv::RelationManager& relation);
void relatePOLimits(krv::RelationManager& relation);
