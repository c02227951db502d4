#pragma once
// A record of the calls made into the suite's libraries, in the order they came, so that a
// test can see which entry ran and with what. Shared by every thread of the process.
#include <string>
#include <string_view>
#include <vector>

namespace krv::suite {

struct SiblingCall {
    std::string entry;         // "KRVDATA:INIT", "KRVMISC:REPORTEXPORT", ...
    bool errorsGiven = false;  // INIT: an error object was passed
    bool iniGiven = false;     // INIT: an INI object was passed
    std::string argument;      // the text argument of GETCASE, PLAYTRAINING and the like
};

void logCall(SiblingCall call);
void logCall(std::string_view entry, std::string_view argument = {});
std::vector<SiblingCall> callLog();
void clearCallLog();

}  // namespace krv::suite
