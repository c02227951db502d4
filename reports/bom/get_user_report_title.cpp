/*
 * Declares and runs the small dialog whose one entry edits ReportTitle directly and whose OK
 * button closes it.
 */
#include "reports/bom/get_user_report_title.h"

#include <string>

#include "frame/form/form.h"

namespace krv {

// Each thread holds its own title, so runs on different threads do not share it.
thread_local FixedString<reportTitleWidth> ReportTitle;

namespace {

using namespace form;

class GetUserReportTitleWindow : public DeclaredForm {
public:
    GetUserReportTitleWindow() : DeclaredForm(smallDialog(declaration())) {}

private:
    static FormSpec declaration() {
        // The entry is bound to ReportTitle itself, and its picture, "@s" followed by
        // reportTitleWidth, matches the field's width; autoEntry is set on the entry.
        return {.procedure = "GetUserReportTitle",
                .caption = "Set Report Title",
                .size = {0, 0, 280, 52},
                .parts = {entry("?ReportTitle", ReportTitle, "Report Title", "@s" + std::to_string(reportTitleWidth))
                              .promptAt(8, 8, 50, 10)
                              .at(60, 8, 212, 12)
                              .autoEntry(),
                          button("?OK", "&OK", Action::Ok).at(116, 30, 45, 14)},
                .keyNavigation = true};
    }
};

}  // namespace
}  // namespace krv

void GetUserReportTitle() {
    krv::GetUserReportTitleWindow procedure;
    procedure.Run();
}
