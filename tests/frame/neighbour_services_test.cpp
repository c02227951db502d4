/*
 * Checks three services that are not built yet. Each must show a Not Built Yet message naming
 * itself, then leave the global request at None and the global response at Cancelled. A scripted
 * user answers the message and keeps the transcript.
 */
#include <gtest/gtest.h>

#include "frame/neighbour_services.h"
#include "platform/classlib/levels.h"
#include "tests/support/scripted_user.h"

namespace krv {
namespace {

// Every service not built yet says so, and a caller waiting for a form's answer reads Cancelled.
TEST(NeighbourServices, EachSaysItIsNotBuiltYetAndAFormAnswersCancelled) {
    struct Case { void (*service)(); const char* says; };
    for (const Case& c : {Case{[] { printItemFormBillOfMaterials(false); }, "The bill of materials report"},
                          Case{PrintINHistory, "The inventory history listing"},
                          Case{BrowseINHistoryLimits, "The inventory history report formats"}}) {
        test::ScriptedUser user;
        user.answerMessage(std::string(c.says) + " is not built yet.", 1);
        // Change and Completed are set first, so the checks prove the service overwrote both.
        globalRequest() = toByte(Request::Change);
        globalResponse() = toByte(Response::Completed);
        c.service();
        EXPECT_EQ(responseOf(globalResponse()), Response::Cancelled) << c.says;
        EXPECT_EQ(requestOf(globalRequest()), Request::None) << c.says;
        EXPECT_NE(user.transcriptText().find("Not Built Yet"), std::string::npos) << user.transcriptText();
    }
}

}  // namespace
}  // namespace krv
