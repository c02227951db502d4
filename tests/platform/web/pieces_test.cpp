/*
 * Unit tests that drive the web host's small pieces directly, without a running host. They cover
 * password hashing, the user store file, turning a page's posted fields into a UI action,
 * conversion between record bytes and UTF-8 JSON, the JSON sent for colours, dates, fonts and
 * drag-and-drop, and cutting server paths out of messages. The tests share no state. The user
 * store test does change the process's working folder, and it restores it before its lookups.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/runtime/core/temp_folder.h"
#include "platform/runtime/core/windows1252.h"
#include "platform/runtime/ui/keys.h"
#include "platform/web/action_params.h"
#include "platform/web/page_text.h"
#include "platform/web/password_hash.h"
#include "platform/web/person_text.h"
#include "platform/web/user_store.h"
#include "platform/web/view_json.h"

namespace krv::web {
namespace {

TEST(PasswordHash, VerifiesOnlyTheSamePasswordAndNeverKeepsItInTheClear) {
    std::string hash = hashPassword("s3cret-enough");
    EXPECT_EQ(hash.rfind("$argon2id$", 0), 0u) << hash;
    // The password's text must not appear anywhere in the stored hash.
    EXPECT_EQ(hash.find("s3cret-enough"), std::string::npos);
    EXPECT_NE(hash, hashPassword("s3cret-enough"));   // salted
    EXPECT_EQ(verifyPassword(hash, "s3cret-enough"), PasswordCheck::Match);
    // Each wrong candidate differs from the right one only by the case of one letter, by being
    // empty, or by a trailing space, so verification must compare exactly.
    for (const char* wrong : {"s3cret-enougH", "", "s3cret-enough "})
        EXPECT_EQ(verifyPassword(hash, wrong), PasswordCheck::NoMatch) << wrong;
    // An empty or malformed stored hash gives NoMatch rather than an error, even when the
    // candidate equals the stored text.
    EXPECT_EQ(verifyPassword("", "anything"), PasswordCheck::NoMatch);
    EXPECT_EQ(verifyPassword("not a hash", "not a hash"), PasswordCheck::NoMatch);
}

TEST(UserStore, KeepsAbsoluteFoldersInAnOwnerOnlyFileAndRefusesToOverwriteUnlessAsked) {
    namespace fs = std::filesystem;
    TempFolder folder("krv-users");
    const fs::path& top = folder.path();
    fs::create_directories(top / "data");
    fs::path previous = fs::current_path();
    // The relative "data" given to add resolves against this working folder. Restoring the
    // previous folder before the lookups shows that the store kept an absolute path that no longer
    // depends on it.
    fs::current_path(top);
    UserStore users((top / "users.ini").string());
    std::string error;
    ASSERT_TRUE(users.add({"adm", "demo", "data"}, "first password", &error)) << error;
    fs::current_path(previous);
    // The user was added as lowercase "adm"/"demo" and is found as uppercase, so lookup by user
    // and company ignores case.
    auto stored = users.find("ADM", "DEMO");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->user.dataPath, (top / "data").string()) << "not the working folder's";
    EXPECT_EQ(verifyPassword(stored->passwordHash, "first password"), PasswordCheck::Match);
    struct stat info {};
    ASSERT_EQ(::stat((top / "users.ini").c_str(), &info), 0);
    // Only the owner's read and write bits may be set on the file, which holds password hashes.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    struct Bad { HostUser user; const char* why; };
    // Each bad user must be refused with an error containing its phrase: a duplicate of ADM/DEMO,
    // a data folder that does not exist, and a refused user id.
    for (const Bad& bad : {Bad{{"ADM", "DEMO", (top / "data").string()}, "exists already"},
                           Bad{{"BOB", "DEMO", (top / "nowhere").string()}, "does not exist"},
                           Bad{{"BOBBY", "DEMO", (top / "data").string()}, "user id"}}) {
        EXPECT_FALSE(users.add(bad.user, "second password", &error)) << bad.why;
        EXPECT_NE(error.find(bad.why), std::string::npos) << error;
    }
    // The refused adds must leave the first password's hash in place.
    EXPECT_EQ(verifyPassword(users.find("adm", "demo")->passwordHash, "first password"), PasswordCheck::Match)
        << "kept";
    // With Existing::Replace a duplicate is accepted and its new hash overwrites the old one.
    ASSERT_TRUE(users.add({"ADM", "DEMO", (top / "data").string()}, "second password", &error,
                          UserStore::Existing::Replace)) << error;
    EXPECT_EQ(verifyPassword(users.find("adm", "demo")->passwordHash, "second password"), PasswordCheck::Match);
}

TEST(ActionParams, TurnsThePagesFieldsIntoInput) {
    using Kind = ui::UserAction::Kind;
    // By the checks below, button "2" maps to mouseRight, "double" to doubleClick, zone "header"
    // to ListZone::Header and mods 512 to ctrl.
    auto action = actionFromParams({{"kind", "click"}, {"control", "7"}, {"row", "3"}, {"column", "2"}, {"zone", "header"},
                                    {"button", "2"}, {"double", "1"}, {"mods", "512"}});
    ASSERT_TRUE(action);
    EXPECT_EQ(action->kind, Kind::Click);
    EXPECT_EQ(action->control, 7);
    EXPECT_EQ(action->row, 3);
    EXPECT_EQ(action->column, 2);
    EXPECT_EQ(action->zone, ui::ListZone::Header);
    EXPECT_EQ(action->button, ui::key::mouseRight);
    EXPECT_TRUE(action->doubleClick);
    EXPECT_EQ(action->modifiers, ui::key::ctrl);

    // Here mods 256 maps to shift, and "target" fills the drop control.
    action = actionFromParams({{"kind", "drag"}, {"control", "4"}, {"row", "2"}, {"target", "9"}, {"targetRow", "1"}, {"mods", "256"}});
    ASSERT_TRUE(action);
    EXPECT_EQ(action->kind, Kind::Drag);
    EXPECT_EQ(action->target, 9);
    EXPECT_EQ(action->modifiers, ui::key::shift);

    // The text arrives as UTF-8 and must come out as Windows-1252 bytes; "replace" sets the
    // replace flag.
    action = actionFromParams({{"kind", "type"}, {"control", "2"}, {"text", "Caf\xC3\xA9 \xE2\x82\xAC"}, {"replace", "1"}});
    ASSERT_TRUE(action);
    EXPECT_EQ(action->text, "Caf\xE9 \x80");   // Windows-1252, as records hold it
    EXPECT_TRUE(action->replace);

    // The sequence number is kept as an unsigned count.
    action = actionFromParams({{"kind", "key"}, {"key", "9"}, {"seq", "4102"}});
    ASSERT_TRUE(action);
    EXPECT_EQ(action->number, 4102u);  // the page's count of its inputs

    action = actionFromParams({{"kind", "focus"}, {"control", "5"}});
    ASSERT_TRUE(action);
    EXPECT_EQ(action->kind, Kind::Focus);
    EXPECT_EQ(action->control, 5);

    struct Bad { Params params; const char* why; };
    // Each bad set must fail and fill the error: an unknown kind, a key without its code, trailing
    // non-digits, a negative count, and a row past the integer range.
    for (const Bad& bad : {Bad{{{"kind", "fly"}}, "unknown kind"}, Bad{{{"kind", "key"}}, "key without code"},
                           Bad{{{"kind", "click"}, {"control", "7x"}}, "not a number"},
                           Bad{{{"kind", "key"}, {"key", "9"}, {"seq", "-1"}}, "a count below zero"},
                           Bad{{{"kind", "click"}, {"row", "99999999999999"}}, "too large"}}) {
        std::string error;
        EXPECT_FALSE(actionFromParams(bad.params, &error)) << bad.why;
        EXPECT_FALSE(error.empty()) << bad.why;
    }
}

TEST(PageText, RecordBytesGoOutAsUtf8AndComeBack) {
    // utf8 turns record bytes into UTF-8, and jsonText then escapes the quote, backslash and
    // newline.
    const std::string json = jsonText({{"a", utf8("Qu\xE9 \"x\"\\\n\x80")}});
    EXPECT_EQ(json, "{\"a\":\"Qu\xC3\xA9 \\\"x\\\"\\\\\\n\xE2\x82\xAC\"}");
    // Parsing the JSON and converting back must give the original record bytes.
    EXPECT_EQ(windows1252::fromUtf8(Json::parse(json)["a"].get<std::string>()).bytes, "Qu\xE9 \"x\"\\\n\x80");
}

TEST(ViewJson, ColoursAndDatesAsThePageShowsThem) {
    // The default colour gives an empty string, so no colour is sent.
    EXPECT_EQ(cssColour(ui::defaultColour), "");
    EXPECT_EQ(cssColour(0x0000FF), "#ff0000");       // BGR order
    // The low byte is red, the middle byte green and the high byte blue: 0x80FF00 gives red 00,
    // green ff and blue 80, so #00ff80.
    EXPECT_EQ(cssColour(0x80FF00), "#00ff80");
    EXPECT_EQ(cssColour(static_cast<long>(0x8000000FL)), "#f0f0f0");   // button face
    // Dates convert both ways; 0 stands for no date, so an impossible day such as February 30, or
    // text that is no date, gives 0.
    EXPECT_EQ(isoDate(82531), "2026-12-14");
    EXPECT_EQ(isoDate(0), "");
    EXPECT_EQ(dateFromIso("2026-12-14"), 82531);
    EXPECT_EQ(dateFromIso("2026-02-30"), 0);
    EXPECT_EQ(dateFromIso("soon"), 0);
}

TEST(ViewJson, FontsGoOnlyWhereTheyAreSetWithTheirPartsThatAreSet) {
    ui::WindowView window;
    // With the default colour and zero style, only name and size may appear in the window's font.
    window.font = {"Arial", 10, ui::defaultColour, 0, 0};
    ui::ControlView styled, plain;
    // Bold must become weight 700, and the colour must turn into #ff0000. The fourth field, 238,
    // appears nowhere in the expected JSON.
    styled.font = {"Courier New", 12, 0x0000FF, 238,
                   ui::fontStyle::bold | ui::fontStyle::italic | ui::fontStyle::strikeout};
    window.controls = {styled, plain};
    const Json json = windowsJson({window})[0];
    EXPECT_EQ(json["font"], Json::parse(R"({"name":"Arial","size":10})"));
    EXPECT_EQ(json["controls"][0]["font"],
              Json::parse(R"({"name":"Courier New","size":12,"color":"#ff0000","weight":700,"italic":true,"strikeout":true})"));
    EXPECT_FALSE(json["controls"][1].contains("font")) << "the plain control has none";
}

TEST(ViewJson, ListsCarryTheirDragAndDropSignaturesAndTheDropCursorOnlyWhenSet) {
    ui::WindowView window;
    ui::ControlView tickets, batches, plain;
    tickets.dragId = "List";
    batches.dropId = "List";
    batches.dropCursor = "~drop.cur";
    window.controls = {tickets, batches, plain};
    const Json json = windowsJson({window})[0]["controls"];
    EXPECT_EQ(json[0]["dragId"], "List");
    // A list with only a drag id carries no dropCursor key.
    EXPECT_FALSE(json[0].contains("dropCursor"));
    EXPECT_EQ(json[1]["dropId"], "List");
    EXPECT_EQ(json[1]["dropCursor"], "~drop.cur");
    // A control with none of these set carries none of the keys.
    for (const char* key : {"dragId", "dropId", "dropCursor"}) EXPECT_FALSE(json[2].contains(key)) << key;
}

// Messages for the person name files, never the host's folders; text that only looks a little
// like a path stays as it is.
TEST(PersonText, PathsOfTheServerAreCutDownToTheFilesName) {
    struct Case {
        const char* sent;
        const char* shown;
    };
    // Paths are cut to the name after their last separator of either kind, even when spaces and
    // both separators occur, as in "/home/a b/my data/DEMO\\Stock Status.pdf" becoming "Stock
    // Status.pdf". The last three cases keep colons in ratios and times, slashes in dates and
    // fractions, and a URL as they are.
    for (const Case& c : {
             Case{"The file could not be kept for download: cannot make a temporary file "
                  "/tmp/krv-host-12-ab/krv-offers-x/offer-1a2b: No space left on device.",
                  "The file could not be kept for download: cannot make a temporary file offer-1a2b: No space left on "
                  "device."},
             Case{"The file /home/a b/my data/DEMO\\Stock Status.pdf could not be read.",
                  "The file Stock Status.pdf could not be read."},
             Case{"Error 90 (the database '/srv/krv/DEMO/company.db' is locked)",
                  "Error 90 (the database 'company.db' is locked)"},
             Case{"\\\\server\\share\\Counts.tsv, then /tmp/x", "Counts.tsv, then x"},
             Case{"The PDF file C:\\srv\\my data\\Sessions\\session-4f\\removed.pdf could not be created.",
                  "The PDF file removed.pdf could not be created."},
             Case{"Ratio 2:1, at 10:30, see A:B", "Ratio 2:1, at 10:30, see A:B"},
             Case{"Date 12/14/2026, 50/50 and/or F2 / F7", "Date 12/14/2026, 50/50 and/or F2 / F7"},
             Case{"Served at http://127.0.0.1:8080/ now", "Served at http://127.0.0.1:8080/ now"},
         }) {
        EXPECT_EQ(withoutServerPaths(c.sent), c.shown) << c.sent;
    }
    // The rule holds where messages leave for the page: refusals and message boxes.
    const std::string sent = "cannot make a temporary file /tmp/krv-host-1/offer-9";
    // errorJson and dialogJson must apply the same cutting as withoutServerPaths.
    EXPECT_EQ(nlohmann::json::parse(errorJson(sent))["error"], "cannot make a temporary file offer-9");
    ui::MessageRequest box;
    box.text = sent;
    EXPECT_EQ(dialogJson(box)["text"], "cannot make a temporary file offer-9");
}

}  // namespace
}  // namespace krv::web
