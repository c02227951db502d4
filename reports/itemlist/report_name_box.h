#pragma once
// "Save Report As": the small window that asks the name of a new report file, with the focus
// in its name entry. The name typed (clipped), or nothing when the person cancels; the caller
// checks the name and what is on file under it.
//
//     if (std::optional<std::string> name = askReportFileName()) saveAs(*name);
#include <optional>
#include <string>

namespace krv {

std::optional<std::string> askReportFileName();

}  // namespace krv
