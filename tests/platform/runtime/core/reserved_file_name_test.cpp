#include "platform/runtime/core/reserved_file_name.h"

#include <gtest/gtest.h>

namespace krv {
namespace {

// A desktop sharing the company's folder drops a name's trailing dots and spaces: a name that
// is a reserved one there is refused here too, and an inner dot changes nothing.
TEST(ReservedFileName, NamesAreJudgedWithoutTheirTrailingDotsAndSpaces) {
    struct Case {
        const char* name;
        bool reserved;
    };
    for (const Case& c : {Case{"company.db", true}, Case{"company.db.", true}, Case{"company.db ", true},
                          Case{"company.db. .", true}, Case{"COMPANY.DB-wal.", true}, Case{"users.ini..", true},
                          Case{". .", true}, Case{".profile ", true}, Case{"Stock v1.2", false},
                          Case{"Stock v1.2.", false}, Case{"company.db.pdf", false}, Case{"company.db .pdf", false}}) {
        EXPECT_EQ(reservedFileName(c.name), c.reserved) << '"' << c.name << '"';
    }
}

}  // namespace
}  // namespace krv
