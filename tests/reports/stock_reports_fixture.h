#pragma once
// The stock reports' company: items (from the format tests' company), stock rows, purchase
// lots, locations and the user-defined field prompts, and the rows a report exported.
#include <string>
#include <vector>

#include "tests/reports/report_formats_fixture.h"

namespace krv::test {

class StockReportsTest : public ReportFormatsTest {
protected:
    StockReportsTest() { reopenStockFiles(); }

    static void reopenStockFiles() {
        reopenFiles();
        EXPECT_EQ(openFiles({&INItem, &INPurch, &INLoc, &UserDef}), 0);
    }

    // Prints the format `limitId` with `printProcedure`, as its browse does.
    void printStock(std::uint32_t limitId, void (*printProcedure)()) {
        GLO.RXQUEUE.free();
        print(limitId, printProcedure);
        reopenStockFiles();
    }

    // A stock row; its item need not be on file.
    static void addStock(const char* item, const char* location, const char* area, const char* onHand) {
        INItem.clear();
        INI.ItemID = item;
        INI.LocationID = location;
        INI.BinID = area;
        INI.QuantityOnHand = Decimal::fromText(onHand);
        EXPECT_EQ(INItem.add(), 0);
    }

    static void addLocation(const char* id) {
        INLoc.clear();
        INL.LocationID = id;
        EXPECT_EQ(INLoc.add(), 0);
    }

    // Changes the item `id` as `change` says.
    static void changeItem(const char* id, const std::function<void()>& change) {
        INMaster.clear();
        INM.ItemID = id;
        ASSERT_EQ(INMaster.get(INMasterRecord::KeyItemID), 0);
        change();
        ASSERT_EQ(INMaster.put(), 0);
    }

    // The export rows between the column headings and the report parameters.
    static std::vector<std::string> exportedLines() {
        std::vector<std::string> rows = exportRows();
        if (rows.size() < 5) return {};
        rows.erase(rows.begin(), rows.begin() + 5);
        const auto parameters = std::find(rows.begin(), rows.end(), "Report Parameters:");
        if (parameters != rows.end()) rows.erase(parameters - 1, rows.end());
        return rows;
    }

    // The first cell of each exported line, blank lines and total lines left out.
    static std::vector<std::string> exportedItems() {
        std::vector<std::string> items;
        for (const std::string& row : exportedLines())
            if (!row.empty() && row[0] != '\t') items.push_back(row.substr(0, row.find('\t')));
        return items;
    }

    // The parameter lines after the exported rows.
    static std::vector<std::string> parameterRows() {
        const std::vector<std::string> rows = exportRows();
        const auto parameters = std::find(rows.begin(), rows.end(), "Report Parameters:");
        return parameters == rows.end() ? std::vector<std::string>{} : std::vector<std::string>(parameters + 1, rows.end());
    }

    // Every text line of the pages previewed last, in one string.
    std::string previewedText() const { return ::testing::PrintToString(previewedPages()); }
};

}  // namespace krv::test
