/*
 * Checks the item list's field dictionary text and the printing of item list report files through
 * PrintItemListFM. The checks cover the pages the previewer is shown, the filter and order a file
 * gives, and the message each failing file or unreadable record produces. Failures are made in the
 * company database itself with raw SQL, through views, negated row ids, generated columns that
 * overflow and zeroed pages. Each case checks that its message was answered and that no preview
 * was shown.
 */
#include "reports/itemlist/print_item_list_fm.h"

#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/kits/report_writer/field_dictionary.h"
#include "platform/runtime/core/paths.h"
#include "reports/itemlist/item_list_dictionary.h"
#include "suite/report_export.h"
#include "tests/reports/itemlist/item_list_fixture.h"
#include "tests/support/raw_sql.h"
#include "tests/support/zeroed_page.h"

namespace krv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(ItemListDictionaryTest, TheDictionaryTextHoldsTheItemAndVendorFieldsWithTheirPictures) {
    const std::string& text = itemListDictionary();
    EXPECT_EQ(text.size(), 1886u);
    reportwriter::FieldDictionary dictionary;
    std::string error;
    ASSERT_TRUE(reportwriter::parseFieldDictionary(text, dictionary, error)) << error;
    // under() gives the entries of one file, so the indexes below are positions among the item
    // file's 41 entries.
    const auto items = dictionary.under("INMaster");
    const auto vendors = dictionary.under("INVendor");
    ASSERT_EQ(items.size(), 41u);
    ASSERT_EQ(vendors.size(), 8u);
    struct Expected {
        std::size_t index;
        const char* shown;
        const char* name;
        const char* picture;
    };
    // The shown names are compared exactly as the dictionary text holds them, spacing included.
    for (const Expected& e :
         {Expected{0, "Item ID Number", "INM:ItemID", "@s15"}, Expected{2, "UPC", "INM:UPC", "@n_30b"},
          Expected{14, "ABCR anking", "INM:ABCRanking", "@s2"}, Expected{19, "GLA ccount", "INM:GLAccount", "@s12"},
          Expected{26, "Date Changed", "INM:DateChanged", "@d1"},
          Expected{40, "User Defined Field 10", "INM:UD10", "@s40"}}) {
        SCOPED_TRACE(e.shown);
        EXPECT_EQ(items[e.index].shown, e.shown);
        EXPECT_EQ(items[e.index].name, e.name);
        EXPECT_EQ(items[e.index].picture, e.picture);
    }
    EXPECT_EQ(vendors[5].shown, "Selling Units / Order Units");
    EXPECT_EQ(vendors[6].picture, "@n-38.15");
    // find matches names without regard to case: the lower-case lookup finds the CompanyName
    // entry.
    ASSERT_NE(dictionary.find("companyname"), nullptr);
    EXPECT_EQ(dictionary.find("CompanyName")->heading, "@Data");
    // Fifty entries in all: the 49 under INMaster and INVendor plus one more.
    EXPECT_EQ(dictionary.fields.size(), 50u);
}

TEST(ItemListDictionaryTest, ATextThatIsNoDictionaryIsRefused) {
    reportwriter::FieldDictionary dictionary;
    std::string error;
    // Each entry takes five '|'-separated elements; this text has four, so it is refused by its
    // element count.
    EXPECT_FALSE(reportwriter::parseFieldDictionary("Name|5|2|INM:ItemID|", dictionary, error));
    EXPECT_EQ(error, "the field dictionary holds 4 elements, which is not five for each entry");
    // This text has five elements, but the second, the kind, is not a number, so entry 1 is named
    // in the error.
    EXPECT_FALSE(reportwriter::parseFieldDictionary("Name|x|2|INM:ItemID|@s15|", dictionary, error));
    EXPECT_EQ(error, "entry 1 of the field dictionary has no kind number");
}

