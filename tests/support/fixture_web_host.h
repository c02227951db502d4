#pragma once
// What the browser tests' host programs share: their settings (127.0.0.1 at a free port, the
// users file in the test's folder, the built page) and serving until the test closes their
// standard input.
//
//     krv::web::WebHost host(krv::test::fixtureHostSettings(folder), std::move(menu), hooks);
//     return krv::test::serveUntilInputEnds(host, "krvweb_demo");
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "frame/module_hooks.h"
#include "platform/runtime/data/data_session.h"
#include "platform/suite/session.h"
#include "platform/suite/web/web_host.h"

namespace krv::test {

inline web::HostSettings fixtureHostSettings(const std::filesystem::path& folder) {
    web::HostSettings settings;
    settings.port = 0;
    settings.usersFile = (folder / "users.ini").string();
    settings.pageFolder = web::builtPageFolder();
    return settings;
}

// Each signed-in user's thread runs the module linked into the host program, in the user's
// own session of the suite.
inline web::SessionHooks linkedModuleSessionHooks() {
    return {[](const web::HostUser& user) {
                KRVIN_ThreadStart();
                suite::startSession({user.dataPath, user.userId, user.companyId, {}});
            },
            [] {
                KRVIN_ThreadEnd();
                closeSessionConnections();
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

}  // namespace krv::test
