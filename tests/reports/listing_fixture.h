#pragma once
// The tests of listings that place bands side by side: a previewer that keeps where every
// text of the pages it was shown stands and how wide the pages are, and a fixture that prints
// a format of one report and reads back its export rows and parameter lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/kits/preview/scripted_previewer.h"
#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/report/metafile/page_text.h"
#include "platform/runtime/ui/keys.h"
#include "tests/reports/report_formats_fixture.h"

namespace krv::test {

inline std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string{} : clip(std::string_view(text).substr(first));
}

class PlacingPreviewer : public preview::ScriptedPreviewer {
public:
    long show(const preview::PreviewArguments& arguments, preview::PreviewFlags& flags) override {
        for (const std::string& name : arguments.pages) {
            metafile::Metafile page;
            std::string error;
            EXPECT_TRUE(metafile::readMetafile(nativePath(name), page, error)) << error;
            pageWidths.push_back(page.widthInches());
            for (const metafile::PageText& text : metafile::pageTexts(page))
                places[trimmed(text.text)] = {text.x, text.y};
        }
        return ScriptedPreviewer::show(arguments, flags);
    }

    struct Place {
        int x = 0;
        int y = 0;
    };
    std::map<std::string, Place> places;  // by text without blanks at either end: the last place it was printed
    std::vector<double> pageWidths;
};

// Prints formats of the report `reportKey` with `print`; its export starts with
// `headingRows` rows of headings.
class ListingTest : public ReportFormatsTest {
protected:
    ListingTest(const char* reportKey, void (*print)(), std::size_t headingRows)
        : reportKey_(reportKey), print_(print), headingRows_(headingRows) {}

    // Prints a new format titled `title` that `fill` sets; its export rows after the heading
    // rows, up to the parameter lines.
    std::vector<std::string> listed(const std::function<void()>& fill, const char* title = "Listed") {
        GLO.RXQUEUE.free();
        placing.press(preview::PreviewButton::Export);
        print(addFormat(reportKey_, title, fill), print_);
        std::vector<std::string> rows = exportRows();
        const auto parameters = std::find(rows.begin(), rows.end(), "Report Parameters:");
        if (rows.size() < headingRows_ || parameters == rows.end()) return {};
        return {rows.begin() + static_cast<std::ptrdiff_t>(headingRows_), parameters - 1};
    }

    // The first cells of the rows `listed` gives that start with one (the items, the places).
    std::vector<std::string> listedHeads(const std::function<void()>& fill) {
        std::vector<std::string> heads;
        for (const std::string& row : listed(fill))
            if (!row.empty() && row.front() != '\t') heads.push_back(row.substr(0, row.find('\t')));
        return heads;
    }

    // The parameter lines the export of the report printed last ends with.
    static std::vector<std::string> parameterLines() {
        const std::vector<std::string> rows = exportRows();
        const auto parameters = std::find(rows.begin(), rows.end(), "Report Parameters:");
        return parameters == rows.end() ? std::vector<std::string>{}
                                        : std::vector<std::string>(parameters + 1, rows.end());
    }

    // Lists items of the item and category ranges, each open end and "Include Inactive": over
    // ANCHOR (HARDWARE), PIPE (PLUMBING), TAP (PLUMBING, inactive), fifteen 'Z' (plumbing) and
    // zinc (PLUMBING), with what `addDetail(item)` adds to each, an open end holds the ids and
    // categories that sort after any run of 'Z', and the parameter lines after `menuLine` and
    // the title show the limits as stored.
    void expectItemRanges(const std::string& menuLine, const std::function<void(const char* item)>& addDetail) {
        for (const Item& item :
             {Item{.id = "ANCHOR", .category = "HARDWARE"}, Item{.id = "PIPE", .category = "PLUMBING"},
              Item{.id = "TAP", .category = "PLUMBING", .active = false},
              Item{.id = "ZZZZZZZZZZZZZZZ", .category = "plumbing"}, Item{.id = "zinc", .category = "PLUMBING"}}) {
            addItem(item);
            addDetail(item.id);
        }
        struct Case {
            const char* name;
            std::function<void()> fill;
            std::vector<std::string> items;
            std::vector<std::string> lines;
        };
        const std::vector<Case> cases{
            {"everything active", {}, {"ANCHOR", "PIPE", "ZZZZZZZZZZZZZZZ", "zinc"}, {"Inactive Items Excluded"}},
            {"inactive too", [] { POL.Unreconciled = 1; }, {"ANCHOR", "PIPE", "TAP", "ZZZZZZZZZZZZZZZ", "zinc"}, {}},
            {"items from P, To blank",
             [] {
                 POL.SelectedPONumbers = 1;
                 POL.POFrom = "P";
             },
             {"PIPE", "ZZZZZZZZZZZZZZZ", "zinc"},
             {"Selected Items: P TO", "Inactive Items Excluded"}},
            {"one category",
             [] {
                 POL.SelectedCat = 1;
                 POL.CatFrom = "PLUMBING";
                 POL.CatTo = "PLUMBING";
             },
             {"PIPE", "zinc"},
             {"Selected Category: PLUMBING", "Inactive Items Excluded"}},
            {"categories from P, To blank, inactive too",
             [] {
                 POL.SelectedCat = 1;
                 POL.CatFrom = "P";
                 POL.Unreconciled = 1;
             },
             {"PIPE", "TAP", "ZZZZZZZZZZZZZZZ", "zinc"},
             {"Selected Categories: P TO"}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(listedHeads(c.fill), c.items);
            std::vector<std::string> lines{menuLine, "Report Title: Listed"};
            lines.insert(lines.end(), c.lines.begin(), c.lines.end());
            EXPECT_EQ(parameterLines(), lines);
        }
    }

    // Esc pressed while `procedure` is listing `rows` rows whose first cells start with
    // `prefix` stops it, and the pages made so far are previewed: some of those rows, not all.
    void expectEscOffersThePagesMadeSoFar(const char* procedure, const std::string& prefix, long rows) {
        user.in(procedure).waitTicks(70).press(ui::key::esc);
        user.answerMessage("Are you sure you want to CANCEL this Report?", 1);
        user.answerMessage("Preview Report generated so far?", 1);
        (void)listed({});
        user.expectDone();
        ASSERT_EQ(placing.calls().size(), 1u);
        const auto printed = std::count_if(placing.places.begin(), placing.places.end(),
                                           [&](const auto& place) { return place.first.rfind(prefix, 0) == 0; });
        EXPECT_GT(printed, 0);
        EXPECT_LT(printed, rows) << "the run stopped before its last row";
    }

    PlacingPreviewer placing;
    preview::ScopedPreviewer placingInstalled{placing};

private:
    const char* reportKey_;
    void (*print_)();
    std::size_t headingRows_;
};

}  // namespace krv::test
