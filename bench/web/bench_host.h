#pragma once
// A web host for the benchmarks: on a free port of 127.0.0.1, with users of company DEMO whose
// data folder and users file are in `folder`, all with the password `benchPassword`. A host
// that cannot start, or a user who cannot sign in, ends the benchmark.
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>

#include "platform/runtime/core/temp_folder.h"
#include "platform/web/user_store.h"
#include "platform/web/web_host.h"
#include "tests/platform/web/raw_client.h"

namespace krv::bench {

inline constexpr const char* benchPassword = "bench password 1";

inline std::unique_ptr<web::WebHost> startBenchHost(const TempFolder& folder, std::initializer_list<const char*> users,
                                                    const web::RequestLimits& limits = {}) {
    web::HostSettings settings;
    settings.port = 0;
    settings.sweepSeconds = 0;
    settings.usersFile = (folder.path() / "users.ini").string();
    settings.limits = limits;
    web::UserStore store(settings.usersFile);
    for (const char* user : users) {
        if (!store.add({user, "DEMO", folder.path().string()}, benchPassword)) std::exit(1);
    }
    auto host = std::make_unique<web::WebHost>(settings, std::vector<web::MenuEntry>{});
    std::string error;
    if (!host->start(&error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::exit(1);
    }
    return host;
}

// The session cookie ("krv_session=...") of `user` signed in to the host on `port`.
inline std::string benchCookieOf(int port, const std::string& user) {
    std::string cookie = web::test::sessionCookieOf(
        web::test::signInAnswer(port, "user=" + user + "&company=DEMO&password=bench+password+1"));
    if (cookie.empty()) {
        std::fprintf(stderr, "cannot sign in %s\n", user.c_str());
        std::exit(1);
    }
    return cookie;
}

}  // namespace krv::bench
