/*
 * Exercises DeclaredForm, where a window is a FormSpec of parts: lists over files, entries, drop
 * lists, spins, text boxes, images and buttons. ToyForm runs a spec and adds a "?PEEK" button. Its
 * callback inspects the live window between the scripted user's steps. ToyForm also sends
 * procedure 1 to UPDATEDROPLIST and reports each accepted control. Each test first scripts the
 * clicks and keys, then runs the form, then compares what the peeks captured and what reached the
 * files. The DeclaredForms fixture provides a temporary data folder with two locations, three
 * areas and three stock rows.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame/form/declared_form.h"
#include "frame/row_striping.h"
#include "platform/classlib/levels.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/ui/keys.h"
#include "records/file_managers.h"
#include "suite/krvmisc.h"
#include "tests/items/bundle_fixtures.h"
#include "tests/items/probing_user.h"
#include "tests/support/scripted_user.h"
#include "tests/support/temp_data_folder.h"

namespace krv {
namespace {

using namespace form;
using Lines = std::vector<std::string>;

// A toy window on the layer: the test declares its parts; the "?PEEK" button it may add
// runs `peek` while the window is open.
class ToyForm : public DeclaredForm {
public:
    using DeclaredForm::Run;
    // The spec is moved into the base, so a caller's spec is consumed by the construction.
    explicit ToyForm(FormSpec spec) : DeclaredForm(std::move(spec)) {}
    // Set after construction: the button built into the spec can only reach the form through a
    // pointer filled in later.
    std::function<void(ToyForm&)> peek;
    std::function<void(int control)> onAccepted;

    // Procedure 1 edits the drop list named in REPORTFILTER.
    Response Run(int number) override {
        // Numbers other than 1 go to the base, so the toy changes only the drop-list update.
        if (number != 1) return DeclaredForm::Run(number);
        UPDATEDROPLIST();
        // The response reported is the one UPDATEDROPLIST left globally, which is how the
        // drop-list test sees OK and Cancel.
        return responseOf(globalResponse());
    }

    Level TakeAccepted() override {
        // The hook sees the accepted control's number before the base handles the acceptance. It
        // is skipped when accepted() is 0.
        if (onAccepted && accepted()) onAccepted(accepted());
        return DeclaredForm::TakeAccepted();
    }
};

// The button captures a reference to the pointer, not the form. The form can only be built from a
// spec that already holds the button, so the pointer is filled in afterwards and must still be set
// when Peek is clicked.
ButtonPart peekButton(ToyForm*& form) {
    return button("?PEEK", "Peek", [&form] { form->peek(*form); });
}

// Sets GLO.GLOBALREQUEST before running, so one spec opens as an insert, a change or a plain
// window. The default is Request::None.
Response run(FormSpec spec, std::function<void(ToyForm&)> peek = {}, Request request = Request::None) {
    ToyForm* self = nullptr;
    spec.parts.push_back(peekButton(self));
    ToyForm form(std::move(spec));
    // The pointer is set only after construction and before Run, which is the only time the button
    // can be clicked.
    self = &form;
    form.peek = std::move(peek);
    GLO.GLOBALREQUEST = toByte(request);
    return form.Run();
}

// The texts of a list's column, top to bottom.
Lines columnText(ToyForm& form, const char* list, int column) {
    // form.control maps the use name to the control number the list box is found by.
    const ui::ListBox& box = form.form().list(form.control(list));
    Lines texts;
    // List rows are numbered from 1.
    for (std::size_t row = 1; row <= box.rowCount(); ++row) texts.push_back(box.cell(row, column).text);
    return texts;
}

// Stock rows of items at MAIN, listed by item with their quantities.
FormSpec stockList() {
    // The list reads the item file sorted by item ID. A key typed in it steps to the next matching
    // item, and clicking a header re-sorts by that column.
    return {.procedure = "ToyStock",
            .caption = "Stock",
            .parts = {list("?LIST", AccessINItem)
                          .column(&INItemRecord::ItemID, "Item", 60)
                          .column(&INItemRecord::QuantityOnHand, "On Hand", 50, "@n10.2")
                          .sort(INItemRecord::KeyItemID)
                          .stepLocator(&INItemRecord::ItemID)
                          .sortHeaders(),
                      button("?CLOSE", "Close", Action::Close)}};
}

// A location with its areas edited in place.
FormSpec locationForm() {
    // The area list is ranged on the location's ID, so it shows only the areas of the location in
    // the form, and edits them in place.
    return {.procedure = "ToyLocation",
            .file = RelateINLoc,
            .parts = {entry(&INLocRecord::LocationID, "Location ID").required(),
                      entry(&INLocRecord::Description, "Description").required(),
                      list("?LIST", RelateINBin)
                          .column(&INBinRecord::BinID, "Area", 40)
                          .column(&INBinRecord::Description, "Description", 180)
                          .sort(INBinRecord::KeyLocationID)
                          .range(&INBinRecord::LocationID, &INLocRecord::LocationID)
                          .editInPlace(),
                      sendTo("?SENDTO", [] { return std::string("Areas"); }),
                      button("?INSERT", "&Insert", Action::Insert),
                      button("?OK", "OK", Action::Ok),
                      button("?CANCEL", "Cancel", Action::Cancel)}};
}

// SetUp runs after both members are built, so the rows go into the temporary folder. MAIN has
// areas A1 and B2; YARD has Y1. NUT (7) and BOLT (12.5) are stocked in A1, WASHER (0.25) in B2.
class DeclaredForms : public ::testing::Test {
protected:
    void SetUp() override {
        test::addLocation("MAIN", "Main warehouse");
        test::addArea("MAIN", "A1", "Aisle one");
        test::addArea("MAIN", "B2", "Bay two");
        test::addLocation("YARD", "Back yard");
        test::addArea("YARD", "Y1", "Gate");
        test::addStock("NUT", "MAIN", "A1", "7");
        test::addStock("BOLT", "MAIN", "A1", "12.5");
        test::addStock("WASHER", "MAIN", "B2", "0.25");
    }

    test::TempDataFolder folder;
    test::ScriptedUser user;
};

// spec.uses adds INLoc to the list's own INItem. The peek fetches MAIN to show INLoc is really
// usable while the window is open. Afterwards both files are closed.
TEST_F(DeclaredForms, DeclaredFilesAreOpenWhileTheWindowIsAndClosedAfter) {
    FormSpec spec = stockList();
    spec.uses = {RelateINLoc};
    bool openInside = false;
    user.in("ToyStock").click("?PEEK").click("?CLOSE");
    run(std::move(spec), [&](ToyForm&) {
        INL.LocationID = "MAIN";
        openInside = INItem.isOpen() && AccessINLoc.TryFetch(INL.KeyLocationID).found() && INLoc.isOpen();
    });
    EXPECT_TRUE(openInside);
    EXPECT_FALSE(INItem.isOpen());
    EXPECT_FALSE(INLoc.isOpen());
    EXPECT_FALSE(INBin.isOpen());   // related to INLoc, never used
}

// A window opens at the host's start position, a small dialog where its window places it; the
// list grows with the window unless the procedure keeps its layout, whichever way it opened.
TEST_F(DeclaredForms, APlaceAndALayoutFollowTheProcedure) {
    // seen is "x,y list width", read at the peek after the window was resized.
    struct Case {
        std::string procedure;
        bool smallDialog;
        std::string seen;
    };
    // Resizing from 200x150 to 260x190 adds 60 to the width. A growing list therefore goes from
    // 150 to 210. UpdateINAsmbly, UpdateINBatch, UpdateINSerialLimits and ViewSerialHistory keep
    // 150 whether they open as small dialogs or not. Small dialogs open at 0,0 instead of GLO's
    // start position.
    const std::vector<Case> cases = {
        {"ToyStock", false, "120,80 list 210"},
        {"SelectCategories", true, "0,0 list 210"},
        {"UpdateINCnvrt", true, "0,0 list 210"},
        {"UpdateINTkDetA", true, "0,0 list 210"},
        {"UpdateINAsmbly", true, "0,0 list 150"},
        {"UpdateINBatch", false, "120,80 list 150"},
        {"UpdateINSerialLimits", false, "120,80 list 150"},
        {"ViewSerialHistory", false, "120,80 list 150"},
    };
    GLO.STARTX = 120;
    GLO.STARTY = 80;
    for (const Case& c : cases) {
        FormSpec spec = stockList();
        spec.procedure = c.procedure;
        spec.size = {0, 0, 200, 150};
        spec.parts.front() = std::get<ListPart>(spec.parts.front()).at(4, 4, 150, 100);
        if (c.smallDialog) spec = smallDialog(std::move(spec));
        std::string seen;
        user.in(c.procedure).resize(260, 190).click("?PEEK").click("?CLOSE");
        run(std::move(spec), [&](ToyForm& form) {
            const ui::Window& window = form.form();
            seen = std::to_string(window.x) + "," + std::to_string(window.y) + " list " +
                   std::to_string(window.control(form.control("?LIST")).width);
        });
        EXPECT_EQ(seen, c.seen) << c.procedure;
    }
    // The start position is put back so later tests open windows at 0,0.
    GLO.STARTX = GLO.STARTY = 0;
}

// A window's spell checker is set up with its procedure's own number; a window without one
// gets 0.
TEST_F(DeclaredForms, TheSpellCheckerTakesTheNumberOfItsWindowsProcedure) {
    // ToyStock is no procedure with a number of its own, so its checker gets 0.
    const std::vector<std::pair<std::string, long>> numbers = {
        {"BrowseINHistoryLimits", 16},      {"UpdateINHistoryLimits", 13},
        {"BrowseINProfitLimits", 98},       {"UpdateINProfitLimits", 96},
        {"BrowseINSalesListLimits", 47},    {"UpdateINSalesListLimits", 50},
        {"BrowseINPurchaseListLimits", 60}, {"UpdateINPurchaseListLimits", 100},
        {"BrowseINPriceListLimits", 70},    {"UpdateINPriceListLimits", 10},
        {"BrowseINSerialLimits", 42},       {"UpdateINSerialLimits", 58},
        {"EditINMasterInPlace", 29},        {"GetPartsMessage", 39},
        {"TestAdiQueueHandler", 9},         {"UpdateINAsmbly", 77},
        {"ViewSerialHistory", 112},         {"ToyStock", 0},
    };
    for (const auto& [procedure, number] : numbers) {
        long seen = -1;
        user.in(procedure).click("?PEEK").close();
        // The spec has only a procedure and a caption; run() adds the Peek button, which is all
        // this test needs.
        run({.procedure = procedure, .caption = "Toy"},
            [&](ToyForm& form) { seen = form.spellChecker().checker().setup().PROCEDURENUMBER; });
        EXPECT_EQ(seen, number) << procedure;
    }
}

// The first peek shows item order. Header 2 sorts by quantity: 0.25, 7, 12.5. Header 1 goes back
// to item order, and typing W locates WASHER. "selected" counts from 1, hence the -1 when indexing
// the column's texts.
TEST_F(DeclaredForms, AColumnShowsItsPictureSortsByItsHeaderAndLocates) {
    Lines items, onHand, byQuantity, located;
    user.in("ToyStock").click("?PEEK")
        .clickHeader("?LIST", 2).click("?PEEK")
        .clickRow("?LIST", 1).clickHeader("?LIST", 1).press('W').click("?PEEK")
        .click("?CLOSE");
    int peeks = 0;
    run(stockList(), [&](ToyForm& form) {
        switch (++peeks) {
        case 1:
            items = columnText(form, "?LIST", 1);
            onHand = columnText(form, "?LIST", 2);
            break;
        case 2: byQuantity = columnText(form, "?LIST", 1); break;
        default: located = {columnText(form, "?LIST", 1)[form.form().list(form.control("?LIST")).selected - 1]};
        }
    });
    EXPECT_EQ(items, (Lines{"BOLT", "NUT", "WASHER"}));
    // The picture @n10.2 right-aligns each quantity in 10 characters with two decimals.
    EXPECT_EQ(onHand, (Lines{"     12.50", "      7.00", "      0.25"}));
    EXPECT_EQ(byQuantity, (Lines{"WASHER", "NUT", "BOLT"}));
    EXPECT_EQ(located, Lines{"WASHER"});
}

TEST_F(DeclaredForms, RowsAreStripedByTheirPositionInTheList) {
    std::vector<long> backgrounds;
    user.in("ToyStock").click("?PEEK").click("?CLOSE");
    run(stockList(), [&](ToyForm& form) {
        const ui::ListBox& box = form.form().list(form.control("?LIST"));
        for (std::size_t row = 1; row <= box.rowCount(); ++row)
            for (int column : {1, 2}) backgrounds.push_back(box.cell(row, column).background);
    });
    const long face = buttonFaceColour;
    const long none = defaultColour;
    // Row 2 gets the button-face colour on both of its cells, while rows 1 and 3 keep the default.
    EXPECT_EQ(backgrounds, (std::vector<long>{none, none, face, face, none, none}));
}

// A column with an icon shows each row's icon by its name, and a tip on that column still
// reads as the tip (the icon's number sits between the colours and the tip in the row).
TEST_F(DeclaredForms, AColumnWithAnIconShowsEachRowsIconAndKeepsItsTip) {
    // The icon number counts from 1 into the icons list. BOLT's 12.5 is at least 10, so it gets 2
    // (~Checkon.ico); NUT and WASHER get 1 (~Checkoff.ico). The tip is read from the row's
    // location, MAIN for every row.
    FormSpec spec = stockList();
    std::get<ListPart>(spec.parts[0])
        .columns[0].icon = [] { return INI.QuantityOnHand.get() >= Decimal(10) ? 2 : 1; };
    std::get<ListPart>(spec.parts[0]).columns[0].tip = [] { return "at " + INI.LocationID.clipped(); };
    std::get<ListPart>(spec.parts[0]).icons({"~Checkoff.ico", "~Checkon.ico"});
    Lines cells;
    user.in("ToyStock").click("?PEEK").click("?CLOSE");
    run(std::move(spec), [&](ToyForm& form) {
        const ui::ListBox& box = form.form().list(form.control("?LIST"));
        for (std::size_t row = 1; row <= box.rowCount(); ++row) {
            const ui::ListCell cell = box.cell(row, 1);
            cells.push_back(cell.text + " " + cell.iconName + " " + cell.tip + " " + box.cell(row, 2).text);
        }
    });
    EXPECT_EQ(cells, (Lines{"BOLT ~Checkon.ico at MAIN      12.50", "NUT ~Checkoff.ico at MAIN       7.00",
                            "WASHER ~Checkoff.ico at MAIN       0.25"}));
}

// The first OK is refused because Description is blank, and one message is answered. Typing the
// description and pressing OK again completes the insert, and DOCK is written.
TEST_F(DeclaredForms, ARequiredFieldStopsTheCompletion) {
    user.in("ToyLocation").type("?INL:LocationID", "DOCK").click("?OK").answerMessage("", 1)
        .type("?INL:Description", "Loading dock").click("?OK");
    EXPECT_EQ(run(locationForm(), {}, Request::Insert), Response::Completed);
    ASSERT_EQ(user.messages().size(), 1u);
    EXPECT_NE(user.messages()[0].request.text.find("Description"), std::string::npos)
        << user.messages()[0].request.text;
    // The message names the field by its prompt, "Description", never by its use name.
    EXPECT_EQ(user.messages()[0].request.text.find("?INL:"), std::string::npos) << "the field goes by its prompt";
    EXPECT_TRUE(test::locationExists("DOCK"));
}

// An insert opens with a blank location, so the list is empty until a location's ID is typed. Each
// ID then re-ranges the list.
TEST_F(DeclaredForms, ARangedListFollowsItsParentField) {
    std::vector<Lines> shown;
    user.in("ToyLocation").click("?PEEK")
        .type("?INL:LocationID", "MAIN").click("?PEEK")
        .type("?INL:LocationID", "YARD").click("?PEEK")
        .click("?CANCEL");
    run(locationForm(), [&](ToyForm& form) { shown.push_back(columnText(form, "?LIST", 1)); }, Request::Insert);
    EXPECT_EQ(shown, (std::vector<Lines>{{}, {"A1", "B2"}, {"Y1"}}));
}

// SendTo is disabled while the list has no row and enabled once one is inserted. Cancelling the
// insert removes both the location and the area already written.
TEST_F(DeclaredForms, AnEditInPlaceListWritesEachRowThroughItsRelationAndEnablesSendTo) {
    std::vector<bool> sendToDisabled;
    user.in("ToyLocation").type("?INL:LocationID", "DOCK").type("?INL:Description", "Loading dock").click("?PEEK")
        .click("?INSERT").type("?EIP:1", "D1").press(ui::key::tab).type("?EIP:2", "Door one").press(ui::key::enter)
        .click("?PEEK")
        .click("?CANCEL");
    EXPECT_EQ(run(locationForm(), [&](ToyForm& form) {
                  sendToDisabled.push_back(form.form().control(form.control("?SENDTO")).disable);
              }, Request::Insert),
              Response::Cancelled);
    EXPECT_EQ(sendToDisabled, (std::vector<bool>{true, false}));
    // The area was written as its row was saved (the list showed it), and went with the
    // location given up.
    EXPECT_TRUE(test::areasOf("DOCK").empty());
    EXPECT_FALSE(test::locationExists("DOCK"));
}

// MAIN's areas edited in place: the id required and upper case, the description picked from
// a drop list of the texts offered when the list opens.
FormSpec areaChoicesForm(std::vector<std::string>& offered) {
    // The range is the constant "MAIN" rather than a form field. The area ID is required and kept
    // in upper case.
    return {.procedure = "ToyAreas",
            .uses = {RelateINLoc},
            .parts = {list("?LIST", RelateINBin)
                          .column(&INBinRecord::BinID, "Area", 40).required().upper()
                          .column(&INBinRecord::Description, "Description", 180)
                          .dropDown([&offered] {
                              std::string items;
                              // The empty check keeps a leading "|" off, so {"Shelf", "Cage"}
                              // becomes "Shelf|Cage". The list is built when the list opens, from
                              // the vector's contents at that moment.
                              for (const std::string& text : offered) items += (items.empty() ? "" : "|") + text;
                              return items;
                          })
                          .sort(INBinRecord::KeyLocationID)
                          .range(&INBinRecord::LocationID, std::string("MAIN"))
                          .editInPlace(),
                      button("?INSERT", "&Insert", Action::Insert),
                      button("?CLOSE", "Close", Action::Close)}};
}

// The first row skips the area with Tab, picks "Cage" and presses Enter. The required Area refuses
// it with a message, so the row is not written. The ID is then typed as "c3" and saved as "C3",
// giving a third area "C3 Cage".
TEST_F(DeclaredForms, AnEditInPlaceColumnCanBeRequiredUpperCaseOrADropList) {
    std::vector<std::string> offered = {"Shelf", "Cage"};
    std::string editorType;
    user.in("ToyAreas").click("?INSERT").press(ui::key::tab).choose("?EIP:2", 2).press(ui::key::enter)
        .answerMessage("Area", 1)
        .in("ToyAreas").type("?EIP:1", "c3").press(ui::key::tab).press(ui::key::enter)
        .click("?PEEK").click("?CLOSE");
    run(areaChoicesForm(offered), [&](ToyForm& form) {
        editorType = form.form().control(form.control("?EIP:2")).type == ui::ControlType::DropList ? "drop list" : "entry";
    });
    user.expectDone();
    EXPECT_EQ(editorType, "drop list");
    EXPECT_EQ(test::areasOf("MAIN"), (Lines{"A1 Aisle one", "B2 Bay two", "C3 Cage"}));
}

// An item's prices edited in place, in a window that declares the price file's alias first.
FormSpec itemPricesForm() {
    // The alias is declared before the list's own relation, which is what puts the list's buffer
    // to the test.
    return {.procedure = "ToyPrices",
            .uses = {AccessINPriceAlias},
            .parts = {list("?LIST", RelateINPrice)
                          .column(&INPriceRecord::Level, "Level", 30)
                          .column(&INPriceRecord::Price, "Price", 60, "@n10.2")
                          .sort(INPriceRecord::KeyItemLevel)
                          .range(&INPriceRecord::ItemID, std::string("BOLT"))
                          .editInPlace(),
                      button("?INSERT", "&Insert", Action::Insert),
                      button("?CLOSE", "Close", Action::Close)}};
}

TEST_F(DeclaredForms, AListFillsItsOwnFilesBufferWhenTheWindowDeclaresAnAliasOfItFirst) {
    // The buffer is given a marker before the run; it must still hold "ALIAS" afterwards, so the
    // new row cannot have been built in it.
    INP1.ItemID = "ALIAS";
    Lines shown;
    user.in("ToyPrices").click("?INSERT").type("?EIP:1", "2").press(ui::key::tab).type("?EIP:2", "4.5")
        .press(ui::key::enter).click("?PEEK").click("?CLOSE");
    run(itemPricesForm(), [&](ToyForm& form) { shown = columnText(form, "?LIST", 1); });
    EXPECT_EQ(shown, (Lines{"2"}));   // written within the list's range, so it is listed
    EXPECT_EQ(INP1.ItemID.clipped(), "ALIAS");
    Lines written;
    AccessINPrice.Open();
    INP.RecordID = 0;
    // SetKey on record ID 0, then TryNext, walks every price in the order written. The only row
    // must be the one the list inserted for BOLT, level 2.
    if (AccessINPrice.SetKey(INP.KeyRecordID).found())
        while (AccessINPrice.TryNext().found())
            written.push_back(INP.ItemID.clipped() + " " + std::to_string(int{INP.Level}));
    AccessINPrice.Close();
    EXPECT_EQ(written, (Lines{"BOLT 2"}));
}

// A vendor line: its unit chosen from a drop list, its priority spun from 0 to 9, and
// a grade chosen from texts the window sets while it runs.
FormSpec vendorLineForm(FixedString<4>& grade) {
    // The grade list starts with no texts; the test gives it texts while the window runs.
    return {.procedure = "ToyVendorLine",
            .file = RelateINVendor,
            .parts = {dropList(&INVendorRecord::PurchaseUnit, "Unit", {"EA", "BOX", "CASE"}),
                      spin(&INVendorRecord::Priority, "Priority", "@n3", 0, 9),
                      dropList("?GRADE", grade, "@s4"),
                      button("?OK", "OK", Action::Ok),
                      button("?CANCEL", "Cancel", Action::Cancel)}};
}

// "unit priority" of each vendor line, in the order written.
Lines vendorLines() {
    // Reads every vendor line from record ID 0 upward, as "unit priority".
    Lines lines;
    AccessINVendor.Open();
    INV.RecordID = 0;
    if (AccessINVendor.SetKey(INV.KeyRecordID).found())
        while (AccessINVendor.TryNext().found())
            lines.push_back(INV.PurchaseUnit.clipped() + " " + std::to_string(int{INV.Priority}));
    AccessINVendor.Close();
    return lines;
}

// The fetch leaves BOLT's vendor line in INV, which the change request then edits. At the first
// peek the grade gets A, B and C: BOX is the 2nd unit and B the 2nd grade, giving {2, 2}. After
// CASE is chosen, the second peek gives {3, 2}. Only the unit changes, so the stored priority 5 is
// kept.
TEST_F(DeclaredForms, ADropListOpensOnTheHeldValueAndWritesTheTextChosen) {
    test::addVendorLine("BOLT", 7, 5, "1", "", "BOX");
    AccessINVendor.Open();
    INV.ItemID = "BOLT";
    ASSERT_TRUE(AccessINVendor.SetKey(INV.KeyItemID).found());
    ASSERT_TRUE(AccessINVendor.TryNext().found());
    AccessINVendor.Close();
    FixedString<4> grade("B");
    std::vector<int> chosen;
    user.in("ToyVendorLine").click("?PEEK").choose("?INV:PurchaseUnit", 3).click("?PEEK").click("?OK");
    int peeks = 0;
    EXPECT_EQ(run(vendorLineForm(grade), [&](ToyForm& form) {
                  if (++peeks == 1) form.setChoices("?GRADE", {"A", "B", "C"});
                  for (const char* dropList : {"?INV:PurchaseUnit", "?GRADE"})
                      chosen.push_back(form.form().list(form.control(dropList)).selected);
              }, Request::Change),
              Response::Completed);
    EXPECT_EQ(chosen, (std::vector<int>{2, 2, 3, 2}));
    EXPECT_EQ(vendorLines(), Lines{"CASE 5"});
}

// An item's category, chosen among the category rows of the drop-list file or typed and
// added by procedure 1.
FormSpec itemCategoryForm() {
    // The drop list shows StringVal of the DropList rows whose FieldName is "INM Category". A
    // value it does not hold runs procedure 1, which ToyForm sends to UPDATEDROPLIST.
    return {.procedure = "ToyCategory",
            .file = RelateINMaster,
            .parts = {entry(&INMasterRecord::ItemID, "Item"),
                      dropList(&INMasterRecord::Category, "Category")
                          .over(RelateDropList, DropListRecord::KeyFieldName, &DropListRecord::StringVal)
                          .range(&DropListRecord::FieldName, "INM Category")
                          .updatedBy(1),
                      button("?OK", "OK", Action::Ok),
                      button("?CANCEL", "Cancel", Action::Cancel)}};
}

TEST_F(DeclaredForms, AKeyThatChoosesATextOfADropListShowsItAndAcceptsTheList) {
    FixedString<10> kind("Location");
    FormSpec spec{.procedure = "ToyKind",
                  .parts = {dropList("?KIND", kind, "@s10", {"Location", "Job", "Equipment"})
                                .keyChooses(ui::key::keypad5, "Job")
                                .keyChooses(ui::key::keypadDecimal, "Equipment")}};
    // The spec is built and run by hand rather than through run(), so onAccepted can be set before
    // the form runs.
    ToyForm* self = nullptr;
    spec.parts.push_back(peekButton(self));
    ToyForm form(std::move(spec));
    self = &form;
    Lines accepted, shown;   // the value each time the list was accepted; the row and text shown
    form.onAccepted = [&](int c) {
        if (c == form.control("?KIND")) accepted.push_back(kind.clipped());
    };
    form.peek = [&](ToyForm& f) {
        const int c = f.control("?KIND");
        shown.push_back(std::to_string(f.form().list(c).selected) + " " + clip(f.form().control(c).text));
    };
    // keypad5 chooses "Job" (row 2) and keypadDecimal chooses "Equipment" (row 3). Each choice
    // also accepts the list. keypad1 is bound to nothing, so it changes neither the value nor the
    // acceptances.
    user.in("ToyKind").click("?KIND").press(ui::key::keypad5).click("?PEEK")
        .click("?KIND").press(ui::key::keypadDecimal).press(ui::key::keypad1).click("?PEEK")   // keypad 1 chooses nothing here
        .close();
    form.Run();
    EXPECT_EQ(accepted, (Lines{"Job", "Equipment"}));
    EXPECT_EQ(shown, (Lines{"2 Job", "3 Equipment"}));
}

TEST_F(DeclaredForms, ADropListOverAFileAddsAndChangesItsRowsThroughItsUpdateProcedureAndCancelGivesTheValueBack) {
    // The "Unit" row is outside the range, so it never appears in the category list.
    for (const auto& row : {std::pair{"INM Category", "Tools"}, {"INM Category", "Fasteners"}, {"Unit", "Box"}})
        test::insertRow(AccessDropList, [&] {
            DPL.FieldName = row.first;
            DPL.StringVal = row.second;
        });
    // REPORTFILTER names the list UPDATEDROPLIST edits when procedure 1 runs.
    GLO.REPORTFILTER = "INM Category";
    std::vector<Lines> rows;
    std::vector<int> chosen;
    user.in("ToyCategory")
        .type("?INM:ItemID", "BOLT")
        .click("?PEEK")
        .type("?INM:Category", "Pipes")
        .press(ui::key::tab)
        .in("UPDATEDROPLIST")
        .click("?OK")  // the new value as typed
        .in("ToyCategory")
        .click("?PEEK")
        .choose("?INM:Category", 3)
        .press(ui::key::f2)  // Tools, renamed
        .in("UPDATEDROPLIST")
        .type("?DPL:StringVal", "Hand Tools")
        .click("?OK")
        .in("ToyCategory")
        .click("?PEEK")
        .type("?INM:Category", "Junk")
        .press(ui::key::tab)
        .in("UPDATEDROPLIST")
        .click("?Cancel")  // gives the value back as it was
        .in("ToyCategory")
        .click("?PEEK")
        .click("?OK");
    EXPECT_EQ(run(itemCategoryForm(), [&](ToyForm& form) {
                  const ui::ListBox& list = form.form().list(form.control("?INM:Category"));
                  Lines texts;
                  for (std::size_t row = 1; row <= list.rowCount(); ++row) texts.push_back(list.field(row, 0));
                  rows.push_back(texts);
                  chosen.push_back(list.selected);
              }, Request::Insert),
              Response::Completed);
    // The peeks trace the flow. Typing Pipes adds it, so it shows in order between Fasteners and
    // Tools. F2 on Tools renames it to Hand Tools, which is re-sorted second. Junk is cancelled,
    // so it is never added. The selection is 0 before any value is chosen and 2 after each change.
    EXPECT_EQ(rows, (std::vector<Lines>{{"Fasteners", "Tools"},
                                        {"Fasteners", "Pipes", "Tools"},
                                        {"Fasteners", "Hand Tools", "Pipes"},
                                        {"Fasteners", "Hand Tools", "Pipes"}}));   // a value given up is not added
    EXPECT_EQ(chosen, (std::vector<int>{0, 2, 2, 2}));
    // The buffer is cleared before the fetch, so the check reads what was stored, not what the
    // window left behind.
    INMaster.clear();
    INM.ItemID = "BOLT";
    AccessINMaster.Open();
    ASSERT_TRUE(AccessINMaster.TryFetch(INM.KeyItemID).found());
    AccessINMaster.Close();
    EXPECT_EQ(INM.Category.clipped(), "Hand Tools");
}

// Typing 8 and pressing Up twice stops at the top of the range: the first press gives 9 and the
// second stays at 9. 12 is typed and only refused at OK, titled "Out of Range". Then 3 is accepted
// and written with unit EA.
TEST_F(DeclaredForms, ASpinFieldStepsWithinItsRangeAndOKRefusesATypedNumberOutsideIt) {
    FixedString<4> grade;
    std::string shown;
    user.in("ToyVendorLine").choose("?INV:PurchaseUnit", 1)
        .type("?INV:Priority", "8").press(ui::key::up).press(ui::key::up).click("?PEEK")
        .type("?INV:Priority", "12").click("?OK").answerMessage("Priority must be from 0 to 9.", 1)
        .type("?INV:Priority", "3").click("?OK");
    EXPECT_EQ(run(vendorLineForm(grade), [&](ToyForm& form) {
                  shown = form.form().control(form.control("?INV:Priority")).text;
              }, Request::Insert),
              Response::Completed);
    EXPECT_EQ(clip(shown), "  9");
    ASSERT_EQ(user.messages().size(), 1u);
    EXPECT_EQ(user.messages()[0].request.title, "Out of Range");
    EXPECT_EQ(vendorLines(), Lines{"EA 3"});
}

// A number its picture or its field cannot hold is refused with a message naming the field;
// the entry keeps the focus and its previous value, and nothing of the number is written.
TEST(DeclaredFormNumbers, ANumberTooLargeForItsFieldIsRefusedWithAMessageAndNothingIsWritten) {
    // 99999999 has more digits than Vendor's @n6b picture shows. 300 fits the @n3 picture, so its
    // refusal comes from the field itself. 1000 is too long for @n3. "12abc" is not a number at
    // all.
    struct Case {
        const char* field;
        const char* typed;
        const char* next;   // the entry Tab would have moved to
        const char* message;
    };
    for (const Case& c :
         {Case{"?INV:VendorID", "99999999", "?INV:Priority", "The number 99999999 is out of range for Vendor."},
          Case{"?INV:Priority", "300", "?INV:PurchaseUnit", "The number 300 is out of range for Priority."},
          Case{"?INV:Priority", "1000", "?INV:PurchaseUnit", "The number 1000 is out of range for Priority."},
          Case{"?INV:Priority", "12abc", "?INV:PurchaseUnit", "12abc is not a number Priority can hold."}}) {
        // Each case gets a fresh folder and user, so exactly one vendor line is written per case.
        test::TempDataFolder folder;
        test::ProbingUser user;
        Lines focus;   // the control with the focus each time the form waited
        std::string shown;
        user.probe([&](ui::Window& window) {
            // Only the form's own waits are recorded, not those of the message box.
            if (window.procedureName == "ToyNumbers") focus.push_back(window.control(window.focus()).useName);
        });
        user.in("ToyNumbers")
            .type(c.field, "5")
            .press(ui::key::tab)
            .type(c.field, c.typed)
            .press(ui::key::tab)
            .answerMessage(c.message, 1)
            .click("?PEEK")
            .click("?OK");
        EXPECT_EQ(run({.procedure = "ToyNumbers",
                       .file = RelateINVendor,
                       .parts = {entry(&INVendorRecord::VendorID, "Vendor", "@n6b"),
                                 entry(&INVendorRecord::Priority, "Priority", "@n3"),
                                 entry(&INVendorRecord::PurchaseUnit, "Unit"),
                                 button("?OK", "OK", Action::Ok), button("?CANCEL", "Cancel", Action::Cancel)}},
                      [&](ToyForm& form) { shown = clip(form.form().control(form.control(c.field)).text); },
                      Request::Insert),
                  Response::Completed) << c.field;
        EXPECT_EQ(std::count(focus.begin(), focus.end(), c.next), 1) << c.field;   // only after the 5
        ASSERT_EQ(user.messages().size(), 1u) << c.field;
        EXPECT_EQ(user.messages()[0].request.title, "Value Out of Range");
        EXPECT_EQ(user.messages()[0].request.text.substr(0, std::string(c.message).size()), c.message);
        // Leading spaces are dropped before comparing, so the check holds whatever width the
        // picture pads to.
        EXPECT_EQ(shown.substr(shown.find_first_not_of(' ')), "5") << c.field;
        AccessINVendor.Open();
        INV.RecordID = 0;
        ASSERT_TRUE(AccessINVendor.SetKey(INV.KeyRecordID).found());
        ASSERT_TRUE(AccessINVendor.TryNext().found());
        // Whichever field the case typed into, the stored record holds the 5 typed first, never
        // the refused number.
        EXPECT_EQ(std::string(c.field) == "?INV:VendorID" ? INV.VendorID.get() : std::uint32_t{INV.Priority}, 5u);
        AccessINVendor.Close();
    }
}

// F2 in the ID entry and the Lookup button both run the picker. The picker sees the current ID and
// sets YARD. With F2, EAST is picked and YARD accepted. Clicking Lookup first accepts the typed
// WEST as the entry is left, then picks WEST and accepts YARD again.
TEST_F(DeclaredForms, ALookupButtonOrF2PicksIntoTheFieldAndTheEntryIsAcceptedAgain) {
    Lines picked, accepted;   // the id the picker was given, the id each time the entry was accepted
    FormSpec spec = locationForm();
    spec.parts.push_back(lookupButton("?LOOKUP", "?INL:LocationID", [&] {
        picked.push_back(INL.LocationID.clipped());
        INL.LocationID = "YARD";
    }));
    ToyForm form(std::move(spec));
    form.onAccepted = [&](int c) {
        if (c == form.control("?INL:LocationID")) accepted.push_back(INL.LocationID.clipped());
    };
    user.in("ToyLocation").type("?INL:LocationID", "EAST").press(ui::key::f2)
        .type("?INL:LocationID", "WEST").click("?LOOKUP").click("?CANCEL");
    // form.Run is called directly, so the request run() would set is set here.
    GLO.GLOBALREQUEST = toByte(Request::Insert);
    form.Run();
    EXPECT_EQ(picked, (Lines{"EAST", "WEST"}));
    EXPECT_EQ(accepted, (Lines{"YARD", "WEST", "YARD"}));
}

TEST_F(DeclaredForms, ARowsListShowsTheWindowsOwnRowsThroughItsFormatAndFollowsThem) {
    // The quantities pass through the format's @n-15.2 picture, so "1.234" shows as 1.23 and "2"
    // as 2.00, right-aligned in 15 characters.
    ui::TextRows parts({{"BOLT", "1.234"}, {"NUT", "2"}});
    std::vector<Lines> shown;
    user.in("ToyParts").click("?PEEK").click("?PEEK").close();
    run({.procedure = "ToyParts",
         .parts = {rowsList("?PARTS", parts, "60L(2)|M~Item ID~@s15@60R(2)|M~Quantity~L@n-15.2@")}},
        [&](ToyForm& form) {
            shown.push_back(columnText(form, "?PARTS", 2));
            // A row added to the window's own rows shows only after display(). The second peek
            // therefore sees three rows.
            parts.add({"WASHER", "0.5"});
            form.form().display();
        });
    EXPECT_EQ(shown, (std::vector<Lines>{{"           1.23", "           2.00"},
                                         {"           1.23", "           2.00", "           0.50"}}));
}

// Row 1, "nut", is highlighted first. By quantity as numbers the order is 1.5, 2, 12; the second
// click reverses it. By item, case is ignored: BOLT, nut, Washer. After "axle" is added at the
// third peek, the fourth peek shows it sorted first. Two clicks on header 1 return to the window's
// own order.
TEST_F(DeclaredForms, ARowsListWithSortHeadersOrdersTheRowsShownByTheClickedColumnAndKeepsTheHighlight) {
    ui::TextRows parts({{"nut", "12"}, {"BOLT", "1.5"}, {"Washer", "2"}});
    std::vector<Lines> shown;
    Lines highlighted;   // the window's own row under the highlight, and its item
    user.in("ToyParts").clickRow("?PARTS", 1)
        .clickHeader("?PARTS", 2).click("?PEEK")    // by quantity, as numbers
        .clickHeader("?PARTS", 2).click("?PEEK")    // the other way
        .clickHeader("?PARTS", 1).click("?PEEK")    // by item, whatever the case
        .click("?PEEK")                             // a row added while sorted takes its place
        .clickHeader("?PARTS", 1).clickHeader("?PARTS", 1).click("?PEEK")   // the window's own order
        .close();
    run({.procedure = "ToyParts",
         .parts = {rowsList("?PARTS", parts, "60L(2)|M~Item ID~@s15@60R(2)|M~Quantity~L@n-15.2@").sortHeaders()}},
        [&](ToyForm& form) {
            shown.push_back(columnText(form, "?PARTS", 1));
            // ownRow turns the shown row number into the index of the window's own row, which
            // stays the same whatever the sort.
            const std::size_t own = form.ownRow("?PARTS", form.form().list(form.control("?PARTS")).selected);
            highlighted.push_back(std::to_string(own) + " " + parts.field(own, 0));
            // Adding at the third peek means the fourth peek shows the new row already placed by
            // the current sort.
            if (shown.size() == 3) parts.add({"axle", "3"});
        });
    EXPECT_EQ(shown, (std::vector<Lines>{{"BOLT", "Washer", "nut"},
                                         {"nut", "Washer", "BOLT"},
                                         {"BOLT", "nut", "Washer"},
                                         {"axle", "BOLT", "nut", "Washer"},
                                         {"nut", "BOLT", "Washer", "axle"}}));
    // The highlight follows its row when the order changes; new rows keep its row number.
    EXPECT_EQ(highlighted, (Lines{"1 nut", "1 nut", "1 nut", "2 BOLT", "2 BOLT"}));
}

TEST_F(DeclaredForms, AStripedRowsListColoursTheRowsByTheirPlaceAfterSortingTooAndFitsAColumn) {
    // The window's rows: a tag and its icon, the item; hidden after the columns, a record id.
    ui::TextRows parts({{"", "1", "nut", "31"}, {"*", "2", "BOLT", "32"}, {"", "1", "axle", "33"}, {"", "1", "cog", "34"}});
    std::vector<Lines> seen;   // per row: item, icon, background, hidden id
    std::vector<int> widths;   // of the item column
    // Header 2 is the item column, so the rows are sorted by item before the second peek.
    user.in("ToyParts").click("?PEEK").clickHeader("?PARTS", 2).click("?PEEK")
        .doubleClickDivider("?PARTS", 2).click("?PEEK").close();
    run({.procedure = "ToyParts",
         .parts = {rowsList("?PARTS", parts, "12C(2)*I@n1@60L(2)|M*~Item ID~@s15@").sortHeaders().striped()}},
        [&](ToyForm& form) {
            const ui::ListBox& list = form.form().list(form.control("?PARTS"));
            Lines rows;
            for (std::size_t row = 1; row <= list.rowCount(); ++row)
                rows.push_back(list.cell(row, 2).text + " " + std::to_string(list.cell(row, 1).icon) + " " +
                               std::to_string(list.cell(row, 2).background) + " " + list.field(row, 11));
            // Only the first two peeks are kept; the third is for the column width.
            if (seen.size() < 2) seen.push_back(rows);
            widths.push_back(list.format().columns[1].width);
        });
    // The divider double-click fits the item column to its longest text. That is the 7-character
    // "Item ID" header, longer than any item, giving 7 characters' width plus the margin.
    EXPECT_EQ(widths, (std::vector<int>{60, 60, 7 * ListColumnAutoWidth::characterWidth + ListColumnAutoWidth::margin}));
    const std::string face = std::to_string(buttonFaceColour);
    // Stripes follow the shown place, not the row's data. Rows 2 and 4 get the face colour both
    // before and after the sort, so BOLT keeps it as row 2 while nut gains it as row 4.
    EXPECT_EQ(seen, (std::vector<Lines>{{"nut 1 -1 31", "BOLT 2 " + face + " 32", "axle 1 -1 33", "cog 1 " + face + " 34"},
                                        {"axle 1 -1 33", "BOLT 2 " + face + " 32", "cog 1 -1 34", "nut 1 " + face + " 31"}}));
}

// A dialog over two variables of the window, with or without keyboard navigation.
FormSpec addressDialog(FixedString<20>& name, FixedString<20>& city, bool navigation) {
    return {.procedure = "ToyAddress",
            .parts = {entry("?NAME", name, "Name", "@s20"), entry("?CITY", city, "City", "@s20"),
                      button("?OK", "OK", Action::Ok), button("?CANCEL", "Cancel", Action::Cancel)},
            .keyNavigation = navigation};
}

// With navigation, Enter in Name moves to City, Enter in City moves to OK, and Enter on OK
// completes the dialog. Without navigation, Enter leaves the focus on Name, and the dialog is
// cancelled.
TEST(DeclaredDialog, EnterMovesBetweenTheFieldsOfADialogThatAsksForItAndPressesOK) {
    test::TempDataFolder folder;
    for (bool navigation : {true, false}) {
        test::ProbingUser user;
        Lines focus;   // the focused control each time the dialog waits
        user.probe([&](ui::Window& window) { focus.push_back(window.control(window.focus()).useName); });
        FixedString<20> name, city;
        user.in("ToyAddress").type("?NAME", "Ann").press(ui::key::enter);
        if (navigation)
            user.type("?CITY", "Oslo").press(ui::key::enter).press(ui::key::enter);
        else
            user.click("?CANCEL");
        ToyForm form(addressDialog(name, city, navigation));
        const Response response = form.Run();
        user.expectDone();
        if (navigation) {
            EXPECT_EQ(response, Response::Completed);
            EXPECT_EQ(focus, (Lines{"?NAME", "?NAME", "?CITY", "?CITY", "?OK"}));
            EXPECT_EQ(name.clipped() + " " + city.clipped(), "Ann Oslo");
        } else {
            EXPECT_EQ(focus, (Lines{"?NAME", "?NAME", "?NAME"}));   // Enter keeps its ordinary meaning
        }
    }
}

// A note typed in a text box, beside an image the window shows pictures in.
FormSpec noteForm() {
    return {.procedure = "ToyNote",
            .file = RelateNotes,
            .parts = {entry(&NotesRecord::Heading, "Heading"), textBox(&NotesRecord::Note, "Note"),
                      image("?PHOTO").at(10, 60, 80, 60).clickRegion("?PHOTOREGION"),
                      button("?OK", "OK", Action::Ok), button("?CANCEL", "Cancel", Action::Cancel)}};
}

TEST_F(DeclaredForms, ATextBoxIsBoundToItsFieldAndAnImageShowsAFileOrTheNoPhotoPicture) {
    // The file only has to exist; its content is never decoded here.
    const std::string photo = modulePath(folder.path()) + "\\post.png";
    std::ofstream(nativePath(photo)) << "picture";
    struct Shown {
        bool hidden;
        std::string picture;
    };
    std::vector<Shown> shown;
    user.in("ToyNote").click("?PEEK")
        .type("?NOTE:Heading", "Fence").type("?NOTE:Note", "Posts left by the gate, two are split").click("?PEEK")
        .click("?OK");
    int peeks = 0;
    // The first peek sees the image hidden, then shows three files in turn. An existing file is
    // shown by its path. A missing file shows ~nophoto.gif. An empty name hides the image. The
    // second peek only looks, and sees it still hidden from that last call.
    EXPECT_EQ(run(noteForm(), [&](ToyForm& form) {
                  const int image = form.control("?PHOTO");
                  auto look = [&] {
                      shown.push_back({form.form().control(image).hide, form.form().control(image).text});
                  };
                  look();
                  if (++peeks == 2) return;
                  EXPECT_EQ(form.form().control(form.control("?NOTE:Note")).type, ui::ControlType::Text);
                  const ui::Control& region = form.form().control(form.control("?PHOTOREGION"));
                  EXPECT_EQ(region.type, ui::ControlType::Region);
                  // The click region is laid over exactly the image's place and size.
                  EXPECT_EQ(std::vector<int>({region.x, region.y, region.width, region.height}),
                            std::vector<int>({form.form().control(image).x, form.form().control(image).y,
                                              form.form().control(image).width, form.form().control(image).height}));
                  for (const std::string& file : {photo, modulePath(folder.path()) + "\\gone.png", std::string()}) {
                      form.showImage("?PHOTO", file);
                      look();
                  }
              }, Request::Insert),
              Response::Completed);
    ASSERT_EQ(shown.size(), 5u);
    const std::vector<std::pair<bool, std::string>> expected = {
        {true, ""}, {false, photo}, {false, "~nophoto.gif"}, {true, ""}, {true, ""}};
    for (std::size_t n = 0; n < expected.size(); ++n) {
        EXPECT_EQ(shown[n].hidden, expected[n].first) << n;
        EXPECT_EQ(shown[n].picture, expected[n].second) << n;
    }
    AccessNotes.Open();
    ASSERT_TRUE(AccessNotes.SetKeyStart(NotesRecord::KeyRecordID).found());
    ASSERT_TRUE(AccessNotes.TryNext().found());
    EXPECT_EQ(NOTE.Note.clipped(), "Posts left by the gate, two are split");
    AccessNotes.Close();
}

// The entry names an INBin field, but the form declares only INItem's list. Building the form
// throws std::logic_error instead of failing when the window runs.
TEST_F(DeclaredForms, AFieldOfAFileTheFormDoesNotDeclareFailsWhenTheFormIsBuilt) {
    FormSpec spec = stockList();
    spec.parts.push_back(entry(&INBinRecord::BinID, "Area"));
    EXPECT_THROW(ToyForm{std::move(spec)}, std::logic_error);
}

}  // namespace
}  // namespace krv