TEST_F(ItemListTest, TheGroupedListPrintsEachCategoryWithItsFooterTotalsAndTheGrandTotal) {
    print(std::string(host::groupedItemListFile));
    user.expectDone();
    EXPECT_EQ(GLO.GLOBALRESPONSE, 1);
    ASSERT_EQ(previewer.calls().size(), 1u);
    EXPECT_EQ(previewer.calls()[0].arguments.iniName, "DUDORODA.INI");
    const preview::PreviewArguments& shown = previewer.calls()[0].arguments;
    EXPECT_FALSE(shown.offersPdfAndMail) << "the designed list's previewer offers Print alone";
    EXPECT_EQ(shown.pdfText, "");
    EXPECT_EQ(shown.emailText, "");
    EXPECT_EQ(shown.exportText, "");
    // Each category prints a heading, its items and a footer with the item count and summed value.
    // For example, 25.00 is BOLT's 20.00 plus NAIL's 5.00, and the grand total 125.00 is 25 + 20 +
    // 80 over all four items.
    EXPECT_THAT(previewedPages(),
                ElementsAre(ElementsAre("Items by Category Korvale Test Co", "Item ID Description On Hand Value",
                                        "HARDWARE", "BOLT Hex bolt 10.00 20.00", "NAIL Box of nails 100.00 5.00",
                                        "Total for HARDWARE 2 items 25.00", "PLUMBING", "PIPE Copper pipe 5.00 20.00",
                                        "Total for PLUMBING 1 items 20.00", "TOOLS", "DRILL Cordless drill 1.00 80.00",
                                        "Total for TOOLS 1 items 80.00", "Grand total 4 items 125.00", "Page 1")));
}

TEST_F(ItemListTest, TheFilterAndOrderOfTheFileChooseAndSortTheItems) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> details;
    };
    // With OnHand >= 5, DRILL (on hand 1) drops out, and -INM:OnHand sorts the rest by on hand
    // descending: 100, 10, 5. The vendor filter keeps only PIPE, the one item with vendor 7. The
    // filter starting with '=' is an expression whose doubled quotes build the condition
    // INM:Category = 'TOOLS'.
    const std::vector<Case> cases{
        {"all items by id",
         shipped(host::plainItemListFile),
         {"BOLT Hex bolt HARDWARE 10.00", "DRILL Cordless drill TOOLS 1.00", "NAIL Box of nails HARDWARE 100.00",
          "PIPE Copper pipe PLUMBING 5.00"}},
        {"a filter and a descending order",
         shipped(host::plainItemListFile,
                 {{R"("filter": "")", R"("filter": "INM:OnHand >= 5")"}, {"+INM:ItemID", "-INM:OnHand"}}),
         {"NAIL Box of nails HARDWARE 100.00", "BOLT Hex bolt HARDWARE 10.00", "PIPE Copper pipe PLUMBING 5.00"}},
        {"a filter over the vendor lines",
         shipped(host::plainItemListFile, {{R"("filter": "")", R"("filter": "INV:VendorID = 7")"}}),
         {"PIPE Copper pipe PLUMBING 5.00"}},
        {"a filter given by an expression",
         shipped(host::plainItemListFile, {{R"("filter": "")", R"("filter": "='INM:Category = ' & '''TOOLS'''")"}}),
         {"DRILL Cordless drill TOOLS 1.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeReport("list.krvrpt", c.text);
        print("list.krvrpt");
        const auto pages = previewedPages();
        ASSERT_EQ(pages.size(), 1u);
        const std::vector<std::string>& lines = pages[0];
        // The lines between the headings and the summary are the details.
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end() - 2), c.details);
        // The second-to-last line is the count of listed items, and it must equal the number of
        // detail lines.
        EXPECT_EQ(lines[lines.size() - 2], "Items listed: " + std::to_string(c.details.size()));
    }
}

