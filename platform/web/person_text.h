#pragma once
// What the host tells a person never names its own folders: a path in a message (a file it
// could not make in its temporary folder, the company's database under the data folder) is
// cut down to the file's own name. Every message for the page goes through here on its way
// out: refusals, message boxes, a procedure's failure and the runtime's notices; the host's
// log keeps the whole text.
//
//   withoutServerPaths("cannot make a temporary file /tmp/krv-host-7/offer-1a2b: disk full")
//       == "cannot make a temporary file offer-1a2b: disk full"
#include <string>
#include <string_view>

namespace krv::web {

// `text` with each path (a word starting with "/", "\" or a drive letter before one, with the
// words after it that hold a separator too, as folder names with blanks do) cut down to what
// follows its last separator.
std::string withoutServerPaths(std::string_view text);

}  // namespace krv::web
