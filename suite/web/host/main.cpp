// krvweb: serves the module's windows to the users of a company in their web browsers.
//
//   krvweb [INI]                                   serves until stopped (Ctrl+C)
//   krvweb adduser [OPTIONS] USER COMPANY DATAFOLDER [INI]
//                                                  adds a user (see add_user.h)
//   krvweb check DATAFOLDER                        checks the company database there
//                                                  (SQLite's integrity check with the
//                                                  collations of its keys); exits 1 on a
//                                                  problem, 2 when it cannot check
//
// The INI file (default "krvweb.ini") holds the [Web] settings (see host_settings.h),
// PicturePixels=, the largest picture decoded (picture_budget.h), and Module=, the module
// library to load; the menu lists the procedures below that it exports,
// and leaves out those it does not export yet, so that it shows only what works.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/core/ini_file.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/picture_budget.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/data_session.h"
#include "platform/runtime/data/database_check.h"
#include "platform/web/host_temp_folder.h"
#include "platform/web/memory_account.h"
#include "platform/web/memory_budget.h"
#include "platform/web/web_host.h"
#include "suite/host/module_host.h"
#include "suite/web/add_user.h"
#include "suite/web/module_menu.h"

namespace {

int serve(const std::string& ini) {
    // What each session's windows take is counted, SQLite's pages too (memory_account.h).
    if (!krv::web::countSqliteAllocations())
        std::fprintf(stderr, "krvweb: SQLite's memory is not counted in the sessions' shares\n");
    krv::web::fitAllocatorToAddressSpace();
    std::string error;
    const std::optional<krv::TempFolder> temporaries = krv::web::takeHostTempFolder(error);
    if (!temporaries) {
        std::fprintf(stderr, "krvweb: the temporary folder cannot be made: %s\n", error.c_str());
        return 1;
    }
    krv::web::HostSettings settings = krv::web::readHostSettings(ini);
    std::string library = krv::IniFile(ini).read("Web", "Module");
    // The largest picture decoded, in pixels (width times height); blank or 0: the default.
    krv::setPicturePixelBudget(std::strtoull(krv::IniFile(ini).read("Web", "PicturePixels").c_str(), nullptr, 10));
    std::unique_ptr<krv::host::ModuleHost> module;
    if (!library.empty()) {
        module = krv::host::ModuleHost::load(krv::nativePath(library), "", error);
        if (!module) std::fprintf(stderr, "krvweb: %s\n", error.c_str());
    }
    if (module) module->init();

    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);   // the server's threads inherit it

    krv::web::WebHost host(settings, krv::web::moduleMenu(module.get()), krv::web::moduleSessionHooks(module.get()));
    if (!host.start(&error)) {
        std::fprintf(stderr, "krvweb: %s\n", error.c_str());
        return 1;
    }
    std::printf("KRVIN is served at http://%s:%d/\n", settings.address.c_str(), host.port());
    std::fflush(stdout);
    int signal = 0;
    sigwait(&stopSignals, &signal);
    host.stop();
    return 0;   // the module is killed and unloaded with `module`
}

int checkCommand(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: krvweb check DATAFOLDER\n");
        return 2;
    }
    std::vector<std::string> problems;
    if (krv::checkCompanyDatabase(krv::nativePath(args[0]), problems) != 0) {
        const krv::ThreadError& error = krv::threadError();
        std::fprintf(stderr, "%s%s%s\n", error.text.c_str(), error.driverMessage.empty() ? "" : ": ",
                     error.driverMessage.c_str());
        return 2;
    }
    for (const std::string& problem : problems) std::printf("%s\n", problem.c_str());
    if (problems.empty()) std::printf("ok\n");
    return problems.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "adduser") return krv::web::addUserCommand({args.begin() + 1, args.end()});
    if (!args.empty() && args[0] == "check") return checkCommand({args.begin() + 1, args.end()});
    return serve(args.empty() ? "krvweb.ini" : args[0]);
}
