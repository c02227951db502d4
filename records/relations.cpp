/*
 * Registers, for each parent file, the files whose rows are removed along with a parent row,
 * matched on the listed fields, plus a check that can refuse an item's deletion.
 */
#include "records/relations.h"

#include "records/file_managers.h"
#include "records/item_delete_rule.h"

using krv::DeleteRule;

void relateINMaster(krv::RelationManager& relation) {
    relation.AddRelation(RelateINPrice, DeleteRule::Cascade, {{"ItemID", "ItemID"}}, INPriceRecord::KeyItemID);
    relation.AddRelation(RelateINVendor, DeleteRule::Cascade, {{"ItemID", "ItemID"}}, INVendorRecord::KeyItemID);
    relation.AddRelation(RelateINCnvrt, DeleteRule::Cascade, {{"ItemID", "ItemID"}}, INCnvrtRecord::KeyItemUnit);
    relation.AddRelation(RelateINAsmbly, DeleteRule::Cascade, {{"ItemID", "ItemID"}}, INAsmblyRecord::KeyItemID);
    // Stock rows without quantities go with their item; an item whose stock rows hold any, or
    // that is still to be received on a purchase order, is not deleted.
    relation.AddDeleteCheck(krv::itemDeleteRefusalTitle,
                            [](krv::ReadStatus& read) { return krv::itemDeleteRefusal(INM.ItemID.view(), read); });
    relation.AddRelation(RelateINItem, DeleteRule::Cascade, {{"ItemID", "ItemID"}}, INItemRecord::KeyItemID);
    // FileName is paired with the fixed text "INMaster" rather than with a field, so only notes
    // filed under the item file with its ItemID go; a location's notes with the same id use
    // "INLoc" and stay.
    relation.AddRelation(RelateNotes, DeleteRule::Cascade, {{"FileName", "", "INMaster"}, {"EntityID", "ItemID"}},
                         NotesRecord::KeyEntityID);
    relation.AddRelation(RelateImages, DeleteRule::Cascade, {{"Type", "", "Item"}, {"StringID", "ItemID"}},
                         ImagesRecord::KeyTypeStringID);
}

void relateINLoc(krv::RelationManager& relation) {
    relation.AddRelation(RelateINBin, DeleteRule::Cascade, {{"LocationID", "LocationID"}}, INBinRecord::KeyLocationID);
    relation.AddRelation(RelateNotes, DeleteRule::Cascade, {{"FileName", "", "INLoc"}, {"EntityID", "LocationID"}},
                         NotesRecord::KeyEntityID);
}

void relatePOLimits(krv::RelationManager& relation) {
    relation.AddRelation(RelateLimList, DeleteRule::Cascade, {{"LimitFile", "", "POLimits"}, {"LimitID", "LimitID"}},
                         LimListRecord::KeyLimit);
    // A deleted format takes its LimList rows and its MemLimit favourites along, both matched on
    // LimitFile "POLimits" and the format's LimitID; the MemLimit relation names no key.
    relation.AddRelation(RelateMemLimit, DeleteRule::Cascade, {{"LimitFile", "", "POLimits"}, {"LimitID", "LimitID"}});
}
