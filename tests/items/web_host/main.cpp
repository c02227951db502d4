// A web host serving the item forms' fixture window, for the browser test:
//   krvweb_items FOLDER PASSWORD
// makes company DEMO in FOLDER/DEMO with a few items (BOLT with the unit EA, NUT, the bundle
// KIT, the bundle PACK of BOLT and NUT) and the vendor 7 "Acme Supply", the user ADM (with
// PASSWORD) in FOLDER/users.ini, serves "Item Parts" on 127.0.0.1 at a free port, prints
// "URL http://..." and runs until its standard input closes.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/module_hooks.h"
#include "platform/runtime/data/data_session.h"
#include "platform/suite/web/web_host.h"
#include "tests/items/bundle_fixtures.h"
#include "tests/items/web_host/item_parts_window.h"
#include "tests/support/fixture_web_host.h"

namespace {

void addItems(const std::string& dataPath) {
    krv::setDataFolder(dataPath);
    krv::test::addTypedItem("BOLT", "Hex bolt", 'N', "0.25", "EA");
    krv::test::addTypedItem("NUT", "Hex nut", 'N', "0.10", "BAG");
    krv::test::addTypedItem("KIT", "Service kit", 'B');
    krv::test::addTypedItem("PACK", "Bolt pack", 'B');
    krv::test::addComponent("PACK", "BOLT", 4);
    krv::test::addComponent("PACK", "NUT", 1.234);
    krv::test::addVendor(7, "Acme Supply");
    krv::closeSessionConnections();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: krvweb_items FOLDER PASSWORD\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const std::string dataPath = (folder / "DEMO").string();
    std::filesystem::create_directories(dataPath);
    if (!krv::createCompanyDatabase(dataPath)) {
        std::fprintf(stderr, "krvweb_items: cannot make the company in %s\n", dataPath.c_str());
        return 1;
    }
    KRVIN_LibraryLoad();
    KRVIN_ThreadStart();
    KRVIN_INIT(nullptr, nullptr);
    addItems(dataPath);

    const krv::web::HostSettings settings = krv::test::fixtureHostSettings(folder);
    krv::web::UserStore users(settings.usersFile);
    std::string error;
    if (!users.add({"ADM", "DEMO", dataPath}, argv[2], &error)) {
        std::fprintf(stderr, "krvweb_items: %s\n", error.c_str());
        return 1;
    }
    std::vector<krv::web::MenuEntry> menu{{"Items", "ItemParts", "Item Parts", krv::test::ItemParts}};
    krv::web::WebHost host(settings, std::move(menu), krv::test::linkedModuleSessionHooks());
    const int status = krv::test::serveUntilInputEnds(host, "krvweb_items");
    KRVIN_KILL();
    KRVIN_ThreadEnd();
    KRVIN_LibraryUnload();
    return status;
}
