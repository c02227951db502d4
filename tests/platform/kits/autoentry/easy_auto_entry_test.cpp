/*
 * Tests the auto-entry kit, which keeps values typed into registered entries and offers earlier
 * ones whose start matches what is typed. The fixture gives each test a fresh temporary folder.
 * globalSetup on library_ sets the data file for every object, and setStatus switches the kit on
 * or off for all of them. form() builds an object for one section with its registered entries and
 * an empty filter. Values are stored with Update and read back with offer, and autoEntryStore
 * reports file errors.
 */
#include "platform/kits/autoentry/easy_auto_entry.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/kits/autoentry/auto_entry_store.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/temp_folder.h"

namespace krv {
namespace {

using Values = std::vector<std::string>;

class AutoEntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = temp_.path();
        // The data file is EasyAutoEntry.tps in this test's own folder. Later globalSetup calls
        // move it, even for objects that were made earlier.
        library_.globalSetup(modulePath(folder_.string()) + "\\EasyAutoEntry.tps", "", 1);
        library_.setStatus(true, 0);
    }
    void TearDown() override {
        // On/off status is shared by all objects, so it is restored here in case a test switched
        // the kit off.
        library_.setStatus(true, 0);
    }

    // A form's object with the given section and entries.
    static EasyAutoEntryClass form(const std::string& section, const Values& entries) {
        EasyAutoEntryClass object;
        object.InitSection(section, "?OK");
        for (const auto& entry : entries) object.RegControl(entry);
        // Values kept under one filter are offered only while that same filter is set; the empty
        // filter is one such group.
        object.SetFilter("");
        return object;
    }

    TempFolder temp_{"krv-autoentry"};
    std::filesystem::path folder_;
    EasyAutoEntryClass library_;
};

TEST_F(AutoEntryTest, CompletesByPrefixWithinItsSectionMostRecentFirst) {
    auto locations = form("UpdateINLoc", {"?INL:Description", "?INL:LocationID"});
    // One value is typed twice and one has trailing spaces. Storing trims the spaces and keeps a
    // repeated value only once.
    for (const char* typed : {"Main Warehouse", "Mobile Truck 1", "main yard   ", "Main Warehouse", "Shop"}) {
        ASSERT_TRUE(locations.Update("?INL:Description", typed)) << autoEntryStore().errorText();
    }
    // Matching ignores case and lists the most recent first. "Main Warehouse" was last typed
    // fourth and "main yard" third; Shop does not match.
    EXPECT_EQ(locations.offer("?INL:Description", "ma"), (Values{"Main Warehouse", "main yard"}));
    EXPECT_TRUE(locations.windowOpen());
    // The entry name is matched without regard to case too. The one-letter prefix also brings in
    // Mobile Truck 1, which was typed before both.
    EXPECT_EQ(locations.offer("?inl:description", "M"), (Values{"Main Warehouse", "main yard", "Mobile Truck 1"}));
    // An empty prefix offers nothing rather than every stored value.
    EXPECT_EQ(locations.offer("?INL:Description", ""), Values{});
    EXPECT_EQ(locations.offer("?INL:LocationID", "M"), Values{});  // another entry of the same form
    // An offer with no matches leaves the completion window closed.
    EXPECT_FALSE(locations.windowOpen());

    // Another procedure with an entry of the same name keeps its own values.
    auto browse = form("BrowseINLoc", {"?INL:Description"});
    EXPECT_EQ(browse.offer("?INL:Description", "M"), Values{});
    // Within one section, a filter divides the values further. Mack is offered only while Trucks
    // is set.
    browse.SetFilter("Trucks");
    ASSERT_TRUE(browse.Update("?INL:Description", "Mack"));
    EXPECT_EQ(browse.offer("?INL:Description", "M"), Values{"Mack"});
    browse.SetFilter("");
    EXPECT_EQ(browse.offer("?INL:Description", "M"), Values{});
}

