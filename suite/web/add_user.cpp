/*
 * Runs the adduser command. It takes options, three or four plain arguments and the host settings,
 * then writes the suite's user row before adding the host user with a given or generated password.
 * It returns 0 on success, 2 for a wrong argument count and 1 for every other refusal.
 */
#include "suite/web/add_user.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>

#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/data_session.h"
#include "platform/web/host_settings.h"
#include "platform/web/password_hash.h"
#include "platform/web/user_store.h"
#include "suite/user_record.h"

namespace krv::web {
namespace {

constexpr const char* usage =
    "usage: krvweb adduser [--rights read-only|all|items,locations] [--reset-password] [--password-stdin]\n"
    "                      USER COMPANY DATAFOLDER [INI]\n";

int refuse(const std::string& text) {
    std::fprintf(stderr, "krvweb: %s\n", text.c_str());
    return 1;
}

// "items,locations" sets both rights, and an empty list gives read-only, since no names are read.
// Any other name, including an empty one as in "items,", makes the list invalid.
std::optional<suite::UserRights> rightsFrom(const std::string& list) {
    suite::UserRights rights;
    if (list == "read-only") return rights;
    if (list == "all") return suite::UserRights{true, true};
    std::stringstream names(list);
    for (std::string name; std::getline(names, name, ',');) {
        if (name == "items") rights.items = true;
        else if (name == "locations") rights.locations = true;
        else return std::nullopt;
    }
    return rights;
}

}  // namespace

int addUserCommand(std::vector<std::string> args) {
    bool passwordFromInput = false, reset = false;
    std::string rightsList = "read-only";
    std::vector<std::string> plain;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--password-stdin") passwordFromInput = true;
        else if (args[i] == "--reset-password") reset = true;
        else if (args[i] == "--rights" && i + 1 < args.size()) rightsList = args[++i];
        else if (args[i].rfind("--", 0) == 0) return refuse("unknown option " + args[i] + "\n" + usage);
        else plain.push_back(args[i]);
    }
    // The usage text is printed without the "krvweb:" prefix, and the exit code 2 sets a wrong
    // argument count apart from refusals.
    if (plain.size() < 3 || plain.size() > 4) return std::fprintf(stderr, "%s", usage), 2;
    auto rights = rightsFrom(rightsList);
    if (!rights) return refuse("The rights \"" + rightsList + "\" are not read-only, all, or a list of items,locations.");

    HostSettings settings = readHostSettings(plain.size() > 3 ? plain[3] : "krvweb.ini");
    UserStore users(settings.usersFile);
    HostUser user{normalisedId(plain[0], userIdWidth), normalisedId(plain[1], companyIdWidth), plain[2]};
    // Without --reset-password, an existing user is refused before any password is read or
    // generated.
    if (!reset && users.find(plain[0], plain[1])) {
        return refuse("User " + user.userId + " of company " + user.companyId +
                      " exists already; --reset-password gives it a new password.");
    }
    std::string password;
    if (passwordFromInput) {
        std::getline(std::cin, password);
        // The trailing carriage return is stripped, so a line ending in CRLF gives the same
        // password as one ending in LF.
        if (!password.empty() && password.back() == '\r') password.pop_back();
    } else {
        password = randomPassword();
    }
    // An id that normalises to empty is refused here, after the password has already been read.
    if (user.userId.empty()) return refuse("A user id is one to three letters or digits.");
    if (user.companyId.empty()) return refuse("A company id is one to five letters or digits.");
    std::error_code ec;
    if (!std::filesystem::is_directory(user.dataPath, ec)) return refuse("The data folder " + user.dataPath + " does not exist.");
    // The module reads the user's own row for its rights; the host user is of no use without
    // it. Written first, so that a user the host knows always has it (writing it is repeatable).
    setDataFolder(std::filesystem::absolute(user.dataPath).string());
    if (!suite::keepUserRecord(user.userId, *rights)) {
        ThreadError failure = threadError();
        return refuse("The user record could not be written to " + dataFolder() + ": " + failure.text + " (" +
                      std::to_string(failure.code) + ").");
    }
    std::string error;
    // Replace is passed only with --reset-password; otherwise the store itself refuses an existing
    // user too.
    if (!users.add(user, password, &error, reset ? UserStore::Existing::Replace : UserStore::Existing::Refuse)) {
        return refuse(error);
    }
    // A generated password is printed once and is never stored in readable form here, while a
    // password read from input is never echoed.
    std::printf("User %s of company %s %s", user.userId.c_str(), user.companyId.c_str(), reset ? "reset" : "added");
    if (passwordFromInput) std::printf(".\n");
    else std::printf("; password (shown once): %s\n", password.c_str());
    return 0;
}

}  // namespace krv::web
