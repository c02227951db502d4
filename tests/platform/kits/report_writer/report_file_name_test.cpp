/*
 * Checks reportFileInFolder, which turns a typed report name into a path in the given folder or
 * refuses it with a message. The table covers a plain name, trimming, extensions, path tricks,
 * control and reserved characters, and names kept for the company's data or settings. A final call
 * pins the exact wording of one refusal.
 */
#include "platform/kits/report_writer/report_file_name.h"

#include <gtest/gtest.h>

namespace krv::reportwriter {
namespace {

// ".krvrpt" is appended unless the name already ends in it in any case: " Stock.KRVRPT " is
// trimmed and kept as typed, while stock.txt becomes stock.txt.krvrpt.
TEST(ReportFileName, APlainNameStaysInTheFolderAndAnythingElseIsRefused) {
    struct Case {
        const char* typed;
        const char* path;  // null: refused
    };
    // Refused: parent steps with either slash, a drive prefix, a share path, a leading dot and
    // blanks. The company's own files are refused too, with a trailing dot, another case or a -wal
    // or -journal suffix. A byte above 127 is kept as it is.
    for (const Case& c : {Case{"Stock", "C:\\Data\\Reports\\Stock.krvrpt"},
                          Case{" Stock.KRVRPT ", "C:\\Data\\Reports\\Stock.KRVRPT"},
                          Case{"stock.txt", "C:\\Data\\Reports\\stock.txt.krvrpt"},
                          Case{"..\\Company", nullptr},
                          Case{"../Company", nullptr},
                          Case{"C:Stock", nullptr},
                          Case{"\\\\server\\share", nullptr},
                          Case{"..", nullptr},
                          Case{".hidden", nullptr},
                          Case{"   ", nullptr},
                          Case{"Tab\there", nullptr},
                          Case{"Line\nbreak", nullptr},
                          Case{"Bell\x07", nullptr},
                          Case{"Esc\x1b", nullptr},
                          Case{"All*", nullptr},
                          Case{"What?", nullptr},
                          Case{"<a>", nullptr},
                          Case{"a|b", nullptr},
                          Case{"\"q\"", nullptr},
                          Case{"company.db", nullptr},
                          Case{"company.db.", nullptr},
                          Case{"COMPANY.DB-wal", nullptr},
                          Case{"company.db-journal", nullptr},
                          Case{"krvweb.ini", nullptr},
                          Case{"Stock \x80 2026", "C:\\Data\\Reports\\Stock \x80 2026.krvrpt"}}) {
        std::string path, error;
        const bool taken = reportFileInFolder(c.typed, "C:\\Data\\Reports", path, error);
        // A refusal must carry a message; a taken name must give exactly the expected path.
        EXPECT_EQ(taken, c.path != nullptr) << c.typed;
        if (c.path)
            EXPECT_EQ(path, c.path) << c.typed;
        else
            EXPECT_FALSE(error.empty()) << c.typed;
    }
    std::string path, error;
    EXPECT_FALSE(reportFileInFolder("company.db", "C:\\Data\\Reports", path, error));
    EXPECT_EQ(error, "company.db is kept for the company's data or settings; choose another name.");
}

}  // namespace
}  // namespace krv::reportwriter
