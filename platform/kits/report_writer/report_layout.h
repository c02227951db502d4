#pragma once
// A report file made ready to print: its bands and controls on a report runtime structure,
// every expression compiled over the names bound now, its groups and its totals.
//
//     report::Report report;
//     ReportLayout layout(report);
//     if (!layout.build(file, imageFolder, error)) show(error);   // names the place of the fault
//     for (int band : layout.details()) report.print(band);
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/kits/report_writer/report_file.h"
#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/expression.h"

namespace krv::report {
class Report;
}

namespace krv::reportwriter {

struct ReportGroup {
    Expression on;
    int header = 0;  // band numbers on the report; 0 for none
    int footer = 0;
    std::string key;  // the value it had for the record printed last
};

struct ReportTotal {
    Expression of;  // not compiled for a count of records
    TotalFunction function = TotalFunction::Sum;
    TotalReset reset = TotalReset::Report;
    int group = 0;  // a group total's level (0 the outermost)
    Decimal sum;
    Decimal low;
    Decimal high;
    long long count = 0;

    void add();
    void clear() {
        sum = low = high = Decimal(0);
        count = 0;
    }
    Decimal value() const;
};

class ReportLayout {
public:
    // Builds onto `report`, which must be empty and outlive the layout.
    explicit ReportLayout(report::Report& report);
    ~ReportLayout();
    ReportLayout(const ReportLayout&) = delete;
    ReportLayout& operator=(const ReportLayout&) = delete;

    // False with the fault and its place in `error`. Image names are plain file names in
    // `imageFolder` (module form).
    [[nodiscard]] bool build(const ReportFile& file, const std::string& imageFolder, std::string& error);

    report::Report& report() { return report_; }
    std::vector<ReportGroup>& groups() { return groups_; }
    const std::vector<int>& details() const { return details_; }
    const std::vector<int>& summaries() const { return summaries_; }

    // A record is about to print: every total takes its value.
    void addToTotals();
    // After the detail bands: the totals of one detail start again.
    void detailPrinted();
    // Group `level` broke (its footer printed): its totals and those of the groups inside it
    // start again.
    void groupBroke(std::size_t level);

    // The values the detail bands print, as rows of an export: the heading of each (the field
    // or the expression it shows) and the values as they print now, tab-separated, in the
    // order they stand (band by band, left to right).
    std::string detailHeadings() const;
    std::string detailRow() const;

private:
    report::Report& report_;
    std::vector<ReportGroup> groups_;
    std::vector<int> details_;
    std::vector<int> summaries_;
    std::vector<std::unique_ptr<ReportTotal>> totals_;
    std::vector<std::unique_ptr<Expression>> expressions_;
    struct DetailCell {
        int x = 0;
        std::string heading;
        std::function<std::string()> value;
    };
    std::vector<DetailCell> detailCells_;
};

// Whether a report would print over the names bound now: its layout builds (the file's checks
// and every expression compiles), every picture can print its values, its filter compiles (the expression after a
// leading "=" when it has one) and each term of its order ("+INM:Category,-INM:ItemID") is a bound name. False with the
// fault and its place in `error`.
[[nodiscard]] bool checkDesign(const ReportFile& file, const std::string& imageFolder, std::string& error);

}  // namespace krv::reportwriter
