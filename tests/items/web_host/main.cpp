// A web host serving the item forms' fixture window, for the browser test:
//   krvweb_items FOLDER PASSWORD
// makes company DEMO in FOLDER/DEMO with a few items (BOLT with the unit EA, NUT, the bundle
// KIT, the bundle PACK of BOLT and NUT) and the vendor 7 "Acme Supply", the user ADM (with
// PASSWORD) in FOLDER/users.ini, serves "Item Parts" on 127.0.0.1 at a free port, prints
// "URL http://..." and runs until its standard input closes.
#include "platform/runtime/data/data_session.h"
#include "tests/items/bundle_fixtures.h"
#include "tests/items/web_host/item_parts_window.h"
#include "tests/support/fixture_web_host.h"

namespace {

bool addItems() {
    krv::test::addTypedItem("BOLT", "Hex bolt", 'N', "0.25", "EA");
    krv::test::addTypedItem("NUT", "Hex nut", 'N', "0.10", "BAG");
    krv::test::addTypedItem("KIT", "Service kit", 'B');
    krv::test::addTypedItem("PACK", "Bolt pack", 'B');
    krv::test::addComponent("PACK", "BOLT", 4);
    krv::test::addComponent("PACK", "NUT", 1.234);
    krv::test::addVendor(7, "Acme Supply");
    krv::closeSessionConnections();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    return krv::test::serveEmptyCompany("krvweb_items", argc, argv, {"ADM"}, addItems,
                                        {{"Items", "ItemParts", "Item Parts", krv::test::ItemParts}});
}
