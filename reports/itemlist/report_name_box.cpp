#include "reports/itemlist/report_name_box.h"

#include <string>

#include "frame/form/form.h"
#include "platform/kits/report_writer/report_file.h"

namespace krv {
namespace {

using namespace form;

// The entry holds one character more than a name may have, so that a longer name reaches the
// designer and is refused with a word instead of being cut where the entry ends.
using NameText = FixedString<reportwriter::kMaxNameLength + 1>;

class ReportNameBox : public DeclaredForm {
public:
    ReportNameBox() : DeclaredForm(smallDialog(declaration())) {}

    std::optional<std::string> chosen() const {
        if (response != Response::Completed || name_.blank()) return std::nullopt;
        return name_.clipped();
    }

private:
    FormSpec declaration() {
        return {.procedure = "SaveReportAs",
                .caption = "Save Report As",
                .size = {0, 0, 240, 52},
                .parts = {
                    entry("?NewFileName", name_, "File name:", "@s" + std::to_string(reportwriter::kMaxNameLength + 1))
                        .promptAt(8, 10, 40, 10)
                        .at(50, 8, 182, 12),
                    button("?OK", "&OK", Action::Ok).at(140, 30, 44, 14),
                    button("?CANCEL", "Cancel", Action::Cancel).at(188, 30, 44, 14)}};
    }

    NameText name_;
};

}  // namespace

std::optional<std::string> askReportFileName() {
    ReportNameBox box;
    box.Run();
    return box.chosen();
}

}  // namespace krv
