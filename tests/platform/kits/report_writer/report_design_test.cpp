/*
 * Tests ReportDesign by feeding it JSON command strings through apply. Each table case starts from
 * a one-control report and a small dictionary and runs setup commands that must pass. It then
 * checks that the last command either changes the design as expected, or is refused with a given
 * message and leaves the report untouched. Further tests walk undo and redo, the undo memory limit
 * on a large report and the cap on a report file's size. Others check the JSON state given to the
 * surface, including how dictionary field names are shown.
 */
#include "platform/kits/report_writer/report_design.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "tests/support/large_report.h"

namespace krv::reportwriter {
namespace {

using ::testing::HasSubstr;

// Parses a dictionary whose first shown heading is INMaster, holding ItemID, Category and OnHand
// with their pictures. A parse failure is reported through EXPECT_TRUE with the parser's message,
// but the dictionary is returned anyway.
FieldDictionary smallDictionary() {
    FieldDictionary dictionary;
    std::string error;
    EXPECT_TRUE(
        parseFieldDictionary("@ProcessedFiles|1|0|Test||'INMaster'|2|-1|INMaster||"
                             "Item ID Number|5|2|INM:ItemID|@s15|Category|5|2|INM:Category|@s30|"
                             "On Hand|5|2|INM:OnHand|@n-20.4|",
                             dictionary, error))
        << error;
    return dictionary;
}

// Page header, detail with one item id at (100, 0) 1500 by 200, page footer.
ReportFile smallReport() {
    ReportFile report;
    report.type = "Test";
    report.name = "Items";
    ControlSpec id;
    id.kind = ControlKind::Field;
    id.field = "INM:ItemID";
    id.picture = "@s15";
    id.x = 100;
    id.width = 1500;
    id.height = 200;
    report.bands = {
        {BandKind::PageHeader, "", 500, {}}, {BandKind::Detail, "", 250, {id}}, {BandKind::PageFooter, "", 300, {}}};
    return report;
}

// Looks a control up by band and index with at(), so a missing one throws out_of_range, which
// gtest reports as a failure.
const ControlSpec& at(const ReportDesign& design, int band, int control) {
    return design.report().bands.at(static_cast<std::size_t>(band)).controls.at(static_cast<std::size_t>(control));
}

// One table row. what names it in failure output and in the generated test name; check, when set,
// inspects the design after the last command.
struct Case {
    const char* what;
    std::vector<std::string> commands;  // run in order; every one but the last must pass
    std::string refused;                // the last command's message; empty when it passes
    std::function<void(const ReportDesign&)> check;
};

// Lets gtest print a case by its description when a test fails.
void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class ReportDesignOperations : public ::testing::TestWithParam<Case> {};

// A failing setup command aborts the case. The report is copied just before the last command so a
// refusal can be shown to change nothing, and the refusal text need only contain the expected
// words.
TEST_P(ReportDesignOperations, LeaveTheExpectedDesign) {
    const Case& c = GetParam();
    ReportDesign design(smallReport(), smallDictionary());
    std::string error;
    for (std::size_t n = 0; n + 1 < c.commands.size(); ++n) ASSERT_TRUE(design.apply(c.commands[n], error)) << error;
    const ReportFile before = design.report();
    const bool passed = design.apply(c.commands.back(), error);
    if (c.refused.empty()) {
        ASSERT_TRUE(passed) << error;
    } else {
        ASSERT_FALSE(passed);
        EXPECT_THAT(error, HasSubstr(c.refused));
        // The huge step 18446744073709551615 must be refused: wrapped to -1 it would move x to 99
        // and pass. A 1200 paper width is refused because the item id's right edge is at 100 +
        // 1500 = 1600.
        EXPECT_EQ(design.report(), before) << "a refused change leaves the design as it was";
    }
    // Passing cases may still check that nothing moved. With a string dx, a dy of 1e300 and a
    // numeric snap, the move is accepted and x stays at 100.
    if (c.check) c.check(design);
}

// Selects control 0 of band 1, the detail band's item id at x 100, y 0, 1500 by 200. For the
// refusals: moving down 100 puts its bottom at 300, past the band's 250; moving left 200 puts x at
// -100; a width change of -1600 leaves -100; a band height of 100 is below the control's 200.
const std::string selectId = R"({"op":"select","controls":[[1,0]]})";

INSTANTIATE_TEST_SUITE_P(
    Table, ReportDesignOperations,
    ::testing::Values(
        Case{"arrow step",
             {selectId, R"({"op":"move","dx":10,"dy":0})"},
             "",
             [](const ReportDesign& d) { EXPECT_EQ(at(d, 1, 0).x, 110); }},
        Case{"mouse move snaps the corner to the grid",
             {selectId, R"({"op":"move","dx":120,"dy":30,"snap":true})"},
             "",
             [](const ReportDesign& d) {
                 // 100 + 120 = 220 snaps down to 200 and 0 + 30 = 30 snaps up to 50, the nearest
                 // multiples of 50, the step the paste case offsets by. Resize snaps the far edge
                 // the same way: 1600 - 420 = 1180 becomes 1200, so the width is 1100.
                 EXPECT_EQ(at(d, 1, 0).x, 200);
                 EXPECT_EQ(at(d, 1, 0).y, 50);
             }},
        Case{"a move out of the band is refused",
             {selectId, R"({"op":"move","dx":0,"dy":100})"},
             "outside its band",
             {}},
        Case{"a move off the page's left edge is refused",
             {selectId, R"({"op":"move","dx":-200,"dy":0})"},
             "outside its band",
             {}},
        Case{"resize snaps the far edge",
             {selectId, R"({"op":"resize","dw":-420,"dh":0,"snap":true})"},
             "",
             [](const ReportDesign& d) { EXPECT_EQ(at(d, 1, 0).width, 1100); }},
        Case{"a negative size is refused",
             {selectId, R"({"op":"resize","dw":-1600,"dh":0})"},
             "cannot be less than 0",
             {}},
        Case{"a lower band than its controls is refused",
             {R"({"op":"bandHeight","band":1,"height":100})"},
             "outside its band",
             {}},
        Case{"band height",
             {R"({"op":"bandHeight","band":1,"height":400})"},
             "",
             [](const ReportDesign& d) { EXPECT_EQ(d.report().bands[1].height, 400); }},
        Case{"a field dropped near the edge stays inside its band",
             {R"({"op":"add","band":1,"kind":"field","field":"INM:OnHand","x":8000,"y":200})"},
             "",
             [](const ReportDesign& d) {
                 // Dropped at x 8000, y 200, the new field is pushed back inside the 250-high band
                 // and the 8500 right limit, so its edges end at exactly those values. Its picture
                 // is taken from the dictionary's OnHand entry.
                 const ControlSpec& c = at(d, 1, 1);
                 EXPECT_EQ(c.picture, "@n-20.4");
                 EXPECT_EQ(c.x + c.width, 8500);
                 EXPECT_EQ(c.y + c.height, 250);
                 // The added control becomes the whole selection, at index 1 after the item id.
                 EXPECT_EQ(d.selection(), (std::vector<ControlPlace>{{1, 1}}));
             }},
        Case{"a picture the report cannot print through is refused",
             {selectId, R"({"op":"set","name":"picture","value":"@n-99999999.2"})"},
             "picture: \"@n-99999999.2\" is not a picture",
             {}},
        Case{"a picture wider than a report prints is refused",
             {selectId, R"({"op":"set","name":"picture","value":"@s2000"})"},
             "2000 characters wide, more than the 1024",
             {}},
        Case{"a picture it can print through is taken",
             {selectId, R"({"op":"set","name":"picture","value":"@n-14.2"})"},
             "",
             [](const ReportDesign& d) { EXPECT_EQ(at(d, 1, 0).picture, "@n-14.2"); }},
        Case{"a filter of the file's full length is taken",
             {R"({"op":"report","name":"filter","value":")" + std::string(1024, 'x') + "\"}"},
             "",
             [](const ReportDesign& d) { EXPECT_EQ(d.report().filter.size(), 1024u); }},
        Case{"a longer filter is refused",
             {R"({"op":"report","name":"filter","value":")" + std::string(1025, 'x') + "\"}"},
             "filter: longer than 1024 characters",
             {}},
        Case{"a name longer than the kit holds is refused",
             {R"({"op":"report","name":"name","value":")" + std::string(65, 'n') + "\"}"},
             "name: longer than 64 characters",
             {}},
        Case{"an unknown field is refused",
             {R"({"op":"add","band":1,"kind":"field","field":"INM:Nothing"})"},
             "INM:Nothing is not a field",
             {}},
        Case{"a group header goes below the page header, its footer above the page footer",
             {R"({"op":"addBand","kind":"groupHeader","group":"INM:Category"})",
              R"({"op":"addBand","kind":"groupFooter","group":"INM:Category"})"},
             "",
             [](const ReportDesign& d) {
                 std::vector<BandKind> kinds;
                 for (const BandSpec& b : d.report().bands) kinds.push_back(b.kind);
                 // Group bands are placed by kind, not appended: the header lands after the page
                 // header and the footer before the page footer, with the detail between them.
                 EXPECT_EQ(kinds, (std::vector<BandKind>{BandKind::PageHeader, BandKind::GroupHeader, BandKind::Detail,
                                                         BandKind::GroupFooter, BandKind::PageFooter}));
             }},
        Case{"a second page header is refused", {R"({"op":"addBand","kind":"pageHeader"})"}, "a second pageHeader", {}},
        Case{"a count total in a group footer resets with the group",
             {R"({"op":"addBand","kind":"groupFooter","group":"INM:Category"})",
              R"({"op":"add","band":2,"kind":"total","x":0,"y":0})"},
             "",
             [](const ReportDesign& d) {
                 // The group footer added first is band 2, after page header and detail. A total
                 // dropped there gets Count and a reset on each group without being told.
                 EXPECT_EQ(at(d, 2, 0).function, TotalFunction::Count);
                 EXPECT_EQ(at(d, 2, 0).reset, TotalReset::Group);
             }},
        Case{"copy and paste a grid step away",
             {selectId, R"({"op":"copy"})", R"({"op":"paste","band":0})"},
             "",
             [](const ReportDesign& d) {
                 // The paste lands one step of 50 right and down from the copied control at 100,
                 // 0, and selects the pasted copy in the header band.
                 EXPECT_EQ(at(d, 0, 0).x, 150);
                 EXPECT_EQ(at(d, 0, 0).y, 50);
                 EXPECT_EQ(d.selection(), (std::vector<ControlPlace>{{0, 0}}));
             }},
        Case{"delete the selection from the last",
             {R"({"op":"add","band":1,"kind":"text","x":2000,"y":0})", R"({"op":"select","controls":[[1,0],[1,1]]})",
              R"({"op":"delete"})"},
             "",
             [](const ReportDesign& d) { EXPECT_TRUE(d.report().bands[1].controls.empty()); }},
        Case{"align the right edges on the first selected",
             {R"({"op":"add","band":1,"kind":"text","x":3000,"y":0})", R"({"op":"select","controls":[[1,0],[1,1]]})",
              R"({"op":"align","edge":"right"})"},
             "",
             [](const ReportDesign& d) { EXPECT_EQ(at(d, 1, 1).x + at(d, 1, 1).width, 1600); }},
        Case{"drag to another band",
             {R"({"op":"place","fromBand":1,"control":0,"band":0,"x":500,"y":100})"},
             "",
             [](const ReportDesign& d) {
                 // place moves the control rather than copying it: band 1 is left empty and the
                 // control keeps the drop point 500, 100 inside the 500-high header. In the align
                 // case above, the first selected control's right edge, 100 + 1500 = 1600, is kept
                 // and the text control is moved to match it.
                 EXPECT_TRUE(d.report().bands[1].controls.empty());
                 EXPECT_EQ(at(d, 0, 0).x, 500);
                 EXPECT_EQ(d.selection(), (std::vector<ControlPlace>{{0, 0}}));
             }},
        Case{"picture and weight of the selection",
             {selectId, R"({"op":"set","name":"picture","value":"@s10"})",
              R"({"op":"set","name":"weight","value":"700"})"},
             "",
             [](const ReportDesign& d) {
                 // Each set command in a row changes the same selected control: first its picture,
                 // then its font weight.
                 EXPECT_EQ(at(d, 1, 0).picture, "@s10");
                 EXPECT_EQ(at(d, 1, 0).font.weight, 700);
             }},
        Case{"a size that is not a number",
             {selectId, R"({"op":"set","name":"size","value":"big"})"},
             "not a whole number",
             {}},
        Case{"an unknown alignment names the choices",
             {selectId, R"({"op":"set","name":"align","value":"middle"})"},
             "left, center, right",
             {}},
        Case{"landscape",
             {R"({"op":"report","name":"orientation","value":"landscape"})"},
             "",
             [](const ReportDesign& d) { EXPECT_TRUE(d.report().landscape); }},
        Case{"a paper too narrow for its controls",
             {R"({"op":"report","name":"paperWidth","value":"1200"})"},
             "outside its band",
             {}},
        Case{"a step too large for a whole number is no wrapped one",
             {selectId, R"({"op":"move","dx":18446744073709551615,"dy":0})"},
             "outside its band",
             {}},
        Case{"a paper wider than a page file holds",
             {R"({"op":"report","name":"paperWidth","value":"40000"})"},
             "40000 by 11000 is not a paper size (1000 to 32767 each way)",
             {}},
        Case{"a name with a line break",
             {R"({"op":"report","name":"name","value":"Stock\r\nby bin"})"},
             "name: holds a control character",
             {}},
        Case{"a name with an escape",
             {R"({"op":"report","name":"name","value":"\u001b[2JStock"})"},
             "name: holds a control character",
             {}},
        Case{"a command the designer does not know", {R"({"op":"explode"})"}, "no command explode", {}},
        Case{"text that is no command", {"move left"}, "did not understand", {}},
        Case{"values of the wrong kind are no values",
             {selectId, R"({"op":"move","dx":"far","dy":1e300,"snap":1})"},
             "",
             [](const ReportDesign& d) { EXPECT_EQ(at(d, 1, 0).x, 100); }},
        Case{"a selection of a control that is not there",
             {R"({"op":"select","controls":[[1,7],["a",0]]})"},
             "There is no control",
             {}}),
    [](const auto& info) {
        // Builds each test's name from its description, turning every character that is not a
        // letter or digit into an underscore.
        std::string name;
        for (char ch : std::string(info.param.what)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

// Each command's resulting report is kept. The commands after add act on the new field, since add
// selects what it adds.
TEST(ReportDesign, UndoAndRedoWalkEveryChangeBothWays) {
    ReportDesign design(smallReport(), smallDictionary());
    std::string error;
    std::vector<ReportFile> states{design.report()};
    for (const char* command : {R"({"op":"addBand","kind":"groupHeader","group":"INM:Category"})",
                                R"({"op":"add","band":1,"kind":"field","field":"INM:Category","x":0,"y":0})",
                                R"({"op":"move","dx":100,"dy":50,"snap":true})", R"({"op":"resize","dw":500,"dh":0})",
                                R"({"op":"set","name":"picture","value":"@s20"})",
                                R"({"op":"report","name":"filter","value":"INM:OnHand > 0"})", R"({"op":"delete"})"}) {
        ASSERT_TRUE(design.apply(command, error)) << command << ": " << error;
        states.push_back(design.report());
    }
    // Undoes from the last state down to the first, each step restoring exactly the report from
    // before that command.
    for (std::size_t n = states.size() - 1; n > 0; --n) {
        ASSERT_TRUE(design.undo());
        EXPECT_EQ(design.report(), states[n - 1]) << "undo to state " << n - 1;
    }
    // With everything undone there is nothing left to undo and the design counts as unchanged;
    // after every step is redone it counts as changed again.
    EXPECT_FALSE(design.undo());
    EXPECT_FALSE(design.changed());
    for (std::size_t n = 1; n < states.size(); ++n) {
        ASSERT_TRUE(design.redo());
        EXPECT_EQ(design.report(), states[n]) << "redo to state " << n;
    }
    EXPECT_FALSE(design.redo());
    EXPECT_TRUE(design.changed());
}

TEST(ReportDesign, AChangeAfterUndoDropsTheRedoAndARefusalKeepsBoth) {
    ReportDesign design(smallReport(), smallDictionary());
    std::string error;
    ASSERT_TRUE(design.apply(selectId, error));
    ASSERT_TRUE(design.apply(R"({"op":"move","dx":10,"dy":0})", error));
    ASSERT_TRUE(design.undo());
    // dy 900 pushes the control far past the 250-high band. That refusal must keep the pending
    // redo, while the next accepted move drops it.
    EXPECT_FALSE(design.apply(R"({"op":"move","dx":0,"dy":900})", error));
    EXPECT_TRUE(design.canRedo()) << "a refused change is no change";
    ASSERT_TRUE(design.apply(R"({"op":"move","dx":0,"dy":10})", error));
    EXPECT_FALSE(design.canRedo());
    // x is back at 100 because the undone 10-step move was never redone.
    EXPECT_EQ(at(design, 1, 0).x, 100);
    EXPECT_EQ(at(design, 1, 0).y, 10);
}

// One-word changes to a report of the most controls, until undo has let its oldest steps go a
// few times: undo keeps the latest steps that fit in its memory, and walks them back. The
// count of changes follows from the memory a step takes, not from how fast they are made.
TEST(ReportDesign, UndoKeepsWhatFitsInItsMemoryOfALargeReport) {
    ReportDesign design(test::largeReport(100), smallDictionary());
    std::string error;
    ASSERT_TRUE(design.apply(R"({"op":"select","controls":[[1,0]]})", error)) << error;
    auto change = [&](int n) {
        return design.apply(R"({"op":"set","name":"text","value":"word)" + std::to_string(n) + R"("})", error);
    };
    ASSERT_TRUE(change(0)) << error;
    // The undo memory after the first change is taken as the size of one step.
    const std::size_t step = design.undoBytes();
    ASSERT_GT(step, 0U);
    int changes = 1;
    for (int dropped = 0; dropped < 3; ++changes) {
        // Stops the test if undo reaches its depth limit before its byte limit has let any step
        // go.
        ASSERT_LT(changes, static_cast<int>(kUndoDepth)) << "undo let no step go";
        const std::size_t before = design.undoBytes();
        ASSERT_TRUE(change(changes)) << error;
        ASSERT_LE(design.undoBytes(), kUndoBytes) << "after change " << changes;
        // Growth of under half a step means an old step was let go to make room; three such drops
        // end the loop.
        if (design.undoBytes() < before + step / 2) ++dropped;
    }
    int steps = 0;
    while (design.undo()) ++steps;
    EXPECT_GT(steps, 0);
    EXPECT_LT(steps, changes);
    // changes counts word0 up to word(changes-1), so undoing steps of them leaves
    // word(changes-1-steps). For example, 12 changes and 9 undos leave word2.
    EXPECT_EQ(at(design, 1, 0).text, "word" + std::to_string(changes - 1 - steps));
    EXPECT_LE(design.undoBytes(), kUndoBytes + kUndoBytes / 8) << "redo holds what undo held, and one more step";
}

// A change that would make the report larger than a report file may hold is refused: the
// designer's memory stays within what it can save.
TEST(ReportDesign, AChangeBeyondWhatAFileHoldsIsRefused) {
    ReportDesign design(test::largeReport(20), smallDictionary());
    const ReportFile before = design.report();
    auto selectBand = [](std::size_t band) {
        std::string command = R"({"op":"select","controls":[)";
        // Selects the first kMaxControlsPerBand controls of one band. The select must pass, so
        // every band visited holds at least that many.
        for (std::size_t c = 0; c < kMaxControlsPerBand; ++c)
            command += (c ? ",[" : "[") + std::to_string(band) + "," + std::to_string(c) + "]";
        return command + "]}";
    };
    const std::string longText = R"({"op":"set","name":"text","value":")" + std::string(kMaxTextLength, 'x') + R"("})";
    std::string error;
    bool refused = false;
    for (std::size_t band = 1; band < design.report().bands.size() && !refused; ++band) {
        // Band by band from 1, every selected control's text is set to the longest text allowed,
        // until one change would make the file too large.
        ASSERT_TRUE(design.apply(selectBand(band), error)) << error;
        refused = !design.apply(longText, error);
    }
    ASSERT_TRUE(refused);
    EXPECT_THAT(error, HasSubstr("more than a report file may hold"));
    // The refused change is not applied, so the saved text stays under the file limit while the
    // earlier bands keep their long text.
    EXPECT_LT(reportFileText(design.report()).size(), kMaxReportFileBytes);
    EXPECT_NE(design.report(), before) << "the changes that fitted were made";
}

TEST(ReportDesign, SurfaceStateCarriesTheReportSelectionAndDictionaryTree) {
    ReportDesign design(smallReport(), smallDictionary());
    std::string error;
    ASSERT_TRUE(design.apply(selectId, error));
    const auto state = nlohmann::json::parse(design.surfaceState());
    EXPECT_EQ(state["report"]["bands"][1]["controls"][0]["field"], "INM:ItemID");
    // After only a select, the state lists it as [[1,0]] and reports nothing to undo.
    EXPECT_EQ(state["selected"], nlohmann::json::parse("[[1,0]]"));
    EXPECT_EQ(state["dictionary"][0]["heading"], "INMaster");
    EXPECT_EQ(state["dictionary"][0]["fields"].size(), 3u);
    EXPECT_EQ(state["undo"], false);
}

TEST(ReportDesign, TheFieldTreeShowsNamesWithTheirWordsWhole) {
    FieldDictionary dictionary;
    std::string error;
    // Descriptions here have words split in the wrong place, as in "ABCR anking" for ABCRanking.
    ASSERT_TRUE(
        parseFieldDictionary("'INMaster'|2|-1|INMaster||ABCR anking|5|2|INM:ABCRanking|@s2|"
                             "GLA ccount|5|2|INM:GLAccount|@s12|Re Order Level|5|2|INM:ReOrderLevel|@n-21.2|"
                             "Sell Unit 1|5|2|INM:SellUnit1|@s8|Item ID Number|5|2|INM:ItemID|@s15|"
                             "User Defined Field 1|5|2|INM:UD1|@s40|Alt Item ID|5|2|INM:AltItemID|@s15|"
                             "@Others|1|0|||Company Name|5|2|CompanyName|@s50|",
                             dictionary, error))
        << error;
    const auto state = nlohmann::json::parse(ReportDesign(smallReport(), dictionary).surfaceState());
    std::vector<std::string> shown;
    for (const auto& heading : state["dictionary"])
        for (const auto& field : heading["fields"]) shown.push_back(field["shown"]);
    // Shown names are rebuilt with whole words, so "ABCR anking" shows as "ABC Ranking" and "GLA
    // ccount" as "GL Account". Names already whole pass through, in dictionary order across both
    // headings.
    EXPECT_THAT(shown, ::testing::ElementsAre("ABC Ranking", "GL Account", "Re Order Level", "Sell Unit 1",
                                              "Item ID Number", "User Defined Field 1", "Alt Item ID", "Company Name"));
    EXPECT_EQ(state["dictionary"][0]["fields"][0]["name"], "INM:ABCRanking") << "the bound name stays as it is";
}

}  // namespace
}  // namespace krv::reportwriter
