#include "reports/itemlist/choose_item_list_report.h"

#include "tests/reports/itemlist/item_list_fixture.h"

namespace krv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class ChooseItemListReportTest : public ItemListTest {
protected:
    std::string outside(const std::string& name) const { return modulePath(temp.string()) + "\\" + name; }
    void writeOutside(const std::string& name, const std::string& text) const {
        std::ofstream(nativePath(outside(name)), std::ios::binary) << text;
    }
};

TEST_F(ChooseItemListReportTest, APersonPrintsTheFileTheyPickFromTheFolder) {
    user.in("ChooseItemListReport").clickRow("?REPORTS", 2).click("?RUN").click("?CLOSE");
    ChooseItemListReport();
    user.expectDone();
    ASSERT_EQ(previewer.calls().size(), 1u);
    EXPECT_EQ(previewedPages()[0][0], "Items by Category Korvale Test Co");
}

TEST_F(ChooseItemListReportTest, AnUploadedReportFileJoinsTheFolderOnlyWhenItReadsAsOne) {
    writeOutside("broken.krvrpt", R"({"format": "KRVIN report", "version": 1, "bands": [{"kind": "detail"}]})");
    writeOutside("mine.txt", "{}");
    writeOutside("mine.krvrpt", shipped(host::plainItemListFile, {{R"("name": "Item List")", R"("name": "Mine")"}}));
    user.in("ChooseItemListReport")
        .click("?UPLOAD")
        .answerFile(outside("broken.krvrpt"))
        .answerMessage("broken.krvrpt|bands[0]: \"height\" is missing", 1)
        .click("?UPLOAD")
        .answerFile(outside("mine.txt"))
        .answerMessage("a report file's name ends in .krvrpt", 1)
        .click("?UPLOAD")
        .answerFile(outside("mine.krvrpt"))
        .click("?UPLOAD")
        .answerFile(outside("mine.krvrpt"))
        .answerMessage("A report file named mine.krvrpt is there already.", 2)
        .click("?DOWNLOAD")
        .answerFile(outside("copy.krvrpt"))
        .click("?CLOSE");
    ChooseItemListReport();
    user.expectDone();
    EXPECT_FALSE(std::filesystem::exists(reportPath("broken.krvrpt")));
    EXPECT_THAT(readReport("mine.krvrpt"), HasSubstr(R"("name": "Mine")"));
    std::ifstream copy(nativePath(outside("copy.krvrpt")));
    std::ostringstream copied;
    copied << copy.rdbuf();
    EXPECT_EQ(copied.str(), readReport("mine.krvrpt")) << "the upload stays highlighted and downloads";
}

}  // namespace
}  // namespace krv::test
