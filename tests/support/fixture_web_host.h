#pragma once
// What the browser tests' host programs share: their settings (127.0.0.1 at a free port, the
// users file in the test's folder, the built page) and serving until the test closes their
// standard input.
//
//     krv::web::WebHost host(krv::test::fixtureHostSettings(folder), std::move(menu), hooks);
//     return krv::test::serveUntilInputEnds(host, "krvweb_demo");
//
// A host over the demo company (or an empty one) with the module linked in does it all in one
// call:
//
//     return krv::test::serveDemoCompany("krvweb_demo", argc, argv, {"ADM"}, addRows, std::move(menu));
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "frame/module_hooks.h"
#include "platform/runtime/data/data_session.h"
#include "platform/web/web_host.h"
#include "suite/host/demo_company.h"
#include "suite/session.h"
#include "suite/signed_in_users.h"

namespace krv::test {

inline web::HostSettings fixtureHostSettings(const std::filesystem::path& folder) {
    web::HostSettings settings;
    settings.port = 0;
    settings.usersFile = (folder / "users.ini").string();
    settings.pageFolder = web::builtPageFolder();
    return settings;
}

// Each signed-in user's thread runs the module linked into the host program, in the user's
// own session of the suite; signing in gives the user their row of the company's signed-in
// users, as the host program does.
inline web::SessionHooks linkedModuleSessionHooks() {
    return {[](const web::HostUser& user) {
                KRVIN_ThreadStart();
                suite::startSession({user.dataPath, user.userId, user.companyId});
            },
            [] {
                KRVIN_ThreadEnd();
                closeSessionConnections();
            },
            [](const web::HostUser& user) {
                return suite::signInToCompany({user.dataPath, user.userId, user.companyId});
            }};
}

// Starts `host`, prints "URL http://127.0.0.1:PORT/" for the test and serves until standard
// input closes: 0, or 1 with the reason on standard error when the host cannot start.
inline int serveUntilInputEnds(web::WebHost& host, const char* program) {
    std::string error;
    if (!host.start(&error)) {
        std::fprintf(stderr, "%s: %s\n", program, error.c_str());
        return 1;
    }
    std::printf("URL http://127.0.0.1:%d/\n", host.port());
    std::fflush(stdout);
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    host.stop();
    return 0;
}

// The main of a browser test's host `program`, run as `program FOLDER PASSWORD`: loads the
// linked module, lets `makeCompany` make company DEMO in the data folder FOLDER/DEMO it is
// given, on this thread, adds `userIds` of company DEMO with PASSWORD, serves `menu` until
// standard input closes and unloads the module. The exit status: 2 for a wrong call, 1 with
// the reason on standard error when the company, a user or the host cannot be made.
inline int serveCompany(const char* program, int argc, char** argv, const std::vector<std::string>& userIds,
                        const std::function<bool(const std::string& dataFolder)>& makeCompany,
                        std::vector<web::MenuEntry> menu) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s FOLDER PASSWORD\n", program);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const std::string company = (folder / "DEMO").string();
    KRVIN_LibraryLoad();
    KRVIN_ThreadStart();
    KRVIN_INIT(nullptr, nullptr);
    if (!makeCompany(company)) {
        std::fprintf(stderr, "%s: the company cannot be written in %s\n", program, company.c_str());
        return 1;
    }
    const web::HostSettings settings = fixtureHostSettings(folder);
    web::UserStore users(settings.usersFile);
    std::string error;
    for (const std::string& user : userIds)
        if (!users.add({user, "DEMO", company}, argv[2], &error)) {
            std::fprintf(stderr, "%s: %s\n", program, error.c_str());
            return 1;
        }
    web::WebHost host(settings, std::move(menu), linkedModuleSessionHooks());
    const int status = serveUntilInputEnds(host, program);
    KRVIN_KILL();
    KRVIN_ThreadEnd();
    KRVIN_LibraryUnload();
    return status;
}

// serveCompany over the demo company, to which `setUp` adds the test's own rows on this thread.
inline int serveDemoCompany(const char* program, int argc, char** argv, const std::vector<std::string>& userIds,
                            const std::function<bool()>& setUp, std::vector<web::MenuEntry> menu) {
    return serveCompany(
        program, argc, argv, userIds,
        [&](const std::string& dataFolder) {
            host::DemoSummary summary;
            return host::createDemoCompany(dataFolder, summary) && setUp();
        },
        std::move(menu));
}

// serveCompany over a company that holds only the rows `setUp` adds on this thread, whose data
// session points at it.
inline int serveEmptyCompany(const char* program, int argc, char** argv, const std::vector<std::string>& userIds,
                             const std::function<bool()>& setUp, std::vector<web::MenuEntry> menu) {
    return serveCompany(
        program, argc, argv, userIds,
        [&](const std::string& dataFolder) {
            std::error_code made;
            std::filesystem::create_directories(dataFolder, made);
            if (made || !createCompanyDatabase(dataFolder)) return false;
            setDataFolder(dataFolder);
            return setUp();
        },
        std::move(menu));
}

}  // namespace krv::test
