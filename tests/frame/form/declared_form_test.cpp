#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame/form/declared_form.h"
#include "frame/row_striping.h"
#include "platform/classlib/levels.h"
#include "platform/runtime/ui/keys.h"
#include "records/file_managers.h"
#include "tests/items/item_fixtures.h"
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
    explicit ToyForm(FormSpec spec) : DeclaredForm(std::move(spec)) {}
    std::function<void(ToyForm&)> peek;
};

ButtonPart peekButton(ToyForm*& form) {
    return button("?PEEK", "Peek", [&form] { form->peek(*form); });
}

Response run(FormSpec spec, std::function<void(ToyForm&)> peek = {}, Request request = Request::None) {
    ToyForm* self = nullptr;
    spec.parts.push_back(peekButton(self));
    ToyForm form(std::move(spec));
    self = &form;
    form.peek = std::move(peek);
    GLO.GLOBALREQUEST = toByte(request);
    return form.Run();
}

// The texts of a list's column, top to bottom.
Lines columnText(ToyForm& form, const char* list, int column) {
    const ui::ListBox& box = form.form().list(form.control(list));
    Lines texts;
    for (std::size_t row = 1; row <= box.rowCount(); ++row) texts.push_back(box.cell(row, column).text);
    return texts;
}

// Stock rows of items at MAIN, listed by item with their quantities.
FormSpec stockList() {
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

TEST_F(DeclaredForms, DeclaredFilesAreOpenWhileTheWindowIsAndClosedAfter) {
    FormSpec spec = stockList();
    spec.uses = {RelateINLoc};
    bool openInside = false;
    user.in("ToyStock").click("?PEEK").click("?CLOSE");
    run(std::move(spec), [&](ToyForm&) {
        INL.LocationID = "MAIN";
        openInside = INItem.isOpen() && AccessINLoc.TryFetch(INL.KeyLocationID) == Level::Benign && INLoc.isOpen();
    });
    EXPECT_TRUE(openInside);
    EXPECT_FALSE(INItem.isOpen());
    EXPECT_FALSE(INLoc.isOpen());
    EXPECT_FALSE(INBin.isOpen());   // related to INLoc, never used
}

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
    EXPECT_EQ(backgrounds, (std::vector<long>{none, none, face, face, none, none}));
}

TEST_F(DeclaredForms, ARequiredFieldStopsTheCompletion) {
    user.in("ToyLocation").type("?INL:LocationID", "DOCK").click("?OK").answerMessage("", 1)
        .type("?INL:Description", "Loading dock").click("?OK");
    EXPECT_EQ(run(locationForm(), {}, Request::Insert), Response::Completed);
    ASSERT_EQ(user.messages().size(), 1u);
    EXPECT_NE(user.messages()[0].request.text.find("INL:Description"), std::string::npos)
        << user.messages()[0].request.text;
    EXPECT_TRUE(test::locationExists("DOCK"));
}

TEST_F(DeclaredForms, ARangedListFollowsItsParentField) {
    std::vector<Lines> shown;
    user.in("ToyLocation").click("?PEEK")
        .type("?INL:LocationID", "MAIN").click("?PEEK")
        .type("?INL:LocationID", "YARD").click("?PEEK")
        .click("?CANCEL");
    run(locationForm(), [&](ToyForm& form) { shown.push_back(columnText(form, "?LIST", 1)); }, Request::Insert);
    EXPECT_EQ(shown, (std::vector<Lines>{{}, {"A1", "B2"}, {"Y1"}}));
}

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

TEST_F(DeclaredForms, AFieldOfAFileTheFormDoesNotDeclareFailsWhenTheFormIsBuilt) {
    FormSpec spec = stockList();
    spec.parts.push_back(entry(&INBinRecord::BinID, "Area"));
    EXPECT_THROW(ToyForm{std::move(spec)}, std::logic_error);
}

}  // namespace
}  // namespace krv
