// GETCASE: the letter case chosen for each entry field, kept in the company's LetterCase
// table so that every user and every session sees the same choice.
#include <cstddef>

#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/file.h"
#include "platform/runtime/data/read_status.h"
#include "suite/call_log.h"
#include "suite/failed_read_told.h"
#include "suite/krvmisc.h"

namespace {

struct LetterCaseRecord {
    krv::FixedString<64> FieldName;  // "INT:Description"
    krv::FixedString<3> Choice;      // "DEF", "CAP" or "UPR"

    static const krv::FileDecl& declaration() {
        using R = LetterCaseRecord;
        static const krv::FileDecl decl{
            .name = "LetterCase",
            .prefix = "LCS",
            .recordSize = sizeof(R),
            .fields = {KRV_FIELD(R, FieldName), KRV_FIELD(R, Choice)},
            .keys = {{.name = "KeyFieldName", .components = {{"FieldName"}}, .unique = true, .caseInsensitive = true}},
        };
        return decl;
    }
    static constexpr krv::KeyRef KeyFieldName{&LetterCaseRecord::declaration, 0};
};

thread_local LetterCaseRecord LCS;
thread_local krv::File LetterCase(&LetterCaseRecord::declaration, &LCS);

bool isChoice(std::string_view command) { return command == "DEF" || command == "CAP" || command == "UPR"; }

// The stored choice for `field`, blank when there is none or its read failed (in `read`).
std::string storedChoice(std::string_view field, krv::ReadStatus& read) {
    LCS.FieldName = field;
    if (!read.took(LetterCase.get(LetterCaseRecord::KeyFieldName))) return {};
    return LCS.Choice.clipped();
}

// Keeps `choice` for `field`; the runtime's code, with the thread's error set on failure. A
// read that fails writes nothing and goes into `read`.
int storeChoice(std::string_view field, std::string_view choice, krv::ReadStatus& read) {
    LCS.FieldName = field;
    const bool found = read.took(LetterCase.get(LetterCaseRecord::KeyFieldName));
    if (read.failed()) return read.raiseFailure();
    LCS.FieldName = field;
    LCS.Choice = choice;
    return found ? LetterCase.put() : LetterCase.add();
}

}  // namespace

std::string GETCASE(std::string_view key) {
    krv::suite::logCall("KRVMISC:GETCASE", krv::clip(key));
    std::string command(key.substr(0, 3));
    std::string field = krv::clip(key.size() > 3 ? key.substr(3) : std::string_view());
    if (field.empty() || (command != "000" && !isChoice(command))) return {};
    if (!LetterCase.isOpen() && LetterCase.open() != krv::errors::noError) return {};
    krv::ReadStatus read;
    if (command == "000") {
        std::string choice = storedChoice(field, read);
        return krv::suite::toldFailedRead(read) ? std::string() : choice;
    }
    const int stored = storeChoice(field, command, read);
    if (krv::suite::toldFailedRead(read) || stored != krv::errors::noError) return {};
    return command;
}
