// Session globals and record buffers belong to their thread; the tag and export queues are
// one for the process.
#include <gtest/gtest.h>

#include <thread>

#include "records/records.h"

namespace {

TEST(Globals, SessionValuesArePerThreadAndQueuesAreShared) {
    GLO.GLOBALREQUEST = 4;
    GLO.USERID = "ABC";
    INM.ItemID = "MAIN";
    GLO.TAGQUE.free();

    std::thread other([] {
        EXPECT_EQ(GLO.GLOBALREQUEST, 0);
        EXPECT_TRUE(GLO.USERID.blank());
        EXPECT_EQ(GLO.PRINTPREVIEW, 1);  // reports preview unless a caller asks otherwise
        EXPECT_TRUE(INM.ItemID.blank());
        GLO.GLOBALREQUEST = 2;
        GLO.USERID = "XYZ";
        INM.ItemID = "OTHER";
        GLO.TAGQUE.add(TagQueueRow{7});
    });
    other.join();

    EXPECT_EQ(GLO.GLOBALREQUEST, 4);
    EXPECT_EQ(GLO.USERID, "ABC");
    EXPECT_EQ(INM.ItemID, "MAIN");
    ASSERT_EQ(GLO.TAGQUE.records(), 1u);
    ASSERT_TRUE(GLO.TAGQUE.get(1));
    EXPECT_EQ(GLO.TAGQUE.buffer().ID, 7);
    GLO.TAGQUE.free();
}

}  // namespace
