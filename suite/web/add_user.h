#pragma once
// krvweb adduser: adds a user of a company to the host and to the company's own UserFile.
//
//   krvweb adduser [--rights LIST] [--reset-password] [--password-stdin] USER COMPANY DATAFOLDER [INI]
//
// LIST is "read-only" (the default), "all", or names from "items,locations": what the user
// may change. The data folder is kept as an absolute path. An existing user is refused
// unless --reset-password is given, which gives it a new password, folder and rights. The
// password is made up and printed once, or read from the first line of standard input.
#include <string>
#include <vector>

namespace krv::web {

// Runs the command with `args` (after "adduser") on the calling thread, whose data folder
// becomes the company's; the program's exit status.
int addUserCommand(std::vector<std::string> args);

}  // namespace krv::web
