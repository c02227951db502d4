// krvhost: creates the demo company, or loads the module and runs procedures of it.
//
//   krvhost --demo-company FOLDER
//   krvhost --module LIBRARY --data FOLDER [--user ID] --run PROCEDURE... [-- MODULE COMMAND LINE]
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "platform/runtime/core/error_reason.h"
#include "platform/runtime/core/thread_error.h"
#include "suite/host/demo_company.h"
#include "suite/host/module_host.h"

namespace {

// Filled by parse; a demo folder selects the demo-company mode, otherwise module and dataFolder
// are both needed.
struct Options {
    std::string demoFolder;
    std::string module;
    std::string dataFolder;
    // Without --user, procedures run as the demo company's user.
    std::string user{krv::host::demoUserId};
    std::vector<std::string> procedures;
    std::string moduleCommandLine;
};

int usage() {
    std::fprintf(stderr,
                 "usage: krvhost --demo-company FOLDER\n"
                 "       krvhost --module LIBRARY --data FOLDER [--user ID] --run PROCEDURE... "
                 "[-- MODULE COMMAND LINE]\n");
    // Exit status 2 for any command line that parse rejects.
    return 2;
}

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--") {
            // Everything after -- is joined with single spaces into the module's command line,
            // e.g. "-- -x 5" gives "-x 5", and parsing ends there.
            for (++i; i < argc; ++i) options.moduleCommandLine += (options.moduleCommandLine.empty() ? "" : " ") + std::string(argv[i]);
            break;
        }
        // Every other argument must be an option followed by its value, so an option left last on
        // the line, or an unknown option, fails the parse.
        if (i + 1 >= argc) return false;
        std::string value = argv[++i];
        if (arg == "--demo-company") options.demoFolder = value;
        else if (arg == "--module") options.module = value;
        else if (arg == "--data") options.dataFolder = value;
        else if (arg == "--user") options.user = value;
        else if (arg == "--run") options.procedures.push_back(value);
        else return false;
    }
    // A demo folder is enough on its own. Without --run the module is still loaded, initialised
    // and killed, but no procedure runs.
    return !options.demoFolder.empty() || (!options.module.empty() && !options.dataFolder.empty());
}

int demoCompany(const std::string& folder) {
    krv::host::DemoSummary summary;
    if (!krv::host::createDemoCompany(folder, summary)) {
        // createDemoCompany reports its failure through the thread's error, read here for the file
        // name and the reason.
        const krv::ThreadError& error = krv::threadError();
        std::fprintf(stderr, "krvhost: the demo company could not be written in %s: %s: %s\n", folder.c_str(),
                     error.fileName.c_str(), krv::errorReason(error).c_str());
        return 1;
    }
    std::printf("Demo company \"%s\" (%s) in %s\n", std::string(krv::host::demoCompanyName).c_str(),
                std::string(krv::host::demoCompanyId).c_str(), summary.folder.c_str());
    std::printf("  %s\n", krv::host::describeCompany(summary).c_str());
    return 0;
}

int runModule(const Options& options) {
    std::string error;
    auto module = krv::host::ModuleHost::load(options.module, options.moduleCommandLine, error);
    if (!module) {
        std::fprintf(stderr, "krvhost: %s\n", error.c_str());
        return 1;
    }
    module->init();
    // Every procedure runs against the demo company's id in the given data folder.
    krv::suite::SessionSettings session{options.dataFolder, options.user, std::string(krv::host::demoCompanyId)};
    int result = 0;
    // A missing procedure or an escaping std::exception is reported and the remaining procedures
    // still run; the exit status is 1 if any of them failed.
    for (const std::string& procedure : options.procedures) {
        try {
            // A null user: procedures run with no person working their windows.
            if (!module->run(procedure, session, nullptr, error)) {
                std::fprintf(stderr, "krvhost: %s\n", error.c_str());
                result = 1;
            }
        } catch (const std::exception& stopped) {
            std::fprintf(stderr, "krvhost: %s stopped: %s\n", procedure.c_str(), stopped.what());
            result = 1;
        }
    }
    // Killed before the module is released, so the destructor skips KRVIN_KILL.
    module->kill();
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) return usage();
    // --demo-company takes precedence when both modes are given.
    if (!options.demoFolder.empty()) return demoCompany(options.demoFolder);
    return runModule(options);
}
