#pragma once
// Which files pictures are read from. A session of the web host reads a picture only from
// its own folder (session_files.h), where its user's uploads go, by the file's plain name; the
// picture kept in the company's image store is written there under a random name to be
// shown, and goes with the session. A desktop program reads the paths its user names. Neither
// ever opens the company's database or its journals as a picture: opening and closing the
// database's file in this process would drop the data runtime's locks on it.
//
//     std::string refusal;
//     if (auto path = pictureFilePath(typed, refusal)) show(*path); else ui::message(refusal, ...);
#include <optional>
#include <string>
#include <string_view>

namespace krv::suite {

// The native path of the picture file `name` names; nothing with `refusal` set (a sentence
// naming `name`) when it may not be read or is not there.
std::optional<std::string> pictureFilePath(std::string_view name, std::string& refusal);

// The name a form shows and keeps for the file `chosen` (by the file dialog, or kept in an
// Images row): in a session, its plain name; elsewhere, as it is.
std::string pictureFileName(std::string_view chosen);

// A new empty file, readable by its owner only, with a random name, for a picture taken out
// of the image store: in the session's folder, else in the temporary folder. Its native path,
// or nothing with `error` set.
std::optional<std::string> newPictureFile(std::string& error);

}  // namespace krv::suite
