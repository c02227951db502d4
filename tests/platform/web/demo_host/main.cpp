// A web host serving the demo windows, for the browser tests:
//   krvweb_demo FOLDER PASSWORD
// makes users ADM of company DEMO and BOB of company ACME (both with PASSWORD) in
// FOLDER/users.ini, serves on 127.0.0.1 at a free port, prints "URL http://..." and
// runs until its standard input closes.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/web/web_host.h"
#include "tests/platform/web/demo_locations.h"
#include "tests/platform/web/demo_report.h"
#include "tests/support/fixture_web_host.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: krvweb_demo FOLDER PASSWORD\n");
        return 2;
    }
    std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder / "DEMO");
    std::filesystem::create_directories(folder / "ACME");
    const krv::web::HostSettings settings = krv::test::fixtureHostSettings(folder);
    krv::web::UserStore users(settings.usersFile);
    std::string error;
    if (!users.add({"ADM", "DEMO", (folder / "DEMO").string()}, argv[2], &error) ||
        !users.add({"BOB", "ACME", (folder / "ACME").string()}, argv[2], &error)) {
        std::fprintf(stderr, "krvweb_demo: %s\n", error.c_str());
        return 1;
    }
    std::vector<krv::web::MenuEntry> menu = krv::web::demo::menu();
    menu.push_back({"Reports", "DemoReport", "Demo Report", krv::web::demo::demoReport});
    menu.push_back({"Reports", "DemoPrint", "Demo Print", krv::web::demo::demoPrint});
    menu.push_back({"Files", "DemoSave", "Demo Save", krv::web::demo::demoSave});
    menu.push_back({"Files", "DemoOpen", "Demo Open", krv::web::demo::demoOpen});
    menu.push_back({"Files", "DemoPhoto", "Demo Photograph", krv::web::demo::demoPhoto});
    menu.push_back({"Lists", "DemoNumbers", "Demo Numbers", krv::web::demo::demoNumbers});
    krv::web::WebHost host(settings, std::move(menu),
                           {[](const krv::web::HostUser& user) {
                                krv::web::demo::sessionCompany = user.companyId;
                                krv::web::demo::sessionFolder = user.dataPath;
                            },
                            {},
                            {}});
    return krv::test::serveUntilInputEnds(host, "krvweb_demo");
}
