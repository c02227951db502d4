#pragma once
// Names a person may not give a file the system writes or offers, in whatever folder: hidden
// files, and the names of a company's database with its journals and of settings files. One
// rule for every place a name is typed (the browser's file dialog, a report file's name), so
// that "company.db" is refused alike everywhere. A name is judged as the desktops that share
// a company's folders take it: they drop trailing dots and spaces, so "company.db. " is
// "company.db" there.
//
//   if (reservedFileName(typed)) return refuse(reservedFileNameRefusal(typed));
#include <string>

namespace krv {

// True for a blank name, a hidden one (a leading dot), and a database's, a database journal's
// or a settings file's name (.db, -wal, -shm, -journal, .ini and the like), in any case; each
// without its trailing dots and spaces.
bool reservedFileName(const std::string& fileName);

// What the person is told of a name reservedFileName refuses.
std::string reservedFileNameRefusal(const std::string& fileName);

}  // namespace krv
