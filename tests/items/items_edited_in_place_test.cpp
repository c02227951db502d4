// The items listed and edited in the window's own list: loaded in item order, cells typed
// over and moved between by the keys, Esc undoing a row, rows added and removed, and the
// item file left as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "items/items_edited_in_place.h"
#include "platform/runtime/ui/keys.h"
#include "tests/items/item_form_fixture.h"

namespace krv {
namespace {

using Lines = std::vector<std::string>;

// The list as shown: "id | description | UPC" per row, the UPC without its leading blanks.
Lines shownRows(ui::Window& window) {
    const ui::ListBox& list = window.list(window.number("?LIST1"));
    Lines rows;
    for (std::size_t row = 1; row <= list.rowCount(); ++row) {
        const std::string upc = list.cell(row, 3).text;
        rows.push_back(list.cell(row, 1).text + " | " + list.cell(row, 2).text + " | " +
                       upc.substr(std::min(upc.size(), upc.find_first_not_of(' '))));
    }
    return rows;
}

class ItemQueueInPlace : public ::testing::Test {
protected:
    void SetUp() override {
        struct Item {
            const char* id;
            const char* description;
            int upc;
        };
        for (const Item& item : {Item{"ZED", "Zinc strap", 0}, Item{"BOLT", "Hex bolt", 555}, Item{"NUT", "Hex nut", 0}})
            test::insertRow(AccessINMaster, [&] {
                INM.ItemID = item.id;
                INM.Description = item.description;
                INM.UPC = Decimal(item.upc);
            });
    }

    test::TempDataFolder folder;
    test::ProbingUser user;
};

TEST_F(ItemQueueInPlace, RowsAreEditedInTheListAndEscPutsARowBack) {
    Lines opened, last;
    std::string focus;
    user.probe([&](ui::Window& window) {
        if (opened.empty()) opened = shownRows(window);
        last = shownRows(window);
        focus = window.control(window.focus()).useName;
    });
    user.in("TestAdiQueueHandler")
        // A double click on the id starts in the description; Esc undoes both cells typed.
        .doubleClickRow("?LIST1", 1, 1).type("?EIP:2", "Carriage bolt").press(ui::key::tab)
        .type("?EIP:3", "777").press(ui::key::esc)
        // Enter keeps the description and goes on to the next row, where Esc undoes only that row.
        .doubleClickRow("?LIST1", 2, 2).type("?EIP:2", "Wing nut").press(ui::key::enter)
        .type("?EIP:2", "Lost").press(ui::key::esc)
        // Insert on the last row appends an empty row in editing; Enter there ends editing.
        .clickRow("?LIST1", 3).press(ui::key::insert).type("?EIP:2", "Spare").press(ui::key::enter)
        .clickRow("?LIST1", 1).press(ui::key::del)
        .close();
    ::TestAdiQueueHandler();
    user.expectDone();

    EXPECT_EQ(opened, (Lines{"BOLT | Hex bolt | 555", "NUT | Hex nut | ", "ZED | Zinc strap | "}));
    EXPECT_EQ(last, (Lines{"NUT | Wing nut | ", "ZED | Zinc strap | ", " | Spare | "}));
    EXPECT_EQ(focus, "?LIST1");
    // Nothing of it reached the item file.
    EXPECT_EQ(test::itemOnFile("BOLT").Description, "Hex bolt");
    EXPECT_EQ(test::itemOnFile("NUT").Description, "Hex nut");
    EXPECT_EQ(test::itemOnFile("ZED").Description, "Zinc strap");
}

// The keys move the editing between the cells: the id column is passed over, Left of the
// description and Right of the UPC end it, Tab from the UPC goes to the next row, and Enter on
// the list edits the column last clicked.
TEST_F(ItemQueueInPlace, KeysMoveBetweenTheEditableCells) {
    Lines path;   // each move: the row selected and the editor with the focus
    user.probe([&](ui::Window& window) {
        const std::string at = std::to_string(window.list(window.number("?LIST1")).selected) + " " +
                               window.control(window.focus()).useName;
        if (path.empty() || path.back() != at) path.push_back(at);
    });
    user.in("TestAdiQueueHandler")
        .doubleClickRow("?LIST1", 1, 3).press(ui::key::left).press(ui::key::left)
        .doubleClickRow("?LIST1", 1, 3).press(ui::key::tab).press(ui::key::down).press(ui::key::shiftTab)
        .press(ui::key::enter).press(ui::key::right)
        .close();
    ::TestAdiQueueHandler();
    user.expectDone();
    EXPECT_EQ(path, (Lines{"1 ?LIST1", "1 ?EIP:3", "1 ?EIP:2", "1 ?LIST1", "1 ?EIP:3", "2 ?EIP:2", "3 ?EIP:2",
                           "3 ?LIST1", "3 ?EIP:3", "3 ?LIST1"}));
}

}  // namespace
}  // namespace krv
