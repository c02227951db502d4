/*
 * Tests the list control on the runtime's windows. They check that a column format string parses
 * into columns, groups and per-row field positions and is written back exactly as given. They
 * check that bad format text is refused with a message while the list keeps the format it had, and
 * how a cell reads its row's fields through its picture, colour, style, icon and tip fields. Each
 * event test scripts the user before its window opens, then builds a log inside the event loop and
 * compares it with the expected sequence.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/runtime/core/queue.h"
#include "platform/runtime/core/record_fields.h"
#include "platform/runtime/ui/desktop.h"
#include "platform/runtime/ui/keys.h"
#include "platform/runtime/ui/property.h"
#include "platform/runtime/ui/queue_rows.h"
#include "platform/runtime/ui/window.h"
#include "tests/support/scripted_user.h"

namespace krv::ui {
namespace {

using Lines = std::vector<std::string>;

TEST(ListFormat, ParsesColumnsAndWritesThemBackUnchanged) {
    const std::string browse =
        "50L(2)|M*YP~Item ID~L(1)@s15@105L(2)|M*P~Description~L(1)@s60@38R(2)|M*P~UPC~L(1)@n_30b@";
    auto format = ListFormat::parse(browse);
    ASSERT_TRUE(format);
    ASSERT_EQ(format->columns.size(), 3u);
    // In the first column the value is field 0, the four colours fields 1 to 4 (from '*'), the
    // style field 5 (from 'Y') and the tip field 6 (from 'P').
    const ListColumn& id = format->columns[0];
    EXPECT_EQ(id.width, 50);
    EXPECT_EQ(id.justification.side, 'L');
    EXPECT_EQ(id.justification.indent, 2);
    EXPECT_TRUE(id.rightBorder() && id.resizable() && id.colours() && id.style() && id.tip());
    EXPECT_EQ(id.header, "Item ID");
    ASSERT_TRUE(id.headerJustification);
    EXPECT_EQ(id.headerJustification->indent, 1);
    EXPECT_EQ(id.picture, "@s15");
    // value, four colours, style, tip
    EXPECT_EQ(id.fieldCount(), 7);
    EXPECT_EQ(id.colourField(), 1);
    EXPECT_EQ(id.styleField(), 5);
    EXPECT_EQ(id.tipField(), 6);
    // The second column begins where the first column's seven fields end.
    EXPECT_EQ(format->columns[1].firstField, 7);
    EXPECT_EQ(format->columns[2].justification.side, 'R');
    // The second and third columns have no 'Y', so each has six fields: value, four colours and
    // tip, which makes 19 per row.
    EXPECT_EQ(format->fieldsPerRow(), 7 + 6 + 6);

    // These texts cover an icon flag, a bare column with no header or picture, a bracketed group
    // with its own header, and a group with its own width whose columns have no border.
    for (const std::string& text :
         {browse, std::string("10L(11)|*J@s1@38R(2)|*~Date~L(2)@d1@"), std::string("40L(2)|M"),
          std::string("45L(2)|*~Location~@s10@[52R(2)|*~Current~@n-15.4@52R(2)|*~Count~@n-15.4@]|~Quantity~"),
          std::string("[49L(2)*@s15@240L(2)*@s60@](191)|~Component~L(2)61R(2)|*~Quantity~L(2)@n14.4b@")}) {
        auto parsed = ListFormat::parse(text);
        ASSERT_TRUE(parsed) << text;
        // The text is rebuilt from the parsed parts, so parsing must keep every flag and delimiter
        // for the result to match byte for byte.
        EXPECT_EQ(parsed->text(), text);
    }
    auto notes = ListFormat::parse("10L(11)|*J@s1@");
    EXPECT_TRUE(notes->columns[0].icon());
    // '*' takes fields 1 to 4, so the icon field that 'J' adds is field 5.
    EXPECT_EQ(notes->columns[0].iconField(), 5);
    auto grouped = ListFormat::parse("45L(2)|*~Location~@s10@[52R(2)|*~Current~@n-15.4@52R(2)|*~Count~@n-15.4@]|~Quantity~");
    ASSERT_EQ(grouped->groups.size(), 1u);
    EXPECT_EQ(grouped->groups[0].header, "Quantity");
    // The group's column bounds count from 1, so the second and third columns are 2 and 3, while a
    // column's group number also counts from 1.
    EXPECT_EQ(grouped->groups[0].firstColumn, 2);
    EXPECT_EQ(grouped->groups[0].lastColumn, 3);
    EXPECT_EQ(grouped->columns[2].group, 1);
    // With no parenthesised number after ']', the group's width is 0.
    EXPECT_EQ(grouped->groups[0].width, 0);
    // A group may give its own width; its columns may have no border between them.
    auto component = ListFormat::parse("[49L(2)*@s15@240L(2)*@s60@](191)|~Component~L(2)");
    ASSERT_TRUE(component);
    EXPECT_EQ(component->groups[0].width, 191);
    // The '|' after the group's width belongs to the group, and the first column inside has none,
    // so it draws no right border.
    EXPECT_EQ(component->groups[0].flags, "|");
    EXPECT_EQ(component->groups[0].headerJustification->indent, 2);
    EXPECT_FALSE(component->columns[0].rightBorder());
}

TEST(ListFormat, InvalidTextIsRefusedWithAMessageAndTheListKeepsItsFormat) {
    struct Case { std::string text; std::string says; };
    for (const Case& c : std::vector<Case>{
             {"L(2)|M~Item~", "position 1: a column must start with its width"},
             {"50X", "justification L, R, C or D expected"},
             {"50L(2)~Item ID", "a header opened with '~' is not closed"},
             {"50L(2)@s15", "a picture opened with '@' is not closed"},
             {"[50L(2)@s15@", "a group opened with '[' is not closed"},
             {"50L(x)", "indent must be a number in parentheses"},
             {"[50L(2)@s15@](x)", "a group's width must be a number in parentheses"},
         }) {
        std::string error;
        // A refused parse is falsy and fills the error. The test checks only a substring, so a
        // message may carry a position prefix.
        EXPECT_FALSE(ListFormat::parse(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << ": " << error;
    }
    ListBox list;
    ASSERT_TRUE(list.setFormat("40L(2)|M~Unit~@s8@"));
    std::string error;
    // A refused format leaves the list on its previous one, as formatText shows.
    EXPECT_FALSE(list.setFormat("40L(2)|M~Unit", &error));
    EXPECT_EQ(list.formatText(), "40L(2)|M~Unit~@s8@");
}

// Fields in the order the format expects them: seven for the first column, the quantity for the
// second, and the mark plus its icon tag for the third. A colour of -1 stands for no colour, and
// the cell passes it through as -1.
struct ItemRow {
    FixedString<15> itemId;
    long fg = -1, bg = -1, selFg = -1, selBg = -1;
    long style = 0;
    FixedString<60> tip;
    Decimal quantity;
    FixedString<1> mark;
    long tag = 1;
};

TEST(ListBox, CellsReadValuesThroughPicturesWithColoursStylesIconsAndTips) {
    Queue<ItemRow> queue;
    queue.buffer().itemId = "A-100";
    queue.buffer().fg = 0x8000;
    queue.buffer().selFg = 0xFF00;
    queue.buffer().style = 1;
    queue.buffer().tip = "Anchor bolt";
    queue.buffer().quantity = Decimal::fromText("1234.5");
    queue.buffer().tag = 2;
    queue.add();
    // This field list must follow the format's field positions (7 + 1 + 2 = 10), or each cell
    // reads the wrong member.
    QueueRows<ItemRow> rows(queue, {field(&ItemRow::itemId), field(&ItemRow::fg), field(&ItemRow::bg), field(&ItemRow::selFg),
                                    field(&ItemRow::selBg), field(&ItemRow::style), field(&ItemRow::tip),
                                    field(&ItemRow::quantity), field(&ItemRow::mark), field(&ItemRow::tag)});
    ListBox list;
    ASSERT_TRUE(list.setFormat("50L(2)|M*YP~Item ID~@s15@52R(2)|~On Hand~@n-12.2@10L(2)J@s1@"));
    list.bind(&rows);
    // Icon numbers index this list from 1, so a tag of 2 picks the second name.
    list.icons = {"~Checkoff.ico", "~Checkon.ico"};
    list.styles[1].fontWeight = 700;
    ASSERT_EQ(list.rowCount(), 1u);
    // Rows and columns are both numbered from 1.
    ListCell id = list.cell(1, 1);
    EXPECT_EQ(id.text, "A-100");
    EXPECT_EQ(id.foreground, 0x8000);
    EXPECT_EQ(id.background, -1);
    EXPECT_EQ(id.selectedForeground, 0xFF00);
    EXPECT_EQ(id.style, 1);
    EXPECT_EQ(list.styles.at(id.style).fontWeight, 700);
    EXPECT_EQ(id.tip, "Anchor bolt");
    // The picture @n-12.2 gives 1234.5 a thousands separator and two decimals, right-aligned in 12
    // characters: four spaces plus "1,234.50".
    EXPECT_EQ(list.cell(1, 2).text, "    1,234.50");
    EXPECT_EQ(list.cell(1, 3).icon, 2);
    EXPECT_EQ(list.cell(1, 3).iconName, "~Checkon.ico");
    // A row beyond rowCount gives an empty cell rather than failing.
    EXPECT_EQ(list.cell(2, 1).text, "");   // no such row
}

// A browse-like window: batches above (a drop target), tickets below (a drag source).
struct ListWindow {
    Window window{"Batches"};
    TextRows batches{{{"1", "North"}, {"2", "South"}, {"3", "East"}}};
    TextRows tickets{{{"T-1", "Pipe"}, {"T-2", "Valve"}, {"T-3", "Hose"}}};
    int batchList, ticketList;
    Lines log;

    ListWindow() {
        window.procedureName = "BrowseBatches";
        // add returns the control's number: the batch list is 1 and the ticket list is 2, which
        // puts them at view.controls[0] and [1].
        batchList = window.add(ControlType::List, "?BatchList");
        window.list(batchList).setFormat("20L(2)|M~Batch~@s4@60L(2)|M~Description~@s20@");
        window.list(batchList).bind(&batches);
        window.control(batchList).dropId = "List";
        ticketList = window.add(ControlType::List, "?List");
        window.list(ticketList).setFormat("30L(2)|M~Ticket No.~@s10@60L(2)|M~Description~@s20@");
        window.list(ticketList).bind(&tickets);
        // The drag id matches the batch list's drop id, so rows dragged from the tickets may be
        // dropped on the batches.
        window.control(ticketList).dragId = "List";
    }

    void run() {
        window.open();
        // nextEvent yields nothing once the window has closed, which ends the loop.
        while (auto e = window.nextEvent()) {
            // Control 0 marks a window-level event, which has no list to report on.
            if (e->control == 0) continue;
            const ListBox& l = window.list(e->control);
            std::string line = eventName(e->code) + " " + window.control(e->control).useName + " down " +
                               std::to_string(l.mouseDownRow) + "," + std::to_string(l.mouseDownColumn) + " selected " +
                               std::to_string(l.selected);
            if (Desktop::current().keyState & key::shift) line += " shift";
            if (Desktop::current().keyState & key::ctrl) line += " ctrl";
            if (e->code == EventCode::Drop) line += " row " + std::to_string(e->row) + " id " + e->dragId;
            log.push_back(line);
            // Renaming column 1's header rewrites the list's format text, as the final check
            // shows.
            if (e->code == EventCode::HeaderPressed) window.setProperty(e->control, prop::header, "Ticket No.[+]", 1);
        }
    }
};

TEST(ListEvents, HeaderClickRowClickDividerAndDragWithCtrl) {
    test::ScriptedUser user;
    ListWindow browse;
    user.in("BrowseBatches")
        .clickHeader("?List", 1, key::shift)
        .clickRow("?List", 3, 2)
        .doubleClickDivider("?List", 1)
        .drag("?List", 2, "?BatchList", 1, key::ctrl)
        .doubleClickRow("?List", 1)
        .close();
    browse.run();
    // The two Selected lines come from focus: the batch list gets it at open and the ticket list
    // gets it with the header click, while shift is held. The drag first selects row 2, then the
    // source raises Dragging and Drag, and the target raises Drop with row 1 and the matched id.
    EXPECT_EQ(browse.log, (Lines{
                              "Selected ?BatchList down 0,0 selected 0",
                              "Selected ?List down 0,0 selected 0 shift",
                              "HeaderPressed ?List down 0,1 selected 0 shift",
                              "NewSelection ?List down 3,2 selected 3",
                              "DividerDoubleClicked ?List down 0,1 selected 3",
                              "NewSelection ?List down 0,1 selected 2 ctrl",
                              "Dragging ?List down 0,1 selected 2 ctrl",
                              "Drag ?List down 0,1 selected 2 ctrl",
                              "Drop ?BatchList down 0,0 selected 0 ctrl row 1 id List",
                              "NewSelection ?List down 1,1 selected 1",
                              "Accepted ?List down 1,1 selected 1",
                          }));
    // The batch list records row 1, where the drop was released.
    EXPECT_EQ(browse.window.list(browse.batchList).mouseUpRow, 1);
    // The header text changed while the window ran shows in the view a front end draws.
    WindowView view = browse.window.snapshot();
    EXPECT_EQ(view.controls[1].headers, (Lines{"Ticket No.[+]", "Description"}));
    EXPECT_EQ(view.controls[1].rows[2][1].text, "Hose");
    EXPECT_EQ(browse.window.list(browse.ticketList).formatText(), "30L(2)|M~Ticket No.[+]~@s10@60L(2)|M~Description~@s20@");
}

// A front end is shown only the rows a list's height holds: the view follows the selection
// as keys move it a page or to either end, and stays where the wheel scrolls it.
TEST(ListView, ShowsTheRowsItsHeightHoldsFollowingTheSelectionAndTheWheel) {
    Window window{"Numbers"};
    TextRows numbers;
    for (int n = 1; n <= 100; ++n) numbers.add({std::to_string(n)});
    window.procedureName = "BrowseNumbers";
    const int list = window.add(ControlType::List, "?List");
    window.list(list).setFormat("20L(2)|M~Number~@s4@");
    window.list(list).bind(&numbers);
    // The height holds the header plus exactly five rows, so five rows are in view.
    window.control(list).height = listHeaderHeight + 5 * listRowHeight;
    ASSERT_EQ(window.rowsInView(list), 5);

    test::ScriptedUser user;
    user.in("BrowseNumbers")
        .clickRow("?List", 2)
        .press(key::pageDown).press(key::pageDown).press(key::end).press(key::pageUp).press(key::home)
        .scroll("?List", 40).scroll("?List", 99)
        .close();
    Lines shown;
    window.open();
    while (auto e = window.nextEvent()) {
        if (e->code != EventCode::NewSelection && e->code != EventCode::Scrolled) continue;
        WindowView view = window.snapshot();
        // Views are indexed from 0 while control numbers start at 1.
        const ControlView& c = view.controls[static_cast<std::size_t>(list - 1)];
        std::string line = eventName(e->code) + " selected " + std::to_string(c.selected) + " rows " +
                           std::to_string(c.firstRow) + ".." + std::to_string(c.firstRow + int(c.rows.size()) - 1) +
                           " of " + std::to_string(c.rowCount);
        if (!c.rows.empty()) line += " first " + c.rows.front().front().text;
        shown.push_back(line);
    }
    // Page Down moves the selection 5 rows and scrolls just far enough to show it at the bottom (7
    // gives rows 3..7). Page Up from 100 puts 95 at the top. The wheel moves the view without the
    // selection, and scrolling to 99 stops at 96 so five rows stay filled.
    EXPECT_EQ(shown, (Lines{
                         "NewSelection selected 2 rows 1..5 of 100 first 1",
                         "NewSelection selected 7 rows 3..7 of 100 first 3",
                         "NewSelection selected 12 rows 8..12 of 100 first 8",
                         "NewSelection selected 100 rows 96..100 of 100 first 96",
                         "NewSelection selected 95 rows 95..99 of 100 first 95",
                         "NewSelection selected 1 rows 1..5 of 100 first 1",
                         "Scrolled selected 1 rows 40..44 of 100 first 40",
                         "Scrolled selected 1 rows 96..100 of 100 first 96",   // no further than the last row
                     }));
}

TEST(ListEvents, DropOnAControlWithoutAMatchingSignatureDoesNothingAndArrowsMoveTheRow) {
    test::ScriptedUser user;
    ListWindow browse;
    // "Other" does not match the ticket list's drag id "List", so the drop is refused.
    browse.window.control(browse.batchList).dropId = "Other";
    user.in("BrowseBatches")
        .drag("?List", 2, "?BatchList", 1)
        .clickRow("?List", 1)
        .press(key::down).press(key::down).press(key::down)
        .press(key::up)
        .close();
    browse.run();
    for (const std::string& line : browse.log) EXPECT_EQ(line.find("Drop"), std::string::npos) << line;
    // After the click on row 1, the third Down stops at row 3 because the list has three rows, and
    // Up leaves row 2.
    EXPECT_EQ(browse.window.list(browse.ticketList).selected, 2);
}

TEST(ListEvents, ADragShowsTheTargetsDropCursorUntilTheDropAndTheViewNamesIt) {
    test::ScriptedUser user;
    ListWindow browse;
    browse.window.setProperty(browse.batchList, "dropCursor", "~drop.cur");
    // The second drag stays within the ticket list, which has no drop id and never shows the drop
    // cursor.
    user.in("BrowseBatches").drag("?List", 2, "?BatchList", 1).drag("?List", 1, "?List", 2).close();
    browse.run();
    const std::string shown = user.transcriptText();
    EXPECT_NE(shown.find("cursor ~drop.cur"), std::string::npos) << shown;
    EXPECT_LT(shown.find("cursor ~drop.cur"), shown.find("cursor arrow")) << shown;   // the drop brings the arrow back
    // Exactly one '~' means the drop cursor was shown once, only for the batch list.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '~'), 1) << shown;   // the list itself accepts nothing
    // The desktop cursor is cleared once the run ends.
    EXPECT_EQ(Desktop::current().cursor, "");
    const WindowView view = browse.window.snapshot();
    EXPECT_EQ(view.controls[0].dropCursor, "~drop.cur");
    EXPECT_EQ(view.controls[0].dropId, "List");
    EXPECT_EQ(view.controls[1].dragId, "List");
}

TEST(ListEvents, DropListOpensAndTakesTheChosenRowIntoItsVariable) {
    test::ScriptedUser user;
    Window window("Offset");
    window.procedureName = "Offset";
    FixedString<10> offset("Job");
    int drop = window.add(ControlType::DropList, "?Offset");
    // The drop list writes the chosen text into offset through the picture @s10.
    window.bind(drop, bindVariable(offset), "@s10");
    // The choices are separated by '|' and are counted from 1 by choose.
    window.setProperty(drop, prop::from, "GL Account|Job|Equipment");
    window.add(ControlType::Button, "?OK", "OK");
    Lines log;
    user.in("Offset").click("?Offset").choose("?Offset", 3).press(key::up).press(key::tab).close();
    window.open();
    while (auto e = window.nextEvent()) {
        if (e->control) log.push_back(eventName(e->code) + " " + window.control(e->control).text);
    }
    // Choosing 3 selects and accepts Equipment, Up moves back to Job and accepts it, and Tab moves
    // the focus to OK.
    EXPECT_EQ(log, (Lines{"Selected Job", "DroppingDown Job", "NewSelection Equipment", "Accepted Equipment", "NewSelection Job",
                          "Accepted Job", "Selected OK"}));
    // The variable holds the last accepted choice, Job, not Equipment.
    EXPECT_EQ(offset, "Job");
    EXPECT_EQ(window.property(drop, prop::from), "GL Account|Job|Equipment");
}

}  // namespace
}  // namespace krv::ui
