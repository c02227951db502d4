// A file that could not be opened stays failed while its users last, and each press of the person
// that meets the failure is told it once, however many of that press's steps meet it.
#include <gtest/gtest.h>

#include "platform/classlib/error_class.h"
#include "platform/classlib/levels.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/data_session.h"
#include "platform/runtime/ui/desktop.h"
#include "records/file_managers.h"
#include "tests/platform/classlib/reported_warnings.h"
#include "tests/support/raw_sql.h"
#include "tests/support/temp_data_folder.h"

namespace krv {
namespace {

TEST(FileManagerOpenFailure, IsToldOnceForEachPressThatMeetsIt) {
    test::TempDataFolder folder;
    AccessINBin.Open();
    ASSERT_EQ(AccessINBin.UseFile(), Level::Benign);  // the table made
    AccessINBin.Close();
    closeSessionConnections();
    test::runSql(folder, "ALTER TABLE INBin DROP COLUMN Description");

    test::ReportedWarnings warnings;
    AccessINBin.Open();
    const struct {
        const char* name;
        int steps;  // that use the file, each telling what it met again as a caller would
    } presses[] = {
        {"the first press", 3}, {"one that does not use the file", 0}, {"the next press", 1}, {"one after it", 2}};
    std::size_t told = 0;
    for (const auto& press : presses) {
        ++ui::Desktop::current().pressesTaken;
        for (int step = 0; step < press.steps; ++step) {
            EXPECT_EQ(AccessINBin.UseFile(), Level::Fatal) << press.name;
            EXPECT_EQ(errorCode(), errors::invalidRecordDeclaration) << press.name;
            AccessINBin.Errors().ThrowFile(Msg::RecordRetrievalError, AccessINBin.name());
        }
        if (press.steps > 0) ++told;
        ASSERT_EQ(warnings.all().size(), told) << press.name;
        if (press.steps == 0) continue;
        EXPECT_EQ(warnings.all().back().number, Msg::OpenFailed) << press.name;
        EXPECT_EQ(warnings.all().back().text1, "INBin") << press.name;
    }
    AccessINBin.Close();
}

}  // namespace
}  // namespace krv