TEST_F(AutoEntryTest, OnlyRegisteredEntriesAreKeptAndCompleted) {
    auto item = form("UpdateINMaster", {"?INM:Category"});
    // Update on an unregistered entry still reports success but keeps nothing, as the empty offer
    // after registering shows.
    EXPECT_TRUE(item.Update("?INM:Unit", "Each"));
    item.RegControl("?INM:Unit");
    EXPECT_EQ(item.offer("?INM:Unit", "E"), Values{});
    ASSERT_TRUE(item.Update("?INM:Unit", "Each"));
    EXPECT_EQ(item.offer("?INM:Unit", "E"), Values{"Each"});
    // Unregistering stops values already kept from being offered and drops the entry from
    // registeredControls.
    item.unregControl("?INM:Unit");
    EXPECT_EQ(item.offer("?INM:Unit", "E"), Values{});
    EXPECT_EQ(item.registeredControls(), Values{"?INM:Category"});
}

TEST_F(AutoEntryTest, SwitchedOffNothingIsKeptOrOfferedAndEarlierValuesSurvive) {
    auto search = form("SearchINMaster", {"?SearchText"});
    ASSERT_TRUE(search.Update("?SearchText", "Drill"));
    ASSERT_EQ(search.offer("?SearchText", "D").size(), 1u);

    // Switched off, the kit offers nothing, and Update reports success without keeping Driver.
    // Drill, kept earlier, is offered again once the kit is back on.
    library_.setStatus(false, 0);
    EXPECT_EQ(search.offer("?SearchText", "D"), Values{});
    EXPECT_TRUE(search.Update("?SearchText", "Driver"));

    library_.setStatus(true, 0);
    EXPECT_EQ(search.offer("?SearchText", "Dr"), Values{"Drill"});
    search.CloseWindow();
    EXPECT_FALSE(search.windowOpen());
}

TEST_F(AutoEntryTest, ValuesLiveInTheDataFileInForce) {
    auto search = form("SearchINMaster", {"?SearchText"});
    ASSERT_TRUE(search.Update("?SearchText", "Caf\xE9 table"));  // Windows-1252 text
    EXPECT_TRUE(std::filesystem::exists(folder_ / "EasyAutoEntry.tps"));

    // After switching to another folder's file, earlier values are not offered, and a lookup alone
    // does not create the file.
    std::filesystem::create_directory(folder_ / "DATA");
    library_.globalSetup(modulePath((folder_ / "DATA").string()) + "\\EasyAutoEntry.tps", "", 1);
    EXPECT_EQ(search.offer("?SearchText", "caf"), Values{});
    EXPECT_FALSE(std::filesystem::exists(folder_ / "DATA" / "EasyAutoEntry.tps"));  // nothing kept there yet

    // The first file is found again under an upper-case spelling of its path, and an upper-case
    // prefix still finds the kept value.
    library_.globalSetup(modulePath(folder_.string()) + "\\EASYAUTOENTRY.TPS", "", 1);
    EXPECT_EQ(search.offer("?SearchText", "CAF\xC9"), Values{"Caf\xE9 table"});
}

TEST_F(AutoEntryTest, AFileThatIsNotTheKitsIsReportedAndLeftAlone) {
    const std::string text = "[Settings]\nThis is not a database, and it stays as it is.\n";
    // A plain text file is put where the data file goes; the kit must refuse it rather than
    // overwrite it.
    std::ofstream(folder_ / "EasyAutoEntry.tps") << text;
    auto search = form("SearchINMaster", {"?SearchText"});

    EXPECT_FALSE(search.Update("?SearchText", "Drill"));
    EXPECT_NE(autoEntryStore().errorText().find("EasyAutoEntry.tps: file is not a database"), std::string::npos)
        << autoEntryStore().errorText();
    EXPECT_EQ(search.offer("?SearchText", "D"), Values{});

    std::ifstream in(folder_ / "EasyAutoEntry.tps");
    std::stringstream kept;
    kept << in.rdbuf();
    // The file is still exactly as it was written.
    EXPECT_EQ(kept.str(), text);
}

}  // namespace
}  // namespace krv
