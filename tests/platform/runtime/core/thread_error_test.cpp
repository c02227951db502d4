/*
 * Tests the per-thread error record. Each runtime code maps to a fixed text, each setter
 * (setError, setDuplicateKeyError, setDriverError) replaces every field of the record, clearError
 * empties it, and one thread never sees another thread's record.
 */
#include "platform/runtime/core/thread_error.h"

#include <gtest/gtest.h>

#include <thread>

namespace krv {
namespace {

TEST(ThreadError, TextsOfTheRuntimeCodes) {
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {2, "File Not Found"},           {5, "Access Denied"},
        {30, "Entry Not Found"},         {32, "File Is Locked"},
        {33, "Record Not Available"},    {35, "Record Not Found"},
        {37, "File Not Open"},           {40, "Creates Duplicate Key"},
        {43, "Record Is Already Locked"}, {47, "Invalid Record Declaration"},
        {48, "Unable to Log Transaction"}, {52, "File Already Open"},
        {56, "Logout Already Active"},   {89, "Record Changed By Another Station"},
        {90, "File System Error"},       {91, "No Logout Active"},
        {0, ""},                         {12345, "Unknown Error"},
    };
    // Code 0 gives an empty text and a code outside the table gives "Unknown Error"; the code is
    // streamed so that a failure shows which case it was.
    for (const auto& c : cases) EXPECT_EQ(errorTextFor(c.code), c.text) << c.code;
}

TEST(ThreadError, KeepsTheDetailsOfEachKind) {
    setDuplicateKeyError("INM:KeyItemID", "INMaster");
    EXPECT_EQ(threadError().code, 40);
    EXPECT_EQ(threadError().text, "Creates Duplicate Key");
    EXPECT_EQ(threadError().keyName, "INM:KeyItemID");
    EXPECT_EQ(threadError().fileName, "INMaster");

    // A driver error is filed under code 90, with the driver's own number and message kept beside
    // it.
    setDriverError(13, "database table is locked", "INItem");
    EXPECT_EQ(threadError().code, 90);
    EXPECT_EQ(threadError().text, "File System Error");
    EXPECT_EQ(threadError().driverCode, 13);
    EXPECT_EQ(threadError().driverMessage, "database table is locked");
    EXPECT_TRUE(threadError().keyName.empty()) << "a new error replaces every detail of the old one";

    // Setting only a code clears the driver and file details that the previous call left.
    setError(35);
    EXPECT_EQ(threadError().driverCode, 0);
    EXPECT_TRUE(threadError().fileName.empty());

    clearError();
    EXPECT_EQ(errorCode(), 0);
    EXPECT_TRUE(threadError().text.empty());
}

TEST(ThreadError, EachThreadKeepsItsOwn) {
    setError(33, "INTicket");
    int otherCode = -1;
    std::string otherFile;
    std::thread other([&] {
        // seen is added in as thousands, so a new thread that started with an error would make the
        // check for 40 fail.
        int seen = errorCode();  // a new thread starts without an error
        setDuplicateKeyError("INT:KeyTicketID", "INTicket");
        otherCode = errorCode() + seen * 1000;
        otherFile = threadError().keyName;
    });
    other.join();
    EXPECT_EQ(otherCode, 40);
    EXPECT_EQ(otherFile, "INT:KeyTicketID");
    // The main thread still holds what it set before the other thread ran.
    EXPECT_EQ(errorCode(), 33);
    EXPECT_EQ(threadError().fileName, "INTicket");
    EXPECT_TRUE(threadError().keyName.empty());
    // Cleared so that later tests on this thread start without an error.
    clearError();
}

}  // namespace
}  // namespace krv