TEST_F(ItemListTest, FilesThatCannotPrintShowTheirMessageAndNoPages) {
    struct Case {
        const char* name;
        std::string file;
        std::string text;  // none: the file is not there
        std::string message;
    };
    const std::vector<Case> cases{
        {"no record passes the filter", "list.krvrpt",
         shipped(host::plainItemListFile, {{R"("filter": "")", R"("filter": "INM:OnHand > 1000")"}}),
         "Item List\r\n\r\nNo records found!"},
        {"another report type", "list.krvrpt", shipped(host::plainItemListFile, {{"PrintItemListFM", "PrintJobList"}}),
         "\\Reports\\list.krvrpt File contain report of type \"PrintJobList\". Required report type: "
         "\"PrintItemListFM\"!"},
        {"a missing file", "gone.krvrpt", "", "gone.krvrpt|File Not Found"},
        {"a file that is no report", "list.krvrpt", "<html>", "list.krvrpt|not a report file: the text is not JSON"},
        {"a filter naming an unknown field", "list.krvrpt",
         shipped(host::plainItemListFile, {{R"("filter": "")", R"("filter": "INM:Colour = 1")"}}), "INM:Colour"},
        {"an order naming an unknown field", "list.krvrpt",
         shipped(host::plainItemListFile, {{"+INM:ItemID", "+INM:Colour"}}), "INM:Colour"},
        {"a field that does not compile", "list.krvrpt",
         shipped(host::plainItemListFile, {{R"("field": "INM:OnHand")", R"("field": "INM:OnHand +")"}}),
         "bands[1].controls[3].field: \"INM:OnHand +\" does not compile"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file from an earlier case is removed so that the missing-file case finds nothing and
        // each case starts from its own text.
        std::filesystem::remove(reportPath("list.krvrpt"));
        // An empty text means the file is not written at all.
        if (!c.text.empty()) writeReport(c.file, c.text);
        user.answerMessage(c.message, 1);
        print(c.file);
        user.expectDone();
        // A file that cannot print leaves GLOBALRESPONSE at 2 and shows no preview.
        EXPECT_EQ(GLO.GLOBALRESPONSE, 2);
        EXPECT_TRUE(previewer.calls().empty());
    }
}

// A record that cannot be read stops the list wherever the walk meets it: no page is shown
// of the items before it, and a read that fails at the first record is never taken for a
// list with nothing in it.
TEST_F(ItemListTest, ARecordThatCannotBeReadStopsTheListAndIsNamed) {
    std::vector<std::string> names;  // of the items' columns
    {
        // INMaster's column names are read straight from SQLite so that the view can repeat them
        // all in their order.
        sqlite3* db = nullptr;
        sqlite3_open((folder.path() + "/company.db").c_str(), &db);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('INMaster') ORDER BY cid", -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
    // The items as a view over their rows in which item `id`'s description cannot be read.
    const auto unreadable = [&](const char* id) {
        std::string columns = "rowid AS rowid";
        for (const std::string& name : names) {
            // json('not json') raises an error only when that row's Description is read, so the
            // walk fails at item `id` and at no earlier row.
            columns += ", " + (name == "Description" ? "CASE ItemID WHEN '" + std::string(id) +
                                                           "' THEN json('not json') ELSE Description END AS Description"
                                                     : "\"" + name + "\"");
        }
        // The view takes the name INMaster, so the list reads through it without change.
        return "DROP VIEW IF EXISTS INMaster; CREATE VIEW INMaster AS SELECT " + columns + " FROM INMasterRows";
    };
    writeReport("list.krvrpt", shipped(host::plainItemListFile));
    struct Case {
        const char* what;
        std::function<std::string()> breaking;
        std::string said;
    };
    // The cases run in order on the same database. The first renames the table to INMasterRows
    // before making the view, the second only rebuilds the view over those rows, and the third
    // drops the view, restores the table and drops INVendor's Catalog column.
    const Case cases[] = {
        {"the last item", [&] { return "ALTER TABLE INMaster RENAME TO INMasterRows;" + unreadable("PIPE"); },
         "INMaster: File System Error: malformed JSON"},
        {"the first item", [&] { return unreadable("BOLT"); }, "stopped after 0 records"},
        {"the vendor lines",
         [] {
             return std::string(
                 "DROP VIEW INMaster; ALTER TABLE INMasterRows RENAME TO INMaster;"
                 "ALTER TABLE INVendor DROP COLUMN Catalog");
         },
         "no such column"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runSql(folder, c.breaking());
        user.answerMessage(c.said, 1);
        print("list.krvrpt");
        user.expectDone();
        const std::string shown = user.transcriptText();
        EXPECT_THAT(shown, HasSubstr("could not be read"));
        EXPECT_THAT(shown, ::testing::Not(HasSubstr("No records found!")));
        EXPECT_TRUE(previewer.calls().empty());
        EXPECT_EQ(GLO.GLOBALRESPONSE, 2);
    }
}

// A run stopped at a record counts the records it took before it, wherever the data layer's
// reads ahead ended: an item another program left with no valid row id, each in its turn.
TEST_F(ItemListTest, ARunStoppedAtARecordCountsTheRecordsItTook) {
    writeReport("list.krvrpt", shipped(host::plainItemListFile));
    // Each item is paired with the number of records before it in the list's id order: BOLT,
    // DRILL, NAIL, PIPE.
    const std::pair<const char*, int> unreadableItems[] = {{"BOLT", 0}, {"DRILL", 1}, {"NAIL", 2}, {"PIPE", 3}};
    for (const auto& [item, before] : unreadableItems) {
        SCOPED_TRACE(item);
        // Negating the row id leaves the item with no valid row id; the statement after the print
        // turns every negative row id back, so only one item is broken in each case.
        runSql(folder, "UPDATE INMaster SET rowid = -rowid WHERE ItemID = '" + std::string(item) + "'");
        user.answerMessage(
            "stopped after " + std::to_string(before) + " records: the next could not be read.|INMaster:", 1);
        print("list.krvrpt");
        user.expectDone();
        EXPECT_TRUE(previewer.calls().empty());
        runSql(folder, "UPDATE INMaster SET rowid = -rowid WHERE rowid < 0");
    }
}

// A row whose value cannot be worked out (it overflows) stops the list at that row: the message
// counts the records before it and names the file of the row, the vendor lines' too.
TEST_F(ItemListTest, ARowWhoseValueOverflowsStopsTheListCountedAndNamedByItsFile) {
    writeReport("list.krvrpt", shipped(host::plainItemListFile));
    struct Case {
        const char* table;
        const char* column;
        const char* item;
        int before;
    };
    // `text` with $T, $C and $I standing for the case's table, column and item.
    const auto forCase = [](std::string text, const Case& c) {
        // Every occurrence of each mark is replaced; the search resumes at the replacement, which
        // holds no mark because the values are plain names.
        for (const auto& [mark, value] : {std::pair{"$T", c.table}, {"$C", c.column}, {"$I", c.item}})
            for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at))
                text.replace(at, 2, value);
        return text;
    };
    // The INVendor case breaks PIPE's vendor line; PIPE is the fourth item, so three records come
    // before it and the message names INVendor.
    for (const Case& c : {Case{"INMaster", "Description", "BOLT", 0}, Case{"INMaster", "Description", "DRILL", 1},
                          Case{"INMaster", "Description", "NAIL", 2}, Case{"INMaster", "Description", "PIPE", 3},
                          Case{"INVendor", "Catalog", "PIPE", 3}}) {
        SCOPED_TRACE(forCase("$T $I", c));
        // The column is renamed to Kept and added again as a generated column. For the case's
        // item, abs of the smallest 64-bit integer makes SQLite raise integer overflow when the
        // row is read; every other row passes Kept through.
        runSql(folder, forCase("ALTER TABLE $T RENAME COLUMN $C TO Kept; ALTER TABLE $T ADD COLUMN $C GENERATED ALWAYS "
                               "AS (CASE WHEN ItemID = '$I' THEN abs(-9223372036854775807 - 1) ELSE Kept END)",
                               c));
        user.answerMessage(
            "stopped after " + std::to_string(c.before) +
                forCase(" records: the next could not be read.|$T: File System Error: integer overflow", c),
            1);
        print("list.krvrpt");
        user.expectDone();
        EXPECT_TRUE(previewer.calls().empty());
        // This drops the generated column and gives Kept its name back, so the next case starts
        // from the intact table.
        runSql(folder, forCase("ALTER TABLE $T DROP COLUMN $C; ALTER TABLE $T RENAME COLUMN Kept TO $C", c));
    }
}

// Over a few hundred items whose leaf page in the middle is zeroed, the list counts every item
// before the first it cannot read.
TEST_F(ItemListTest, AZeroedPageInTheMiddleOfTheItemsCountsEveryItemBeforeIt) {
    writeReport("list.krvrpt", shipped(host::plainItemListFile));
    ASSERT_EQ(openFiles({&INMaster}), 0);
    // 300 FITTING items with long descriptions fill several pages; their ids sort between DRILL
    // and NAIL.
    for (int n = 0; n < 300; ++n) {
        INMaster.clear();
        INM.ItemID = "FITTING" + std::to_string(1000 + n);
        INM.Description = "A fitting with a long description that fills the row";
        ASSERT_EQ(INMaster.add(), 0);
    }
    ASSERT_EQ(INMaster.close(), 0);
    std::int64_t first = 0, last = 0;
    // Row ids and item ids are listed before the page is zeroed, since afterwards not all of them
    // could be read.
    const std::string listed = sqlText(folder, "SELECT group_concat(rowid || ' ' || ItemID, ',') FROM INMaster");
    zeroMiddleLeafOf(folder, "INMaster", first, last);
    ASSERT_GT(first, 50) << "the page is in the middle";
    // The items before the first of the page, in the list's order (by id): those of the other
    // pages with a smaller id.
    std::vector<std::pair<std::int64_t, std::string>> items;
    // Only the first line of the text is parsed, and each comma-separated entry is "rowid id".
    std::stringstream rows(listed.substr(0, listed.find('\n')));
    for (std::string row; std::getline(rows, row, ',');)
        items.emplace_back(std::stoll(row.substr(0, row.find(' '))), row.substr(row.find(' ') + 1));
    // '~' sorts after every character used in the ids, so any id on the zeroed page replaces it as
    // the smallest.
    std::string firstUnread = "~";
    for (const auto& [rowid, id] : items)
        if (rowid >= first && rowid <= last) firstUnread = std::min(firstUnread, id);
    // Every item whose id sorts before the first unreadable one comes before it in the list's
    // order, whatever page it is on.
    const auto before =
        std::count_if(items.begin(), items.end(), [&](const auto& item) { return item.second < firstUnread; });
    user.answerMessage("stopped after " + std::to_string(before) +
                           " records: the next could not be read.|INMaster: File System Error: database disk image "
                           "is malformed",
                       1);
    print("list.krvrpt");
    user.expectDone();
    EXPECT_TRUE(previewer.calls().empty());
}

// The vendor lines joined to the items with their page zeroed, met by a host started after: the
// list names the vendor lines, not the items it walks.
TEST_F(ItemListTest, AJoinedFileWhosePageIsZeroedIsTheOneNamed) {
    writeReport("list.krvrpt", shipped(host::plainItemListFile));
    // Only the vendor file's first page is zeroed, so the message must name INVendor and never
    // INMaster.
    zeroFirstPageOf(folder, "INVendor");
    user.answerMessage("INVendor: File System Error: database disk image is malformed", 1);
    print("list.krvrpt");
    user.expectDone();
    EXPECT_THAT(user.transcriptText(), ::testing::Not(HasSubstr("INMaster:")));
    EXPECT_TRUE(previewer.calls().empty());
}

TEST_F(ItemListTest, AFilterExpressionThatFailsIsShownAndNoRecordIsPrinted) {
    writeReport("list.krvrpt", shipped(host::groupedItemListFile, {{R"("filter": "")", R"("filter": "=UPPER(")"}}));
    // The first message must end in ":|", the error followed by the filter left blank; the second
    // is the empty list's message.
    user.answerMessage(":|", 1).answerMessage("No records found!", 1);
    print("list.krvrpt");
    user.expectDone();
    // The error, then the filter as the failed evaluation left it: blank.
    const std::string& told = user.messages()[0].request.text;
    EXPECT_EQ(told.substr(told.size() - 2), ":|");
    EXPECT_EQ(told.find("UPPER("), std::string::npos);
    EXPECT_GT(told.size(), 2u);
    EXPECT_TRUE(previewer.calls().empty());
    EXPECT_EQ(GLO.GLOBALRESPONSE, 2);
}

TEST_F(ItemListTest, PrintingFromThePreviewPrintsTheCopiesAndLeavesThePrinterAtOne) {
    // previewer.print() scripts the previewer to choose Print, so the run sends one job to the
    // printer.
    previewer.print();
    writeReport("list.krvrpt", shipped(host::plainItemListFile));
    print("list.krvrpt");
    user.expectDone();
    EXPECT_EQ(printer.jobs().size(), 1u);
    EXPECT_EQ(preview::printerCopies(), 1);
}

TEST_F(ItemListTest, ASearchPathEndingInABackslashGetsNoSecondOneAndABlankOneTakesTheNameWhole) {
    // A search path that already ends in a backslash must still find the plain file; with an empty
    // search path, the full path given as the name is used as it is.
    FRB::REPORTSEARCHPATH = GLO.DATAPATH.clipped() + "\\Reports\\";
    print(std::string(host::plainItemListFile));
    EXPECT_EQ(previewer.calls().size(), 1u);
    FRB::REPORTSEARCHPATH = "";
    print(GLO.DATAPATH.clipped() + "\\Reports\\" + std::string(host::groupedItemListFile));
    EXPECT_EQ(previewer.calls().size(), 2u);
    user.expectDone();
}

}  // namespace
}  // namespace krv::test
