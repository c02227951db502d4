#pragma once
// A row of a list edited in place, saved while the rows its check reads cannot be read: the
// file is broken just before Enter and mended before the row is given up (Esc), so that the
// list reads its rows again as it stood.
//
//   typeRow(user.in("UpdateINLoc").click("?INSERT"));
//   saveRowWhileUnreadable(user, folder, {"INBin", "DROP ...", "ALTER TABLE INBin ADD ..."}).click("?CANCEL");
#include "platform/runtime/core/input_wait.h"
#include "platform/runtime/ui/keys.h"
#include "tests/support/raw_sql.h"
#include "tests/support/scripted_user.h"
#include "tests/support/temp_data_folder.h"

namespace krv::test {

struct UnreadableFile {
    const char* name;      // the file, as the warning names it
    const char* breaking;  // SQL that makes its rows unreadable
    const char* mending;   // SQL that makes them readable again
};

inline ScriptedUser& saveRowWhileUnreadable(ScriptedUser& user, const TempDataFolder& folder,
                                            const UnreadableFile& file) {
    auto run = [&folder](const char* sql) {
        return [&folder, sql] {
            runSql(folder, sql);
            beforeInputWait();
        };
    };
    return user.meanwhile(run(file.breaking))
        .press(ui::key::enter)
        .answerMessage(file.name, 1)
        .meanwhile(run(file.mending))
        .press(ui::key::esc);
}

// The one message shown, the warning, tells the driver's reason.
inline void expectOneWarningWithItsReason(const ScriptedUser& user) {
    ASSERT_EQ(user.messages().size(), 1u);
    EXPECT_NE(user.messages()[0].request.text.find("no such column"), std::string::npos);
}

}  // namespace krv::test
