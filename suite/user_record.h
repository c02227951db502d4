#pragma once
// A user's own row in the company's UserFile, as the suite's administrator adds it: the user
// id and the rights to change items and locations. Without a row a user can open no window
// of the module that reads it.
//
//   setDataFolder(folder);
//   if (!keepUserRecord("BOB", {.items = false, .locations = true})) report(threadError());
#include <string_view>

namespace krv::suite {

struct UserRights {
    bool items = false;       // may change items and their prices
    bool locations = false;   // may change locations and their areas
};

// Adds the UserFile row of `userId` in the calling thread's data folder with `rights`, or
// gives an existing row those rights (its names and preferences kept). False with the
// thread's error set when the file cannot be opened or written.
bool keepUserRecord(std::string_view userId, const UserRights& rights);

}  // namespace krv::suite
