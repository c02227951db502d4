/*
 * Each of the three item lists is the shared item browse run with its own kind.
 */
#include "items/browse_in_master.h"

#include "items/item_browse.h"

void BrowseINMaster() { krv::runItemBrowse(krv::ItemBrowseKind::Catalogue); }
void BrowseINMasterAlias() { krv::runItemBrowse(krv::ItemBrowseKind::Alias); }
void BrowseINVendor() { krv::runItemBrowse(krv::ItemBrowseKind::Vendor); }
