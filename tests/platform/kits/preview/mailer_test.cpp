/*
 * Checks the mail sender RUDEZODOdovuve end to end against a local SmtpSink, which stores each
 * message it receives as a set of message-N files that the tests read back. The Mailer fixture
 * gives each test a temporary folder holding a small PDF, and a mail.ini that settings() writes
 * and points the mailer at. TearDown points the mailer back at KRVMAIL.INI. A result of 1 means
 * the mail was sent and 0 means it was refused, with the reason left in threadError(), which the
 * tests compare in full or by its start.
 */
#include "platform/kits/preview/mailer.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/runtime/core/temp_folder.h"
#include "platform/runtime/core/thread_error.h"
#include "smtp_sink.h"

namespace krv::preview {
namespace {

using testing::readFile;
using testing::SmtpSink;

class Mailer : public ::testing::Test {
protected:
    // The password variable is cleared before and after each test so a value from the environment
    // cannot take part in any case.
    void SetUp() override {
        folder = temp.string();
        pdf = folder + "/Item Reorder Report.pdf";
        // The body mixes text with high bytes so the attachment comparison catches any change to
        // the bytes, and the name has spaces so the filename check covers them.
        std::ofstream(pdf, std::ios::binary) << "%PDF-1.5\n\x01\x02\xFF binary body\n%%EOF\n";
        ::unsetenv("KRV_SMTP_PASSWORD");
    }
    void TearDown() override {
        ::unsetenv("KRV_SMTP_PASSWORD");
        // Points the mailer back at its usual file name so later tests do not read this fixture's
        // mail.ini, which goes away with the temporary folder.
        setMailSettingsFile("KRVMAIL.INI");
    }
    void settings(const std::string& lines) {
        // Each call replaces the whole file, so the settings of one loop case never carry into the
        // next.
        std::ofstream(folder + "/mail.ini") << "[SMTP]\n" << lines;
        setMailSettingsFile(folder + "/mail.ini");
    }
    TempFolder temp{"krv-mailer"};
    std::string folder;
    std::string pdf;
};

TEST_F(Mailer, SendsThePdfWithSubjectAndSignatureToTheServer) {
    SmtpSink sink;
    // If ready() is false the sink is not listening, and nothing below could be checked.
    ASSERT_TRUE(sink.ready());
    settings("Host=127.0.0.1\nPort=" + std::to_string(sink.port()) +
             "\nSecurity=none\nFrom=reports@korvale.test\nFromName=Inventory Reports\n");
    long result = RUDEZODOdovuve(2, pdf, "buyer@example.test", "Pat Buyer", "Item Reorder Report \x96 March",
                                 "Regards,\r\nJos\xE9 in Purchasing");
    // On failure the streamed text shows the mailer's own reason.
    ASSERT_EQ(result, 1) << threadError().text;
    std::string base = sink.folder() + "/message-1";
    EXPECT_EQ(readFile(base + ".rcpt"), "buyer@example.test");
    // The subject and signature hold non-ASCII bytes, and the expected strings show them arriving
    // converted in the stored message.
    EXPECT_EQ(readFile(base + ".subject"), "Item Reorder Report \u2013 March");
    EXPECT_EQ(readFile(base + ".to"), "Pat Buyer <buyer@example.test>");
    std::string body = readFile(base + ".body");
    // Carriage returns are removed so the search depends only on the text and its line breaks, not
    // on how lines end in the stored body.
    std::erase(body, '\r');
    EXPECT_NE(body.find("Regards,\nJos\u00e9 in Purchasing"), std::string::npos) << body;
    EXPECT_EQ(readFile(base + ".filename"), "Item Reorder Report.pdf");
    EXPECT_EQ(readFile(base + ".attachment"), readFile(pdf));
}

TEST_F(Mailer, HeaderTextsCannotAddHeadersOrRecipients) {
    SmtpSink sink;
    ASSERT_TRUE(sink.ready());
    settings("Host=127.0.0.1\nPort=" + std::to_string(sink.port()) + "\nSecurity=none\nFrom=reports@korvale.test\n");
    // The CRLF in the subject must not start a new Bcc header, so the message keeps one recipient
    // and the stored .eml has no line starting with Bcc:.
    EXPECT_EQ(RUDEZODOdovuve(2, pdf, "buyer@example.test", "Pat", "Report\r\nBcc: spy@example.test", ""), 1);
    EXPECT_EQ(readFile(sink.folder() + "/message-1.rcpt"), "buyer@example.test");
    EXPECT_EQ(readFile(sink.folder() + "/message-1.eml").find("\nBcc:"), std::string::npos);
    // A comma-separated list is refused as a whole instead of reaching two recipients.
    EXPECT_EQ(RUDEZODOdovuve(2, pdf, "buyer@example.test, spy@example.test", "", "Report", ""), 0);
    EXPECT_EQ(threadError().text, "\"buyer@example.test, spy@example.test\" is not an e-mail address.");
}

TEST_F(Mailer, RefusalsSayWhyAndNeverShowThePassword) {
    // Each case pairs a mail.ini body with the start of the refusal text it must produce.
    struct Case { std::string ini; std::string expectedStart; };
    std::string passwordFile = folder + "/password";
    // The file starts out readable by others, which the third case expects to be refused before
    // any server is tried.
    std::ofstream(passwordFile) << "s3cret-pass\n";
    ::chmod(passwordFile.c_str(), 0644);
    for (const Case& c : std::vector<Case>{
             {"", "No mail server is set up"},
             {"Host=127.0.0.1\nFrom=reports@korvale.test\nSecurity=smoke\n", "The mail settings in"},
             {"Host=127.0.0.1\nPort=1\nSecurity=none\nFrom=reports@korvale.test\nUser=reports\nPasswordFile=" +
                  passwordFile + "\n",
              "The mail password file " + passwordFile + " must belong to this user"},
         }) {
        settings(c.ini);
        EXPECT_EQ(RUDEZODOdovuve(2, pdf, "buyer@example.test", "", "Report", ""), 0);
        // rfind at position 0 tests for a prefix, so only the start of each message is fixed.
        EXPECT_EQ(threadError().text.rfind(c.expectedStart, 0), 0u) << threadError().text;
    }
    // With a private password file the server is tried; it is not there, and the
    // message says so without the password.
    ::chmod(passwordFile.c_str(), 0600);
    EXPECT_EQ(RUDEZODOdovuve(2, pdf, "buyer@example.test", "", "Report", ""), 0);
    // Nothing answers on port 1, so the send fails after the settings and the password file are
    // accepted.
    EXPECT_EQ(threadError().text.rfind("The mail to buyer@example.test was not sent: ", 0), 0u) << threadError().text;
    EXPECT_EQ(threadError().text.find("s3cret"), std::string::npos);
    // A missing PDF is refused with its full path in the message.
    EXPECT_EQ(RUDEZODOdovuve(2, folder + "/missing.pdf", "buyer@example.test", "", "Report", ""), 0);
    EXPECT_EQ(threadError().text, "The PDF file " + folder + "/missing.pdf does not exist.");
}

}  // namespace
}  // namespace krv::preview
